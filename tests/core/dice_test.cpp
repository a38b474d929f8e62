// SPDX-License-Identifier: GPL-3.0-or-later
// Throwing the dice and the move list a throw gives.

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "fixture.h"
#include "../support/planted.h"

namespace klossa::testing {
namespace {

// A generator that hands out the numbers it is given.
class FixedRandom : public RandomSource {
 public:
  explicit FixedRandom(std::vector<double> values) : values_(std::move(values)) {}
  void SeedFromClock() override {}
  // at() checks the index, so a draw beyond the given values throws std::out_of_range and fails
  // the test instead of reading past the vector.
  double Next() override { return values_.at(next_++); }

 private:
  std::vector<double> values_;
  std::size_t next_ = 0;
};

TEST(DiceThrow, SixthsOfTheUnitRangeGiveOneToSix) {
  struct Case {
    double r0, r1;
    int die0, die1;
  };
  const Case cases[] = {
      {0.0, 0.999999, 1, 6},
      {1.0 / 6 - 1e-9, 1.0 / 6, 1, 2},
      {0.5, 0.49999, 4, 3},
      {5.0 / 6 - 1e-9, 5.0 / 6, 5, 6},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.r0) + " " + std::to_string(c.r1));
    FixedRandom random({c.r0, c.r1});
    Game game(7, [&](Platform& services) { services.Random = &random; });
    game.form->DiceThrow();
    EXPECT_EQ(game.form->View().dice(0), c.die0);
    EXPECT_EQ(game.form->View().dice(1), c.die1);
    EXPECT_EQ(game.form->View().ImDice(0).Picture, "dice" + std::to_string(c.die0) + ".ico");
    EXPECT_EQ(game.form->View().ImDice(1).Picture, "dice" + std::to_string(c.die1) + ".ico");
  }
}

TEST(DiceShow, LargeDiceShowTheirFaces) {
  Game game;
  Form1& f = *game.form;
  game.SetTurn(1);
  for (int a = 1; a <= 6; ++a) {
    f.ForcedTurnThrow(a, 7 - a);
    EXPECT_EQ(f.View().ImDice(0).Picture, "dice" + std::to_string(a) + ".ico");
    EXPECT_EQ(f.View().ImDice(1).Picture, "dice" + std::to_string(7 - a) + ".ico");
  }
  EXPECT_EQ(f.View().ImDice(0).Left, 8910);
  EXPECT_EQ(f.View().ImDice(0).Top, 2760);
  EXPECT_EQ(f.View().ImDice(1).Top, 3360);
}

// ---------------------------------------------------------------------------------------------
// DiceMoves
// ---------------------------------------------------------------------------------------------

struct MovesCase {
  int trik, trans, die0, die1;
  std::vector<int> pips;
};

// The move list of this throw under these rules, as the human's turn throw builds it.
void ListTheThrow(Form1& f, int trik, int trans, int die0, int die1) {
  RuleSettings rules = f.View();
  rules.VTrik = trik;
  rules.VTrans = trans;
  f.SetRules(rules);
  f.SetTurn(1);
  f.ForcedTurnThrow(die0, die1);
}

// A list of entries with these pips, those flagged in `used` already played; each entry still
// the throw's own. Planted: DiceSShow draws any list, and no one throw gives every such list.
void SetList(Form1& f, const std::vector<int>& pips, const std::vector<int>& used) {
  const int n = static_cast<int>(pips.size());
  for (int e = 1; e <= n; ++e) {
    Planted(f).dicemoves(1, e) = static_cast<std::uint8_t>(pips[static_cast<std::size_t>(e - 1)]);
    Planted(f).dicemoves(2, e) = static_cast<std::uint8_t>(used[static_cast<std::size_t>(e - 1)]);
    Planted(f).diceentry(e) = static_cast<std::uint8_t>(e);
  }
  Planted(f).movesnum = n;
}

std::string Name(const MovesCase& c) {
  return "VTrik " + std::to_string(c.trik) + " VTrans " + std::to_string(c.trans) + " throw " +
         std::to_string(c.die0) + "-" + std::to_string(c.die1);
}

std::vector<MovesCase> MoveLists() {
  std::vector<MovesCase> cases = {
      // Plain throws: lower die first, whichever came first.
      {0, 0, 5, 2, {2, 5}},
      {0, 0, 2, 5, {2, 5}},
      {0, 1, 6, 1, {1, 6}},
      {1, 2, 3, 4, {3, 4}},
      {2, 0, 6, 5, {5, 6}},
      // The Klossa: eight moves under VTrik 1 whatever the doubles rule, else a plain throw.
      {1, 0, 1, 2, {1, 1, 2, 2, 5, 5, 6, 6}},
      {1, 0, 2, 1, {1, 1, 2, 2, 5, 5, 6, 6}},
      {1, 1, 1, 2, {1, 1, 2, 2, 5, 5, 6, 6}},
      {1, 2, 2, 1, {1, 1, 2, 2, 5, 5, 6, 6}},
      {1, 7, 1, 2, {1, 1, 2, 2, 5, 5, 6, 6}},
      {0, 0, 1, 2, {1, 2}},
      {0, 2, 2, 1, {1, 2}},
      {2, 0, 1, 2, {1, 2}},
      {2, 1, 2, 1, {1, 2}},
      // VTrik 1 makes no double into a Klossa.
      {1, 0, 1, 1, {1, 1, 1, 1}},
      {1, 1, 2, 2, {2, 2, 5, 5}},
      // A doubles rule no dialog offers: the double once.
      {0, 3, 4, 4, {4, 4}},
      {0, -1, 1, 1, {1, 1}},
  };
  // Three rows for each double v. Under VTrans 0 it is listed four times; under VTrans 1 twice,
  // followed by two of the opposite side 7 - v, so a double 2 gives 2 2 5 5; under VTrans 2 twice,
  // followed by two of each higher side.
  for (int v = 1; v <= 6; ++v) {
    cases.push_back({0, 0, v, v, {v, v, v, v}});
    cases.push_back({0, 1, v, v, {v, v, 7 - v, 7 - v}});
    // Two entries for v and two for each side above it make 2 * (7 - v): twelve for a double 1,
    // six for a double 4 (4 4 5 5 6 6) and two for a double 6, where the inner loop adds nothing.
    std::vector<int> higher = {v, v};
    for (int h = v + 1; h <= 6; ++h) {
      higher.push_back(h);
      higher.push_back(h);
    }
    cases.push_back({0, 2, v, v, higher});
  }
  return cases;
}

TEST(DiceMoves, SpelledOutListsForTheDoublesRules) {
  // The same lists as the table, written out, so a slip in building the table shows.
  const MovesCase cases[] = {
      {0, 1, 4, 4, {4, 4, 3, 3}},
      {0, 2, 6, 6, {6, 6}},
      {0, 2, 3, 3, {3, 3, 4, 4, 5, 5, 6, 6}},
      {0, 2, 4, 4, {4, 4, 5, 5, 6, 6}},
      {0, 2, 2, 2, {2, 2, 3, 3, 4, 4, 5, 5, 6, 6}},
      {0, 2, 1, 1, {1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6}},
  };
  Game game;
  Form1& f = *game.form;
  for (const auto& c : cases) {
    SCOPED_TRACE(Name(c));
    ListTheThrow(f, c.trik, c.trans, c.die0, c.die1);
    std::vector<int> got;
    for (int e = 1; e <= f.View().movesnum; ++e) got.push_back(f.View().dicemoves(1, e));
    EXPECT_EQ(got, c.pips);
  }
}

// GoogleTest finds this by argument-dependent lookup and prints the label instead of the raw bytes
// of the struct.
void PrintTo(const MovesCase& c, std::ostream* out) {
  *out << Name(c);
}

class MoveList : public ::testing::TestWithParam<MovesCase> {};

TEST_P(MoveList, EntriesCountsAndFlags) {
  const MovesCase& c = GetParam();
  Game game;
  Form1& f = *game.form;
  // Whatever the last throw left: used flags, a half played turn, entries 9 to 12 (planted: one
  // spoilt list stands for every list a throw may leave).
  for (int e = 1; e <= 12; ++e) {
    Planted(f).dicemoves(1, e) = 9;
    Planted(f).dicemoves(2, e) = 1;
    Planted(f).diceentry(e) = 0;
  }
  Planted(f).donemoves = 3;
  ListTheThrow(f, c.trik, c.trans, c.die0, c.die1);

  const int n = static_cast<int>(c.pips.size());
  ASSERT_EQ(f.View().movesnum, n);
  EXPECT_EQ(f.View().turnmoves, n);
  EXPECT_EQ(f.View().donemoves, 0);
  for (int e = 1; e <= n; ++e) {
    SCOPED_TRACE("entry " + std::to_string(e));
    EXPECT_EQ(f.View().dicemoves(1, e), c.pips[static_cast<std::size_t>(e - 1)]);
    EXPECT_EQ(f.View().dicemoves(2, e), 0);
    EXPECT_EQ(f.View().diceentry(e), e);
  }
  // Entries 9 to 12 are only written by a list that reaches them.
  for (int e = std::max(n + 1, 9); e <= 12; ++e) {
    EXPECT_EQ(f.View().dicemoves(1, e), 9) << "entry " << e;
    EXPECT_EQ(f.View().dicemoves(2, e), 1) << "entry " << e;
  }
  for (int e = n + 1; e <= 8; ++e) {
    EXPECT_EQ(f.View().dicemoves(1, e), 0) << "entry " << e;
    EXPECT_EQ(f.View().dicemoves(2, e), 0) << "entry " << e;
  }
  EXPECT_EQ(f.View().dice(0), c.die0);  // the dice themselves stay as thrown
  EXPECT_EQ(f.View().dice(1), c.die1);
}

INSTANTIATE_TEST_SUITE_P(EveryRule, MoveList, ::testing::ValuesIn(MoveLists()),
                         [](const auto& info) {
                           // GoogleTest needs distinct parameter names within a suite; the index
                           // keeps them apart even where TestName makes two labels alike.
                           return TestName(Name(info.param)) + "_" + std::to_string(info.index);
                         });

// ---------------------------------------------------------------------------------------------
// DiceSShow
// ---------------------------------------------------------------------------------------------

struct SmallDiceCase {
  std::vector<int> pips;
  std::vector<int> used;
  int firstTop;
};

TEST(DiceSShow, OneColumnCentredWithUsedEntriesHidden) {
  const SmallDiceCase cases[] = {
      {{2, 5}, {0, 0}, 3064},
      {{2, 5}, {1, 0}, 3064},
      {{4, 4, 3, 3}, {0, 1, 0, 1}, 2808},
      {{1, 1, 2, 2, 5, 5, 6, 6}, {0, 0, 0, 0, 0, 0, 0, 0}, 2296},
      {{4, 4, 5, 5, 6, 6}, {0, 0, 1, 0, 0, 0}, 2552},
      {{2, 2, 3, 3, 4, 4, 5, 5, 6, 6}, {0, 0, 0, 0, 0, 0, 0, 0, 1, 0}, 2040},
      {{1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 1784},
      {{}, {}, 3320},
  };
  for (const auto& c : cases) {
    const int n = static_cast<int>(c.pips.size());
    SCOPED_TRACE(std::to_string(n) + " entries");
    Game game;
    Form1& f = *game.form;
    // Planted: every small die shown and out of place, for DiceSShow to put right.
    for (int k = 0; k < Form1::kSmallDice; ++k) {
      Planted(f).ImDiceS(k).Visible = true;
      Planted(f).ImDiceS(k).Top = 77;
    }
    SetList(f, c.pips, c.used);
    f.DiceSShow();
    for (int i = 1; i <= n; ++i) {
      SCOPED_TRACE("die " + std::to_string(i - 1));
      const auto& die = f.View().ImDiceS(i - 1);
      EXPECT_EQ(die.Top, c.firstTop + 256 * (i - 1));
      EXPECT_EQ(die.Top, 3320 - 128 * n + 256 * (i - 1));
      EXPECT_EQ(die.Left, 8640);
      EXPECT_EQ(die.Picture,
                "dices" + std::to_string(c.pips[static_cast<std::size_t>(i - 1)]) + ".bmp");
      EXPECT_EQ(die.Visible, c.used[static_cast<std::size_t>(i - 1)] == 0);
    }
    for (int k = n; k < Form1::kSmallDice; ++k) {
      EXPECT_FALSE(f.View().ImDiceS(k).Visible) << "die " << k;
      EXPECT_EQ(f.View().ImDiceS(k).Top, 77) << "die " << k;
    }
  }
}

TEST(DiceSShow, EightEntriesSpanFrom2296To4088) {
  Game game;
  Form1& f = *game.form;
  ListTheThrow(f, 1, 0, 2, 1);
  f.DiceSShow();
  EXPECT_EQ(f.View().ImDiceS(0).Top, 2296);
  EXPECT_EQ(f.View().ImDiceS(7).Top, 4088);
  EXPECT_EQ(f.View().ImDiceS(4).Picture, "dices5.bmp");
}

// ---------------------------------------------------------------------------------------------
// RemoveDoneMoves
// ---------------------------------------------------------------------------------------------

struct RemoveCase {
  const char* what;
  std::vector<int> pips;
  std::vector<int> used;
  int movesnum;                // after
  std::vector<int> afterPips;  // every entry given, also beyond the new end
  std::vector<int> afterUsed;
  std::vector<int> afterEntry;  // the throw's own number of each entry
};

TEST(RemoveDoneMoves, FlagPatterns) {
  const RemoveCase cases[] = {
      {"0 0 1 1", {1, 2, 3, 4}, {0, 0, 1, 1}, 2, {1, 2, 4, 4}, {0, 0, 1, 1}, {1, 2, 4, 4}},
      {"1 1 0 0", {1, 2, 3, 4}, {1, 1, 0, 0}, 2, {3, 4, 4, 4}, {0, 0, 0, 0}, {3, 4, 4, 4}},
      {"0 0 0 0", {1, 2, 3, 4}, {0, 0, 0, 0}, 4, {1, 2, 3, 4}, {0, 0, 0, 0}, {1, 2, 3, 4}},
      {"1 1 1 1", {1, 2, 3, 4}, {1, 1, 1, 1}, 0, {4, 4, 4, 4}, {1, 1, 1, 1}, {4, 4, 4, 4}},
      {"1 0 0 1", {1, 2, 3, 4}, {1, 0, 0, 1}, 2, {2, 3, 4, 4}, {0, 0, 1, 1}, {2, 3, 4, 4}},
      {"0 1 0 1", {1, 2, 3, 4}, {0, 1, 0, 1}, 2, {1, 3, 4, 4}, {0, 0, 1, 1}, {1, 3, 4, 4}},
      {"1 1 0 1", {1, 2, 3, 4}, {1, 1, 0, 1}, 1, {3, 4, 4, 4}, {0, 1, 1, 1}, {3, 4, 4, 4}},
      {"1 0 (two)", {3, 5}, {1, 0}, 1, {5, 5}, {0, 0}, {2, 2}},
      {"0 1 (two)", {3, 5}, {0, 1}, 1, {3, 5}, {0, 1}, {1, 2}},
      {"Klossa 1 0 1 0 0 1 1 0",
       {1, 1, 2, 2, 5, 5, 6, 6},
       {1, 0, 1, 0, 0, 1, 1, 0},
       4,
       {1, 2, 5, 6, 6, 6, 6, 6},
       {0, 0, 0, 0, 0, 0, 0, 0},
       {2, 4, 5, 8, 8, 8, 8, 8}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Game game;
    Form1& f = *game.form;
    const int n = static_cast<int>(c.pips.size());
    SetList(f, c.pips, c.used);
    f.RemoveDoneMoves();
    EXPECT_EQ(f.View().movesnum, c.movesnum);
    std::vector<int> pips, used, entry;
    for (int e = 1; e <= n; ++e) {
      pips.push_back(f.View().dicemoves(1, e));
      used.push_back(f.View().dicemoves(2, e));
      entry.push_back(f.View().diceentry(e));
    }
    EXPECT_EQ(pips, c.afterPips);
    EXPECT_EQ(used, c.afterUsed);
    EXPECT_EQ(entry, c.afterEntry);
  }
}

TEST(RemoveDoneMoves, EntriesKeepTheirThrowNumbersThroughTwoPasses) {
  Game game;
  Form1& f = *game.form;
  ListTheThrow(f, 1, 0, 1, 2);  // 1 1 2 2 5 5 6 6
  // Planted: entries flagged played, as the computer's search flags them between its passes.
  Planted(f).dicemoves(2, 2) = Planted(f).dicemoves(2, 5) = 1;
  f.RemoveDoneMoves();  // 1 2 2 5 6 6 as entries 1 3 4 6 7 8
  ASSERT_EQ(f.View().movesnum, 6);
  Planted(f).dicemoves(2, 1) = Planted(f).dicemoves(2, 4) = 1;
  f.RemoveDoneMoves();  // 2 2 6 6 as entries 3 4 7 8
  ASSERT_EQ(f.View().movesnum, 4);
  const int pips[] = {2, 2, 6, 6};
  const int entries[] = {3, 4, 7, 8};
  for (int e = 1; e <= 4; ++e) {
    EXPECT_EQ(f.View().dicemoves(1, e), pips[e - 1]) << e;
    EXPECT_EQ(f.View().diceentry(e), entries[e - 1]) << e;
  }
}

}  // namespace
}  // namespace klossa::testing
