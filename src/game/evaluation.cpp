// SPDX-License-Identifier: GPL-3.0-or-later
// How good a position is for the mover, counted over its own stones only.

#include <cstdio>
#include <cstdlib>

#include "game/form1.h"
#include "engine/points.h"

namespace klossa {

namespace {

// The mover's counts from the one nearest its in-box on, `Step` apart in the board.
template <int Step>
std::int32_t SumFrom(const std::int16_t* nearest) {
  std::int32_t sum = 0;
  for (int i = 0; i <= 25; ++i) sum += points::At(i, nearest[Step * i]);
  return sum;
}

}  // namespace

std::int32_t Form1::MoverPoints() const {
  // The board keeps a player's 26 counts side by side, position 1 first.
  return cbpstep > 0 ? SumFrom<+1>(&board(1, z)) : SumFrom<-1>(&board(26, z));
}

void Form1::CheckSearchScore() const {
  const std::int32_t whole = MoverPoints();
  if (searchscore == whole) return;
  std::fprintf(stderr, "klossa: the search's running score %d differs from the board's %d\n",
               static_cast<int>(searchscore), static_cast<int>(whole));
  std::abort();
}

void Form1::MoveValue() {
  if (f <= 0) return;
  if (f < bestmovenum) return;
  MoveValueScored(MoverPoints());
}

void Form1::MoveValueScored(std::int32_t score) {
  if (f <= 0) return;
  if (f < bestmovenum) return;
  points = score;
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
