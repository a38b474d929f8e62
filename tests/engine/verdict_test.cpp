// SPDX-License-Identifier: GPL-3.0-or-later
// The legality verdict as a function of the board, the move and the rules alone, with no game
// around it: what the search asks. Each case is written from the human's side and run mirrored
// (position p becomes 27 - p) as the computer's.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "cases.h"
#include "engine/verdict.h"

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
    {"onto a lone stone", {{5, 1}}, {{8, 1}}, {}, 5, 8, 1, MoveRefusal::kAllowed, 8, false},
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
}

INSTANTIATE_TEST_SUITE_P(Cases, MoveVerdictOf,
                         ::testing::ValuesIn(testing::ForBothMovers<VerdictCase>(kCases)),
                         [](const auto& info) {
                           return testing::MoverTestName(info.param.first.what, info.param.second);
                         });

}  // namespace
}  // namespace klossa
