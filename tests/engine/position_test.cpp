// SPDX-License-Identifier: GPL-3.0-or-later
// A position and the one way a stone moves on it: Apply, Revert, the taking of a lone stone and
// the stones a bear-off must not leave behind. Each case is written from the human's side and
// run mirrored as the computer's: every stone changes sides and position p becomes 27 - p.

#include "engine/position.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "cases.h"

namespace klossa {
namespace {

using testing::ForBothMovers;
using testing::MoverTestName;
using testing::Seen;

using Counts = std::vector<std::pair<int, int>>;  // position, stones

// Stones as written: `one` player 1's, `two` player 2's. For mover 2 the board is mirrored, so
// the side written as player 1 is the one that moves.
Position Lay(const Counts& one, const Counts& two, int mover) {
  Position position;
  for (auto [p, n] : one) position(Seen(mover, p), mover) = static_cast<std::int16_t>(n);
  for (auto [p, n] : two) position(Seen(mover, p), Opponent(mover)) = static_cast<std::int16_t>(n);
  return position;
}

// One side's stones read back in the numbering they were written in.
Counts Written(const Position& position, int side, int mover) {
  const int player = side == 1 ? mover : Opponent(mover);
  Counts counts;
  for (int p = 1; p <= 26; ++p) {
    const int n = position(Seen(mover, p), player);
    if (n != 0) counts.emplace_back(p, n);
  }
  return counts;
}

Step StepOf(int mover, int from, int to) {
  return {mover, Seen(mover, from), Seen(mover, to)};
}

// ---- The edges of the board ----

TEST(PositionBoxes, EachSidesBoxesAndDistances) {
  static_assert(Opponent(1) == 2 && Opponent(2) == 1);
  static_assert(InBox(1) == 1 && OutBox(1) == 26);
  static_assert(InBox(2) == 26 && OutBox(2) == 1);
  static_assert(Distance(1, 1) == 0 && Distance(1, 2) == 1 && Distance(1, 26) == 25);
  static_assert(Distance(2, 26) == 0 && Distance(2, 25) == 1 && Distance(2, 1) == 25);
  // The same place on the board lies at distances that add up to 25 for the two sides.
  for (int p = 1; p <= 26; ++p) EXPECT_EQ(Distance(1, p) + Distance(2, p), 25) << p;
}

// ---- Apply and Revert ----

struct StepCase {
  const char* what;
  Counts mover, other;  // before the step
  int from, to;
  bool took;
  Counts moverAfter, otherAfter;
};

void PrintTo(const StepCase& c, std::ostream* os) {
  *os << c.what;
}

// clang-format off
const StepCase kSteps[] = {
    {"onto an empty row", {{1, 2}, {5, 1}}, {{9, 2}}, 5, 11,
     false, {{1, 2}, {11, 1}}, {{9, 2}}},
    {"onto the mover's own stones", {{5, 1}, {9, 2}}, {}, 5, 9,
     false, {{9, 3}}, {}},
    {"out of the in-box", {{1, 3}}, {{26, 15}}, 1, 4,
     false, {{1, 2}, {4, 1}}, {{26, 15}}},
    {"a lone stone is taken to its in-box", {{5, 1}}, {{9, 1}, {20, 3}}, 5, 9,
     true, {{9, 1}}, {{20, 3}, {26, 1}}},
    {"a lone stone joins those in its in-box", {{1, 1}, {5, 1}}, {{9, 1}, {26, 2}}, 5, 9,
     true, {{1, 1}, {9, 1}}, {{26, 3}}},
    {"out of the in-box onto a lone stone", {{1, 3}}, {{4, 1}}, 1, 4,
     true, {{1, 2}, {4, 1}}, {{26, 1}}},
    {"a lone stone on the first row", {{1, 1}}, {{2, 1}, {26, 4}}, 1, 2,
     true, {{2, 1}}, {{26, 5}}},
    {"a lone stone on the last row", {{20, 1}}, {{25, 1}}, 20, 25,
     true, {{25, 1}}, {{26, 1}}},
    {"bearing off beside a lone stone in the opponent's in-box", {{24, 1}}, {{26, 1}}, 24, 26,
     false, {{26, 1}}, {{26, 1}}},
    // The verdict refuses these moves; the step itself only counts stones.
    {"onto two of the opponent's stones takes neither", {{5, 1}}, {{9, 2}}, 5, 9,
     false, {{9, 1}}, {{9, 2}}},
    {"onto three of the opponent's stones takes none", {{5, 1}}, {{9, 3}}, 5, 9,
     false, {{9, 1}}, {{9, 3}}},
};
// clang-format on

class ApplyStep : public ::testing::TestWithParam<std::pair<StepCase, int>> {};

TEST_P(ApplyStep, MovesOneStoneAndTakesOnlyALoneOne) {
  const auto& [c, mover] = GetParam();
  Position position = Lay(c.mover, c.other, mover);
  const Step step = StepOf(mover, c.from, c.to);
  EXPECT_EQ(Takes(position, step, Rules{}), c.took);
  const Undo undo = Apply(position, step, Rules{});
  EXPECT_EQ(undo.took, c.took);
  EXPECT_EQ(undo.step.mover, step.mover);
  EXPECT_EQ(undo.step.from, step.from);
  EXPECT_EQ(undo.step.to, step.to);
  EXPECT_EQ(Written(position, 1, mover), c.moverAfter);
  EXPECT_EQ(Written(position, 2, mover), c.otherAfter);
}

TEST_P(ApplyStep, RevertGivesThePositionBackExactly) {
  const auto& [c, mover] = GetParam();
  const Position before = Lay(c.mover, c.other, mover);
  Position position = before;
  Revert(position, Apply(position, StepOf(mover, c.from, c.to), Rules{}));
  EXPECT_TRUE(position == before) << "mover: "
                                  << ::testing::PrintToString(Written(position, 1, mover))
                                  << ", other: "
                                  << ::testing::PrintToString(Written(position, 2, mover));
}

INSTANTIATE_TEST_SUITE_P(Cases, ApplyStep, ::testing::ValuesIn(ForBothMovers<StepCase>(kSteps)),
                         [](const auto& info) {
                           return MoverTestName(info.param.first.what, info.param.second);
                         });

// Both sides play in turn, each taking the other's stones, one of them a stone that had just
// taken; taken back in reverse order, each step gives back the position before it.
TEST(StepChain, RevertedInReverseOrderGivesBackEachPosition) {
  struct ChainStep {
    int side;  // as written: 1 the side that is the human when not mirrored
    int from, to;
    bool took;
  };
  const ChainStep chain[] = {
      {1, 5, 9, true},     // takes the lone stone on 9
      {2, 16, 9, true},    // and is taken back at once
      {1, 1, 9, true},     // the taken stone comes in and takes the taker
      {1, 12, 20, true},   // another lone stone, a second one in the same turn
      {2, 26, 22, false},  // a taken stone comes in again
      {1, 20, 26, false},  // bearing off beside the opponent's in-box, where three wait
  };
  const Counts one = {{1, 2}, {5, 1}, {12, 2}};
  const Counts two = {{9, 1}, {16, 2}, {20, 1}, {26, 1}};
  for (int mirror = 1; mirror <= 2; ++mirror) {
    SCOPED_TRACE(mirror == 1 ? "as written" : "mirrored");
    Position position = Lay(one, two, mirror);
    std::vector<Position> before;
    std::vector<Undo> undos;
    for (const ChainStep& s : chain) {
      const int player = s.side == 1 ? mirror : Opponent(mirror);
      before.push_back(position);
      undos.push_back(Apply(position, {player, Seen(mirror, s.from), Seen(mirror, s.to)}, Rules{}));
      EXPECT_EQ(undos.back().took, s.took) << s.from << " to " << s.to;
    }
    EXPECT_EQ(Written(position, 1, mirror), (Counts{{1, 2}, {9, 1}, {12, 1}, {26, 1}}));
    EXPECT_EQ(Written(position, 2, mirror), (Counts{{16, 1}, {22, 1}, {26, 3}}));
    for (std::size_t i = undos.size(); i-- > 0;) {
      Revert(position, undos[i]);
      EXPECT_TRUE(position == before[i]) << "after taking back step " << i + 1;
    }
  }
}

// ---- Takes ----

struct TakesCase {
  const char* what;
  Counts mover, other;
  int to;
  bool takes;
};

void PrintTo(const TakesCase& c, std::ostream* os) {
  *os << c.what;
}

const TakesCase kTakes[] = {
    {"a lone stone on a middle row", {{5, 1}}, {{13, 1}}, 13, true},
    {"a lone stone on the first row", {{1, 1}}, {{2, 1}}, 2, true},
    {"a lone stone on the last row", {{20, 1}}, {{25, 1}}, 25, true},
    {"an empty row", {{5, 1}}, {{12, 1}, {14, 1}}, 13, false},
    {"a row of the mover's own", {{5, 1}, {13, 2}}, {}, 13, false},
    {"two of the opponent's stones", {{5, 1}}, {{13, 2}}, 13, false},
    {"three of the opponent's stones", {{5, 1}}, {{13, 3}}, 13, false},
    {"one stone in the opponent's in-box, the mover's out-box", {{24, 1}}, {{26, 1}}, 26, false},
    {"one stone in the opponent's out-box, the mover's in-box", {{5, 1}}, {{1, 1}}, 1, false},
};

class TakesAt : public ::testing::TestWithParam<std::pair<TakesCase, int>> {};

TEST_P(TakesAt, OnlyALoneStoneOnARow) {
  const auto& [c, mover] = GetParam();
  const Position position = Lay(c.mover, c.other, mover);
  const int from = c.mover.front().first;
  EXPECT_EQ(Takes(position, StepOf(mover, from, c.to), Rules{}), c.takes);
  // The opponent's lone stone is taken by its own opponent only.
  EXPECT_FALSE(Takes(position, {Opponent(mover), Seen(mover, from), Seen(mover, c.to)}, Rules{}));
}

INSTANTIATE_TEST_SUITE_P(Cases, TakesAt, ::testing::ValuesIn(ForBothMovers<TakesCase>(kTakes)),
                         [](const auto& info) {
                           return MoverTestName(info.param.first.what, info.param.second);
                         });

// ---- StoneBehind ----

// The human's last field is rows 20 to 25 (the computer's 7 down to 2): a stone there nearer
// the in-box than the one bearing off is behind it; stones beyond it, on its own row or outside
// the last field are not.
struct BehindCase {
  const char* what;
  Counts mover, other;
  int from;
  bool behind;
};

void PrintTo(const BehindCase& c, std::ostream* os) {
  *os << c.what;
}

const BehindCase kBehind[] = {
    {"a stone on the field's first row", {{20, 1}, {24, 1}}, {}, 24, true},
    {"a stone on the field's second row", {{21, 1}, {24, 1}}, {}, 24, true},
    {"a stone on the row just behind", {{23, 1}, {24, 1}}, {}, 24, true},
    {"from the last row, a stone on the first", {{20, 1}, {25, 1}}, {}, 25, true},
    {"from the second row, a stone on the first", {{20, 2}, {21, 1}}, {}, 21, true},
    {"the hindmost stone alone", {{24, 1}}, {}, 24, false},
    {"more stones on its own row", {{24, 3}}, {}, 24, false},
    {"stones beyond it only", {{24, 1}, {25, 2}}, {}, 24, false},
    {"from the field's first row", {{20, 1}, {22, 1}}, {}, 20, false},
    {"a stone just outside the field", {{19, 1}, {24, 1}}, {}, 24, false},
    {"a stone in the in-box", {{1, 1}, {24, 1}}, {}, 24, false},
    {"the opponent's stones behind it", {{24, 1}}, {{20, 1}, {21, 2}, {23, 1}}, 24, false},
};

class StoneBehindOf : public ::testing::TestWithParam<std::pair<BehindCase, int>> {};

TEST_P(StoneBehindOf, TheLastFieldNearerTheInBox) {
  const auto& [c, mover] = GetParam();
  const Position position = Lay(c.mover, c.other, mover);
  EXPECT_EQ(StoneBehind(position, mover, Seen(mover, c.from)), c.behind);
}

INSTANTIATE_TEST_SUITE_P(Cases, StoneBehindOf,
                         ::testing::ValuesIn(ForBothMovers<BehindCase>(kBehind)),
                         [](const auto& info) {
                           return MoverTestName(info.param.first.what, info.param.second);
                         });

// ---- Pins and the bar ----

namespace rules {

using PinList =
    std::vector<std::pair<int, int>>;  // row, side whose stone lies pinned (1 the mover)

struct RuleStepCase {
  const char* what;
  Rules rules;
  Counts mover, other;
  PinList pins;
  int moverBar, otherBar;
  int from, to;
  // What the step did besides moving its stone.
  bool took, pinned, released, fromBar, toBar;
  Counts moverAfter, otherAfter;
  PinList pinsAfter;
  int moverBarAfter, otherBarAfter;
};

void PrintTo(const RuleStepCase& c, std::ostream* os) {
  *os << c.what;
}

constexpr Rules kPin{.single = 1};
constexpr Rules kBar{.in = 1};
constexpr Rules kPinBar{.single = 1, .in = 1};

// clang-format off
const RuleStepCase kRuleSteps[] = {
    {"a landing on a lone stone pins it", kPin, {{5, 1}, {12, 4}}, {{8, 1}, {26, 4}}, {}, 0, 0,
     5, 8, false, true, false, false, false,
     {{8, 1}, {12, 4}}, {{8, 1}, {26, 4}}, {{8, 2}}, 0, 0},
    {"the pinner adds a stone", kPin, {{5, 1}, {8, 1}}, {{8, 1}, {26, 4}}, {{8, 2}}, 0, 0,
     5, 8, false, false, false, false, false,
     {{8, 2}}, {{8, 1}, {26, 4}}, {{8, 2}}, 0, 0},
    {"one of two pinners leaves", kPin, {{8, 2}}, {{8, 1}, {26, 4}}, {{8, 2}}, 0, 0,
     8, 11, false, false, false, false, false,
     {{8, 1}, {11, 1}}, {{8, 1}, {26, 4}}, {{8, 2}}, 0, 0},
    {"the last pinner leaves and frees it", kPin, {{8, 1}, {12, 1}}, {{8, 1}, {26, 4}}, {{8, 2}},
     0, 0, 8, 11, false, false, true, false, false,
     {{11, 1}, {12, 1}}, {{8, 1}, {26, 4}}, {}, 0, 0},
    {"the last pinner leaves onto another lone stone", kPin, {{8, 1}}, {{8, 1}, {11, 1}},
     {{8, 2}}, 0, 0, 8, 11, false, true, true, false, false,
     {{11, 1}}, {{8, 1}, {11, 1}}, {{11, 2}}, 0, 0},
    {"a pin out of the in-box", kPin, {{1, 2}}, {{4, 1}, {26, 4}}, {}, 0, 0,
     1, 4, false, true, false, false, false,
     {{1, 1}, {4, 1}}, {{4, 1}, {26, 4}}, {{4, 2}}, 0, 0},
    {"a pinned stone of the mover elsewhere stays pinned", kPin, {{6, 1}, {12, 1}},
     {{6, 1}, {20, 3}}, {{6, 1}}, 0, 0, 12, 15, false, false, false, false, false,
     {{6, 1}, {15, 1}}, {{6, 1}, {20, 3}}, {{6, 1}}, 0, 0},
    {"a lone stone taken goes onto the bar", kBar, {{5, 1}}, {{8, 1}, {20, 3}}, {}, 0, 0,
     5, 8, true, false, false, false, true,
     {{8, 1}}, {{20, 3}, {26, 1}}, {}, 0, 1},
    {"a second stone onto the bar", kBar, {{5, 1}}, {{8, 1}, {26, 2}}, {}, 0, 1,
     5, 8, true, false, false, false, true,
     {{8, 1}}, {{26, 3}}, {}, 0, 2},
    {"from the bar first", kBar, {{1, 2}, {9, 1}}, {{20, 3}}, {}, 1, 0,
     1, 4, false, false, false, true, false,
     {{1, 1}, {4, 1}, {9, 1}}, {{20, 3}}, {}, 0, 0},
    {"from the bar onto a lone stone sends it to its own bar", kBar, {{1, 1}}, {{4, 1}, {20, 2}},
     {}, 1, 0, 1, 4, true, false, false, true, true,
     {{4, 1}}, {{20, 2}, {26, 1}}, {}, 0, 1},
    {"from the in-box with the bar empty", kBar, {{1, 2}}, {{20, 3}}, {}, 0, 0,
     1, 4, false, false, false, false, false,
     {{1, 1}, {4, 1}}, {{20, 3}}, {}, 0, 0},
    {"from the bar onto a lone stone pins it under both rules", kPinBar, {{1, 1}},
     {{4, 1}, {20, 2}}, {}, 1, 0, 1, 4, false, true, false, true, false,
     {{4, 1}}, {{4, 1}, {20, 2}}, {{4, 2}}, 0, 0},
};
// clang-format on

Position LayAll(const Counts& mover, const Counts& other, const PinList& pins, int moverBar,
                int otherBar, int side) {
  Position position = Lay(mover, other, side);
  for (auto [row, owner] : pins) {
    position.pinned(Seen(side, row)) =
        static_cast<std::uint8_t>(owner == 1 ? side : Opponent(side));
  }
  position.bar(side) = static_cast<std::int16_t>(moverBar);
  position.bar(Opponent(side)) = static_cast<std::int16_t>(otherBar);
  return position;
}

Position Before(const RuleStepCase& c, int side) {
  return LayAll(c.mover, c.other, c.pins, c.moverBar, c.otherBar, side);
}
Position After(const RuleStepCase& c, int side) {
  return LayAll(c.moverAfter, c.otherAfter, c.pinsAfter, c.moverBarAfter, c.otherBarAfter, side);
}

class RuleStep : public ::testing::TestWithParam<std::pair<RuleStepCase, int>> {};

TEST_P(RuleStep, ApplyPinsReleasesAndUsesTheBarAsTheRulesSay) {
  const auto& [c, mover] = GetParam();
  Position position = Before(c, mover);
  const Step step = StepOf(mover, c.from, c.to);
  EXPECT_EQ(klossa::Pins(position, step, c.rules), c.pinned);
  const Undo undo = Apply(position, step, c.rules);
  EXPECT_EQ(undo.took, c.took);
  EXPECT_EQ(undo.pinned, c.pinned);
  EXPECT_EQ(undo.released, c.released);
  EXPECT_EQ(undo.fromBar, c.fromBar);
  EXPECT_EQ(undo.toBar, c.toBar);
  EXPECT_TRUE(position == After(c, mover))
      << "mover: " << ::testing::PrintToString(Written(position, 1, mover))
      << ", other: " << ::testing::PrintToString(Written(position, 2, mover)) << ", bar "
      << position.bar(mover) << " " << position.bar(Opponent(mover));
}

TEST_P(RuleStep, RevertGivesBackThePinsAndTheBar) {
  const auto& [c, mover] = GetParam();
  Position position = Before(c, mover);
  Revert(position, Apply(position, StepOf(mover, c.from, c.to), c.rules));
  EXPECT_TRUE(position == Before(c, mover));
}

// The log keeps only whether a step took and whether it came from the bar: read back from the
// position after it (Undo) or replayed on the position before it (Redo), the rest follows.
TEST_P(RuleStep, TheLogsTwoFlagsGiveTheStepBackBothWays) {
  const auto& [c, mover] = GetParam();
  const Step step = StepOf(mover, c.from, c.to);
  Position applied = Before(c, mover);
  const Undo undo = Apply(applied, step, c.rules);

  const Undo recorded = Recorded(After(c, mover), step, c.took, c.fromBar, c.rules);
  EXPECT_EQ(recorded.pinned, undo.pinned);
  EXPECT_EQ(recorded.released, undo.released);
  EXPECT_EQ(recorded.fromBar, undo.fromBar);
  EXPECT_EQ(recorded.toBar, undo.toBar);
  Position back = After(c, mover);
  Revert(back, recorded);
  EXPECT_TRUE(back == Before(c, mover)) << "Undo from the log";

  Position replayed = Before(c, mover);
  const Undo again = Replayed(replayed, step, c.took, c.fromBar, c.rules);
  EXPECT_TRUE(replayed == applied) << "Redo from the log";
  EXPECT_EQ(again.pinned, undo.pinned);
  EXPECT_EQ(again.released, undo.released);
}

INSTANTIATE_TEST_SUITE_P(Cases, RuleStep,
                         ::testing::ValuesIn(ForBothMovers<RuleStepCase>(kRuleSteps)),
                         [](const auto& info) {
                           return MoverTestName(info.param.first.what, info.param.second);
                         });

}  // namespace rules

}  // namespace
}  // namespace klossa
