// SPDX-License-Identifier: GPL-3.0-or-later
// The board played from the keyboard: the focus and target frames, their keys, and what the
// board tells assistive technology. A stone put down by keys is dropped like the mouse's.

#include <QAccessible>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QToolTip>
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "ui/boardview.h"
#include "ui/keyboardmove.h"
#include "ui/shown.h"

namespace klossa {

void BoardView::HandlerStarts() {
  handlerRuns_ = true;
  Refresh();
}

void BoardView::HandlerEnded() {
  handlerRuns_ = false;
  Refresh();
}

// The frame starts on the position nearest the in-box that holds a stone the player may pick
// up; from then on it stays where the player browsed it, holding a stone or not.
void BoardView::ChooseFocus() {
  if (focus_ != 0) return;
  const std::vector<int> positions = PickablePositions(form_);
  focus_ = positions.empty() ? 1 : positions.front();
}

QRect BoardView::FrameRect(int position) const {
  if (position < 1 || position > 26) return {};
  const QRectF area = PositionArea(form_, position)
                          .adjusted(-kFrameMargin, -kFrameMargin, kFrameMargin, kFrameMargin);
  const QRectF pixels(ToPixels(area.topLeft()), ToPixels(area.bottomRight()));
  const double scale = BoardRect().width() / Form1::ScaleWidth;
  const int slack = static_cast<int>(std::ceil(std::max(2.0, kFramePen * scale))) + 2;
  return pixels.toAlignedRect().adjusted(-slack, -slack, slack, slack);
}

// Both where a frame was and where it goes are painted again.
void BoardView::MoveFrame(QRect& shown, const QRect& wanted) {
  if (wanted == shown) return;
  if (!shown.isNull()) update(shown);
  if (!wanted.isNull()) update(wanted);
  shown = wanted;
}

void BoardView::Refresh() {
  if (carried_ >= 0 && !handlerRuns_ && PickableStone(form_, carriedFrom_) != carried_) {
    carried_ = -1;
    DropTargets();
  }
  // While the double is to be chosen the keyboard is on the six faces, not on the stones.
  const bool choosing = !handlerRuns_ && ChoiceShown(form_);
  framesShown_ = !choosing && !handlerRuns_ && dragged_ < 0 && StonesFree(form_);
  if (framesShown_) ChooseFocus();
  MoveFrame(shownFrames_[0], framesShown_ ? FrameRect(focus_) : QRect());
  MoveFrame(shownFrames_[1], framesShown_ && carried_ >= 0 ? FrameRect(target_) : QRect());
  MoveFrame(faceShown_, choosing ? FaceRect(face_) : QRect());

  QString name = Words::tr("Board");
  if (choosing) {
    name = Words::tr("Choosing the double: %1. Enter takes it, or press 1 to 6").arg(face_);
  } else if (framesShown_ && carried_ >= 0) {
    name = Words::tr("Carrying a stone from %1 to %2")
               .arg(PositionName(carriedFrom_), PositionText(form_, target_));
  } else if (framesShown_) {
    name = PositionText(form_, focus_);
  } else if (BannerShown()) {
    name = BannerText(form_);  // the winner, read out as the banner goes up
  }
  // Screen readers hear of a change only when told: the name as the frames move, the
  // description when the status line (or the dice with it) changes. Setting either tells them
  // already; a second event of our own had every change read out twice.
  if (name != accessibleName()) {
    ++announced_.names;
    setAccessibleName(name);
  }
  const QString description = BoardText(form_);
  if (description != accessibleDescription()) {
    ++announced_.descriptions;
    setAccessibleDescription(description);
  }
}

void BoardView::PickUp() {
  const int stone = PickableStone(form_, focus_);
  if (stone < 0) return;
  carried_ = stone;
  carriedFrom_ = focus_;
  HoldTargets(focus_);
  target_ = targets_.empty() ? FirstTarget(form_, focus_) : targets_.front();
  // As with a mouse drag, the computer's markers go once a stone is lifted.
  const QPointF at = DropPoint(form_, focus_);
  run_([&] { form_.Form_DragOver(stone, at.x(), at.y(), 0); });
  update(FrameRect(focus_));
}

void BoardView::PutDown() {
  const int source = carried_;
  const int to = target_;
  carried_ = -1;
  DropTargets();
  update(FrameRect(carriedFrom_));
  focus_ = carriedFrom_;
  DropAt(source, DropPoint(form_, to));
  // The frame follows a stone that went where it was sent; a refused one stays in hand's reach.
  const PictureControl& stone = form_.View().Image1(source);
  if (to <= 25 && form_.IconToBoard(stone.Left, stone.Top) == to) focus_ = to;
  Refresh();
}

void BoardView::Cancel() {
  if (carried_ < 0) return;
  update(FrameRect(carriedFrom_));
  carried_ = -1;
  DropTargets();
  Refresh();
}

// The arrows browse every position, in-box to out-box and round the ends, so the whole board can
// be heard; Page Down and Page Up, Home and End keep to the positions with a stone to pick up.
bool BoardView::FocusKey(int key) {
  const std::vector<int> positions = PickablePositions(form_);
  switch (key) {
    case Qt::Key_Right:
    case Qt::Key_Down:
      focus_ = focus_ % 26 + 1;
      return true;
    case Qt::Key_Left:
    case Qt::Key_Up:
      focus_ = (focus_ + 24) % 26 + 1;
      return true;
    case Qt::Key_PageDown:
    case Qt::Key_PageUp:
      if (!positions.empty())
        focus_ = StepThrough(positions, focus_, key == Qt::Key_PageDown ? 1 : -1);
      return true;
    case Qt::Key_Home:
      if (!positions.empty()) focus_ = positions.front();
      return true;
    case Qt::Key_End:
      if (!positions.empty()) focus_ = positions.back();
      return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
      PickUp();
      return true;
    default:
      return false;
  }
}

// With a stone in hand the arrows move the target over every position, 1 to 26, so the player
// hears why it may not go where it may not; Page Down and Page Up, Home and End keep to the
// marked targets (every position when there are none).
bool BoardView::TargetKey(int key) {
  const bool marked = !targets_.empty();
  switch (key) {
    case Qt::Key_Right:
    case Qt::Key_Down:
      target_ = target_ % 26 + 1;
      return true;
    case Qt::Key_Left:
    case Qt::Key_Up:
      target_ = (target_ + 24) % 26 + 1;
      return true;
    case Qt::Key_PageDown:
      target_ = marked ? StepThrough(targets_, target_, 1) : target_ % 26 + 1;
      return true;
    case Qt::Key_PageUp:
      target_ = marked ? StepThrough(targets_, target_, -1) : (target_ + 24) % 26 + 1;
      return true;
    case Qt::Key_Home:
      target_ = marked ? targets_.front() : 1;
      return true;
    case Qt::Key_End:
      target_ = marked ? targets_.back() : 26;
      return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
      PutDown();
      return true;
    case Qt::Key_Escape:
      Cancel();
      return true;
    default:
      return false;
  }
}

// The faces of the double to choose: the arrows go round them, Enter takes the one framed, and
// a digit key takes its face at once.
bool BoardView::ChoiceKey(int key) {
  if (key >= Qt::Key_1 && key <= Qt::Key_6) {
    Choose(key - Qt::Key_0);
    return true;
  }
  switch (key) {
    case Qt::Key_Right:
    case Qt::Key_Down:
      face_ = face_ % 6 + 1;
      return true;
    case Qt::Key_Left:
    case Qt::Key_Up:
      face_ = (face_ + 4) % 6 + 1;
      return true;
    case Qt::Key_Home:
      face_ = 1;
      return true;
    case Qt::Key_End:
      face_ = 6;
      return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
      Choose(face_);
      return true;
    default:
      return false;
  }
}

// Keys with Ctrl or Alt are the menus' and the window's.
void BoardView::keyPressEvent(QKeyEvent* event) {
  Refresh();
  const bool plain = !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
  // Enter presses the banner's button: the game is over and nothing else is to be played.
  const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  if (plain && enter && BannerShown()) {
    event->accept();
    StartNewGame();
    Refresh();
    return;
  }
  bool handled = false;
  if (plain && !faceShown_.isNull()) {
    handled = ChoiceKey(event->key());
  } else if (plain && framesShown_) {
    handled = carried_ < 0 ? FocusKey(event->key()) : TargetKey(event->key());
  }
  if (!handled) {
    QWidget::keyPressEvent(event);
    return;
  }
  event->accept();
  Refresh();
}

bool BoardView::event(QEvent* event) {
  if (event->type() == QEvent::ToolTip) {
    auto* help = static_cast<QHelpEvent*>(event);
    const LabelControl& label = form_.View().Label1;
    const QPointF twips = ToTwips(help->pos());
    if (twips.x() >= label.Left && twips.x() < label.Left + label.Width && twips.y() >= label.Top &&
        twips.y() < label.Top + label.Height) {
      QToolTip::showText(help->globalPos(), KeyList(), this);
    } else {
      QToolTip::hideText();
      event->ignore();
    }
    return true;
  }
  return QWidget::event(event);
}

}  // namespace klossa
