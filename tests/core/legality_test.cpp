// SPDX-License-Identifier: GPL-3.0-or-later
// Whether one move of one stone is allowed. Every case is written from the human's side and run
// twice: as the human's move, and mirrored (position p becomes 27 - p) as the computer's.

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "fixture.h"
#include "../support/planted.h"

namespace klossa::testing {
namespace {

// The defaults let a case write {} for the plain rules; {0, 1, 0} is VRow 1 alone. Lay copies the
// three into VOut, VRow and VField.
struct Rules {
  int out = 0, row = 0, field = 0;
};

// Both sides of a position as seen by the human. The stones not named stand in each player's
// out-box: 26 for the human, 1 for the computer.
struct Scene {
  Counts human;
  Counts computer;
  Rules rules;
};

// Adds the unnamed stones to the out-box so that the side has its full number: with 15 stones {24,
// 1} gains {26, 14}. Nothing is added when the named stones already make up the number, as with
// {26, 15}. The list is taken by value, so the scene itself stays as written.
Counts WithRest(Counts counts, int outbox, int stones) {
  int placed = 0;
  for (auto [p, n] : counts) placed += n;
  if (placed < stones) counts.emplace_back(outbox, stones - placed);
  return counts;
}

// Applied after WithRest, so the rest goes along: {24, 1}, {26, 14} becomes {3, 1}, {1, 14}, the
// computer's out-box being 1.
Counts Mirror(const Counts& counts) {
  Counts out;
  for (auto [p, n] : counts) out.emplace_back(27 - p, n);
  return out;
}

void Put(Game& game, int player, const Counts& counts) {
  game.form->LayPosition(player, counts);
}

// Lays the scene out for `mover` (1 the human as written, 2 the computer mirrored).
void Lay(Game& game, const Scene& scene, int mover) {
  Form1& f = *game.form;
  RuleSettings rules = f.View();
  rules.VOut = scene.rules.out;
  rules.VRow = scene.rules.row;
  rules.VField = scene.rules.field;
  f.SetRules(rules);
  const Counts human = WithRest(scene.human, 26, f.View().VNumb);
  const Counts computer = WithRest(scene.computer, 1, f.View().VNumb);
  if (mover == 1) {
    Put(game, 1, human);
    Put(game, 2, computer);
  } else {
    // The sides change places as well as the rows: the scene's human becomes the computer and its
    // computer the human.
    Put(game, 2, Mirror(human));
    Put(game, 1, Mirror(computer));
  }
  // MoveCheckInit takes the mover from the turn and counts the stones on the board, so it must
  // come after both the laying and SetTurn.
  f.SetTurn(mover);
  f.MoveCheckInit();
}

// The same mirror for a single position, valid beyond the board too: a die that carries the
// human's stone to 28 takes the computer's to -1, and the clamp to 26 becomes one to 1.
int Seen(int mover, int position) {
  return mover == 1 ? position : 27 - position;
}

struct CheckCase {
  const char* what;
  Scene scene;
  int b, d;
  const char* message;  // "" when allowed
  const char* speech;   // the file Korvel says, "" when allowed
  // An allowed overshoot is pulled back to the out-box, 28 to 26; a refused one keeps its 28.
  int dAfter;
  // It is 1 only when an allowed move carries a stone from outside into rows 20 to 25, such as 14
  // to 20; 20 to 22 and a bear-off give 0.
  int curfieldDrop;  // how much the check lowers curfield13
};

// Where two refusals apply, the cases fix which one speaks: a blocked row or a forbidden overshoot
// comes before the in-box, the in-box before the five on a row, and that before field 4. Changing
// the order of the checks shows up here as a wrong message. Scenes that name a single stone leave
// fourteen in the out-box, so bearing off under VRow 1 also shows that the limit of five does not
// hold there.
std::vector<CheckCase> Cases() {
  return {
      // Bearing off with a die larger than the distance.
      {"overshoot, nothing behind", {{{24, 1}}, {}, {}}, 24, 28, "", "", 26, 0},
      {"overshoot, a stone behind on 21",
       {{{21, 1}, {24, 1}}, {}, {}},
       24,
       28,
       kLowest,
       "kvlowfir.wav",
       28,
       0},
      {"overshoot of the hindmost stone", {{{21, 1}, {24, 1}}, {}, {}}, 21, 27, "", "", 26, 0},
      {"overshoot from 25, a stone behind on 20",
       {{{20, 1}, {25, 1}}, {}, {}},
       25,
       27,
       kLowest,
       "kvlowfir.wav",
       27,
       0},
      {"overshoot under VOut 1", {{{24, 1}}, {}, {1, 0, 0}}, 24, 28, kStay, "kvstaboa.wav", 28, 0},
      {"overshoot under VOut 2 acts as 1",
       {{{24, 1}}, {}, {2, 0, 0}},
       24,
       28,
       kStay,
       "kvstaboa.wav",
       28,
       0},
      {"overshoot with a stone on 15",
       {{{15, 1}, {24, 1}}, {}, {}},
       24,
       28,
       kStay,
       "kvstaboa.wav",
       28,
       0},
      {"overshoot with a stone in the in-box",
       {{{1, 1}, {24, 1}}, {}, {}},
       24,
       28,
       kStay,
       "kvstaboa.wav",
       28,
       0},
      // Coming out exactly.
      {"exact bear-off, all in the last field", {{{24, 1}}, {}, {}}, 24, 26, "", "", 26, 0},
      {"exact bear-off, a stone on 15, VField 0",
       {{{15, 1}, {24, 1}}, {}, {}},
       24,
       26,
       kOut,
       "kvfirout.wav",
       26,
       0},
      {"exact bear-off, a stone on 15, VField 1",
       {{{15, 1}, {24, 1}}, {}, {0, 0, 1}},
       24,
       26,
       kOut,
       "kvfirout.wav",
       26,
       0},
      {"exact bear-off, a stone on 15, VField 2",
       {{{15, 1}, {24, 1}}, {}, {0, 0, 2}},
       24,
       26,
       kOut,
       "kvfirout.wav",
       26,
       0},
      // Blocked rows.
      {"onto one opponent stone", {{{2, 14}, {5, 1}}, {{8, 1}}, {}}, 5, 8, "", "", 8, 0},
      {"onto two opponent stones",
       {{{2, 14}, {5, 1}}, {{8, 2}}, {}},
       5,
       8,
       kBlocked,
       "kvblokke.wav",
       8,
       0},
      {"onto five opponent stones",
       {{{2, 14}, {5, 1}}, {{8, 5}}, {}},
       5,
       8,
       kBlocked,
       "kvblokke.wav",
       8,
       0},
      {"into the own out-box over the opponent's in-box",
       {{{24, 1}}, {{26, 15}}, {}},
       24,
       26,
       "",
       "",
       26,
       0},
      {"overshoot into the own out-box over the opponent's in-box",
       {{{24, 1}}, {{26, 15}}, {}},
       24,
       29,
       "",
       "",
       26,
       0},
      // The in-box first.
      {"from a row with a stone in the in-box",
       {{{1, 1}, {2, 13}, {5, 1}}, {}, {}},
       5,
       8,
       kInBox,
       "kvinbox.wav",
       8,
       0},
      {"blocked before the in-box",
       {{{1, 1}, {2, 13}, {5, 1}}, {{8, 2}}, {}},
       5,
       8,
       kBlocked,
       "kvblokke.wav",
       8,
       0},
      {"from the in-box", {{{1, 1}, {2, 13}, {5, 1}}, {}, {}}, 1, 4, "", "", 4, 0},
      {"off the board before the in-box",
       {{{1, 1}, {2, 13}, {24, 1}}, {}, {1, 0, 0}},
       24,
       28,
       kStay,
       "kvstaboa.wav",
       28,
       0},
      // Five on a row.
      {"VRow 1, a sixth stone",
       {{{2, 10}, {9, 5}}, {}, {0, 1, 0}},
       2,
       9,
       kMax,
       "kvmaxsto.wav",
       9,
       0},
      {"VRow 1, a fifth stone", {{{2, 11}, {9, 4}}, {}, {0, 1, 0}}, 2, 9, "", "", 9, 0},
      {"VRow 0, a sixth stone", {{{2, 10}, {9, 5}}, {}, {}}, 2, 9, "", "", 9, 0},
      {"VRow 1, into a full out-box", {{{24, 1}}, {}, {0, 1, 0}}, 24, 26, "", "", 26, 0},
      {"VRow 1, in-box first",
       {{{1, 1}, {2, 9}, {9, 5}}, {}, {0, 1, 0}},
       2,
       9,
       kInBox,
       "kvinbox.wav",
       9,
       0},
      {"VRow 1 before field 4",
       {{{10, 1}, {21, 1}, {23, 5}}, {}, {0, 1, 1}},
       21,
       23,
       kMax,
       "kvmaxsto.wav",
       23,
       0},
      // Moving in the last field.
      {"VField 1, in field 4 with a stone on 10",
       {{{10, 1}, {21, 1}}, {}, {0, 0, 1}},
       21,
       23,
       kField4,
       "kvfirst4.wav",
       23,
       0},
      {"VField 1, from 10 into field 4",
       {{{10, 1}, {21, 1}}, {}, {0, 0, 1}},
       10,
       21,
       "",
       "",
       21,
       1},
      {"VField 1, in field 4 with all there",
       {{{21, 1}, {22, 1}}, {}, {0, 0, 1}},
       21,
       23,
       "",
       "",
       23,
       0},
      {"VField 0, in field 4 with a stone on 10",
       {{{10, 1}, {21, 1}}, {}, {}},
       21,
       23,
       "",
       "",
       23,
       0},
      {"VField 3 acts as 0", {{{10, 1}, {21, 1}}, {}, {0, 0, 3}}, 21, 23, "", "", 23, 0},
      {"VField 2, inside the last field",
       {{{22, 1}}, {}, {0, 0, 2}},
       22,
       24,
       kLast,
       "kvlasfie.wav",
       24,
       0},
      {"VField 2, inside the last field with a stone on 10",
       {{{10, 1}, {22, 1}}, {}, {0, 0, 2}},
       22,
       24,
       kLast,
       "kvlasfie.wav",
       24,
       0},
      {"VField 2, bearing off from the last field",
       {{{22, 1}}, {}, {0, 0, 2}},
       22,
       26,
       "",
       "",
       26,
       0},
      {"VField 2, overshooting from the last field",
       {{{22, 1}}, {}, {0, 0, 2}},
       22,
       28,
       "",
       "",
       26,
       0},
      {"VField 2, from 18 into the last field", {{{18, 1}}, {}, {0, 0, 2}}, 18, 22, "", "", 22, 1},
      // Row 20 is the first row of the last field, as much a part of it as 21 to 25.
      {"VField 1, from 20 with a stone on 10",
       {{{10, 1}, {20, 1}}, {}, {0, 0, 1}},
       20,
       22,
       kField4,
       "kvfirst4.wav",
       22,
       0},
      {"VField 1, from 19 onto 20 with a stone on 10",
       {{{10, 1}, {19, 1}}, {}, {0, 0, 1}},
       19,
       20,
       "",
       "",
       20,
       1},
      {"VField 2, from 20 inside the last field",
       {{{20, 1}}, {}, {0, 0, 2}},
       20,
       22,
       kLast,
       "kvlasfie.wav",
       22,
       0},
      {"VField 2, from 19 onto 20", {{{19, 1}}, {}, {0, 0, 2}}, 19, 20, "", "", 20, 1},
      // Entering the last field lowers the count.
      {"from 14 onto 20", {{{2, 14}, {14, 1}}, {}, {}}, 14, 20, "", "", 20, 1},
      {"from 19 onto 25", {{{2, 14}, {19, 1}}, {}, {}}, 19, 25, "", "", 25, 1},
      {"from 10 onto 15", {{{2, 14}, {10, 1}}, {}, {}}, 10, 15, "", "", 15, 0},
      {"from 20 onto 22", {{{2, 14}, {20, 1}}, {}, {}}, 20, 22, "", "", 22, 0},
      {"from the in-box onto 2", {{{1, 15}}, {}, {}}, 1, 2, "", "", 2, 0},
  };
}

// googletest finds this by argument-dependent lookup, so it must stay in the namespace of
// CheckCase; a failing case is then shown by its words and its move instead of its raw bytes.
void PrintTo(const CheckCase& c, std::ostream* out) {
  *out << c.what << " (" << c.b << " to " << c.d << ")";
}

// The case's scene laid for its mover, the words of an earlier refusal still standing.
class MoveCheckCase : public ::testing::TestWithParam<std::pair<CheckCase, int>> {
 protected:
  void SetUp() override {
    // Laying comes first: it runs MoveCheckInit, which sets the curfield13 that is kept as the
    // starting value.
    Lay(game, c.scene, mover);
    before = f.View().curfield13;
    counts = BoardCounts(f);
    // Planted, as the drop hands them to MoveCheck: an earlier refusal's words, then the stone
    // picked up (b) and where it is aimed (d).
    Planted(f).movemessage = "stale";
    // A check that writes nothing would leave this standing, so an allowed move must clear it and
    // the verdict alone must not touch it.
    Planted(f).Sample = "stale.wav";
  }
  // The case's stone picked up and aimed.
  void Aim() {
    // Mirrored for the computer: 5 to 8 becomes 22 to 19. Each test aims right before its check,
    // after any other preparation.
    Planted(f).b = Seen(mover, c.b);
    Planted(f).d = Seen(mover, c.d);
  }
  const CheckCase& c = GetParam().first;
  const int mover = GetParam().second;
  // Must stay above f: members are initialised in the order of their declaration, and f is bound
  // to this game's form.
  Game game;
  Form1& f = *game.form;
  int before = 0;           // curfield13 before the check
  std::vector<int> counts;  // the board before the check
};

TEST_P(MoveCheckCase, VerdictSpeechAndSideEffects) {
  Aim();
  f.MoveCheck();
  EXPECT_EQ(f.View().movemessage, c.message);
  EXPECT_EQ(f.View().Sample, c.speech);
  EXPECT_EQ(f.View().d, Seen(mover, c.dAfter));
  EXPECT_EQ(f.View().b, Seen(mover, c.b));
  EXPECT_EQ(f.View().curfield13, before - c.curfieldDrop);
  // field13 keeps the count MoveCheckInit made; only curfield13 follows the checks.
  EXPECT_EQ(f.View().field13, before);
  EXPECT_EQ(BoardCounts(f), counts) << "a check never moves a stone";
}

// With Tamsa chosen the same refusal is voiced from her slot, "tm" and the rest of the name.
TEST_P(MoveCheckCase, TamsaVoicesTheRefusalFromHerSlot) {
  f.MOppSel_Click(2);
  Aim();
  f.MoveCheck();
  EXPECT_EQ(f.View().movemessage, c.message);
  // Puts "tm" in place of "kv": kvblokke.wav becomes tmblokke.wav. The empty name of an allowed
  // move is handled apart, as substr(2) would throw on it.
  EXPECT_EQ(f.View().Sample,
            std::string(c.speech).empty() ? "" : "tm" + std::string(c.speech).substr(2));
}

// The search asks only for the verdict: it must refuse exactly what the check refuses, with the
// same overshoot clamp and the same count of stones entering the last field.
TEST_P(MoveCheckCase, VerdictAloneRefusesTheSameWithTheSameSideEffects) {
  Aim();
  // The verdict works on b and d as MoveCheck does and may change d and curfield13 in the same
  // way, so a caller that merely tries a move has to allow for both.
  const MoveRefusal verdict = f.MoveVerdict();
  EXPECT_EQ(verdict == MoveRefusal::kAllowed, std::string(c.message).empty());
  EXPECT_EQ(f.View().d, Seen(mover, c.dAfter));
  EXPECT_EQ(f.View().b, Seen(mover, c.b));
  EXPECT_EQ(f.View().curfield13, before - c.curfieldDrop);
  EXPECT_EQ(BoardCounts(f), counts);
  EXPECT_EQ(f.View().movemessage, "stale") << "the verdict leaves the words alone";
  EXPECT_EQ(f.View().Sample, "stale.wav");
}

// Each TEST_P above runs every case twice, once per mover. googletest demands unique names of
// letters, digits and underscores, and these are built from the case's words and the mover, so no
// two cases should share their words.
INSTANTIATE_TEST_SUITE_P(Refusals, MoveCheckCase,
                         ::testing::ValuesIn(ForBothMovers<CheckCase>(Cases())),
                         [](const auto& info) {
                           return MoverTestName(info.param.first.what, info.param.second);
                         });

// ---------------------------------------------------------------------------------------------

struct Step {
  int b, d;
  const char* message;
  // The expected count itself, not the drop; a refused step leaves it as it was.
  int curfield13;  // after the check
};

struct Sequence {
  const char* what;
  Scene scene;
  std::vector<Step> steps;  // an allowed step is carried out on the board before the next
};

// Lay runs once per sequence, so curfield13 is carried from check to check and not counted anew.
// In the first sequence one stone outside the last field gives 1, and 21 to 23 is refused; 10 to
// 21 lowers it to 0, and the same 21 to 23 passes. In the third, 24 to 30 has to wait until the
// stone on 21 has borne off.
TEST(MoveCheck, ChecksOfOneTurnBuildOnEachOther) {
  const Sequence sequences[] = {
      {"VField 1: the stone on 10 comes in first, then field 4 is free",
       {{{10, 1}, {21, 1}}, {}, {0, 0, 1}},
       {{21, 23, kField4, 1}, {10, 21, "", 0}, {21, 23, "", 0}}},
      {"a stone entering the last field opens the out-box",
       {{{19, 1}, {24, 1}}, {}, {}},
       {{24, 26, kOut, 1}, {24, 28, kStay, 1}, {19, 25, "", 0}, {24, 28, "", 0}}},
      {"the hindmost stone bears off first, then the next may overshoot",
       {{{21, 1}, {24, 1}}, {}, {}},
       {{24, 30, kLowest, 0}, {21, 27, "", 0}, {24, 30, "", 0}}},
  };
  for (const auto& s : sequences) {
    for (int mover = 1; mover <= 2; ++mover) {
      SCOPED_TRACE(std::string(s.what) + (mover == 1 ? ", human" : ", computer"));
      Game game;
      Form1& f = *game.form;
      Lay(game, s.scene, mover);
      for (const auto& step : s.steps) {
        SCOPED_TRACE("from " + std::to_string(step.b) + " to " + std::to_string(step.d));
        Planted(f).b = Seen(mover, step.b);
        Planted(f).d = Seen(mover, step.d);
        f.MoveCheck();
        EXPECT_EQ(f.View().movemessage, step.message);
        EXPECT_EQ(f.View().curfield13, step.curfield13);
        if (f.View().movemessage.empty()) {
          // d is read back after the check because an allowed overshoot has been clamped: 21 to 27
          // counts the stone in at 26, where 27 would lie past the out-box. Only the counts change
          // here; curfield13 was already lowered by the check.
          --Planted(f).board(Planted(f).b, mover);
          ++Planted(f).board(Planted(f).d, mover);
        }
      }
    }
  }
}

TEST(MoveCheck, TheSelectedOpponentsSlotIsVoicedAndAnEmptyOneGivesNoSample) {
  Game game;
  Form1& f = *game.form;
  // Two stones on 8 block the move from 5 whoever speaks, so the words stay the same and only the
  // sample depends on the chosen opponent.
  Lay(game, {{{2, 14}, {5, 1}}, {{8, 2}}, {}}, 1);
  f.MOppSel_Click(2);  // Tamsa
  ASSERT_EQ(f.View().oppsel, 2);
  Planted(f).b = 5;
  Planted(f).d = 8;
  f.MoveCheck();
  EXPECT_EQ(f.View().movemessage, kBlocked);
  EXPECT_EQ(f.View().Sample, "tmblokke.wav");
  Planted(f).wavblocked(2).clear();  // planted: a voice with nothing to say to this
  Planted(f).b = 5;
  Planted(f).d = 8;
  f.MoveCheck();
  EXPECT_EQ(f.View().movemessage, kBlocked);
  // The sample must come out empty, not stay at the tmblokke.wav of the check before.
  EXPECT_EQ(f.View().Sample, "");
}

// ---------------------------------------------------------------------------------------------

struct ContextCase {
  const char* what;
  int start;  // VStart, or -1 for the counts below
  Counts human, computer;
  int turn;
  int u1, u2, step, cbpstart, cbpend, field13;
};

// field13 counts the mover's stones that have not reached the last field: in Backgammon the
// human's 2 + 5 + 3 on rows 2, 13 and 18 make 10, the five on row 20 being in already. cbpstart is
// the mover's hindmost occupied position, 2 there. With all stones borne off, or none at all, it
// comes to rest on the out-box, so start and end are equal.
TEST(MoveCheckInit, TheMoversContext) {
  const ContextCase cases[] = {
      {"Backgammon, human", 1, {}, {}, 1, 1, 26, +1, 2, 26, 10},
      {"Backgammon, computer", 1, {}, {}, 2, 26, 1, -1, 25, 1, 10},
      {"Empty, human", 0, {}, {}, 1, 1, 26, +1, 1, 26, 15},
      {"Empty, computer", 0, {}, {}, 2, 26, 1, -1, 26, 1, 15},
      {"human with stones on 19 and 20",
       -1,
       {{19, 4}, {20, 11}},
       {{26, 15}},
       1,
       1,
       26,
       +1,
       19,
       26,
       4},
      {"computer with stones on 8 and 7", -1, {{1, 15}}, {{8, 4}, {7, 11}}, 2, 26, 1, -1, 8, 1, 4},
      {"human all borne off", -1, {{26, 15}}, {{26, 15}}, 1, 1, 26, +1, 26, 26, 0},
      {"computer all borne off", -1, {{1, 15}}, {{1, 15}}, 2, 26, 1, -1, 1, 1, 0},
      {"human without a stone anywhere", -1, {}, {{26, 15}}, 1, 1, 26, +1, 26, 26, 0},
      {"computer without a stone anywhere", -1, {{1, 15}}, {}, 2, 26, 1, -1, 1, 1, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Game game;
    Form1& f = *game.form;
    if (c.start >= 0) {
      RuleSettings rules = f.View();
      rules.VStart = c.start;
      f.SetRules(rules);
      f.ShowBoard();
    } else {
      // Laid as written, without WithRest or Mirror: an empty list has to mean a side with no
      // stone at all.
      Put(game, 1, c.human);
      Put(game, 2, c.computer);
    }
    f.SetTurn(c.turn);
    f.MoveCheckInit();
    EXPECT_EQ(f.View().z, c.turn);
    EXPECT_EQ(f.View().w, 3 - c.turn);
    EXPECT_EQ(f.View().u1, c.u1);
    EXPECT_EQ(f.View().u2, c.u2);
    EXPECT_EQ(f.View().cbpstep, c.step);
    EXPECT_EQ(f.View().cbpstart, c.cbpstart);
    EXPECT_EQ(f.View().cbpend, c.cbpend);
    EXPECT_EQ(f.View().field13, c.field13);
    // The two counts start equal and part only once a check lets a stone into the last field.
    EXPECT_EQ(f.View().curfield13, c.field13);
  }
}

}  // namespace
}  // namespace klossa::testing
