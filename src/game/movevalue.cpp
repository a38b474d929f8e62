// SPDX-License-Identifier: GPL-3.0-or-later
// How good a position is for the mover, counted over its own stones only.

#include "game/form1.h"
#include "engine/evaluation.h"

namespace klossa {

std::int32_t Form1::MoverPoints() const {
  // The board keeps a player's 26 counts side by side, position 1 first.
  return cbpstep > 0 ? points::SumFrom<+1>(&board(1, z)) : points::SumFrom<-1>(&board(26, z));
}

void Form1::MoveValue() {
  if (f <= 0) return;
  if (f < bestmovenum) return;
  points = MoverPoints();
  if (!(f > bestmovenum || points >= bestpoints)) return;
  bestpoints = points;
  bestmovenum = f;
  for (int n = 1; n <= f; ++n) {
    for (int item = 1; item <= 3; ++item) movelist(item, 1, 2, n) = movelist(item, 1, 1, n);
    movelist(1, 2, 2, n) = movelist(1, 2, 1, n);
    movelist(2, 2, 2, n) = movelist(2, 2, 1, n);
  }
}

}  // namespace klossa
