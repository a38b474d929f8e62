// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How good a position is for the mover, counted over its own stones only.

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "engine/points.h"
#include "engine/position.h"

namespace klossa {

namespace points {

// The mover's counts from the one nearest its in-box on, `Step` apart in the position.
template <int Step>
std::int32_t SumFrom(const std::int16_t* nearest) {
  std::int32_t sum = 0;
  for (int i = 0; i <= 25; ++i) sum += At(i, nearest[Step * i]);
  return sum;
}

}  // namespace points

// The position keeps a player's 26 counts side by side, position 1 first.
inline std::int32_t MoverPoints(const Position& position, int mover) {
  return mover == 1 ? points::SumFrom<+1>(&position(1, 1)) : points::SumFrom<-1>(&position(26, 2));
}

// A search that keeps a running score instead of summing the board checks it against the sum in
// checked builds: a slip in its bookkeeping stops the game loudly.
inline void CheckRunningScore(const Position& position, int mover, std::int32_t running) {
  const std::int32_t whole = MoverPoints(position, mover);
  if (running == whole) return;
  std::fprintf(stderr, "klossa: the search's running score %d differs from the board's %d\n",
               static_cast<int>(running), static_cast<int>(whole));
  std::abort();
}

}  // namespace klossa
