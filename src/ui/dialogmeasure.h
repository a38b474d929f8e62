// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The game's dialogs were designed for an 8-point sans serif whose lines were 13 pixels high at
// 15 twips a pixel; today's fonts are larger, so the design's measures grow with them.

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace klossa {

inline double DialogFontScale(const QWidget& widget) {
  return std::max(1.0, widget.fontMetrics().height() / 13.0);
}

inline int DialogPixels(int twips, double fontScale) {
  return static_cast<int>(twips / 15.0 * fontScale);
}

// A dialog opens in the middle of the primary screen, whatever the main window's position.
inline void CentreOnScreen(QWidget& dialog) {
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    dialog.move(screen->geometry().center() - dialog.rect().center());
  }
}

}  // namespace klossa
