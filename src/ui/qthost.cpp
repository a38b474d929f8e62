// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/qthost.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>

namespace klossa {

void QtHost::RepaintNow() {
  if (beforePaint_) beforePaint_();
  // Only what the handler changed since the last repaint: a shape of the bar, a moved stone.
  if (view_) view_->RepaintChanged();
}

void QtHost::WaitMoment() {
  // Paint and timer events go on, so stones visibly move while a sound plays. The player's
  // clicks and keys are taken too, and thrown away by the window's input guard, rather than
  // kept for when the handler is over. The media timer sees the handler running and leaves its
  // notifications for later.
  if (beforePaint_) beforePaint_();
  QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  QThread::msleep(3);
}

}  // namespace klossa
