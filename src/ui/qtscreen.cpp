// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/qtscreen.h"

#include <QGuiApplication>
#include <QScreen>

namespace klossa {

ScreenInfo QtScreen::Info() {
  ScreenInfo info;
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen) return info;
  const QSize size = screen->geometry().size();
  info.WidthTwips = size.width() * 15;
  info.HeightTwips = size.height() * 15;
  info.BitsPerPixel = screen->depth();
  info.Planes = 1;  // every screen Qt knows of is packed pixels
  return info;
}

}  // namespace klossa
