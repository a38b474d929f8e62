// SPDX-License-Identifier: GPL-3.0-or-later
// The engine's ends of a turn hold what the game itself plays: the classic search's turn, played
// by the game under random rules from random positions, always ends on one of them.

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>

#include "engine/lookahead.h"
#include "engine/turns.h"
#include "fixture.h"

namespace klossa::testing {
namespace {

// `inPlay` of the stones on the board, the rest borne off already.
Counts RandomCounts(std::mt19937_64& rng, int player, int stones, int inPlay) {
  Counts counts;
  if (stones > inPlay) counts.emplace_back(OutBox(player), stones - inPlay);
  for (int k = 0; k < std::min(stones, inPlay); ++k) {
    const int distance = static_cast<int>(rng() % 25);  // the in-box to the last row
    counts.emplace_back(player == 1 ? 1 + distance : 26 - distance, 1);
  }
  return counts;
}

TEST(TurnEndsOfTheGame, TheClassicSearchsTurnIsAlwaysOneOfThem) {
  std::mt19937_64 rng(2204);
  int played = 0, chosen = 0, long_ = 0;
  Game g(5000);
  Form1& f = *g.form;
  for (int round = 0; round < 300; ++round) {
    f.NewGame_Click();  // no winner of the last round stays
    RuleSettings rules = f.View();
    auto upTo = [&](int hi) {
      return static_cast<int>(rng() % static_cast<std::uint64_t>(hi + 1));
    };
    // A 1-2 more often than the dice give it, for the Klossa rules.
    const bool oneTwo = rng() % 4 == 0;
    const int d0 = oneTwo ? 1 : 1 + upTo(5);
    const int d1 = oneTwo ? 2 : 1 + upTo(5);
    rules.VOrder = upTo(2);
    rules.VTrans = upTo(2);
    rules.VTrik = upTo(2);
    rules.VField = upTo(2);
    rules.VOut = upTo(1);
    rules.VRow = upTo(1);
    rules.VEnd = upTo(1);
    rules.VSingle = upTo(1);
    rules.VTake = upTo(1);
    rules.VIn = static_cast<std::uint8_t>(upTo(1));
    // Every end of a long list is many: few stones in play for those.
    const TurnQuestion q = QuestionOf(rules, 1, d0, d1);
    const bool longList = q.chooseDouble || q.entries.count > 4;
    rules.VNumb = 5 * (1 + upTo(1));
    const int inPlay = longList ? 2 : rules.VNumb;
    f.SetRules(rules);
    EmptyLayout(g);
    const RuleSettings inForce = f.View();
    g.Position(1, RandomCounts(rng, 1, inForce.VNumb, inPlay));
    g.Position(2, RandomCounts(rng, 2, inForce.VNumb, inPlay));
    g.SetTurn(1);
    const Position before = f.View().board;
    g.Throw(d0, d1);
    f.MoveStone();
    const Position after = f.View().board;
    rules.VStart = inForce.VStart;  // the empty layout the stones are laid on
    ASSERT_EQ(inForce, rules);
    const std::vector<TurnEnd> ends = TurnEnds(before, q);
    bool found = false;
    for (const TurnEnd& end : ends) found = found || end.position == after;
    ASSERT_TRUE(found) << "round " << round << ", throw " << d0 << d1;
    played += !(after == before);
    chosen += q.chooseDouble;
    long_ += q.entries.count > 4;
  }
  EXPECT_GT(played, 200);
  EXPECT_GT(chosen, 10);
  EXPECT_GT(long_, 10);
}

}  // namespace
}  // namespace klossa::testing
