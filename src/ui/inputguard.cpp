// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/inputguard.h"

#include <QCoreApplication>
#include <QCursor>
#include <QEvent>
#include <QGuiApplication>

namespace klossa {

bool InputGuard::IsInput(const QEvent& event) {
  switch (event.type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::NonClientAreaMouseButtonRelease:
    case QEvent::NonClientAreaMouseButtonDblClick:
    case QEvent::NonClientAreaMouseMove:
    case QEvent::HoverEnter:
    case QEvent::HoverLeave:
    case QEvent::HoverMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::InputMethod:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
    case QEvent::TabletPress:
    case QEvent::TabletMove:
    case QEvent::TabletRelease:
    case QEvent::NativeGesture:
    case QEvent::Gesture:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
      return true;
    default:
      return false;
  }
}

namespace {
constexpr qint64 kNoticeableMs = 100;
}  // namespace

void InputGuard::Begin() {
  if (active_) return;
  active_ = true;
  busyShown_ = false;
  running_.start();
  QCoreApplication::instance()->installEventFilter(this);
}

bool InputGuard::TookItsTime() const {
  return running_.isValid() && running_.elapsed() >= kNoticeableMs;
}

void InputGuard::ShowBusy() {
  if (!active_ || busyShown_ || !TookItsTime()) return;
  busyShown_ = true;
  QGuiApplication::setOverrideCursor(Qt::WaitCursor);
}

void InputGuard::End() {
  if (!active_) return;
  if (busyShown_ || TookItsTime()) {
    // What the player did while the game was busy may still wait in the window system's queue;
    // it is taken now, while the filter still throws it away. A quick handler (the first move
    // of a drag) gives the player no time to act, so the pointer moves queued behind it are
    // kept.
    QCoreApplication::processEvents(QEventLoop::AllEvents);
  }
  if (busyShown_) QGuiApplication::restoreOverrideCursor();
  QCoreApplication::instance()->removeEventFilter(this);
  active_ = false;
  busyShown_ = false;
}

bool InputGuard::eventFilter(QObject* watched, QEvent* event) {
  if (!active_ || !IsInput(*event)) return QObject::eventFilter(watched, event);
  // A key that is claimed here is not tried as a shortcut, and then its press is dropped too.
  if (event->type() == QEvent::ShortcutOverride) event->accept();
  return true;
}

}  // namespace klossa
