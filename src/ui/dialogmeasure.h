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

// A dialog opens with its first control holding the keyboard focus, and with the focus frame
// drawn from the start: the styles draw it only once the keyboard has moved the focus, and a
// player who opened the dialog from the keyboard must see where a key will go. Called once the
// dialog is shown, as showing a window resets how its focus is drawn.
inline void FocusFirst(QWidget& dialog, QWidget* first) {
  dialog.setAttribute(Qt::WA_KeyboardFocusChange);
  if (first) first->setFocus(Qt::TabFocusReason);
}

}  // namespace klossa
