// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The points a position earns for the mover, by its distance from the mover's in-box and the
// mover's count on it. Shared by the scoring of a whole board and by the search, which keeps a
// running score and adjusts it by the two positions each trial move changes.

#include <algorithm>
#include <array>
#include <cstdint>

#include "engine/table.h"

namespace klossa::points {

// pointstable(0, s): the points a position earns with s of the mover's stones on it (3 stands
// for three or more), by its distance from the mover's in-box.
using ScoreSet = std::array<std::int32_t, 26>;

// The points of the first eighteen positions from the in-box and of the last six before the
// out-box follow different rules, so each has its own function.
constexpr std::int32_t EarlyPoints(int stones, int i) {
  switch (stones) {
    case 0:
      return 65 * (i + 1);
    case 1:
      return 1250 - 50 * i;
    case 2:
      if (i > 13) return 1700 + 100 * (i - 13);
      return i <= 3 ? 500 * i : 1700;
    default:
      return 1600;
  }
}

constexpr std::int32_t LatePoints(int stones, int i) {
  switch (stones) {
    case 0:
      return 2000;
    case 1:
      return 0;
    case 2:
      return 3000;
    default:
      return i <= 22 ? 2500 : i == 23 ? 2000 : 1500;
  }
}

constexpr ScoreSet MakeSet(int stones) {
  ScoreSet set{};
  for (int i = 1; i <= 18; ++i) set[i] = EarlyPoints(stones, i);
  for (int i = 19; i <= 24; ++i) set[i] = LatePoints(stones, i);
  set[0] = 0;
  set[25] = 5500 + 900 * stones;
  return set;
}

inline constexpr std::array<ScoreSet, 4> pointstable = {MakeSet(0), MakeSet(1), MakeSet(2),
                                                        MakeSet(3)};

// The same points by distance, then by the count itself (0 to 30, the most stones a player
// has): the search scores every line it finds, and a row per distance read straight by the
// count leaves nothing to work out in its innermost loop.
inline constexpr int kMostStones = 30;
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
inline constexpr auto pointsbycount = MakeByDistance();

// What `count` of the mover's stones earn `distance` positions from its in-box.
inline std::int32_t At(int distance, int count) {
  if constexpr (kBoundsChecks) {
    if (distance < 0 || distance > 25) TableIndexFault("score distance", distance, 0, 25);
    if (count < 0 || count > kMostStones) TableIndexFault("stone count", count, 0, kMostStones);
  }
  return pointsbycount[static_cast<std::size_t>(distance)][static_cast<std::size_t>(count)];
}

// What one stone leaving or arriving changes, by position and the count before it, for each
// direction of play (0: the mover's in-box is position 1, 1: it is position 26). The search
// adjusts its running score with one of each per stone moved.
using PositionRows = std::array<CountRow, 27>;
struct Changes {
  std::array<PositionRows, 2> leaving{}, arriving{};
};

constexpr Changes MakeChanges() {
  Changes changes{};
  for (int direction = 0; direction <= 1; ++direction) {
    for (int position = 1; position <= 26; ++position) {
      const auto& row = pointsbycount[direction == 0 ? position - 1 : 26 - position];
      for (int count = 0; count <= kMostStones; ++count) {
        if (count > 0) changes.leaving[direction][position][count] = row[count - 1] - row[count];
        if (count < kMostStones) {
          changes.arriving[direction][position][count] = row[count + 1] - row[count];
        }
      }
    }
  }
  return changes;
}
inline constexpr Changes changes = MakeChanges();

}  // namespace klossa::points
