// SPDX-License-Identifier: GPL-3.0-or-later
// The points a position earns, and the running changes the search keeps its score with.

#include "engine/points.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/position.h"
#include "points_table.h"

namespace klossa {
namespace {

using testing::kPoints;

TEST(Points, EveryDistanceAndCount) {
  for (int distance = 0; distance <= 25; ++distance) {
    for (int count = 0; count <= points::kMostStones; ++count) {
      const int column = count < 3 ? count : 3;  // three or more score alike
      EXPECT_EQ(points::At(distance, count), kPoints[distance][column])
          << "distance " << distance << ", " << count << " stones";
    }
  }
}

// The whole board's points for the mover, position by position.
std::int32_t Score(const Position& position, int mover) {
  std::int32_t score = 0;
  for (int p = 1; p <= 26; ++p) score += points::At(Distance(mover, p), position(p, mover));
  return score;
}

// A stone leaving one position and arriving on another changes the whole board's points by the
// two changes the search adds up, for every pair of positions and the counts on them.
TEST(Points, ARunningScoreFollowsEveryStep) {
  for (int mover = 1; mover <= 2; ++mover) {
    const int direction = mover == 1 ? 0 : 1;
    for (int from = 1; from <= 26; ++from) {
      for (int to = 1; to <= 26; ++to) {
        if (to == from) continue;
        for (const auto& [onFrom, onTo] : std::vector<std::pair<int, int>>{
                 {1, 0}, {1, 1}, {2, 0}, {2, 2}, {3, 1}, {4, 3}, {15, 0}, {1, 29}}) {
          Position position;
          position(from, mover) = static_cast<std::int16_t>(onFrom);
          position(to, mover) = static_cast<std::int16_t>(onTo);
          // Stones elsewhere, which the step must not disturb.
          for (int p : {3, 12, 24}) {
            if (p != from && p != to) position(p, mover) = 1;
          }
          const std::int32_t before = Score(position, mover);
          const std::int32_t change = points::changes.leaving[direction][from][onFrom] +
                                      points::changes.arriving[direction][to][onTo];
          Apply(position, {mover, from, to}, Rules{});
          EXPECT_EQ(Score(position, mover) - before, change)
              << "mover " << mover << ", " << from << " (" << onFrom << ") to " << to << " ("
              << onTo << ")";
        }
      }
    }
  }
}

}  // namespace
}  // namespace klossa
