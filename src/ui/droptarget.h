// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What lies under a point of the board, in the order the board is drawn: the controls drawn last
// are on top. Twips, in the window's client area.

#include <array>

#include "game/form1.h"

namespace klossa {

enum class DropKind {
  Window,    // the board itself: the window's own drop handler
  Human,     // a human stone, Image1(index)
  Computer,  // a computer stone, Image2(index)
  Inert,     // the dice or the status line: a drop there does nothing
};

struct DropTarget {
  DropKind kind = DropKind::Window;
  int index = -1;
};

DropTarget FindDropTarget(const Form1& form, double x, double y);

// One player's thirty stone controls in the order they are drawn, bottom first: position by
// position, each position's stones in the order of its slots, so a pile in a box (whose slots
// overlap) is laid stone on stone, the top stone last. Stones on no slot of the board come first.
std::array<int, 30> StoneDrawingOrder(const Form1& form, int player);

// The human stone the player may pick up at this point: the topmost visible Image1 under it, if
// the game lets it be dragged; else -1.
int FindDraggableStone(const Form1& form, double x, double y);

bool Contains(const PictureControl& control, double x, double y);

}  // namespace klossa
