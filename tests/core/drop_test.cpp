// SPDX-License-Identifier: GPL-3.0-or-later
// The human's move: a stone dragged and dropped, played with one die or several, or refused.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <ostream>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "fixture.h"
#include "../support/planted.h"

namespace klossa::testing {
namespace {

// Scenes give these by position, so {0, 1, 0, 0} is VOrder 1 and {1, 0, 1, 0} is VOut 1 with
// VTrans 1; reordering the fields would quietly change the cases. Empty braces leave all four
// rules at 0.
struct Rules {
  int out = 0, order = 0, trans = 0, trik = 0;
};

struct Scene {
  // Each pair is a row and the number of stones on it. Both sides use the same row numbers: a
  // computer's {7, 2} blocks the human on row 7. The human moves upwards, from the in-box on row 1
  // to the out-box on row 26.
  Counts human, computer;
  Rules rules;
  int die0, die1;
};

// The human to move with the scene's throw on the table.
void Start(Game& game, const Scene& scene) {
  Form1& f = *game.form;
  RuleSettings rules = f.View();
  rules.VOut = scene.rules.out;
  rules.VOrder = scene.rules.order;
  rules.VTrans = scene.rules.trans;
  rules.VTrik = scene.rules.trik;
  f.SetRules(rules);
  HumanToMove(game, scene.human, scene.computer, scene.die0, scene.die1);
  game.Sounds();
}

std::vector<int> Flags(const Form1& f) {
  std::vector<int> flags;
  for (int e = 1; e <= f.View().movesnum; ++e) flags.push_back(f.View().dicemoves(2, e));
  return flags;
}

bool StonesFree(const Form1& f) {
  for (int k = 0; k < f.View().gamestones; ++k) {
    if (f.View().Image1(k).Drag != DragMode::Automatic) return false;
  }
  return true;
}

// ---------------------------------------------------------------------------------------------
// Drops that play
// ---------------------------------------------------------------------------------------------

struct Played {
  const char* what;
  Scene scene;
  std::vector<std::pair<int, int>> drops;  // every one plays
  // Three numbers per die played: the entry's number in the list, the row left and the row
  // reached. Taking a stone adds 26 to the entry number, so 27, 13, 16 is entry 1 moving from 13
  // to 16 and taking.
  std::vector<int> records;                // the move records they write, in order
  std::vector<int> flagsAfter;             // empty: the last drop uses up the throw
};

// The records tell which dice a drop used and in what order, which its two rows alone would not.
// With the list 2 5, row 5 to 12 goes 2 then 5 over row 7 when both ways are open, and 5 then 2
// over row 10 when the computer holds row 7.
std::vector<Played> PlayedCases() {
  const Counts single5 = {{2, 14}, {5, 1}};
  // In the longer lists a sum is made from entries still to play. A double 2 under VTrans 2 lists
  // 2 2 3 3 4 4 5 5 6 6: with entry 1 played, row 2 to 9 is 2 + 5, entries 2 and 7; with entries 1
  // and 2 played, row 2 to 11 is 3 + 6, entries 3 and 9. In bearing off from 24 under VOut 0, the
  // 6 serves while no stone stands behind, and the exact 2 once there is one on 21.
  return {
      {"one die",
       {kBackgammonHuman, kBackgammonComputer, {}, 3, 5},
       {{13, 16}},
       {1, 13, 16},
       {1, 0}},
      {"the higher die",
       {kBackgammonHuman, kBackgammonComputer, {}, 5, 3},
       {{13, 18}},
       {2, 13, 18},
       {0, 1}},
      {"taking a single stone",
       {kBackgammonHuman, {{7, 5}, {9, 3}, {14, 5}, {16, 1}, {25, 1}}, {}, 3, 5},
       {{13, 16}},
       {27, 13, 16},
       {1, 0}},
      {"a double 4: the next 4 each time, then two 4s at once",
       {{{2, 15}}, {{26, 15}}, {}, 4, 4},
       {{2, 6}, {2, 10}},
       {1, 2, 6, 2, 2, 6, 3, 6, 10},
       {1, 1, 1, 0}},
      {"dice 2 and 5 past a blocked row 2 ahead: the 5 first",
       {single5, {{7, 2}, {26, 13}}, {}, 2, 5},
       {{5, 12}},
       {2, 5, 10, 1, 10, 12},
       {}},
      {"dice 2 and 5 past a blocked row 5 ahead: the 2 first",
       {single5, {{10, 2}, {26, 13}}, {}, 5, 2},
       {{5, 12}},
       {1, 5, 7, 2, 7, 12},
       {}},
      {"dice 2 and 5, both open: the list's order",
       {single5, {{26, 15}}, {}, 5, 2},
       {{5, 12}},
       {1, 5, 7, 2, 7, 12},
       {}},
      {"a combined move taking a stone on the way",
       {single5, {{7, 1}, {26, 14}}, {}, 2, 5},
       {{5, 12}},
       {27, 5, 7, 2, 7, 12},
       {}},
      {"VOrder 1: the lower die alone",
       {single5, {{26, 15}}, {0, 1, 0, 0}, 2, 5},
       {{5, 7}},
       {1, 5, 7},
       {1, 0}},
      {"VOrder 1: a double 3, two at once",
       {single5, {{26, 15}}, {0, 1, 0, 0}, 3, 3},
       {{5, 11}},
       {1, 5, 8, 2, 8, 11},
       {1, 1, 0, 0}},
      {"VOrder 2: either die alone",
       {single5, {{26, 15}}, {0, 2, 0, 0}, 2, 5},
       {{5, 10}},
       {2, 5, 10},
       {0, 1}},
      {"VOut 0: the 6 bears off from 24, the 2 stays",
       {{{24, 1}, {26, 14}}, {{26, 15}}, {}, 2, 6},
       {{24, 26}},
       {2, 24, 26},
       {0, 1}},
      {"VOut 0: with a stone on 21 the 2 bears off from 24",
       {{{21, 1}, {24, 1}, {26, 13}}, {{26, 15}}, {}, 2, 6},
       {{24, 26}},
       {1, 24, 26},
       {1, 0}},
      {"VOut 0: the larger die bears off although the exact one is there",
       {{{25, 1}, {26, 14}}, {{26, 15}}, {0, 0, 0, 1}, 1, 2},
       {{25, 26}},
       {3, 25, 26},
       {0, 0, 1, 0, 0, 0, 0, 0}},
      {"VOut 0: two dice bear off where neither reaches alone",
       {{{21, 1}, {26, 14}}, {{26, 15}}, {}, 3, 2},
       {{21, 26}},
       {1, 21, 23, 2, 23, 26},
       {}},
      {"VOut 1: the exact die bears off",
       {{{24, 1}, {26, 14}}, {{26, 15}}, {1, 0, 0, 0}, 2, 6},
       {{24, 26}},
       {1, 24, 26},
       {1, 0}},
      {"VOut 1: two dice bear off together",
       {{{20, 1}, {26, 14}}, {{26, 15}}, {1, 0, 1, 0}, 3, 3},
       {{20, 26}},
       {1, 20, 23, 2, 23, 26},
       {1, 1, 0, 0}},
      {"from the in-box", {{{1, 1}, {2, 14}}, {{26, 15}}, {}, 3, 5}, {{1, 4}}, {1, 1, 4}, {1, 0}},
      {"the Klossa, three dice at once",
       {{{2, 15}}, {{26, 15}}, {0, 0, 0, 1}, 2, 1},
       {{2, 6}},
       {1, 2, 3, 2, 3, 4, 3, 4, 6},
       {1, 1, 1, 0, 0, 0, 0, 0}},
      // The longer lists of the doubles rule that adds the higher sides.
      {"six entries: places beyond the list are skipped",
       {{{2, 15}}, {{26, 15}}, {0, 0, 2, 0}, 4, 4},
       {{2, 11}},
       {1, 2, 6, 3, 6, 11},
       {1, 0, 1, 0, 0, 0}},
      {"ten entries: the orders name the entries still to play",
       {{{2, 15}}, {{26, 15}}, {0, 0, 2, 0}, 2, 2},
       {{2, 4}, {2, 9}},
       {1, 2, 4, 2, 2, 4, 7, 4, 9},
       {1, 1, 0, 0, 0, 0, 1, 0, 0, 0}},
      {"ten entries: the ninth joins a combined move once two are played",
       {{{2, 15}}, {{26, 15}}, {0, 0, 2, 0}, 2, 2},
       {{2, 4}, {2, 4}, {2, 11}},
       {1, 2, 4, 2, 2, 4, 3, 2, 5, 9, 5, 11},
       {1, 1, 1, 0, 0, 0, 0, 0, 1, 0}},
      {"twelve entries, nothing played yet",
       {{{2, 15}}, {{26, 15}}, {0, 0, 2, 0}, 1, 1},
       {{2, 9}},
       {1, 2, 3, 2, 3, 4, 3, 4, 6, 5, 6, 9},
       {1, 1, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0}},
      {"twelve entries, after one is played",
       {{{2, 15}}, {{26, 15}}, {0, 0, 2, 0}, 1, 1},
       {{2, 3}, {2, 9}},
       {1, 2, 3, 2, 2, 3, 3, 3, 5, 7, 5, 9},
       {1, 1, 1, 0, 0, 0, 1, 0, 0, 0, 0, 0}},
      {"twelve entries: a single move of an entry beyond the eighth",
       {{{2, 15}}, {{26, 15}}, {0, 0, 2, 0}, 1, 1},
       {{2, 8}},
       {11, 2, 8},
       {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0}},
  };
}

void PrintTo(const Played& c, std::ostream* out) {
  *out << c.what << " (throw " << c.scene.die0 << "-" << c.scene.die1 << ")";
}

class DropPlays : public ::testing::TestWithParam<Played> {};

TEST_P(DropPlays, RecordsSoundsAndStatus) {
  const Played& c = GetParam();
  Game game;
  Form1& f = *game.form;
  Start(game, c.scene);
  const int logStart = f.View().bufferpos;
  const bool endsTurn = c.flagsAfter.empty();
  for (auto [from, to] : c.drops) {
    SCOPED_TRACE("drop " + std::to_string(from) + " to " + std::to_string(to));
    const int before = f.View().donemoves;
    game.Drop(from, to);
    if (endsTurn) break;  // the last drop: the computer's turn and a new throw follow
    // A drop that wins leaves the winner's words.
    EXPECT_EQ(f.View().Label1.Caption, f.View().winner == 1 ? "You have won!" : "Human moves");
    const int played = f.View().donemoves - before;
    EXPECT_GE(played, 1);
    std::vector<std::string> sounds(static_cast<std::size_t>(played), "stone.wav");
    if (f.View().board(26, 1) == 15) sounds.push_back("win.wav");  // the last stone is out
    EXPECT_EQ(game.Sounds(), sounds);
  }
  const std::vector<int> log = game.Log();
  ASSERT_GE(log.size(), logStart + c.records.size());
  EXPECT_EQ(std::vector<int>(log.begin() + logStart,
                             log.begin() + logStart + static_cast<long>(c.records.size())),
            c.records);
  const bool won = f.View().winner == 1;
  if (won) {
    // The last stone out wins: the game ends with it, nobody throws again and the dice go.
    EXPECT_EQ(log.size(), logStart + c.records.size());
    for (int k = 0; k < Form1::kSmallDice; ++k) EXPECT_FALSE(f.View().ImDiceS(k).Visible) << k;
    EXPECT_FALSE(f.View().ImDice(0).Visible);
  } else if (endsTurn) {
    // The computer's throw record follows the human's moves at once.
    ASSERT_GT(log.size(), logStart + c.records.size());
    EXPECT_GE(log[logStart + c.records.size()], 59);
    EXPECT_EQ(f.View().donemoves, 0);
    const std::vector<std::string> sounds = game.Sounds();
    ASSERT_GE(sounds.size(), c.records.size() / 3 + 1);
    const std::size_t next = c.records.size() / 3;
    for (std::size_t i = 0; i < next; ++i) EXPECT_EQ(sounds[i], "stone.wav");
    ASSERT_GT(sounds.size(), next);
    EXPECT_EQ(sounds[next], "dicethrw.wav");
  } else {
    EXPECT_EQ(log.size(), logStart + c.records.size());
    EXPECT_EQ(Flags(f), c.flagsAfter);
    for (int e = 1; e <= f.View().movesnum; ++e) {
      EXPECT_EQ(f.View().ImDiceS(e - 1).Visible, f.View().dicemoves(2, e) == 0)
          << "small die " << e - 1;
    }
  }
  EXPECT_EQ(f.View().turn, 1);
  EXPECT_EQ(StonesFree(f), !won);
  EXPECT_TRUE(game.StonesMatchBoard());
}

// The label alone becomes the test name here, with no index, so the cases need labels that stay
// distinct after TestName.
INSTANTIATE_TEST_SUITE_P(Cases, DropPlays, ::testing::ValuesIn(PlayedCases()),
                         [](const auto& info) { return TestName(info.param.what); });

// ---------------------------------------------------------------------------------------------
// Drops that are refused
// ---------------------------------------------------------------------------------------------

constexpr int kOff = 0;  // a drop beside the large dice, on no slot

struct Refused {
  const char* what;
  Scene scene;
  std::vector<std::pair<int, int>> before;  // drops that play first
  std::pair<int, int> drop;
  const char* message;
  const char* speech;
};

std::vector<Refused> RefusedCases() {
  const Counts single5 = {{2, 14}, {5, 1}};
  const Scene bg = {kBackgammonHuman, kBackgammonComputer, {}, 3, 5};
  return {
      {"off the board", bg, {}, {13, kOff}, kStay, "kvstaboa.wav"},
      {"backwards", bg, {}, {13, 10}, kNotThrown, "kvnotthr.wav"},
      {"onto its own row", bg, {}, {13, 13}, kNotThrown, "kvnotthr.wav"},
      {"a distance no die shows", bg, {}, {13, 15}, kNotThrown, "kvnotthr.wav"},
      {"a borne-off stone onto the out-box, VOut 0",
       {{{24, 1}, {26, 14}}, {{26, 15}}, {}, 2, 6},
       {},
       {26, 26},
       kNotThrown,
       "kvnotthr.wav"},
      {"a borne-off stone onto the out-box, VOut 1",
       {{{24, 1}, {26, 14}}, {{26, 15}}, {1, 0, 0, 0}, 2, 6},
       {},
       {26, 26},
       kNotThrown,
       "kvnotthr.wav"},
      {"a borne-off stone back onto a row",
       {{{24, 1}, {26, 14}}, {{26, 15}}, {}, 2, 6},
       {},
       {26, 20},
       kNotThrown,
       "kvnotthr.wav"},
      {"every stone borne off",
       {{{26, 15}}, {{26, 15}}, {}, 2, 6},
       {},
       {26, 26},
       kNotThrown,
       "kvnotthr.wav"},
      {"the same die twice", bg, {{13, 18}}, {13, 18}, kAlready, "kvalrdid.wav"},
      {"the same die twice, from another row", bg, {{13, 18}}, {2, 7}, kAlready, "kvalrdid.wav"},
      {"one die onto a blocked row",
       {single5, {{7, 2}, {26, 13}}, {}, 2, 5},
       {},
       {5, 7},
       kBlocked,
       "kvblokke.wav"},
      {"two dice with both rows on the way blocked",
       {single5, {{7, 2}, {10, 2}, {26, 11}}, {}, 2, 5},
       {},
       {5, 12},
       kBlocked,
       "kvblokke.wav"},
      {"two dice onto a blocked row",
       {single5, {{12, 2}, {26, 13}}, {}, 2, 5},
       {},
       {5, 12},
       kBlocked,
       "kvblokke.wav"},
      {"a double 4 with the row 4 ahead blocked",
       {{{2, 15}}, {{6, 2}, {26, 13}}, {}, 4, 4},
       {},
       {2, 10},
       kBlocked,
       "kvblokke.wav"},
      {"VOrder 1: the higher die alone",
       {single5, {{26, 15}}, {0, 1, 0, 0}, 2, 5},
       {},
       {5, 10},
       kOther,
       "kvothfir.wav"},
      {"VOrder 1: two dice only in the list's order",
       {single5, {{7, 2}, {26, 13}}, {0, 1, 0, 0}, 2, 5},
       {},
       {5, 12},
       kBlocked,
       "kvblokke.wav"},
      {"VOrder 2: two dice only in the list's order",
       {single5, {{7, 2}, {26, 13}}, {0, 2, 0, 0}, 2, 5},
       {},
       {5, 12},
       kBlocked,
       "kvblokke.wav"},
      {"VOrder 1: the lower die onto a blocked row",
       {single5, {{7, 2}, {26, 13}}, {0, 1, 0, 0}, 2, 5},
       {},
       {5, 7},
       kBlocked,
       "kvblokke.wav"},
      {"VOut 0: a stone behind on 21 and no exact die",
       {{{21, 1}, {24, 1}, {26, 13}}, {{26, 15}}, {}, 3, 6},
       {},
       {24, 26},
       kLowest,
       "kvlowfir.wav"},
      // In dice order the 1 must go first, but the lowest-first rule is told before that: the
      // stone on 20, the first row of the last field, stands behind.
      {"VOrder 1: a stone behind on 20 and no exact die",
       {{{20, 1}, {24, 1}, {26, 13}}, {{26, 15}}, {0, 1, 0, 0}, 1, 3},
       {},
       {24, 26},
       kLowest,
       "kvlowfir.wav"},
      {"VOut 0: no die reaches the out-box",
       {{{21, 1}, {26, 14}}, {{26, 15}}, {}, 1, 3},
       {},
       {21, 26},
       kNotThrown,
       "kvnotthr.wav"},
      {"VOut 1: a larger die does not bear off",
       {{{24, 1}, {26, 14}}, {{26, 15}}, {1, 0, 0, 0}, 3, 6},
       {},
       {24, 26},
       kNotThrown,
       "kvnotthr.wav"},
      {"coming out with a stone on 15",
       {{{15, 1}, {24, 1}, {26, 13}}, {{26, 15}}, {}, 2, 3},
       {},
       {24, 26},
       kOut,
       "kvfirout.wav"},
      {"a row while the in-box holds a stone",
       {{{1, 1}, {2, 13}, {5, 1}}, {{26, 15}}, {}, 3, 5},
       {},
       {5, 8},
       kInBox,
       "kvinbox.wav"},
      // Under VOut 0 the drop on the out-box asks for the Klossa's first 2; its first step
      // already bears the stone off, and a borne-off stone does not move on.
      {"a combined path that would carry a borne-off stone on",
       {{{25, 1}, {26, 14}}, {{26, 15}}, {0, 1, 0, 1}, 1, 2},
       {},
       {25, 26},
       kOther,
       "kvothfir.wav"},
  };
}

void PrintTo(const Refused& c, std::ostream* out) {
  *out << c.what << " (throw " << c.scene.die0 << "-" << c.scene.die1 << ", drop " << c.drop.first
       << " to " << c.drop.second << ")";
}

// The case's scene with its earlier drops played, then the drop to be refused.
class DropRefused : public ::testing::TestWithParam<Refused> {
 protected:
  void PlayUpToTheDrop() {
    Start(game, GetParam().scene);
    for (auto [from, to] : GetParam().before) game.Drop(from, to);
    game.Sounds();
  }
  void DropIt() {
    const auto [from, to] = GetParam().drop;
    // The drop handlers take the number of a control, so the stone is looked up by side and row,
    // side 1 being the human. A usable number is 0 or more.
    const int k = game.form->FindPiece(1, from);
    ASSERT_GE(k, 0);
    if (to == kOff) {
      game.form->Form_DragDrop(k, 8640 + 384, 3300 + 384);
    } else {
      game.Drop(from, to);
    }
  }
  Game game;
};

TEST_P(DropRefused, MessageSpeechAndNothingMoved) {
  const Refused& c = GetParam();
  Form1& f = *game.form;
  PlayUpToTheDrop();
  const std::vector<int> board = BoardCounts(f);
  const std::vector<int> log = game.Log();
  const std::vector<int> flags = Flags(f);
  const int done = f.View().donemoves;

  DropIt();
  EXPECT_EQ(f.View().Label1.Caption, c.message);
  EXPECT_EQ(game.Sounds(), std::vector<std::string>{c.speech});
  EXPECT_EQ(BoardCounts(f), board);
  EXPECT_EQ(game.Log(), log);
  EXPECT_EQ(Flags(f), flags);
  EXPECT_EQ(f.View().donemoves, done);
  EXPECT_EQ(f.View().bestmovenum, 0);
  EXPECT_EQ(f.View().curfield13, f.View().field13);
  EXPECT_EQ(f.View().turn, 1);
  EXPECT_TRUE(StonesFree(f));
  EXPECT_TRUE(game.StonesMatchBoard());
}

// Tamsa refuses the same moves in her own words: "tm" and the rest of Korvel's file name.
TEST_P(DropRefused, TamsaVoicesItFromHerSlot) {
  const Refused& c = GetParam();
  Form1& f = *game.form;
  f.MOppSel_Click(2);
  PlayUpToTheDrop();
  DropIt();
  EXPECT_EQ(f.View().Label1.Caption, c.message);
  EXPECT_EQ(game.Sounds(), std::vector<std::string>{"tm" + std::string(c.speech).substr(2)});
}

INSTANTIATE_TEST_SUITE_P(Cases, DropRefused, ::testing::ValuesIn(RefusedCases()),
                         [](const auto& info) { return TestName(info.param.what); });

// ---------------------------------------------------------------------------------------------
// Drops onto stones, and drops that must do nothing
// ---------------------------------------------------------------------------------------------

TEST(DropOntoAStone, CountsAsADropAtItsCentre) {
  struct Case {
    const char* what;
    bool onComputer;
    int index;  // the control dropped on
    int dragged;
    std::vector<int> record;  // empty: refused
    const char* status;
  };
  // Human: Backgammon. Computer: Backgammon with one stone of 25 moved onto 16 (control 13).
  const Case cases[] = {
      {"the computer's single stone is taken", true, 13, 6, {27, 13, 16}, "Human moves"},
      {"an own stone three rows on", false, 8, 4, {2, 13, 18}, "Human moves"},
      {"the dragged stone itself", false, 6, 6, {}, kNotThrown},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Game game;
    Form1& f = *game.form;
    Start(game, {kBackgammonHuman, {{7, 5}, {9, 3}, {14, 5}, {16, 1}, {25, 1}}, {}, 5, 3});
    const int logStart = f.View().bufferpos;
    const double odd = 17.25;  // where inside the picture it was dropped does not matter
    if (c.onComputer) {
      f.Image2_DragDrop(c.index, c.dragged, odd, odd);
    } else {
      f.Image1_DragDrop(c.index, c.dragged, odd, odd);
    }
    EXPECT_EQ(f.View().Label1.Caption, c.status);
    const std::vector<int> log = game.Log();
    EXPECT_EQ(std::vector<int>(log.begin() + logStart, log.end()), c.record);
  }
}

TEST(DropOntoAStone, ABlockedRowUnderTheStoneDroppedOn) {
  Game game;
  Form1& f = *game.form;
  Start(game, {kBackgammonHuman, kBackgammonComputer, {}, 6, 6});
  // From row 2 onto a stone of the computer's five on row 14: 12 rows, two 6s, the landing 8 is
  // free but 14 is held.
  f.Image2_DragDrop(8, 0, 0, 0);
  EXPECT_EQ(f.View().Label1.Caption, kBlocked);
  EXPECT_EQ(game.Sounds(), std::vector<std::string>{"kvblokke.wav"});
  EXPECT_EQ(f.View().board(2, 1), 2);
}

TEST(DragOver, HidesTheComputersMarkers) {
  Game game;
  Form1& f = *game.form;
  MarkEightMoves(game);
  ASSERT_TRUE(EveryMarkerUp(f));
  f.Form_DragOver(3, 100, 100, 0);
  for (int k = 0; k <= 15; ++k) EXPECT_FALSE(f.View().SPoint(k).Visible) << k;
  for (int k = 0; k <= 7; ++k) EXPECT_FALSE(f.View().Line1(k).Visible) << k;
  // The first red square tells whether any marker is up (planted: play never shows a later
  // square without the first).
  Planted(f).SPoint(5).Visible = true;
  f.Form_DragOver(3, 100, 100, 0);
  EXPECT_TRUE(f.View().SPoint(5).Visible);
}

TEST(Drop, WhileTheComputerIsToMoveDoesNothing) {
  Game game;
  Form1& f = *game.form;
  BackgammonThreeAndFive(game);
  f.SetTurn(2);  // the turn passes while the human's stones are still free to drag
  ASSERT_EQ(f.View().Image1(6).Drag, DragMode::Automatic);
  game.Sounds();
  const std::string caption = f.View().Label1.Caption;
  const std::vector<int> board = BoardCounts(f);
  const std::vector<int> log = game.Log();
  f.Form_DragDrop(6, f.View().slotpos(1, 0, 16, 1) + 384, f.View().slotpos(2, 0, 16, 1) + 384);
  f.Form_DragDrop(6, 8640 + 384, 3300 + 384);
  f.Image2_DragDrop(0, 6, 0, 0);
  EXPECT_EQ(BoardCounts(f), board);
  EXPECT_EQ(game.Log(), log);
  EXPECT_EQ(f.View().Label1.Caption, caption);
  EXPECT_TRUE(game.Sounds().empty());
  EXPECT_EQ(f.View().Image1(6).Drag, DragMode::Automatic);
  EXPECT_EQ(f.View().donemoves, 0);
}

TEST(Drop, AStoneStandingOnNoSlotStaysOnTheBoard) {
  Game game;
  Form1& f = *game.form;
  BackgammonThreeAndFive(game);
  game.Sounds();
  Planted(f).Image1(6).Left = 8640;  // should never happen: a stone off every slot
  Planted(f).Image1(6).Top = 3300;
  f.Form_DragDrop(6, f.View().slotpos(1, 0, 16, 1) + 384, f.View().slotpos(2, 0, 16, 1) + 384);
  EXPECT_EQ(f.View().Label1.Caption, kStay);
  EXPECT_EQ(game.Sounds(), std::vector<std::string>{"kvstaboa.wav"});
  EXPECT_EQ(f.View().donemoves, 0);
  EXPECT_TRUE(StonesFree(f));
}

TEST(Drop, TheStonesCannotBeDraggedWhileTheDropIsHandled) {
  // The probe notes the state of the form at the moment a file is played, which a look at the form
  // afterwards could not show.
  ProbedGame game;
  Form1& f = *game.form;
  WaveProbe& probe = game.probe;
  BackgammonThreeAndFive(game);
  probe.played.clear();
  game.Drop(13, 16);                           // plays
  game.Drop(13, 15);                           // refused
  f.Form_DragDrop(0, 8640 + 384, 3300 + 384);  // off the board
  ASSERT_EQ(probe.Files(), (std::vector<std::string>{"stone.wav", "kvnotthr.wav", "kvstaboa.wav"}));
  // The stone sound plays inside the drop; the remarks come at its end, the stones still fixed.
  for (const auto& p : probe.played) EXPECT_FALSE(p.stonesFree) << p.file;
  EXPECT_TRUE(StonesFree(f));
}

// ---------------------------------------------------------------------------------------------
// The drop that ends the turn
// ---------------------------------------------------------------------------------------------

TEST(Drop, TheLastDieHandsOverToTheComputerAndBringsTheNextThrow) {
  ProbedGame game;
  Form1& f = *game.form;
  WaveProbe& probe = game.probe;
  EmptyStartThreeAndFive(game);
  game.Drop(1, 6);
  game.Drop(1, 6);
  EXPECT_EQ(f.View().Label1.Caption, kAlready);
  probe.played.clear();

  game.QueueDice({3, 4, 6, 2});  // the computer's throw, then the human's next
  game.Drop(1, 4);

  EXPECT_EQ(game.quiet.random.Queued(), 0u);
  EXPECT_EQ(game.Log(),
            (std::vector<int>{55, 57, 2, 1, 6, 1, 1, 4, 61, 62, 1, 26, 23, 2, 26, 22, 58, 54}));
  ASSERT_EQ(probe.Files(), (std::vector<std::string>{"stone.wav", "dicethrw.wav", "stone.wav",
                                                     "stone.wav", "dicethrw.wav"}));
  EXPECT_EQ(probe.played[1].status, "Computer");
  EXPECT_EQ(probe.played[1].turn, 2);
  EXPECT_EQ(probe.played[4].status, "Human");
  EXPECT_EQ(probe.played[4].turn, 1);
  for (const auto& p : probe.played) EXPECT_FALSE(p.stonesFree) << p.file;

  // The human's next throw is on the table.
  EXPECT_TRUE(TurnAndThrow(f, 1, 6, 2));
  EXPECT_TRUE(EntriesPlayed(f, {0, 0}));
  EXPECT_TRUE(f.View().MChange.Enabled);
  EXPECT_TRUE(f.View().DoBestTurn.Enabled);
  EXPECT_TRUE(StonesFree(f));
  EXPECT_EQ(f.View().board(23, 2), 1);
  EXPECT_EQ(f.View().board(22, 2), 1);
  EXPECT_TRUE(game.StonesMatchBoard());
}

TEST(Drop, AnExtraTurnBringsTheHumansNextThrowWithoutTheComputer) {
  Game game;
  Form1& f = *game.form;
  RuleSettings rules = f.View();
  rules.VExtra = 1;
  f.SetRules(rules);
  Start(game, {{{2, 15}}, {{26, 15}}, {}, 4, 4});
  game.Drop(2, 10);
  game.QueueDice({1, 3});
  game.Drop(2, 10);
  EXPECT_EQ(game.quiet.random.Queued(), 0u);
  EXPECT_EQ(game.Log(), (std::vector<int>{56, 56, 1, 2, 6, 2, 6, 10, 3, 2, 6, 4, 6, 10, 53, 55}));
  EXPECT_EQ(f.View().turn, 1);
  EXPECT_EQ(f.View().Label1.Caption, "Human");
  EXPECT_EQ(f.View().movesnum, 2);
  EXPECT_EQ(f.View().donemoves, 0);
}

// ---------------------------------------------------------------------------------------------
// Many drops under random rules
// ---------------------------------------------------------------------------------------------


// One of the human's stones at random, and the pips of some of the entries still to play, each
// taken with a chance of one in `oneIn` + 1: where a player might drag it.
struct StoneAndDistance {
  int from;
  int pips;
};
template <typename Pick>
StoneAndDistance RandomStoneAndDistance(const Form1& f, Pick& pick, int oneIn) {
  std::vector<int> from;
  for (int p = 1; p <= 26; ++p) {
    if (f.View().board(p, 1) > 0) from.push_back(p);
  }
  const int b = from[static_cast<std::size_t>(pick(0, static_cast<int>(from.size()) - 1))];
  int sum = 0;
  for (int e = 1; e <= f.View().movesnum; ++e) {
    if (f.View().dicemoves(2, e) == 0 && pick(0, oneIn) == 0) sum += f.View().dicemoves(1, e);
  }
  return {b, sum};
}

TEST(Drop, RandomGamesNeverLoseAStoneOrItsPicture) {
  std::mt19937 rng(20240607);
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  int moves = 0;
  for (int round = 0; round < 24; ++round) {
    SCOPED_TRACE("game " + std::to_string(round));
    Game game(static_cast<std::uint64_t>(round) + 1);
    Form1& f = *game.form;
    RandomRules(f, pick);
    f.NewGame_Click();
    for (int step = 0; step < 80; ++step) {
      const int r = pick(0, 99);
      if (r < 3) {
        f.MChange_Click();
      } else if (r < 6) {
        f.DoBestTurn_Click();
      } else {
        // Mostly a stone dragged as far as some of the dice still to play; now and then anywhere.
        const auto [b, sum] = RandomStoneAndDistance(f, pick, 2);
        int to = std::min(26, b + sum);
        if (pick(0, 20) == 0) to = pick(0, 26);
        const int k = f.FindPiece(1, b);
        ASSERT_GE(k, 0);
        const double x = to == 0 ? 8640 + 384 : f.View().slotpos(1, 0, to, 1) + 384;
        const double y = to == 0 ? 3300 + 384 : f.View().slotpos(2, 0, to, 1) + 384;
        f.Form_DragDrop(k, x, y);
        if (f.View().Label1.Caption == "Human moves") ++moves;
      }
      ASSERT_TRUE(game.StonesMatchBoard()) << "step " << step;
      if (f.View().winner != 0) break;  // the game is over: nothing more to drop
      ASSERT_EQ(f.View().turn, 1) << "step " << step;
      ASSERT_EQ(f.View().Image1(0).Drag, DragMode::Automatic) << "step " << step;
    }
  }
  EXPECT_GT(moves, 100);  // the drops really played
}

// The combined drop walks the orders of eight as a tree of shared beginnings and tries each pip
// sequence once; the same games with the orders walked one by one must end in the same moves,
// words and sounds at every drop.
TEST(Drop, CombinedDropsAnswerAsIfEveryOrderWereWalked) {
  std::mt19937 rng(77031);
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  int combined = 0;
  for (int round = 0; round < 12; ++round) {
    SCOPED_TRACE("game " + std::to_string(round));
    Game tree(static_cast<std::uint64_t>(round) + 40);
    Game walk(static_cast<std::uint64_t>(round) + 40);
    const int out = pick(0, 1), field = pick(0, 2), row = pick(0, 1), extra = pick(0, 3);
    for (Game* game : {&tree, &walk}) {
      Form1& f = *game->form;
      RuleSettings rules = f.View();
      rules.VOut = out;
      rules.VField = field;
      rules.VRow = row;
      rules.VExtra = extra;
      rules.VOrder = 0;
      rules.VTrans = 2;  // doubles and 1-2 throws give lists of eight
      rules.VTrik = 1;
      f.SetRules(rules);
      f.NewGame_Click();
    }
    ASSERT_TRUE(tree.form->View().perm8InDictionaryOrder);
    // Planted: the orders taken as not in dictionary order, so this game walks every one.
    Planted(*walk.form).perm8InDictionaryOrder = false;
    for (int step = 0; step < 60; ++step) {
      Form1& f = *tree.form;
      if (f.View().turn != 1 || pick(0, 29) == 0) {
        tree.form->DoBestTurn_Click();
        walk.form->DoBestTurn_Click();
      } else {
        const auto [b, sum] = RandomStoneAndDistance(f, pick, 1);
        const int to = std::min(26, b + std::max(sum, 1));
        if (f.View().movesnum == 8) ++combined;
        tree.Drop(b, to);
        walk.Drop(b, to);
      }
      ASSERT_EQ(tree.Log(), walk.Log()) << "step " << step;
      ASSERT_EQ(tree.form->View().Label1.Caption, walk.form->View().Label1.Caption)
          << "step " << step;
      ASSERT_EQ(tree.Sounds(), walk.Sounds()) << "step " << step;
      ASSERT_EQ(tree.form->View().board, walk.form->View().board) << "step " << step;
    }
  }
  EXPECT_GT(combined, 20);  // drops on lists of eight really happened
}

}  // namespace
}  // namespace klossa::testing
