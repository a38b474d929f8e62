// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/statusstrip.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/pips.h"
#include "ui/boardview.h"

namespace klossa {

namespace {

std::string Moves(int left) {
  if (left == 0) return "no moves left";
  return std::to_string(left) + (left == 1 ? " move left" : " moves left");
}

// The throw as a player says it; a double is played as one number however long its list.
std::string ThrowWords(int die0, int die1) {
  if (die0 == die1) return "double " + std::to_string(die0);
  return std::to_string(std::max(die0, die1)) + " and " + std::to_string(std::min(die0, die1));
}

std::string TurnWords(const Form1& form) {
  const Form1State& game = form.View();
  if (game.winner == 1) return "You have won: New Game to play again";
  if (game.winner == 2) return form.OpponentName() + " has won: New Game to play again";
  if (game.turn == 2 && game.leftoverfor == 2) {
    return form.OpponentName() + " is playing your leftover moves";
  }
  if (game.turn == 2) return form.OpponentName() + " is playing";
  if (game.turn != 1) return "New Game to start";
  int left = 0;
  for (int e = 1; e <= game.movesnum && e <= 12; ++e) {
    if (game.dicemoves(2, e) == 0) ++left;
  }
  // The other side's entries are played before the player's own throw, whatever the dice show.
  if (game.leftoverfor == 1) {
    return form.OpponentName() + "'s leftover moves: " +
           (left == 0 ? std::string("none left") : std::to_string(left) + " to play");
  }
  if (game.choicedue) return "Your turn: choose your double";
  const int die0 = game.dice(0), die1 = game.dice(1);
  if (die0 < 1 || die0 > 6 || die1 < 1 || die1 > 6) return "Your turn";
  // After a 1-2 the double chosen is what is played on.
  const std::string thrown = game.doublechosen >= 1 && game.doublechosen <= 6
                                 ? ThrowWords(game.doublechosen, game.doublechosen)
                                 : ThrowWords(die0, die1);
  return "Your turn: " + thrown + ", " + Moves(left);
}

const QColor kStripBackground(0x24, 0x1c, 0x14);
const QColor kStripRim(0xd8, 0xb0, 0x4a);
const QColor kTurnInk(0xff, 0xe0, 0x6a);
const QColor kInk(0xf4, 0xec, 0xd8);

}  // namespace

StripTexts StatusTexts(const Form1& form) {
  const std::string opponent = form.OpponentName();
  return {TurnWords(form),
          "Pips: you " + std::to_string(PipCount(form.View().board, 1)) + ", " + opponent + " " +
              std::to_string(PipCount(form.View().board, 2)),
          "Human " + std::to_string(form.Tally(1)) + " : " + std::to_string(form.Tally(2)) + " " +
              opponent};
}

StatusStrip::StatusStrip(const Form1& form, const BoardView& board, QWidget* parent)
    : QWidget(parent), form_(form), board_(board) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAccessibleName("Game status");
}

void StatusStrip::Refresh(bool now) {
  StripTexts texts = StatusTexts(form_);
  if (texts == shown_) return;
  shown_ = std::move(texts);
  setAccessibleDescription(
      QString::fromStdString(shown_.turn + ". " + shown_.pips + ". " + shown_.score));
  if (now) {
    repaint();
  } else {
    update();
  }
}

// The band stands under the board picture's own width, not the grey beside it, and its texts
// scale with it.
void StatusStrip::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), QColor(0x80, 0x80, 0x80));
  const QRectF board = board_.BoardRect();
  const QRectF band(board.left(), 0, board.width(), height());
  painter.fillRect(band, kStripBackground);
  const double rim = std::max(1.0, height() / 22.0);
  painter.fillRect(QRectF(band.left(), 0, band.width(), rim), kStripRim);

  QFont font = painter.font();
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(std::max(8, static_cast<int>(std::lround(height() * 0.5))));
  const double margin = height() * 0.45;
  const QRectF inside = band.adjusted(margin, rim, -margin, 0);
  struct Part {
    const std::string& text;
    double from, to;  // shares of the width
    int align;
    QColor ink;
    QFont::Weight weight;
  };
  const Part parts[] = {
      {shown_.turn, 0.0, 0.44, Qt::AlignLeft, kTurnInk, QFont::DemiBold},
      {shown_.pips, 0.44, 0.74, Qt::AlignHCenter, kInk, QFont::Normal},
      {shown_.score, 0.74, 1.0, Qt::AlignRight, kInk, QFont::DemiBold},
  };
  for (const Part& part : parts) {
    font.setWeight(part.weight);
    painter.setFont(font);
    const QRectF box(inside.left() + inside.width() * part.from, inside.top(),
                     inside.width() * (part.to - part.from), inside.height());
    const QString text = painter.fontMetrics().elidedText(
        QString::fromStdString(part.text), Qt::ElideRight, static_cast<int>(box.width()));
    painter.setPen(part.ink);
    painter.drawText(box, part.align | Qt::AlignVCenter, text);
  }
}

int BoardFrame::HeightFor(int width) {
  return static_cast<int>(
      std::lround(width * (Form1::ScaleHeight + kStripHeight) / BoardView::kDrawnWidth));
}

BoardFrame::BoardFrame(const Form1& form, BoardView* board, QWidget* parent)
    : QWidget(parent), board_(board) {
  board_->setParent(this);
  strip_ = new StatusStrip(form, *board, this);
  setMinimumSize(board_->minimumSize() + QSize(0, 12));
  setAutoFillBackground(true);
  QPalette grey = palette();
  grey.setColor(QPalette::Window, QColor(0x80, 0x80, 0x80));
  setPalette(grey);
  setFocusProxy(board_);
}

QSize BoardFrame::sizeHint() const {
  const QSize board = board_->sizeHint();
  return {board.width(), HeightFor(board.width())};
}

// The board and the strip at one scale, as large as the frame allows, centred in it.
void BoardFrame::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  const double scale =
      std::min(width() / BoardView::kDrawnWidth, height() / (Form1::ScaleHeight + kStripHeight));
  const int strip = std::max(12, static_cast<int>(std::lround(kStripHeight * scale)));
  const int board = std::max(
      1, std::min(height() - strip, static_cast<int>(std::lround(Form1::ScaleHeight * scale))));
  const int top = std::max(0, (height() - board - strip) / 2);
  board_->setGeometry(0, top, width(), board);
  strip_->setGeometry(0, top + board, width(), strip);
}

}  // namespace klossa
