// SPDX-License-Identifier: GPL-3.0-or-later
// The window opens where the player left it, kept with the preferences at exit.

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>

#include "ui/mainwindow.h"

namespace klossa {

// Back where the player left it, if that is still on a screen; else the size that suits this one.
void MainWindow::PlaceWindow() {
  const WindowPlace& place = form_->View().windowplace;
  if (place.Width <= 0) return;
  const QRect wanted(place.Left, place.Top, place.Width, place.Height);
  for (const QScreen* screen : QGuiApplication::screens()) {
    const QRect available = screen->availableGeometry();
    const QRect shown = available.intersected(wanted);
    if (shown.width() >= 100 && shown.height() >= 100) {
      // Wholly on that screen: a window that hangs over an edge is pulled back in.
      QRect placed(wanted.topLeft(), wanted.size().boundedTo(available.size()));
      placed.moveLeft(std::clamp(placed.left(), available.left(),
                                 available.left() + available.width() - placed.width()));
      placed.moveTop(std::clamp(placed.top(), available.top(),
                                available.top() + available.height() - placed.height()));
      setGeometry(placed);
      if (place.Maximized) setWindowState(windowState() | Qt::WindowMaximized);
      return;
    }
  }
}

void MainWindow::KeepPlace() {
  const QRect normal = isMaximized() ? normalGeometry() : geometry();
  if (normal.width() <= 0 || normal.height() <= 0) return;
  form_->SetWindowPlace({normal.x(), normal.y(), normal.width(), normal.height(), isMaximized()});
}

}  // namespace klossa
