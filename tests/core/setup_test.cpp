// SPDX-License-Identifier: GPL-3.0-or-later
// The setters that set a game up from outside: each must leave the menus, the stones and the
// log as the game itself would, so no caller has to finish the job.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "fixture.h"

namespace klossa::testing {
namespace {

struct TurnCase {
  int player;
  bool menus;   // Change Turn, Best Turn and Best Move on
  bool stones;  // the human's stones free to drag
};

TEST(SetTurn, TheMenusAndTheHumansStonesFollow) {
  const TurnCase cases[] = {{1, true, true}, {2, false, false}};
  for (const TurnCase& c : cases) {
    SCOPED_TRACE("player " + std::to_string(c.player));
    Game game;
    Form1& f = *game.form;
    f.SetTurn(c.player);
    EXPECT_EQ(f.View().turn, c.player);
    EXPECT_EQ(f.View().MChange.Enabled, c.menus);
    EXPECT_EQ(f.View().DoBestTurn.Enabled, c.menus);
    EXPECT_EQ(f.View().DoBestMove.Enabled, c.menus);
    for (int k = 0; k <= 29; ++k) {
      EXPECT_EQ(f.View().Image1(k).Drag == DragMode::Automatic, c.stones && k < 15) << k;
    }
    EXPECT_EQ(f.View().bufferpos, 0) << "no throw";
  }
}

TEST(SetTurn, BackToTheComputerTurnsTheMenusOff) {
  Game game;
  Form1& f = *game.form;
  f.SetTurn(1);
  f.SetTurn(2);
  EXPECT_FALSE(f.View().MChange.Enabled);
  EXPECT_FALSE(f.View().DoBestTurn.Enabled);
  EXPECT_FALSE(f.View().DoBestMove.Enabled);
}

TEST(SetRules, InForceAtOnceAndLaidOutAtTheNextNewGame) {
  Game game;
  Form1& f = *game.form;
  RuleSettings rules;
  rules.VStart = 2;
  rules.VNumb = 5;
  rules.VExtra = 1;
  f.SetRules(rules);
  EXPECT_TRUE(static_cast<const RuleSettings&>(f.View()) == rules);
  // The board on the table keeps its fifteen until the next game, as with the dialog.
  EXPECT_EQ(f.View().gamestones, 15);
  EXPECT_TRUE(game.StonesMatchBoard());
  game.QueueDice({6, 6, 1, 1, 2, 3});
  f.NewGame_Click();
  EXPECT_EQ(f.View().gamestones, 5);
  EXPECT_EQ(f.View().board(2, 1), 5);
  EXPECT_TRUE(game.StonesMatchBoard());
}

// The board and the throw as a snapshot keeps them, to compare after Restore.
void ExpectRestored(const Form1& f, const Form1State& before) {
  EXPECT_TRUE(f.View().board == before.board);
  for (int k = 0; k <= 29; ++k) {
    for (auto side : {&Form1State::Image1, &Form1State::Image2}) {
      const PictureControl& now = (f.View().*side)(k);
      const PictureControl& then = (before.*side)(k);
      EXPECT_EQ(now.Left, then.Left) << k;
      EXPECT_EQ(now.Top, then.Top) << k;
      EXPECT_EQ(now.Visible, then.Visible) << k;
    }
  }
  for (int k = 0; k < Form1::kSmallDice; ++k) {
    EXPECT_EQ(f.View().ImDiceS(k).Visible, before.ImDiceS(k).Visible) << k;
  }
  for (int e = 1; e <= 12; ++e) {
    EXPECT_EQ(f.View().dicemoves(1, e), before.dicemoves(1, e)) << e;
    EXPECT_EQ(f.View().dicemoves(2, e), before.dicemoves(2, e)) << e;
    EXPECT_EQ(f.View().diceentry(e), before.diceentry(e)) << e;
  }
  EXPECT_EQ(f.View().movesnum, before.movesnum);
  EXPECT_EQ(f.View().turnmoves, before.turnmoves);
  EXPECT_EQ(f.View().donemoves, before.donemoves);
  EXPECT_EQ(f.View().bufferpos, before.bufferpos);
  EXPECT_EQ(f.View().bufferend, before.bufferend);
}

struct SnapshotCase {
  const char* what;
  int trik, trans;
  Counts human, computer;
  int player, die0, die1;
  int from, to;        // the human's drop; 0 for the computer's search
  std::size_t logged;  // bytes the play adds to the log
};

void PrintTo(const SnapshotCase& c, std::ostream* out) {
  *out << c.what;
}

class Snapshots : public ::testing::TestWithParam<SnapshotCase> {};

// The computer's search and the human's drops change the board, the stones, the list and its
// small dice, and the log; Restore puts all of it back, so the same throw plays again exactly as
// the first time.
TEST_P(Snapshots, RestoreGivesTheSameThrowBackToPlayAgain) {
  const SnapshotCase& c = GetParam();
  Game game;
  Form1& f = *game.form;
  RuleSettings rules = f.View();
  rules.VTrik = c.trik;
  rules.VTrans = c.trans;
  f.SetRules(rules);
  game.Position(1, c.human);
  game.Position(2, c.computer);
  game.SetTurn(c.player);
  game.Throw(c.die0, c.die1);
  const Form1::Snapshot snapshot = f.TakeSnapshot();
  const Form1State before = f.View();

  auto play = [&] {
    if (c.from == 0) {
      f.MoveStone();
    } else {
      game.Drop(c.from, c.to);
    }
    std::vector<int> bytes;
    for (int at = before.bufferpos; at < f.View().bufferpos; ++at) {
      bytes.push_back(f.View().movebuffer(at));
    }
    return bytes;
  };
  const std::vector<int> first = play();
  ASSERT_EQ(first.size(), c.logged);
  ASSERT_FALSE(f.View().board == before.board);

  f.Restore(snapshot);
  ExpectRestored(f, before);
  EXPECT_TRUE(game.StonesMatchBoard());
  EXPECT_EQ(play(), first);
}

const Counts kMiddleHuman = {{2, 2}, {5, 1}, {8, 3}, {10, 2}, {13, 3}, {17, 2}, {20, 2}};
const Counts kMiddleComputer = {{25, 2}, {22, 1}, {19, 3}, {16, 2}, {12, 3}, {9, 2}, {6, 2}};

INSTANTIATE_TEST_SUITE_P(
    Scenes, Snapshots,
    ::testing::Values(
        SnapshotCase{"the computer's double 4", 0, 0, kMiddleHuman, kMiddleComputer, 2, 4, 4, 0, 0,
                     12},
        // Its 1s and 2s blocked at first: later passes close the list up and renumber it.
        SnapshotCase{"the computer's Klossa in passes",
                     1,
                     1,
                     {{2, 3}, {13, 2}, {14, 2}, {18, 2}, {19, 2}, {23, 2}, {24, 2}},
                     {{25, 5}, {20, 5}, {15, 5}},
                     2,
                     1,
                     2,
                     0,
                     0,
                     18},
        SnapshotCase{"the human's 3 of a 3 and 5", 0, 0, kBackgammonHuman, kBackgammonComputer, 1,
                     3, 5, 13, 16, 3}),
    [](const auto& info) { return TestName(info.param.what); });

}  // namespace
}  // namespace klossa::testing
