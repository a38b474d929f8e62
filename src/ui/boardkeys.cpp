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

namespace klossa {

void BoardView::HandlerStarts() {
  handlerRuns_ = true;
  Refresh();
}

void BoardView::HandlerEnded() {
  handlerRuns_ = false;
  Refresh();
}

// Where the frame is needed and its stone has gone (moved, taken, a new game), it goes to the
// nearest position that still holds a stone the player may pick up.
void BoardView::ChooseFocus() {
  const std::vector<int> positions = PickablePositions(form_);
  if (positions.empty() ||
      std::find(positions.begin(), positions.end(), focus_) != positions.end()) {
    return;
  }
  int best = positions.front();
  for (int p : positions) {
    if (std::abs(p - focus_) < std::abs(best - focus_)) best = p;
  }
  focus_ = best;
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
  if (framesShown_) {
    ChooseFocus();
    framesShown_ = PickableStone(form_, focus_) >= 0;
  }
  MoveFrame(shownFrames_[0], framesShown_ ? FrameRect(focus_) : QRect());
  MoveFrame(shownFrames_[1], framesShown_ && carried_ >= 0 ? FrameRect(target_) : QRect());
  MoveFrame(faceShown_, choosing ? FaceRect(face_) : QRect());

  QString name = "Board";
  if (choosing) {
    name = QString("Choosing the double: %1. Enter takes it, or press 1 to 6").arg(face_);
  } else if (framesShown_ && carried_ >= 0) {
    name = "Carrying a stone from " + PositionName(carriedFrom_) + " to " +
           PositionText(form_, target_);
  } else if (framesShown_) {
    name = PositionText(form_, focus_);
  }
  // Screen readers hear of a change only when told: the name as the frames move, the
  // description when the status line (or the dice with it) changes.
  if (name != accessibleName()) {
    setAccessibleName(name);
    Announce(QAccessible::NameChanged);
  }
  const QString description = BoardText(form_);
  if (description != accessibleDescription()) {
    setAccessibleDescription(description);
    Announce(QAccessible::DescriptionChanged);
  }
}

void BoardView::Announce(QAccessible::Event type) {
  ++(type == QAccessible::NameChanged ? announced_.names : announced_.descriptions);
  QAccessibleEvent changed(this, type);
  QAccessible::updateAccessibility(&changed);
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

// Before a stone is picked up the keys move the focus frame over the positions holding one.
bool BoardView::FocusKey(int key) {
  const std::vector<int> positions = PickablePositions(form_);
  switch (key) {
    case Qt::Key_Right:
    case Qt::Key_Down:
      focus_ = StepThrough(positions, focus_, 1);
      return true;
    case Qt::Key_Left:
    case Qt::Key_Up:
      focus_ = StepThrough(positions, focus_, -1);
      return true;
    case Qt::Key_Home:
      focus_ = positions.front();
      return true;
    case Qt::Key_End:
      focus_ = positions.back();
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

// With a stone in hand they move the target from one marked target to the next, round the ends;
// a stone with none goes over every position, 1 to 26, so the player hears why it may not move.
bool BoardView::TargetKey(int key) {
  const bool marked = !targets_.empty();
  switch (key) {
    case Qt::Key_Right:
    case Qt::Key_Down:
      target_ = marked ? StepThrough(targets_, target_, 1) : target_ % 26 + 1;
      return true;
    case Qt::Key_Left:
    case Qt::Key_Up:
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
