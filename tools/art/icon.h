// SPDX-License-Identifier: GPL-3.0-or-later
// The window and desktop icon: a pale and a dark stone and a die on a baize tile.
#pragma once

#include <QImage>

namespace klossa::art {

// The icon drawn for one size; small sizes drop detail so it still reads at 16 pixels.
QImage renderAppIcon(int size);

}  // namespace klossa::art
