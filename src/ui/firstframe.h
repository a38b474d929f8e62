// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Work that can wait until the player sees the window: run once the widget's first paint has
// been drawn.

#include <QWidget>
#include <functional>

namespace klossa {

// Runs then() from the event loop right after widget's first paint event has been handled.
void AfterFirstFrame(QWidget& widget, std::function<void()> then);

}  // namespace klossa
