// SPDX-License-Identifier: GPL-3.0-or-later
// The legality verdict as a function of the board, the move and the rules alone, with no game
// around it: what the search asks. Each case is written from the human's side and run mirrored
// (position p becomes 27 - p) as the computer's.

#include "engine/verdict.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "cases.h"

namespace klossa {
namespace {

using Counts = std::vector<std::pair<int, int>>;

struct VerdictCase {
  const char* what;
  Counts human, computer;
  Rules rules;
  int from, to, notHome;
  MoveRefusal refusal;
  int landing;
  bool enters;
  bool takes = false;  // a lone opponent stone where it lands, never one in a box, never when refused
};

void PrintTo(const VerdictCase& c, std::ostream* os) {
  *os << c.what;
}

Board Lay(const Counts& human, const Counts& computer, int mover) {
  Board board;
  auto at = [mover](int p) { return mover == 1 ? p : 27 - p; };
  for (auto [p, n] : human) board(at(p), mover) = static_cast<std::int16_t>(n);
  for (auto [p, n] : computer) board(at(p), 3 - mover) = static_cast<std::int16_t>(n);
  return board;
}

const VerdictCase kCases[] = {
    {"an overshoot of the hindmost stone bears it off", {{24, 1}}, {}, {}, 24, 28, 0,
     MoveRefusal::kAllowed, 26, false},
    {"an overshoot with a stone behind keeps its landing", {{21, 1}, {24, 1}}, {}, {}, 24, 28, 0,
     MoveRefusal::kLowestFirst, 28, false},
    {"off the board when overshoots may not bear off", {{24, 1}}, {}, {1, 0, 0}, 24, 28, 0,
     MoveRefusal::kStayOn, 28, false},
    {"into the last field", {{14, 1}}, {}, {}, 14, 20, 1, MoveRefusal::kAllowed, 20, true},
    {"into the last field onto a block enters nothing", {{14, 1}}, {{20, 2}}, {}, 14, 20, 1,
     MoveRefusal::kBlocked, 20, false},
    {"within the last field before the others are home", {{10, 1}, {21, 1}}, {}, {0, 0, 1}, 21,
     23, 1, MoveRefusal::kFirst4, 23, false},
    {"out before the others are home", {{10, 1}, {23, 1}}, {}, {}, 23, 26, 1,
     MoveRefusal::kFirstOut, 26, false},
    {"onto a lone stone", {{5, 1}}, {{8, 1}}, {}, 5, 8, 1, MoveRefusal::kAllowed, 8, false, true},
    {"from the in-box onto a lone stone", {{1, 1}}, {{4, 1}}, {}, 1, 4, 1, MoveRefusal::kAllowed,
     4, false, true},
    {"onto the last row's lone stone", {{22, 1}}, {{25, 1}}, {}, 22, 25, 0, MoveRefusal::kAllowed,
     25, false, true},
    {"onto an empty row", {{5, 1}}, {{9, 1}}, {}, 5, 8, 1, MoveRefusal::kAllowed, 8, false, false},
    {"bearing off beside a lone stone in the opponent's in-box", {{23, 1}}, {{26, 1}}, {}, 23, 26,
     0, MoveRefusal::kAllowed, 26, false, false},
    {"an overshoot borne off beside a lone stone in the opponent's in-box", {{24, 1}}, {{26, 1}},
     {}, 24, 28, 0, MoveRefusal::kAllowed, 26, false, false},
    {"onto two stones", {{5, 1}}, {{8, 2}}, {}, 5, 8, 1, MoveRefusal::kBlocked, 8, false, false},
    {"onto a lone stone with stones still in the in-box", {{1, 1}, {5, 1}}, {{8, 1}}, {}, 5, 8, 2,
     MoveRefusal::kInBox, 8, false, false},
    {"onto a lone stone in a last field that may not be moved in", {{21, 1}}, {{23, 1}},
     {0, 0, 2}, 21, 23, 0, MoveRefusal::kLastField, 23, false, false},
    {"onto a lone stone in the last field before the others are home", {{10, 1}, {21, 1}},
     {{23, 1}}, {0, 0, 1}, 21, 23, 1, MoveRefusal::kFirst4, 23, false, false},
};

class MoveVerdictOf : public ::testing::TestWithParam<std::pair<VerdictCase, int>> {};

TEST_P(MoveVerdictOf, BoardMoveAndRulesAlone) {
  const auto& [c, mover] = GetParam();
  const Board board = Lay(c.human, c.computer, mover);
  auto seen = [mover](int p) { return mover == 1 ? p : 27 - p; };
  const Verdict verdict = MoveVerdict(board, {mover, seen(c.from), seen(c.to), c.notHome}, c.rules);
  EXPECT_EQ(verdict.refusal, c.refusal);
  EXPECT_EQ(verdict.landing, seen(c.landing));
  EXPECT_EQ(verdict.entersLastField, c.enters);
  EXPECT_EQ(verdict.takes, c.takes);
}

INSTANTIATE_TEST_SUITE_P(Cases, MoveVerdictOf,
                         ::testing::ValuesIn(testing::ForBothMovers<VerdictCase>(kCases)),
                         [](const auto& info) {
                           return testing::MoverTestName(info.param.first.what, info.param.second);
                         });

// ---- Pins, the bar and taking from the last field ----

struct NewRuleCase {
  const char* what;
  Rules rules;
  Counts human, computer;                 // human: the mover
  std::vector<std::pair<int, int>> pins;  // row, side whose stone lies pinned (1 the mover)
  int humanBar;
  int from, to, notHome;
  MoveRefusal refusal;
  bool takes, pins_;
};

void PrintTo(const NewRuleCase& c, std::ostream* os) {
  *os << c.what;
}

constexpr Rules kPinning{.single = 1};
constexpr Rules kBarRule{.in = 1};
constexpr Rules kTakeLastRule{.take = 1};

// clang-format off
const NewRuleCase kNewRuleCases[] = {
    {"a pinned stone under its pinner", kPinning, {{8, 1}, {12, 4}}, {{8, 1}}, {{8, 1}}, 0,
     8, 11, 5, MoveRefusal::kPinned, false, false},
    {"a pinned stone refused before an overshoot", kPinning, {{24, 1}}, {{24, 1}}, {{24, 1}}, 0,
     24, 30, 0, MoveRefusal::kPinned, false, false},
    {"onto the pinner's row", kPinning, {{5, 1}, {8, 1}}, {{8, 1}}, {{8, 1}}, 0,
     5, 8, 5, MoveRefusal::kBlocked, false, false},
    {"the pinner adds a stone", kPinning, {{5, 1}, {8, 1}}, {{8, 1}}, {{8, 2}}, 0,
     5, 8, 2, MoveRefusal::kAllowed, false, false},
    {"a lone stone landed on is pinned, not taken", kPinning, {{5, 1}}, {{8, 1}}, {}, 0,
     5, 8, 1, MoveRefusal::kAllowed, false, true},
    {"a pinned opponent stone is no lone stone to pin again", kPinning, {{5, 1}, {8, 1}}, {{8, 1}},
     {{8, 2}}, 0, 5, 8, 2, MoveRefusal::kAllowed, false, false},
    {"another stone with one on the bar", kBarRule, {{1, 1}, {5, 1}}, {}, {}, 1,
     5, 8, 2, MoveRefusal::kBarFirst, false, false},
    {"from the bar", kBarRule, {{1, 1}, {5, 1}}, {}, {}, 1,
     1, 4, 2, MoveRefusal::kAllowed, false, false},
    {"past stones never entered while the bar is empty", kBarRule, {{1, 3}, {5, 1}}, {}, {}, 0,
     5, 8, 4, MoveRefusal::kAllowed, false, false},
    {"past stones never entered without the bar rule", {}, {{1, 3}, {5, 1}}, {}, {}, 0,
     5, 8, 4, MoveRefusal::kInBox, false, false},
    {"a bar stone onto a block", kBarRule, {{1, 1}}, {{4, 2}}, {}, 1,
     1, 4, 1, MoveRefusal::kBlocked, false, false},
    {"a take without a stone in the last field", kTakeLastRule, {{5, 1}, {12, 4}}, {{8, 1}}, {},
     0, 5, 8, 5, MoveRefusal::kTakeLast, false, false},
    {"a take with a stone in the last field", kTakeLastRule, {{5, 1}, {25, 1}}, {{8, 1}}, {}, 0,
     5, 8, 1, MoveRefusal::kAllowed, true, false},
    {"a take by the stone in the last field itself", kTakeLastRule, {{20, 1}}, {{23, 1}}, {}, 0,
     20, 23, 0, MoveRefusal::kAllowed, true, false},
    {"a take by a stone that enters the last field", kTakeLastRule, {{17, 1}}, {{20, 1}}, {}, 0,
     17, 20, 1, MoveRefusal::kTakeLast, false, false},
    {"no take is no take rule", kTakeLastRule, {{5, 1}}, {{9, 1}}, {}, 0,
     5, 8, 1, MoveRefusal::kAllowed, false, false},
    {"a pin without a stone in the last field", {.single = 1, .take = 1}, {{5, 1}}, {{8, 1}}, {},
     0, 5, 8, 1, MoveRefusal::kTakeLast, false, false},
};
// clang-format on

class NewRuleVerdict : public ::testing::TestWithParam<std::pair<NewRuleCase, int>> {};

TEST_P(NewRuleVerdict, RefusesWithItsOwnReason) {
  const auto& [c, mover] = GetParam();
  Board board = Lay(c.human, c.computer, mover);
  auto seen = [mover](int p) { return mover == 1 ? p : 27 - p; };
  for (auto [row, side] : c.pins) {
    board.pinned(seen(row)) = static_cast<std::uint8_t>(side == 1 ? mover : 3 - mover);
  }
  board.bar(mover) = static_cast<std::int16_t>(c.humanBar);
  const Verdict verdict = MoveVerdict(board, {mover, seen(c.from), seen(c.to), c.notHome}, c.rules);
  EXPECT_EQ(verdict.refusal, c.refusal);
  EXPECT_EQ(verdict.takes, c.takes);
  EXPECT_EQ(verdict.pins, c.pins_);
}

INSTANTIATE_TEST_SUITE_P(Cases, NewRuleVerdict,
                         ::testing::ValuesIn(testing::ForBothMovers<NewRuleCase>(kNewRuleCases)),
                         [](const auto& info) {
                           return testing::MoverTestName(info.param.first.what, info.param.second);
                         });

// The mover's stones short of its last field (19 to 24 places from its in-box), the in-box's
// included.
int NotHome(const Board& board, int mover) {
  int count = 0;
  for (int p = 1; p <= 26; ++p) {
    if (Distance(mover, p) < 19) count += board(p, mover);
  }
  return count;
}

// How many moves the verdict allowed, and how many of them took a stone.
struct Tally {
  int allowed = 0, taking = 0;
};

// Every move of one to six pips of each of the mover's stones under these rules: a refused move
// takes nothing, and an allowed one takes exactly when the step to its landing does.
void ExpectTakingAgrees(const Board& board, int mover, Rules rules, Tally& tally) {
  const int notHome = NotHome(board, mover);
  for (int from = 1; from <= 26; ++from) {
    if (board(from, mover) == 0 || from == OutBox(mover)) continue;
    for (int pips = 1; pips <= 6; ++pips) {
      const int to = mover == 1 ? from + pips : from - pips;
      SCOPED_TRACE(std::to_string(from) + " to " + std::to_string(to));
      const Verdict verdict = MoveVerdict(board, {mover, from, to, notHome}, rules);
      if (verdict.refusal != MoveRefusal::kAllowed) {
        EXPECT_FALSE(verdict.takes);
        continue;
      }
      const Step step{mover, from, verdict.landing};
      EXPECT_EQ(verdict.takes, Takes(board, step, Rules{}));
      Board after = board;
      EXPECT_EQ(Apply(after, step, Rules{}).took, verdict.takes);
      ++tally.allowed;
      if (verdict.takes) ++tally.taking;
    }
  }
}

// Every move of every stone on a few crowded boards, under every combination of the rules a
// verdict reads: the verdict's `takes` is what the step it allows does, so the search, which
// records a taking from the verdict and moves the stones with Apply, never disagrees with itself.
TEST(VerdictAndStep, AgreeOnTakingForEveryMoveOfCrowdedBoards) {
  struct Scene {
    const char* what;
    Counts human, computer;
  };
  const Scene scenes[] = {
      {"lone stones and blocks in the middle",
       {{1, 2}, {3, 1}, {6, 2}, {9, 1}, {13, 3}, {17, 1}},
       {{4, 1}, {8, 1}, {10, 2}, {12, 1}, {15, 1}, {18, 2}, {19, 1}, {26, 2}}},
      {"bearing off beside the opponent's in-box",
       {{20, 1}, {21, 2}, {23, 1}, {25, 1}},
       {{22, 1}, {24, 2}, {26, 1}, {2, 3}}},
      {"the last field held by both",
       {{14, 1}, {19, 1}, {20, 2}, {22, 1}},
       {{21, 1}, {23, 1}, {25, 1}, {16, 1}, {26, 3}}},
  };
  std::vector<Rules> everyRules;
  for (int out = 0; out <= 1; ++out) {
    for (int row = 0; row <= 1; ++row) {
      for (int field = 0; field <= 2; ++field) everyRules.push_back({out, row, field});
    }
  }
  Tally tally;
  for (const Scene& scene : scenes) {
    for (int mover = 1; mover <= 2; ++mover) {
      const Board board = Lay(scene.human, scene.computer, mover);
      for (const Rules& rules : everyRules) {
        SCOPED_TRACE(std::string(scene.what) + ", mover " + std::to_string(mover) + ", rules " +
                     std::to_string(rules.out) + std::to_string(rules.row) +
                     std::to_string(rules.field));
        ExpectTakingAgrees(board, mover, rules, tally);
      }
    }
  }
  // The scenes are meant to hold both kinds of move; scenes that lost them would test nothing.
  EXPECT_GT(tally.allowed, tally.taking);
  EXPECT_GT(tally.taking, 0);
}

}  // namespace
}  // namespace klossa
