// SPDX-License-Identifier: GPL-3.0-or-later
// The pip count a side still needs to bear every stone off. Each case is written from the
// human's side and run mirrored as the computer's, with the other side's stones on the board to
// show they never count.

#include "engine/pips.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "cases.h"

namespace klossa {
namespace {

using testing::ForBothMovers;
using testing::MoverTestName;
using testing::Seen;

TEST(PipsToGo, EachSideCountsTowardsItsOwnOutBox) {
  for (int p = 1; p <= 26; ++p) {
    EXPECT_EQ(PipsToGo(1, p), 26 - p) << p;
    EXPECT_EQ(PipsToGo(2, p), p - 1) << p;
  }
}

struct PipCase {
  const char* what;
  std::vector<std::pair<int, int>> stones;  // position, stones of the side counted
  int pips;
};

const PipCase kPipCases[] = {
    {"an empty board", {}, 0},
    {"every stone borne off", {{26, 15}}, 0},
    {"every stone in the in-box", {{1, 15}}, 15 * 25},
    {"one stone on the first row", {{2, 1}}, 24},
    {"one stone on the last row", {{25, 1}}, 1},
    {"stacked stones count each", {{20, 3}}, 18},
    {"a race half run", {{1, 2}, {13, 4}, {24, 5}, {26, 4}}, 50 + 52 + 10},
    {"thirty stones in the in-box", {{1, 30}}, 30 * 25},
};

class PipCountTest : public ::testing::TestWithParam<std::pair<PipCase, int>> {};

TEST_P(PipCountTest, SumsWhatEveryStoneStillNeeds) {
  const auto& [c, mover] = GetParam();
  Position position;
  for (auto [p, n] : c.stones) position(Seen(mover, p), mover) = static_cast<std::int16_t>(n);
  // The other side's stones stand everywhere and add nothing to this side's count.
  for (int p = 1; p <= 26; ++p) position(p, Opponent(mover)) += 2;
  EXPECT_EQ(PipCount(position, mover), c.pips);
}

INSTANTIATE_TEST_SUITE_P(Cases, PipCountTest,
                         ::testing::ValuesIn(ForBothMovers<PipCase>(kPipCases)),
                         [](const auto& info) {
                           return MoverTestName(info.param.first.what, info.param.second);
                         });

}  // namespace
}  // namespace klossa
