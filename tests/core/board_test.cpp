// SPDX-License-Identifier: GPL-3.0-or-later
// The slot grid, the start layouts and the laying out of the stones.

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "fixture.h"

namespace klossa::testing {
namespace {

// ---------------------------------------------------------------------------------------------
// The grid of the 24 rows
// ---------------------------------------------------------------------------------------------

struct SlotCase {
  // Rows run from 2 to 25 and slots count from 0. left and top are the coordinates expected from
  // slotpos, written as plain numbers so that they don't depend on the formula in the next test.
  int row, slot, left, top;
};

TEST(SlotGrid, KnownPlaces) {
  const SlotCase cases[] = {
      {2, 0, 7840, 270},   {13, 4, 295, 2382},   {14, 5, 295, 5556},  {25, 9, 7840, 5820},
      {19, 8, 3470, 3972}, {7, 0, 4665, 270},    {8, 0, 3470, 270},   {20, 4, 4665, 3708},
      {2, 29, 7840, 1326}, {25, 29, 7840, 4764}, {10, 18, 2200, 270}, {17, 26, 2200, 3972},
  };
  Game game;
  for (const auto& c : cases) {
    SCOPED_TRACE("row " + std::to_string(c.row) + " slot " + std::to_string(c.slot));
    // A row's slots are in the same place for both players, so each case is run for player 1 and
    // player 2 against one pair of numbers.
    for (int player = 1; player <= 2; ++player) {
      // The first argument of slotpos picks the coordinate: 1 asks for Left, 2 for Top.
      EXPECT_EQ(game.form->View().slotpos(1, c.slot, c.row, player), c.left);
      EXPECT_EQ(game.form->View().slotpos(2, c.slot, c.row, player), c.top);
    }
  }
}

TEST(SlotGrid, EveryRowAndSlotOfBothPlayers) {
  // Left by column, rows p and 27 - p sharing one; Top by half and slot with a period of nine.
  const std::map<int, int> left = {{2, 7840},  {3, 7205},  {4, 6570}, {5, 5935},
                                   {6, 5300},  {7, 4665},  {8, 3470}, {9, 2835},
                                   {10, 2200}, {11, 1565}, {12, 930}, {13, 295}};
  // Slots 0 to 4 step by 528 and slots 5 to 8 start half a step in, at 270 + 264 = 534. The lower
  // half mirrors this from 5820 upwards, so entries with the same index add up to 6090, as 798 +
  // 5292 do.
  const std::array<int, 9> upper = {270, 798, 1326, 1854, 2382, 534, 1062, 1590, 2118};
  const std::array<int, 9> lower = {5820, 5292, 4764, 4236, 3708, 5556, 5028, 4500, 3972};
  Game game;
  for (int row = 2; row <= 25; ++row) {
    // Folds the lower rows onto the columns of the upper ones: row 14 gives 13 and row 25 gives 2,
    // which keeps the key within the map's 2 to 13.
    const int column = row <= 13 ? row : 27 - row;
    for (int k = 0; k <= 29; ++k) {
      SCOPED_TRACE("row " + std::to_string(row) + " slot " + std::to_string(k));
      // Slot 9 falls back on the place of slot 0, and slot 29 on that of slot 2 (29 % 9), so a row
      // holding more than nine stones has stones sharing a place.
      const int top = row <= 13 ? upper[k % 9] : lower[k % 9];
      for (int player = 1; player <= 2; ++player) {
        // ASSERT ends the test at the first wrong place; a wrong formula would otherwise report up
        // to 2880 failures.
        ASSERT_EQ(game.form->View().slotpos(1, k, row, player), left.at(column));
        ASSERT_EQ(game.form->View().slotpos(2, k, row, player), top);
      }
    }
  }
}

// ---------------------------------------------------------------------------------------------
// Start layouts
// ---------------------------------------------------------------------------------------------

struct LayoutCase {
  const char* name;
  // Goes into VStart as it stands, so it may also be a number that names no layout.
  int start;
  int stones;
  // Pairs of position and stone count. Positions left out are expected to be empty, and the counts
  // of one player add up to stones.
  Counts human;
  Counts computer;
};

// Turns the human's rows into the computer's by sending position p to 27 - p: {13, 5} becomes {14,
// 5} and in-box 1 becomes 26. The pairs come out in descending order, which does no harm because
// the tests load them into a map.
Counts Mirror(const Counts& human) {
  Counts out;
  for (auto [p, n] : human) out.emplace_back(27 - p, n);
  return out;
}

std::vector<LayoutCase> Layouts() {
  const Counts bg = {{2, 2}, {13, 5}, {18, 3}, {20, 5}};
  const Counts nack = {{2, 2}, {3, 2}, {13, 4}, {18, 3}, {20, 4}};
  // Adds the stones that a layout's rows don't take to the player's in-box. rows is taken by
  // value, so bg and nack stay as they are for the next case. Backgammon with 20 stones places 15
  // on the rows and leaves 5, in position 1 for the human and 26 for the computer.
  auto with = [](Counts rows, int inbox, int rest) {
    if (rest > 0) rows.emplace_back(inbox, rest);
    return rows;
  };
  // The computer's side is written out where it can't be derived: Couriersbak puts its stones on
  // row 14, while the mirror of the human's row 2 would be 25. The layouts with 5 and 10 stones
  // have counts of their own, spelled out for both sides.
  std::vector<LayoutCase> cases = {
      {"Empty 15", 0, 15, {{1, 15}}, {{26, 15}}},
      {"Empty 5", 0, 5, {{1, 5}}, {{26, 5}}},
      {"Empty 30", 0, 30, {{1, 30}}, {{26, 30}}},
      {"Backgammon 15", 1, 15, bg, Mirror(bg)},
      {"Backgammon 20", 1, 20, with(bg, 1, 5), with(Mirror(bg), 26, 5)},
      {"Backgammon 30", 1, 30, with(bg, 1, 15), with(Mirror(bg), 26, 15)},
      {"Backgammon 10",
       1,
       10,
       {{2, 2}, {13, 3}, {18, 2}, {20, 3}},
       {{25, 2}, {14, 3}, {9, 2}, {7, 3}}},
      {"Backgammon 5",
       1,
       5,
       {{2, 1}, {13, 2}, {18, 1}, {20, 1}},
       {{25, 1}, {14, 2}, {9, 1}, {7, 1}}},
      {"First row 15", 2, 15, {{2, 15}}, {{25, 15}}},
      {"First row 30", 2, 30, {{2, 30}}, {{25, 30}}},
      {"Russian Backgammon 15", 3, 15, {{1, 15}}, {{26, 15}}},
      {"Russian Backgammon 25", 3, 25, {{1, 25}}, {{26, 25}}},
      {"Couriersbak 15", 4, 15, {{2, 15}}, {{14, 15}}},
      {"Couriersbak 30", 4, 30, {{2, 30}}, {{14, 30}}},
      {"Nackgammon 15", 5, 15, nack, Mirror(nack)},
      {"Nackgammon 25", 5, 25, with(nack, 1, 10), with(Mirror(nack), 26, 10)},
      {"Nackgammon 10",
       5,
       10,
       {{2, 1}, {3, 1}, {13, 3}, {18, 2}, {20, 3}},
       {{25, 1}, {24, 1}, {14, 3}, {9, 2}, {7, 3}}},
      {"Nackgammon 5",
       5,
       5,
       {{2, 1}, {3, 1}, {13, 1}, {18, 1}, {20, 1}},
       {{25, 1}, {24, 1}, {14, 1}, {9, 1}, {7, 1}}},
      // A layout number no dialog offers starts from the in-boxes.
      {"VStart 6", 6, 15, {{1, 15}}, {{26, 15}}},
      {"VStart -1", -1, 10, {{1, 10}}, {{26, 10}}},
      {"VStart 99", 99, 30, {{1, 30}}, {{26, 30}}},
  };
  return cases;
}

// The stone controls in board order: the rows from 2 up, then the in-box.
void ExpectBoardOrder(const Form1& f, int player, const Counts& counts) {
  // A map keeps the first of two pairs with the same key, so counts must name each position once.
  std::map<int, int> at(counts.begin(), counts.end());
  const int inbox = player == 1 ? 1 : 26;
  std::vector<int> order;
  for (int p = 2; p <= 25; ++p) order.push_back(p);
  order.push_back(inbox);
  const auto& stones = player == 1 ? f.View().Image1 : f.View().Image2;
  // next runs on from row to row while k starts again at 0. In Nackgammon with 15 stones rows 2
  // and 3 use up controls 0 to 3, so control 4 stands in slot 0 of row 13.
  int next = 0;
  for (int p : order) {
    for (int k = 0; k < (at.count(p) ? at[p] : 0); ++k, ++next) {
      SCOPED_TRACE("player " + std::to_string(player) + " control " + std::to_string(next));
      // Compares with slotpos itself, so this checks only which control goes to which slot; the
      // numbers behind slotpos are checked by the SlotGrid and BoxSlots tests.
      EXPECT_EQ(stones(next).Left, f.View().slotpos(1, k, p, player));
      EXPECT_EQ(stones(next).Top, f.View().slotpos(2, k, p, player));
    }
  }
}

void PrintTo(const LayoutCase& c, std::ostream* out) {
  *out << c.name << " (VStart " << c.start << ", " << c.stones << " stones)";
}

class Layout : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(Layout, CountsControlsAndVisibility) {
  const LayoutCase& c = GetParam();
  Game game;
  Form1& f = *game.form;
  // Starts from the rules in force, so that only the two fields set below differ from a new
  // game's.
  RuleSettings rules = f.View();
  rules.VStart = c.start;
  rules.VNumb = c.stones;
  f.SetRules(rules);
  // SetRules alone doesn't move any stones; the new layout and stone count take effect here.
  f.ShowBoard();

  for (int player = 1; player <= 2; ++player) {
    const Counts& counts = player == 1 ? c.human : c.computer;
    std::map<int, int> at(counts.begin(), counts.end());
    // Takes in both boxes, 1 and 26, so a stone wrongly left in the player's out-box fails the
    // test too.
    for (int p = 1; p <= 26; ++p) {
      SCOPED_TRACE("player " + std::to_string(player) + " position " + std::to_string(p));
      EXPECT_EQ(f.View().board(p, player), at.count(p) ? at[p] : 0);
    }
    ExpectBoardOrder(f, player, counts);
    const auto& stones = player == 1 ? f.View().Image1 : f.View().Image2;
    // Each player has 30 controls whatever the stone count. With 5 stones, controls 0 to 4 show
    // and 5 to 29 must be hidden.
    for (int k = 0; k <= 29; ++k) EXPECT_EQ(stones(k).Visible, k < c.stones) << "control " << k;
  }
  EXPECT_EQ(f.View().gamestones, c.stones);
  EXPECT_TRUE(game.StonesMatchBoard());
}

// GoogleTest accepts only letters, digits and underscores in these names and wants them unique, so
// the table's names go through TestName and no two cases may share one.
INSTANTIATE_TEST_SUITE_P(EveryLayout, Layout, ::testing::ValuesIn(Layouts()),
                         [](const auto& info) { return TestName(info.param.name); });

// Uses the board a new Game comes up with, Backgammon with 15 stones, and compares with plain
// numbers, so a mistake in slotpos can't hide on both sides of the comparison.
TEST(Layout, BackgammonControlsStandWhereTheyShould) {
  Game game;
  const Form1& f = *game.form;
  // Human: row 2 takes controls 0 and 1, row 13 2..6, row 18 7..9, row 20 10..14.
  EXPECT_EQ(std::make_pair(f.View().Image1(0).Left, f.View().Image1(0).Top),
            std::make_pair(7840, 270));
  EXPECT_EQ(std::make_pair(f.View().Image1(1).Left, f.View().Image1(1).Top),
            std::make_pair(7840, 798));
  EXPECT_EQ(std::make_pair(f.View().Image1(2).Left, f.View().Image1(2).Top),
            std::make_pair(295, 270));
  // Control 9 is the third stone of row 18, slot 2: column 27 - 18 = 9 gives Left 2835, and the
  // lower half's slot 2 gives Top 4764.
  EXPECT_EQ(std::make_pair(f.View().Image1(9).Left, f.View().Image1(9).Top),
            std::make_pair(2835, 4764));
  EXPECT_EQ(std::make_pair(f.View().Image1(14).Left, f.View().Image1(14).Top),
            std::make_pair(4665, 3708));
  // Computer: row 7 takes 0..4, row 9 5..7, row 14 8..12, row 25 13 and 14.
  EXPECT_EQ(std::make_pair(f.View().Image2(0).Left, f.View().Image2(0).Top),
            std::make_pair(4665, 270));
  EXPECT_EQ(std::make_pair(f.View().Image2(5).Left, f.View().Image2(5).Top),
            std::make_pair(2835, 270));
  // Control 12 is the fifth stone of row 14, so it stands in slot 4 of the lower half.
  EXPECT_EQ(std::make_pair(f.View().Image2(12).Left, f.View().Image2(12).Top),
            std::make_pair(295, 3708));
  EXPECT_EQ(std::make_pair(f.View().Image2(14).Left, f.View().Image2(14).Top),
            std::make_pair(7840, 5292));
}

TEST(Layout, ThirtyOnOneRowFillSlotsZeroToTwentyNine) {
  Game game;
  Form1& f = *game.form;
  RuleSettings rules = f.View();
  // Layout 4 puts all of a player's stones on one row, the human's on 2 and the computer's on 14,
  // so 30 stones use every slot of both.
  rules.VStart = 4;
  rules.VNumb = 30;
  f.SetRules(rules);
  f.ShowBoard();
  for (int k = 0; k <= 29; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(f.View().Image1(k).Left, 7840);
    EXPECT_EQ(f.View().Image1(k).Top, f.View().slotpos(2, k, 2, 1));
    EXPECT_EQ(f.View().Image2(k).Left, 295);
    EXPECT_EQ(f.View().Image2(k).Top, f.View().slotpos(2, k, 14, 2));
  }
  EXPECT_EQ(f.View().Image1(29).Top, 1326);  // slot 29 shares slot 2's place
  EXPECT_EQ(f.View().Image2(29).Top, 4764);
}

// ---------------------------------------------------------------------------------------------
// Box slots
// ---------------------------------------------------------------------------------------------

// start + direction * k * span / n, the exact quotient rounded to the nearest whole number with a
// half going to the even neighbour, worked out in whole numbers.
int Rounded(int start, int direction, int span, int k, int n) {
  // Putting everything over n keeps the sum exact. The sum must not be negative, since / and % cut
  // towards zero; that holds here because start is larger than span and k is below n.
  const long num = static_cast<long>(start) * n + direction * static_cast<long>(k) * span;
  long q = num / n;
  const long r = num % n;
  // Compares twice the remainder with n to avoid fractions. For start 270, span 2600, k 2, n 15:
  // 9250 / 15 is 616 remainder 10, and 20 > 15 rounds up to 617. With the stone counts used below
  // the quotients are whole or in thirds, so the tie isn't reached.
  if (2 * r > n || (2 * r == n && q % 2 != 0)) ++q;
  return static_cast<int>(q);
}

class BoxSlots : public ::testing::TestWithParam<int> {};

TEST_P(BoxSlots, EveryStoneCount) {
  const int n = GetParam();
  Game game;
  Form1& f = *game.form;
  RuleSettings rules = f.View();
  rules.VNumb = n;
  f.SetRules(rules);
  f.ShowBoard();
  // Stops at n because slots past the stone count aren't laid out again and may hold older places.
  for (int k = 0; k < n; ++k) {
    SCOPED_TRACE("slot " + std::to_string(k));
    EXPECT_EQ(f.View().slotpos(1, k, 1, 1), 4075);
    // The span is divided by n, not n - 1, so the last stone stops one step short of its end: with
    // 5 stones at 270 + 4 * 520 = 2350.
    EXPECT_EQ(f.View().slotpos(2, k, 1, 1), Rounded(270, +1, 2600, k, n));
    EXPECT_EQ(f.View().slotpos(1, k, 26, 2), 4075);
    EXPECT_EQ(f.View().slotpos(2, k, 26, 2), Rounded(5820, -1, 2600, k, n));
    // For the out-boxes the positions swap: the computer's is 1 and the human's 26. They have
    // their own Left and a shorter span, 2000 against 2600.
    EXPECT_EQ(f.View().slotpos(1, k, 1, 2), 8920);
    EXPECT_EQ(f.View().slotpos(2, k, 1, 2), Rounded(170, +1, 2000, k, n));
    EXPECT_EQ(f.View().slotpos(1, k, 26, 1), 8920);
    EXPECT_EQ(f.View().slotpos(2, k, 26, 1), Rounded(5920, -1, 2000, k, n));
  }
}

INSTANTIATE_TEST_SUITE_P(FiveToThirty, BoxSlots, ::testing::Values(5, 10, 15, 20, 25, 30));

TEST(BoxSlots, FifteenStonesStepByTheirFractions) {
  Game game;
  const Form1& f = *game.form;
  // The gaps are 173, 174 and 173, because each place is rounded from the exact quotient.
  const std::array<int, 4> humanIn = {270, 443, 617, 790};
  const std::array<int, 4> computerOut = {170, 303, 437, 570};
  const std::array<int, 4> computerIn = {5820, 5647, 5473, 5300};
  const std::array<int, 4> humanOut = {5920, 5787, 5653, 5520};
  for (int k = 0; k < 4; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(f.View().slotpos(2, k, 1, 1), humanIn[k]);
    EXPECT_EQ(f.View().slotpos(2, k, 1, 2), computerOut[k]);
    EXPECT_EQ(f.View().slotpos(2, k, 26, 2), computerIn[k]);
    EXPECT_EQ(f.View().slotpos(2, k, 26, 1), humanOut[k]);
  }
  // Shows that rounding errors don't add up: fourteen steps of a rounded 173 would end at 2692.
  EXPECT_EQ(f.View().slotpos(2, 14, 1, 1), 2697);   // 270 + 14 * 173.33
  EXPECT_EQ(f.View().slotpos(2, 14, 26, 1), 4053);  // 5920 - 14 * 133.33
}

TEST(BoxSlots, FiveStonesStepByWholeNumbers) {
  Game game;
  Form1& f = *game.form;
  RuleSettings rules = f.View();
  rules.VNumb = 5;
  f.SetRules(rules);
  f.ShowBoard();
  // 2600 / 5 = 520 and 2000 / 5 = 400, so no rounding is involved.
  const std::array<int, 5> humanIn = {270, 790, 1310, 1830, 2350};
  const std::array<int, 5> humanOut = {5920, 5520, 5120, 4720, 4320};
  for (int k = 0; k < 5; ++k) {
    EXPECT_EQ(f.View().slotpos(2, k, 1, 1), humanIn[k]);
    EXPECT_EQ(f.View().slotpos(2, k, 26, 1), humanOut[k]);
  }
}

TEST(BoxSlots, SlotsBeyondTheStoneCountKeepTheirPlaces) {
  Game game;
  Form1& f = *game.form;
  RuleSettings rules = f.View();
  rules.VNumb = 30;
  f.SetRules(rules);
  f.ShowBoard();
  // Laying out 30 stones first gives slot 29 a place of its own, which the smaller layout below
  // must leave alone.
  const int slot29 = f.View().slotpos(2, 29, 1, 1);
  EXPECT_EQ(slot29, 2783);  // 270 + 29 * 86.67
  rules = f.View();
  rules.VNumb = 5;
  f.SetRules(rules);
  f.ShowBoard();
  EXPECT_EQ(f.View().slotpos(2, 29, 1, 1), slot29);
  // Proves that the second layout did take place: with 30 stones slot 4 stood at 617. Without this
  // the check on slot 29 could pass because nothing had changed.
  EXPECT_EQ(f.View().slotpos(2, 4, 1, 1), 2350);
}

// ---------------------------------------------------------------------------------------------
// ShowBoard as a whole
// ---------------------------------------------------------------------------------------------

struct Snapshot {
  // Positions 1 to 26 of the human, then the same of the computer: 52 numbers.
  std::vector<int> counts;
  std::vector<std::array<int, 3>> stones;  // Left, Top, Visible of Image1 then Image2
  bool operator==(const Snapshot&) const = default;
};

// Copies plain values out of the form, so a later ShowBoard can't change a snapshot already taken.
Snapshot Take(const Form1& f) {
  Snapshot s;
  for (int player = 1; player <= 2; ++player) {
    for (int p = 1; p <= 26; ++p) s.counts.push_back(f.View().board(p, player));
  }
  for (const auto* stones : {&f.View().Image1, &f.View().Image2}) {
    for (int k = 0; k <= 29; ++k) {
      const auto& st = (*stones)(k);
      s.stones.push_back({st.Left, st.Top, st.Visible ? 1 : 0});
    }
  }
  return s;
}

TEST(ShowBoard, TwiceGivesTheSameBoardEvenAfterPlay) {
  // The Layout table expects the same rows from VStart 3 as from 0; 3 isn't run here.
  for (int start : {0, 1, 2, 4, 5}) {
    SCOPED_TRACE("VStart " + std::to_string(start));
    Game game;
    Form1& f = *game.form;
    RuleSettings rules = f.View();
    rules.VStart = start;
    f.SetRules(rules);
    f.ShowBoard();
    const Snapshot first = Take(f);
    f.ShowBoard();
    EXPECT_TRUE(Take(f) == first);
    // Stones scattered by a game are gathered back the same way.
    game.Position(1, {{5, 3}, {22, 10}, {26, 2}});
    // Both scattered positions still add up to 15 stones, and each has some in the player's
    // out-box, so ShowBoard must bring back borne off stones as well.
    game.Position(2, {{1, 4}, {12, 11}});
    f.ShowBoard();
    EXPECT_TRUE(Take(f) == first);
  }
}

TEST(ShowBoard, HidesMarkersAndLeavesTurnDiceAndLogAlone) {
  Game game;
  Form1& f = *game.form;
  HumanThenComputer(game);  // the computer's moves marked, the human's 6 and 2 on the table
  f.MUndo_Click();          // the log's position falls short of its end, the move taken marked
  // Marks and lines must be showing beforehand, or the checks that ShowBoard hides them would
  // prove nothing.
  ASSERT_TRUE(f.View().SPoint(0).Visible && f.View().SPoint(8).Visible);
  ASSERT_TRUE(f.View().Line1(0).Visible);
  ASSERT_LT(f.View().bufferpos, f.View().bufferend);
  // A copy, not a reference, so that it keeps the values from before the call.
  const Form1State before = f.View();
  f.ShowBoard();
  for (int k = 0; k <= 15; ++k) EXPECT_FALSE(f.View().SPoint(k).Visible) << k;
  for (int k = 0; k <= 7; ++k) EXPECT_FALSE(f.View().Line1(k).Visible) << k;
  EXPECT_EQ(f.View().turn, before.turn);
  EXPECT_EQ(f.View().dice(0), before.dice(0));
  EXPECT_EQ(f.View().dice(1), before.dice(1));
  EXPECT_EQ(f.View().bufferpos, before.bufferpos);
  EXPECT_EQ(f.View().bufferend, before.bufferend);
  EXPECT_EQ(f.View().movesnum, before.movesnum);
}

TEST(ShowBoard, DoesNotFreeTheStones) {
  Game game;
  Form1& f = *game.form;
  // Establishes the state before the call, so the second loop shows that ShowBoard left it alone.
  for (int k = 0; k <= 29; ++k) EXPECT_EQ(f.View().Image1(k).Drag, DragMode::Manual) << k;
  f.ShowBoard();
  for (int k = 0; k <= 29; ++k) EXPECT_EQ(f.View().Image1(k).Drag, DragMode::Manual) << k;
}

TEST(ShowBoard, StoneCountChangedInTheDialogWaitsForTheNextLayout) {
  Game game;
  Form1& f = *game.form;
  RuleSettings rules = f.View();
  rules.VNumb = 5;  // as the rules dialog's OK would
  f.SetRules(rules);
  // VNumb already holds 5 here, while gamestones keeps the count the board was laid out with until
  // ShowBoard takes over the new one.
  EXPECT_EQ(f.View().gamestones, 15);
  EXPECT_TRUE(game.StonesMatchBoard());
  f.ShowBoard();
  EXPECT_EQ(f.View().gamestones, 5);
  EXPECT_TRUE(game.StonesMatchBoard());
}

}  // namespace
}  // namespace klossa::testing
