// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/qthost.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>

namespace klossa {

void QtHost::RepaintNow() {
  // Only what the handler changed since the last repaint: a shape of the bar, a moved stone.
  if (view_) view_->RepaintChanged();
}

void QtHost::WaitMoment() {
  // Paint and timer events go on, so stones visibly move while a sound plays; clicks and keys
  // wait until the handler is over, as the game expects. The media timer sees the handler
  // running and leaves its notifications for later.
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 5);
  QThread::msleep(3);
}

}  // namespace klossa
