// SPDX-License-Identifier: GPL-3.0-or-later
// The learned evaluation's inputs, its gradient, the strategies' rules, and the choice of a turn.

#include "engine/learned.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "cases.h"
#include "engine/lookahead.h"
#include "engine/selfplay.h"

namespace klossa {
namespace {

using testing::Mirrored;

Position Scattered(std::mt19937& rng) {
  Position board;
  for (int player = 1; player <= 2; ++player) {
    for (int k = 0; k < 15; ++k) ++board(1 + static_cast<int>(rng() % 26), player);
  }
  for (int row = 2; row <= 25; ++row) {
    if (board(row, 1) == 1 && board(row, 2) > 0 && rng() % 2) board.pinned(row) = 1;
  }
  if (board(1, 1) > 0) board.bar(1) = 1;
  return board;
}

std::vector<std::pair<int, float>> Inputs(const Features& f) {
  std::vector<std::pair<int, float>> all;
  for (int k = 0; k < f.count; ++k) {
    all.emplace_back(f.index[static_cast<std::size_t>(k)], f.value[static_cast<std::size_t>(k)]);
  }
  std::sort(all.begin(), all.end());
  return all;
}

TEST(Encode, EachSideSeesTheBoardFromItsOwnInBox) {
  std::mt19937 rng(5);
  const RuleSettings rules = StrategyRules(6);
  for (int round = 0; round < 100; ++round) {
    const Position board = Scattered(rng);
    Features human, computer, other;
    Encode(board, 1, rules, human);
    Encode(Mirrored(board), 2, rules, computer);
    ASSERT_EQ(Inputs(human), Inputs(computer));
    // The side to move matters: the same board seen by the other side is another input.
    Encode(board, 2, rules, other);
    ASSERT_NE(Inputs(human), Inputs(other));
    for (int k = 0; k < human.count; ++k) {
      ASSERT_LT(human.index[static_cast<std::size_t>(k)], Features::kInputs);
    }
  }
}

TEST(Encode, TheRulesThatChangePlayAreInputs) {
  const Position board = StartPosition(RuleSettings{});
  Features plain;
  Encode(board, 1, RuleSettings{}, plain);
  for (int s = 1; s < kStrategies; ++s) {
    // Couriersbak differs only in its layout, which the position shows.
    if (s == 5) continue;
    Features variant;
    Encode(board, 1, StrategyRules(s), variant);
    EXPECT_NE(Inputs(plain), Inputs(variant)) << StrategyName(s);
  }
}

TEST(Network, GradientMatchesTheDifferenceQuotient) {
  Network net(6);
  net.Randomize(3);
  std::mt19937 rng(9);
  Features f;
  Encode(Scattered(rng), 1, RuleSettings{}, f);
  std::vector<float> g;
  net.Gradient(f, g);
  ASSERT_EQ(g.size(), net.Weights().size());
  int checked = 0;
  for (std::size_t i = 0; i < g.size(); i += 3) {
    const float keep = net.Weights()[i];
    const float h = 1e-2f;
    net.Weights()[i] = keep + h;
    const double up = net.Evaluate(f);
    net.Weights()[i] = keep - h;
    const double down = net.Evaluate(f);
    net.Weights()[i] = keep;
    const double numeric = (up - down) / (2 * h);
    ASSERT_NEAR(g[i], numeric, 1e-3 + 1e-2 * std::fabs(numeric)) << "weight " << i;
    checked += g[i] != 0.0f;
  }
  EXPECT_GT(checked, 50);
}

TEST(Strategies, EachPresetsRulesFindTheirStrategy) {
  for (int s = 0; s < kStrategies; ++s) EXPECT_EQ(StrategyForRules(StrategyRules(s)), s);
  RuleSettings nack;
  nack.VStart = 5;
  EXPECT_EQ(StrategyForRules(nack), 0);
  RuleSettings mixed = StrategyRules(1);
  mixed.VNumb = 20;
  EXPECT_EQ(StrategyForRules(mixed), -1);
  EXPECT_EQ(std::string(StrategyName(6)), "Plakato");
  EXPECT_EQ(StrategyRules(7).VTrans, 2);  // Gioul
}

TEST(StartPosition, LaysEveryStoneOfEveryLayout) {
  for (int start = 0; start <= 5; ++start) {
    for (int numb = 5; numb <= 30; numb += 5) {
      RuleSettings rules;
      rules.VStart = start;
      rules.VNumb = numb;
      const Position board = StartPosition(rules);
      for (int player = 1; player <= 2; ++player) {
        int stones = 0;
        for (int p = 1; p <= 26; ++p) stones += board(p, player);
        EXPECT_EQ(stones, numb) << start << " " << numb;
      }
      // Couriersbak alone lays the sides unalike.
      if (start != 4) {
        EXPECT_EQ(board, Mirrored(board));
      }
    }
  }
}

// `played` counts every entry played, `ofDouble` those of the chosen double among them.
TEST(ExtraTurn, FollowsTheGamesChangeOfTurn) {
  const struct {
    int extra, trik, trans, d0, d1, played, face, ofDouble, turnmax;
    bool again;
    int turnmaxAfter;
  } cases[] = {
      {0, 0, 0, 3, 3, 4, 0, 0, 1, false, 1},  // never, and the count stays
      {1, 0, 0, 3, 3, 4, 0, 0, 0, true, 0},   // a double played to its end
      {1, 0, 0, 3, 3, 3, 0, 0, 0, false, 0},  // not to its end
      {1, 0, 0, 3, 4, 2, 0, 0, 0, false, 0},  // no double
      {3, 0, 0, 3, 3, 4, 0, 0, 0, false, 0},  // VExtra 3: a Klossa only
      {3, 1, 0, 1, 2, 8, 0, 0, 0, true, 0},   // the Klossa
      {2, 0, 0, 5, 5, 4, 0, 0, 2, false, 0},  // the fourth in a row under VExtra 2
      {2, 0, 0, 5, 5, 4, 0, 0, 1, true, 2},
      {3, 2, 0, 1, 2, 6, 4, 4, 0, true, 0},   // the chosen double played to its end
      {3, 2, 0, 1, 2, 5, 4, 3, 0, false, 0},
      {3, 2, 0, 1, 2, 2, 0, 0, 0, false, 0},  // the 1 and the 2 only
      // The 1 could not be played, the double was to its end: a Klossa all the same, as the
      // game's change of turn has it.
      {3, 2, 0, 1, 2, 5, 4, 4, 0, true, 0},
      {2, 2, 0, 1, 2, 6, 4, 4, 2, false, 0},  // but never a third extra turn under VExtra 2
      {2, 2, 0, 1, 2, 6, 4, 4, 1, true, 2},
  };
  for (const auto& c : cases) {
    RuleSettings rules;
    rules.VExtra = c.extra;
    rules.VTrik = c.trik;
    rules.VTrans = c.trans;
    const TurnQuestion q = QuestionOf(rules, 1, c.d0, c.d1);
    TurnEnd end;
    end.played = c.played;
    end.face = c.face;
    end.length = c.played;
    for (int n = 0; n < c.played; ++n) {
      end.steps[static_cast<std::size_t>(n)].ofDouble = n >= c.played - c.ofDouble;
    }
    const HandOn next = HandOnAfter(rules, q, end, c.turnmax);
    EXPECT_EQ(next.again, c.again) << c.extra << " " << c.d0 << c.d1 << " " << c.played;
    EXPECT_EQ(next.turnmax, c.turnmaxAfter) << c.extra << " " << c.d0 << c.d1 << " " << c.played;
    EXPECT_EQ(EarnsExtraTurn(rules, q, end, c.turnmax), c.again);
  }
}

TEST(ChooseTurn, TakesTheWinWhateverTheNetworkSays) {
  Position board;
  board(24, 1) = 1;
  board(25, 1) = 1;
  board(3, 2) = 5;
  Network net(4);
  net.Randomize(1);
  RuleSettings rules;
  for (int plies = 0; plies <= 1; ++plies) {
    std::vector<TurnEnd> ends;
    const TurnChoice c = ChooseTurn(board, QuestionOf(rules, 1, 2, 1), rules, net, plies, ends);
    EXPECT_EQ(ends[static_cast<std::size_t>(c.index)].position(26, 1), 2);
    EXPECT_EQ(c.value, 1.0f);
  }
}

TEST(ChooseTurn, PlaysAsManyEntriesAsItCan) {
  // The 6 alone bears the back stone off... but the 1 and the 6 together must be played.
  Position board;
  board(20, 1) = 1;
  board(2, 1) = 1;
  board(10, 2) = 2;
  Network net(4);
  net.Randomize(2);
  RuleSettings rules;
  std::vector<TurnEnd> ends;
  const TurnChoice c = ChooseTurn(board, QuestionOf(rules, 1, 1, 6), rules, net, 1, ends);
  EXPECT_EQ(ends[static_cast<std::size_t>(c.index)].played, 2);
}

TEST(WinRate, IntervalHoldsTheShare) {
  const Rate r = WinRate(80, 100);
  EXPECT_DOUBLE_EQ(r.share, 0.8);
  EXPECT_NEAR(r.low, 0.711, 0.002);
  EXPECT_NEAR(r.high, 0.866, 0.002);
}

}  // namespace
}  // namespace klossa
