// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/firstframe.h"

#include <QEvent>
#include <QPointer>
#include <QTimer>

namespace klossa {

namespace {

// An event filter that works once. The widget is its parent, so if no paint ever comes it goes
// with the widget and then is not run.
class FirstPaint : public QObject {
 public:
  FirstPaint(QWidget& widget, std::function<void()> then)
      : QObject(&widget), widget_(&widget), then_(std::move(then)) {
    widget.installEventFilter(this);
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == widget_ && event->type() == QEvent::Paint) {
      // Removed before anything is queued, so a second paint cannot queue the work again.
      widget_->removeEventFilter(this);
      // Queued: the paint in hand is drawn (and flushed) first.
      QTimer::singleShot(0, widget_, [then = std::move(then_)] { then(); });
      // Deleting at once would destroy the object inside its own eventFilter.
      deleteLater();
    }
    // The paint still has to reach the widget.
    return false;
  }

 private:
  QPointer<QWidget> widget_;
  std::function<void()> then_;
};

}  // namespace

void AfterFirstFrame(QWidget& widget, std::function<void()> then) {
  new FirstPaint(widget, std::move(then));
}

}  // namespace klossa
