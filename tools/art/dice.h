// SPDX-License-Identifier: GPL-3.0-or-later
// Die faces: ivory with rounded corners and sunk black pips.
#pragma once

#include <QImage>
#include <QPointF>
#include <vector>

namespace klossa::art {

// The floor of the rail the small dice stand in; their square pictures fill the corners with it.
inline constexpr unsigned kDiceTrayColour = 0x2a2622;

// Pip centres of a face (1..6) in a unit square, in the usual arrangement.
std::vector<QPointF> pipCentres(int face);

// A die face filling a size x size square, transparent outside its rounded corners.
QImage renderDie(int face, int size);

// The same face on the rail's colour, for pictures without transparency.
QImage renderSmallDie(int face, int size);

}  // namespace klossa::art
