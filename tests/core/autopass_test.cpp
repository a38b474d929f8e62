// SPDX-License-Identifier: GPL-3.0-or-later
// A turn with entries left that no stone can play passes by itself, after the status line has
// said so for a moment; with the preference off the player passes by hand as before.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixture.h"

namespace klossa::testing {
namespace {

// A window that notes what the status line said at each moment the game waited.
class WatchingHost : public Host {
 public:
  void RepaintNow() override { ++repaints; }
  void WaitMoment() override {
    if (form != nullptr) said.push_back(form->View().Label1.Caption);
  }
  const Form1* form = nullptr;
  int repaints = 0;
  std::vector<std::string> said;
};

struct Watched {
  Watched() : game(7, [this](Platform& services) { services.Window = &host; }) {
    host.form = game.form.get();
  }
  WatchingHost host;
  Game game;
};

// The human's last stones in its in-box, every row a die of 1 to 5 takes them to held by two of
// the computer's: only a 6 frees one, and no other stone may move while one waits there. The
// computer's in-box must be emptied first, so it never lifts the block.
const Counts kHumanInBoxLeft = {{1, 2}, {26, 13}};
const Counts kComputerBlocksOneToFive = {{2, 2}, {3, 2}, {4, 2}, {5, 2}, {6, 2}, {26, 5}};

std::vector<std::string> Distinct(const std::vector<std::string>& said) {
  std::vector<std::string> runs;
  for (const std::string& s : said) {
    if (runs.empty() || runs.back() != s) runs.push_back(s);
  }
  return runs;
}

TEST(AutoPass, ATurnThatOpensWithNoMovePassesAfterSayingSo) {
  struct Case {
    bool on;
  };
  for (const Case c : {Case{true}, Case{false}}) {
    SCOPED_TRACE(c.on ? "on" : "off");
    Watched w;
    Form1& f = *w.game.form;
    f.SetAutoPass(c.on);
    // Change Turn hands on: the computer's 1-2, the human's 1-2 (no move), the computer's 1-2
    // and the human's 6-5.
    HumanToMove(w.game, kHumanInBoxLeft, kComputerBlocksOneToFive, 6, 5);
    w.game.QueueDice({1, 2, 1, 2, 1, 2, 6, 5});
    f.MChange_Click();
    EXPECT_EQ(MovesLogged(f).size(), c.on ? 4u : 2u);
    EXPECT_EQ(f.View().turn, 1);
    if (c.on) {
      EXPECT_EQ(w.host.said, std::vector<std::string>(200, "No move possible"));
      EXPECT_TRUE(TurnAndThrow(f, 1, 6, 5));
      EXPECT_TRUE(f.HumanCanMove());
    } else {
      EXPECT_TRUE(w.host.said.empty());
      EXPECT_TRUE(TurnAndThrow(f, 1, 1, 2));
      EXPECT_FALSE(f.HumanCanMove());
      EXPECT_EQ(f.View().Label1.Caption, "Human");
      // Change Turn still passes by hand.
      f.MChange_Click();
      EXPECT_TRUE(TurnAndThrow(f, 1, 6, 5));
    }
  }
}

TEST(AutoPass, ADropThatLeavesEntriesNoStoneCanPlayPasses) {
  Watched w;
  Form1& f = *w.game.form;
  f.SetAutoPass(true);
  // The 6 frees a stone to row 7; the 5 is then held: the stone left in the in-box lands on the
  // block, the one on row 7 may not move while it waits, and row 12 is held all the same.
  Counts computer = kComputerBlocksOneToFive;
  computer.back() = {12, 2};
  computer.push_back({26, 3});
  HumanToMove(w.game, kHumanInBoxLeft, computer, 6, 5);
  w.game.QueueDice({1, 2, 6, 5});
  w.game.Drop(1, 7);
  EXPECT_EQ(w.host.said, std::vector<std::string>(200, "No move possible"));
  EXPECT_TRUE(TurnAndThrow(f, 1, 6, 5));
  // The log holds the human's one move, then the computer's throw.
  const std::vector<Record> moves = MovesLogged(f);
  ASSERT_GE(moves.size(), 1u);
  EXPECT_EQ(moves[0], (Record{2, 1, 7}));
}

// Neither side can ever move: each in-box holds stones whose every landing the other side holds.
TEST(AutoPass, ABoardLockedForGoodStopsPassingAndLeavesChangeTurnToThePlayer) {
  Watched w;
  Form1& f = *w.game.form;
  f.SetAutoPass(true);
  HumanToMove(w.game, {{1, 3}, {20, 2}, {21, 2}, {22, 2}, {23, 2}, {24, 2}, {25, 2}},
              {{26, 3}, {2, 2}, {3, 2}, {4, 2}, {5, 2}, {6, 2}, {7, 2}}, 1, 2);
  f.MChange_Click();
  EXPECT_EQ(f.View().turn, 1);
  EXPECT_TRUE(f.View().MChange.Enabled);
  EXPECT_EQ(f.View().Label1.Caption, "No move possible");
  EXPECT_EQ(Distinct(w.host.said), std::vector<std::string>{"No move possible"});
  EXPECT_EQ(w.host.said.size(), 6u * 200u);
  // The player's own Change Turn goes round again, as far.
  f.MChange_Click();
  EXPECT_EQ(w.host.said.size(), 12u * 200u);
  EXPECT_EQ(f.View().turn, 1);
}

TEST(AutoPass, SwitchedOnInATurnWithNoMoveItPassesAtOnce) {
  Watched w;
  Form1& f = *w.game.form;
  f.SetAutoPass(false);
  HumanToMove(w.game, kHumanInBoxLeft, kComputerBlocksOneToFive, 1, 2);
  w.game.QueueDice({1, 2, 6, 5});
  f.MAutoPass_Click();
  EXPECT_TRUE(f.View().autopass);
  EXPECT_TRUE(f.View().MAutoPass.Checked);
  EXPECT_EQ(w.host.said.size(), 200u);
  EXPECT_TRUE(TurnAndThrow(f, 1, 6, 5));
  f.MAutoPass_Click();
  EXPECT_FALSE(f.View().autopass);
}

}  // namespace
}  // namespace klossa::testing
