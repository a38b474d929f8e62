// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/statusstrip.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/pips.h"
#include "ui/boardview.h"
#include "ui/shown.h"

namespace klossa {

namespace {

// The player's turn as one sentence for the translators: the throw ("5 and 1", or a double) and
// how many of its moves are left, with the plural the number asks for. The English forms are
// chosen here, so that without a translation the sentence reads right too.
QString YourTurn(int high, int low, int left) {
  // With equal numbers the throw is named once, as "double 4" rather than "4 and 4"; TurnWords
  // also comes here for a chosen double by passing it twice.
  if (high == low) {
    if (left == 0)
      return WithParts(Words::tr("Your turn: double %1, no moves left"), {QString::number(high)});
    if (left == 1)
      return WithParts(Words::tr("Your turn: double %1, %n move left", nullptr, left),
                       {QString::number(high)});
    return WithParts(Words::tr("Your turn: double %1, %n moves left", nullptr, left),
                     {QString::number(high)});
  }
  const QStringList dice = {QString::number(high), QString::number(low)};
  if (left == 0) return WithParts(Words::tr("Your turn: %1 and %2, no moves left"), dice);
  if (left == 1)
    return WithParts(Words::tr("Your turn: %1 and %2, %n move left", nullptr, left), dice);
  return WithParts(Words::tr("Your turn: %1 and %2, %n moves left", nullptr, left), dice);
}

// The order of the tests decides what is said: a winner is named before the turn is looked at, and
// the dice are read only once no winner, opponent's turn, leftover moves or due choice has claimed
// the sentence.
QString TurnWords(const Form1& form) {
  const Form1State& game = form.View();
  const QStringList name = {QString::fromStdString(form.OpponentName())};
  if (game.winner == 1) return Words::tr("You have won: New Game to play again");
  if (game.winner == 2) return WithParts(Words::tr("%1 has won: New Game to play again"), name);
  // Must come before the plain turn == 2 test below, which would otherwise take this case too.
  if (game.turn == 2 && game.leftoverfor == 2) {
    return WithParts(Words::tr("%1 is playing your leftover moves"), name);
  }
  if (game.turn == 2) return WithParts(Words::tr("%1 is playing"), name);
  if (game.turn != 1) return Words::tr("New Game to start");
  // Counts the entries still marked 0 among the first movesnum, reading no further than entry 12.
  // With movesnum 4 and marks 0, 1, 0, 0, left is 3.
  int left = 0;
  for (int e = 1; e <= game.movesnum && e <= 12; ++e) {
    if (game.dicemoves(2, e) == 0) ++left;
  }
  // The other side's entries are played before the player's own throw, whatever the dice show.
  if (game.leftoverfor == 1) {
    if (left == 0) return WithParts(Words::tr("%1's leftover moves: none left"), name);
    return WithParts(Words::tr("%1's leftover moves: %n to play", nullptr, left), name);
  }
  if (game.choicedue) return Words::tr("Your turn: choose your double");
  const int die0 = game.dice(0), die1 = game.dice(1);
  // Without two dice from 1 to 6 there is no throw to name, so the sentence stops at whose turn it
  // is.
  if (die0 < 1 || die0 > 6 || die1 < 1 || die1 > 6) return Words::tr("Your turn");
  // After a 1-2 the double chosen is what is played on.
  if (game.doublechosen >= 1 && game.doublechosen <= 6) {
    // Both arguments are the same so that YourTurn takes its double branch: dice 1 and 2 with 4
    // chosen read "double 4", not "2 and 1".
    return YourTurn(game.doublechosen, game.doublechosen, left);
  }
  // The larger die goes first whatever order they fell in: 1 and 5 read "5 and 1".
  return YourTurn(std::max(die0, die1), std::min(die0, die1), left);
}

const QColor kStripBackground(0x24, 0x1c, 0x14);
const QColor kStripRim(0xd8, 0xb0, 0x4a);
const QColor kTurnInk(0xff, 0xe0, 0x6a);
const QColor kInk(0xf4, 0xec, 0xd8);

}  // namespace

// The parts must stand in the order of the placeholders, which differs between the two texts: the
// opponent's name comes before its pip count but after its tally.
StripTexts StatusTexts(const Form1& form) {
  const QString opponent = QString::fromStdString(form.OpponentName());
  const QString pips = WithParts(Words::tr("Pips: you %1, %2 %3"),
                                 {QString::number(PipCount(form.View().board, 1)), opponent,
                                  QString::number(PipCount(form.View().board, 2))});
  const QString score =
      WithParts(Words::tr("Human %1 : %2 %3"),
                {QString::number(form.Tally(1)), QString::number(form.Tally(2)), opponent});
  return {TurnWords(form).toStdString(), pips.toStdString(), score.toStdString()};
}

StatusStrip::StatusStrip(const Form1& form, const BoardView& board, QWidget* parent)
    : QWidget(parent), form_(form), board_(board) {
  // Qt no longer clears the widget before painting, so paintEvent has to cover the whole rectangle
  // itself, as its first fillRect does.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAccessibleName(Words::tr("Game status"));
}

void StatusStrip::Refresh(bool now) {
  StripTexts texts = StatusTexts(form_);
  // Unchanged texts cost neither a paint nor a new accessible description, so calling this often
  // is cheap.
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
  // BoardRect is used on the strip unshifted; that fits because BoardFrame gives both widgets the
  // same left edge and width.
  const QRectF board = board_.BoardRect();
  const QRectF band(board.left(), 0, board.width(), height());
  painter.fillRect(band, kStripBackground);
  // A 44 pixel strip gets a 2 pixel rim; below 22 pixels the rim stays at 1 instead of fading out.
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
  // The shares meet end to end, so a text kept within its box cannot run into its neighbour.
  const Part parts[] = {
      {shown_.turn, 0.0, 0.44, Qt::AlignLeft, kTurnInk, QFont::DemiBold},
      {shown_.pips, 0.44, 0.74, Qt::AlignHCenter, kInk, QFont::Normal},
      {shown_.score, 0.74, 1.0, Qt::AlignRight, kInk, QFont::DemiBold},
  };
  const int size = font.pixelSize();
  for (const Part& part : parts) {
    font.setWeight(part.weight);
    const QRectF box(inside.left() + inside.width() * part.from, inside.top(),
                     inside.width() * (part.to - part.from), inside.height());
    const QString whole = QString::fromStdString(part.text);
    // Down to three quarters of the size before anything of it is cut.
    font.setPixelSize(FittedPixelSize(font, size, whole, box.width(), std::max(7, size * 3 / 4)));
    painter.setFont(font);
    const QString text =
        painter.fontMetrics().elidedText(whole, Qt::ElideRight, static_cast<int>(box.width()));
    painter.setPen(part.ink);
    painter.drawText(box, part.align | Qt::AlignVCenter, text);
  }
}

// Width over kDrawnWidth is the scale in pixels per twip; at the resulting height both limits in
// resizeEvent agree, save for rounding, and no grey is left over.
int BoardFrame::HeightFor(int width) {
  return static_cast<int>(
      std::lround(width * (Form1::ScaleHeight + kStripHeight) / BoardView::kDrawnWidth));
}

BoardFrame::BoardFrame(const Form1& form, BoardView* board, QWidget* parent)
    : QWidget(parent), board_(board) {
  // As children of the frame, the board and the strip are deleted by Qt along with it.
  board_->setParent(this);
  strip_ = new StatusStrip(form, *board, this);
  // The 12 pixels are the least height resizeEvent gives the strip; change both together.
  setMinimumSize(board_->minimumSize() + QSize(0, 12));
  setAutoFillBackground(true);
  QPalette grey = palette();
  grey.setColor(QPalette::Window, QColor(0x80, 0x80, 0x80));
  setPalette(grey);
  // Focus given to the frame passes on to the board.
  setFocusProxy(board_);
}

QSize BoardFrame::sizeHint() const {
  const QSize board = board_->sizeHint();
  return {board.width(), HeightFor(board.width())};
}

// The board and the strip at one scale, as large as the frame allows, centred in it.
void BoardFrame::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // The tighter of the two directions sets the scale, so neither the board nor the strip outgrows
  // the frame.
  const double scale =
      std::min(width() / BoardView::kDrawnWidth, height() / (Form1::ScaleHeight + kStripHeight));
  // The strip is sized first and the board takes at most what remains. At scale 0.2 the strip is
  // 66 pixels; at 0.03 it would be 10 and is raised to 12, which in a frame 100 high leaves the
  // board no more than 88.
  const int strip = std::max(12, static_cast<int>(std::lround(kStripHeight * scale)));
  const int board = std::max(
      1, std::min(height() - strip, static_cast<int>(std::lround(Form1::ScaleHeight * scale))));
  const int top = std::max(0, (height() - board - strip) / 2);
  // Both get the full width even when height limits the scale; the strip then finds the picture's
  // own width through BoardRect.
  board_->setGeometry(0, top, width(), board);
  strip_->setGeometry(0, top + board, width(), strip);
}

}  // namespace klossa
