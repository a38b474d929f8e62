// How good a position is for the mover, counted over its own stones only.

#include <algorithm>
#include <array>

#include "game/form1.h"

namespace klossa {

namespace {

// pointstable(0, s): the points a position earns with s of the mover's stones on it (3 stands
// for three or more), by its distance from the mover's in-box.
using ScoreSet = std::array<std::int32_t, 26>;

constexpr ScoreSet MakeSet(int stones) {
  ScoreSet set{};
  for (int i = 1; i <= 18; ++i) {
    switch (stones) {
      case 0: set[i] = 65 * (i + 1); break;
      case 1: set[i] = 1250 - 50 * i; break;
      case 2: set[i] = i <= 13 ? (i == 1 ? 500 : i == 2 ? 1000 : i == 3 ? 1500 : 1700)
                               : 1700 + 100 * (i - 13);
              break;
      default: set[i] = 1600; break;
    }
  }
  for (int i = 19; i <= 24; ++i) {
    switch (stones) {
      case 0: set[i] = 2000; break;
      case 1: set[i] = 0; break;
      case 2: set[i] = 3000; break;
      default: set[i] = i <= 22 ? 2500 : i == 23 ? 2000 : 1500; break;
    }
  }
  set[0] = 0;
  set[25] = 5500 + 900 * stones;
  return set;
}

constexpr std::array<ScoreSet, 4> pointstable = {MakeSet(0), MakeSet(1), MakeSet(2), MakeSet(3)};

// The same points by distance, then by the count itself (0 to 30, the most stones a player
// has): the search scores every line it finds, and a row per distance read straight by the
// count leaves nothing to work out in its innermost loop.
constexpr int kMostStones = 30;
using CountRow = std::array<std::int32_t, kMostStones + 1>;

constexpr std::array<CountRow, 26> MakeByDistance() {
  std::array<CountRow, 26> rows{};
  for (int i = 0; i <= 25; ++i) {
    for (int count = 0; count <= kMostStones; ++count) {
      rows[i][count] = pointstable[std::min(count, 3)][i];
    }
  }
  return rows;
}
constexpr auto pointsbycount = MakeByDistance();

// The mover's counts from the one nearest its in-box on, `Step` apart in the board.
template <int Step>
std::int32_t SumFrom(const std::int16_t* nearest) {
  std::int32_t sum = 0;
  for (int i = 0; i <= 25; ++i) {
    const int count = nearest[Step * i];
    if constexpr (kBoundsChecks) {
      if (count < 0 || count > kMostStones) TableIndexFault("stone count", count, 0, kMostStones);
    }
    sum += pointsbycount[i][static_cast<std::size_t>(count)];
  }
  return sum;
}

}  // namespace

void Form1::MoveValue() {
  if (f <= 0) return;
  if (f < bestmovenum) return;
  // The board keeps a player's 26 counts side by side, position 1 first.
  points = cbpstep > 0 ? SumFrom<+1>(&board(1, z)) : SumFrom<-1>(&board(26, z));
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
