// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A pinned stone stands on the very slot of the pinning pile's first stone, so drawn where it
// stands it would vanish under the pile (or hide the pile's bottom stone). The board draws it
// first, moved out from under the pile by part of a stone with a rim of its own, so a crescent of
// it shows beside the pile. Only the drawing moves: the control stays where the game put it.

#include <QColor>
#include <QPointF>
#include <QRectF>
#include <vector>

#include "game/form1.h"

namespace klossa {

struct PinnedStone {
  int player = 0;    // the pinned stone's owner
  int index = -1;    // its control: Image1 for the human, Image2 for the computer
  int position = 0;  // the row it is pinned on
};

// Every pinned stone on the board whose control stands on its slot.
std::vector<PinnedStone> PinnedStones(const Form1& form);
// Whether this control is one of them.
bool IsPinned(const std::vector<PinnedStone>& pinned, int player, int index);

// How far (twips) the stone is drawn from its slot: sideways toward the middle of its half of the
// board, where the neighbouring row leaves room, and a little toward the board's edge.
QPointF PinnedShift(const Form1& form, int position);
// The stone as drawn, rim included.
QRectF PinnedDrawnRect(const Form1& form, const PinnedStone& stone);

// The rim round a pinned stone: thick enough to read at the smallest window.
inline constexpr double kPinnedRim = 26;
inline const QColor kPinnedRimColour(0xFF, 0x60, 0x30);

}  // namespace klossa
