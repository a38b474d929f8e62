// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The pip count: how many pips a side still needs to bear every stone off. It is what a player
// weighs to see who is ahead in the race, and what the window shows under the board.

#include "engine/position.h"

namespace klossa {

// A stone needs the distance left to its out-box: 26 - p for the human's stone on position p,
// p - 1 for the computer's. Stones already borne off need nothing.
constexpr int PipsToGo(int player, int position) {
  return 25 - Distance(player, position);
}

inline int PipCount(const Position& position, int player) {
  int pips = 0;
  for (int p = 1; p <= 26; ++p) pips += position(p, player) * PipsToGo(player, p);
  return pips;
}

}  // namespace klossa
