// SPDX-License-Identifier: GPL-3.0-or-later
// A game from New Game on: who begins, whose turn it is, Change Turn and Best Turn.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "fixture.h"
#include "engine/movelog.h"
#include "../support/planted.h"

namespace klossa::testing {
namespace {

bool Free(const Form1& f, int k) {
  return f.View().Image1(k).Drag == DragMode::Automatic;
}

// The record boundaries of the log, read forward.
std::vector<std::vector<int>> Records(const std::vector<int>& log) {
  std::vector<std::vector<int>> records;
  // The kind of the first byte gives the length of the record, so the walk has to begin at the
  // start of the log and can't begin inside a record.
  for (std::size_t i = 0; i < log.size();) {
    const auto n =
        static_cast<std::size_t>(IsThrowByte(log[i]) ? kThrowRecordSize : kMoveRecordSize);
    // The end is clipped to the log, so a record cut short comes back short and fails the
    // comparison instead of being read past the end.
    records.emplace_back(log.begin() + static_cast<long>(i),
                         log.begin() + static_cast<long>(std::min(i + n, log.size())));
    i += n;
  }
  return records;
}

// ---------------------------------------------------------------------------------------------
// TurnChange
// ---------------------------------------------------------------------------------------------

struct TurnCase {
  // The first five values are set on the form before the call; the two below are what TurnChange
  // must leave behind.
  int extra, turnmoves, donemoves, turnmax, turn;
  int turnAfter, turnmaxAfter;
};

TEST(TurnChange, EveryExtraTurnRule) {
  const TurnCase cases[] = {
      // Never: the turn always passes, and the count of extra turns is left alone.
      {0, 2, 2, 0, 1, 2, 0},
      {0, 4, 4, 1, 1, 2, 1},
      {0, 8, 8, 2, 2, 1, 2},
      {0, 4, 1, 0, 2, 1, 0},
      // Doubles or Klossa, without limit.
      {1, 2, 2, 0, 1, 2, 0},
      {1, 2, 2, 2, 2, 1, 0},
      {1, 4, 4, 1, 1, 1, 1},
      {1, 4, 3, 1, 1, 2, 0},
      {1, 8, 8, 0, 2, 2, 0},
      {1, 6, 6, 0, 1, 1, 0},
      {1, 12, 12, 2, 1, 1, 2},
      {1, 10, 9, 1, 2, 1, 0},
      // Doubles or Klossa, at most three turns in a row.
      {2, 4, 4, 0, 1, 1, 1},
      {2, 4, 4, 1, 1, 1, 2},
      {2, 4, 4, 2, 1, 2, 0},
      {2, 8, 8, 2, 2, 1, 0},
      {2, 8, 8, 1, 2, 2, 2},
      {2, 2, 2, 1, 1, 2, 0},
      {2, 4, 2, 1, 1, 2, 0},
      // Only the Klossa.
      {3, 4, 4, 1, 1, 2, 0},
      {3, 8, 8, 1, 1, 1, 0},
      {3, 8, 7, 0, 1, 2, 0},
      {3, 2, 2, 0, 2, 1, 0},
      {3, 8, 8, 2, 2, 2, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("VExtra " + std::to_string(c.extra) + ", " + std::to_string(c.donemoves) + " of " +
                 std::to_string(c.turnmoves) + " played, turnmax " + std::to_string(c.turnmax) +
                 ", turn " + std::to_string(c.turn));
    Game game;
    Form1& f = *game.form;
    RuleSettings rules = f.View();
    rules.VExtra = c.extra;
    f.SetRules(rules);
    // Planted: TurnChange's registers as the turn left them, for each case of the rule.
    Planted(f).turnmoves = c.turnmoves;
    Planted(f).donemoves = c.donemoves;
    Planted(f).turnmax = c.turnmax;
    Planted(f).turn = c.turn;
    f.TurnChange();
    EXPECT_EQ(f.View().turn, c.turnAfter);
    EXPECT_EQ(f.View().turnmax, c.turnmaxAfter);
    EXPECT_EQ(f.View().Label1.Caption, c.turnAfter == 1 ? "Human" : "Computer");
    EXPECT_EQ(f.View().MChange.Enabled, c.turnAfter == 1);
    EXPECT_EQ(f.View().DoBestTurn.Enabled, c.turnAfter == 1);
  }
}

TEST(TurnChange, ThreeDoublesInARowUnderTheLimit) {
  Game game;
  Form1& f = *game.form;
  RuleSettings rules = f.View();
  rules.VExtra = 2;
  f.SetRules(rules);
  Planted(f).turn = 1;
  Planted(f).turnmax = 0;
  const int expected[][2] = {{1, 1}, {1, 2}, {2, 0}, {2, 1}, {2, 2}, {1, 0}};
  for (const auto& e : expected) {
    Planted(f).turnmoves = Planted(f).donemoves = 4;
    f.TurnChange();
    EXPECT_EQ(f.View().turn, e[0]);
    EXPECT_EQ(f.View().turnmax, e[1]);
  }
}

TEST(TurnChange, AnUnplayedMoveEndsTheRunOfExtraTurns) {
  Game game;
  Form1& f = *game.form;
  RuleSettings rules = f.View();
  rules.VExtra = 2;
  f.SetRules(rules);
  Planted(f).turn = 2;
  Planted(f).turnmoves = Planted(f).donemoves = 4;
  f.TurnChange();
  ASSERT_EQ(f.View().turnmax, 1);
  Planted(f).donemoves = 3;
  f.TurnChange();
  EXPECT_EQ(f.View().turn, 1);
  EXPECT_EQ(f.View().turnmax, 0);
}

// ---------------------------------------------------------------------------------------------
// New Game
// ---------------------------------------------------------------------------------------------

struct StartCase {
  // The two dice of the human, then the two of the computer, thrown to decide who begins.
  int h0, h1, c0, c1;
  bool computerStarts;
};

TEST(NewGame, TheStartThrowAndItsTie) {
  const StartCase cases[] = {
      {3, 4, 2, 5, false},                                            // a tie goes to the human
      {6, 6, 6, 6, false}, {6, 6, 1, 2, false}, {4, 4, 3, 4, false},  // one pip less
      {1, 1, 3, 3, true},  {3, 3, 3, 4, true},                        // one pip more
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.h0 + c.h1) + " against " + std::to_string(c.c0 + c.c1));
    ProbedGame game;
    Form1& f = *game.form;
    const WaveProbe& probe = game.probe;
    RuleSettings rules = f.View();
    rules.VStart = 0;
    f.SetRules(rules);
    game.QueueDice({c.h0, c.h1, c.c0, c.c1});
    if (c.computerStarts) game.QueueDice({3, 4});
    game.QueueDice({5, 2});
    f.NewGame_Click();
    EXPECT_EQ(game.quiet.random.Queued(), 0u);
    EXPECT_EQ(f.View().turn, 1);
    EXPECT_EQ(f.View().dice(0), 5);
    EXPECT_EQ(f.View().dice(1), 2);
    if (c.computerStarts) {
      // The start throw is not logged; the computer's first turn is.
      EXPECT_EQ(game.Log(), (std::vector<int>{61, 62, 1, 26, 23, 2, 26, 22, 57, 54}));
      ASSERT_EQ(probe.Files(), (std::vector<std::string>{"dicethrw.wav", "stone.wav", "stone.wav",
                                                         "dicethrw.wav"}));
      EXPECT_EQ(probe.played[0].status, "Computer has thrown higher and starts.");
      EXPECT_EQ(probe.played[0].turn, 2);
      EXPECT_EQ(f.View().Label1.Caption, "Human");
    } else {
      EXPECT_EQ(game.Log(), (std::vector<int>{57, 54}));
      EXPECT_EQ(probe.Files(), std::vector<std::string>{"dicethrw.wav"});
      EXPECT_EQ(f.View().Label1.Caption, "Human has thrown higher and starts.");
    }
  }
}

TEST(NewGame, EmptiesTheLogAndStopsTheMusic) {
  Game game;
  Form1& f = *game.form;
  EXPECT_EQ(game.quiet.sequencer.fileName, "start.mid");
  EXPECT_EQ(game.quiet.sequencer.commands, (std::vector<std::string>{"Open", "Play"}));
  // An earlier game under the rule of extra turns for doubles: the human's double 1 played out
  // earns a second turn, and Undo takes a step back, so Undo and Redo are both on.
  RuleSettings rules = f.View();
  rules.VExtra = 2;
  f.SetRules(rules);
  game.SetTurn(1);
  game.Throw(1, 1);
  game.Drop(18, 19);
  game.Drop(18, 19);
  game.Drop(20, 21);
  game.QueueDice({4, 2});
  game.Drop(20, 21);
  ASSERT_EQ(f.View().turn, 1);
  ASSERT_GT(f.View().turnmax, 0);
  f.MUndo_Click();
  ASSERT_TRUE(f.View().MUndo.Enabled);
  ASSERT_TRUE(f.View().MRedo.Enabled);
  ASSERT_LT(f.View().bufferpos, f.View().bufferend);
  const std::vector<int> old = game.Log();
  ASSERT_EQ(std::vector<int>(old.begin(), old.begin() + 5), (std::vector<int>{53, 53, 1, 18, 19}));

  game.QueueDice({6, 6, 1, 1, 2, 3});
  f.NewGame_Click();
  EXPECT_EQ(game.Log(), (std::vector<int>{54, 55}));
  EXPECT_EQ(f.View().bufferend, 2) << "the first throw of the new game, and nothing of the old";
  EXPECT_FALSE(f.View().MUndo.Enabled);
  EXPECT_FALSE(f.View().MRedo.Enabled);
  EXPECT_EQ(f.View().turnmax, 0);
  EXPECT_EQ(f.View().movebuffer(2), 1);  // the old bytes stay where they were
  EXPECT_EQ(f.View().movebuffer(4), 19);
  EXPECT_EQ(game.quiet.sequencer.commands, (std::vector<std::string>{"Open", "Play", "close"}));

  game.QueueDice({6, 6, 1, 1, 2, 3});
  f.NewGame_Click();
  EXPECT_EQ(game.quiet.sequencer.commands,
            (std::vector<std::string>{"Open", "Play", "close", "close"}));
  EXPECT_TRUE(game.quiet.sequencer.played == std::vector<std::string>{"start.mid"});
}

TEST(NewGame, LaysOutTheBoardByTheCurrentSettingsAndFreesItsStones) {
  Game game;
  Form1& f = *game.form;
  RuleSettings rules = f.View();
  rules.VNumb = 30;  // a 30-stone game first, its stones free
  f.SetRules(rules);
  game.Position(1, {{1, 30}});
  game.Position(2, {{26, 30}});
  MarkEightMoves(game);  // and a hint's markers up
  ASSERT_TRUE(EveryMarkerUp(f));
  for (int k = 0; k <= 29; ++k) ASSERT_TRUE(Free(f, k)) << k;
  rules.VStart = 2;
  rules.VNumb = 5;
  f.SetRules(rules);
  game.QueueDice({6, 6, 1, 1, 2, 3});
  f.NewGame_Click();
  EXPECT_EQ(f.View().board(2, 1), 5);
  EXPECT_EQ(f.View().board(25, 2), 5);
  EXPECT_EQ(f.View().gamestones, 5);
  EXPECT_FALSE(f.View().SPoint(0).Visible);
  EXPECT_FALSE(f.View().Line1(0).Visible);
  for (int k = 0; k <= 29; ++k) EXPECT_EQ(Free(f, k), k < 5) << k;
  EXPECT_TRUE(f.View().MChange.Enabled);
  EXPECT_TRUE(f.View().DoBestTurn.Enabled);
  EXPECT_TRUE(f.View().DoBestMove.Enabled);  // with Best Turn
  EXPECT_TRUE(game.StonesMatchBoard());
}

TEST(NewGame, TheComputerPlaysItsExtraTurnsBeforeTheHumansFirstThrow) {
  Game game;
  Form1& f = *game.form;
  RuleSettings rules = f.View();
  rules.VStart = 0;
  rules.VExtra = 1;
  f.SetRules(rules);
  game.QueueDice({1, 2, 5, 5, 3, 3, 1, 2, 4, 6});
  f.NewGame_Click();
  EXPECT_EQ(game.quiet.random.Queued(), 0u);
  EXPECT_EQ(Records(game.Log()), (std::vector<std::vector<int>>{{61, 61},
                                                                {1, 26, 23},
                                                                {2, 26, 23},
                                                                {3, 26, 23},
                                                                {4, 26, 23},
                                                                {59, 60},
                                                                {1, 26, 25},
                                                                {2, 26, 24},
                                                                {56, 58}}));
  EXPECT_EQ(f.View().turn, 1);
  EXPECT_EQ(f.View().board(23, 2), 4);
}

// ---------------------------------------------------------------------------------------------
// Change Turn and Best Turn
// ---------------------------------------------------------------------------------------------

// The empty start under extra turns for doubles, the human to move with a double 4.
void DoubleFourWithAnExtraTurnDue(Game& game) {
  RuleSettings rules = game.form->View();
  rules.VExtra = 1;
  game.form->SetRules(rules);
  EmptyLayout(game);
  game.SetTurn(1);
  game.Throw(4, 4);
}

TEST(ChangeTurn, GivesTheRestAwayEvenWhenAnExtraTurnWasDue) {
  ProbedGame game;
  Form1& f = *game.form;
  WaveProbe& probe = game.probe;
  DoubleFourWithAnExtraTurnDue(game);
  game.Drop(1, 5);
  probe.played.clear();
  game.QueueDice({3, 4, 2, 5});
  f.MChange_Click();
  EXPECT_EQ(game.quiet.random.Queued(), 0u);
  EXPECT_EQ(game.Log(), (std::vector<int>{56, 56, 1, 1, 5, 61, 62, 1, 26, 23, 2, 26, 22, 54, 57}));
  ASSERT_EQ(probe.Files(),
            (std::vector<std::string>{"dicethrw.wav", "stone.wav", "stone.wav", "dicethrw.wav"}));
  EXPECT_EQ(probe.played[0].status, "Computer");
  EXPECT_EQ(f.View().turn, 1);
  EXPECT_EQ(f.View().turnmax, 0);
  EXPECT_EQ(f.View().Label1.Caption, "Human");
  for (int k = 0; k < 15; ++k) EXPECT_TRUE(Free(f, k)) << k;
}

TEST(ChangeTurn, AndBestTurnDoNothingWhileDisabled) {
  for (const bool best : {false, true}) {
    SCOPED_TRACE(best ? "Best Turn" : "Change Turn");
    // Before the first game, and while the computer is to move.
    for (const int turn : {0, 2}) {
      Game game;
      Form1& f = *game.form;
      if (turn == 2) f.SetTurn(2);
      ASSERT_EQ(f.View().turn, turn);
      ASSERT_FALSE(f.View().MChange.Enabled);
      ASSERT_FALSE(f.View().DoBestTurn.Enabled);
      game.Sounds();
      const std::string caption = f.View().Label1.Caption;
      if (best) {
        f.DoBestTurn_Click();
      } else {
        f.MChange_Click();
      }
      EXPECT_EQ(f.View().turn, turn);
      EXPECT_EQ(f.View().bufferpos, 0);
      EXPECT_TRUE(game.Sounds().empty());
      EXPECT_EQ(f.View().Label1.Caption, caption);
      EXPECT_FALSE(Free(f, 0));
    }
  }
}

TEST(BestTurn, PlaysTheHumansThrowThenTheComputersTurn) {
  ProbedGame game;
  Form1& f = *game.form;
  WaveProbe& probe = game.probe;
  EmptyStartThreeAndFive(game);
  probe.played.clear();
  game.QueueDice({3, 4, 6, 1});
  f.DoBestTurn_Click();
  EXPECT_EQ(game.quiet.random.Queued(), 0u);
  EXPECT_EQ(Records(game.Log()),
            (std::vector<std::vector<int>>{
                {55, 57}, {1, 1, 4}, {2, 1, 6}, {61, 62}, {1, 26, 23}, {2, 26, 22}, {58, 53}}));
  EXPECT_EQ(probe.Files(), (std::vector<std::string>{"stone.wav", "stone.wav", "dicethrw.wav",
                                                     "stone.wav", "stone.wav", "dicethrw.wav"}));
  EXPECT_EQ(f.View().turn, 1);
  EXPECT_EQ(f.View().Label1.Caption, "Human");
  for (int k = 0; k < 15; ++k) EXPECT_TRUE(Free(f, k)) << k;
}

TEST(BestTurn, AnExtraTurnBringsANewThrowAndNoComputerTurn) {
  Game game;
  Form1& f = *game.form;
  DoubleFourWithAnExtraTurnDue(game);
  game.Sounds();
  game.QueueDice({2, 6});
  f.DoBestTurn_Click();
  EXPECT_EQ(game.quiet.random.Queued(), 0u);
  EXPECT_EQ(Records(game.Log()),
            (std::vector<std::vector<int>>{
                {56, 56}, {1, 1, 5}, {2, 1, 5}, {3, 1, 5}, {4, 1, 5}, {54, 58}}));
  EXPECT_EQ(game.Sounds(), (std::vector<std::string>{"stone.wav", "stone.wav", "stone.wav",
                                                     "stone.wav", "dicethrw.wav"}));
  EXPECT_EQ(f.View().turn, 1);
  EXPECT_EQ(f.View().Label1.Caption, "Human");
  EXPECT_TRUE(Free(f, 0));
}

// A board laid with the human's stones all borne off: nothing decides it until a move is played,
// and the computer's first move then hands the human the game, which ends there and then.
TEST(BestTurn, WithEveryStoneBorneOffTheFirstMovePlayedEndsTheGame) {
  Game game;
  Form1& f = *game.form;
  HumanToMove(game, {{26, 15}}, {{26, 15}}, 3, 5);
  game.Drop(26, 26);
  EXPECT_EQ(f.View().Label1.Caption, kNotThrown);
  game.QueueDice({3, 4, 6, 1});
  f.DoBestTurn_Click();
  // Nothing to play: the human's throw record is followed at once by the computer's, whose first
  // move decides the game; its second is not played and nobody throws again.
  EXPECT_EQ(Records(game.Log()), (std::vector<std::vector<int>>{{55, 57}, {61, 62}, {1, 26, 23}}));
  EXPECT_EQ(f.View().winner, 1);
  EXPECT_EQ(f.View().turn, 2);
  EXPECT_EQ(game.quiet.random.Queued(), 2u);
  EXPECT_FALSE(f.View().MChange.Enabled);
  EXPECT_FALSE(f.View().DoBestTurn.Enabled);
  EXPECT_TRUE(f.View().MUndo.Enabled);
}

TEST(ChangeTurn, AndBestTurnResumeAfterAnUndoIntoTheComputersTurn) {
  for (const bool best : {false, true}) {
    SCOPED_TRACE(best ? "Best Turn" : "Change Turn");
    Game game;
    Form1& f = *game.form;
    HumanThenComputer(game);
    f.MUndo_Click();  // back over the human's throw and the computer's last move
    ASSERT_EQ(f.View().turn, 2);
    ASSERT_EQ(f.View().bufferpos, 13);
    ASSERT_FALSE(Free(f, 0));
    game.QueueDice({1, 1});
    if (best) {
      f.DoBestTurn_Click();  // the search plays the computer's 4 that was taken back
    } else {
      f.MChange_Click();  // the computer's 4 is given away
    }
    EXPECT_EQ(game.quiet.random.Queued(), 0u);
    std::vector<int> expected = {55, 57, 1, 1, 4, 2, 1, 6, 61, 62, 1, 26, 23};
    if (best) expected.insert(expected.end(), {2, 26, 22});
    expected.insert(expected.end(), {53, 53});
    EXPECT_EQ(game.Log(), expected);
    EXPECT_EQ(f.View().turn, 1);
    EXPECT_FALSE(f.View().MRedo.Enabled);
    for (int k = 0; k < 15; ++k) EXPECT_TRUE(Free(f, k)) << k;
    EXPECT_TRUE(game.StonesMatchBoard());
  }
}

// ---------------------------------------------------------------------------------------------
// Stones, menus and the status line
// ---------------------------------------------------------------------------------------------

TEST(Stones, EnableFreesTheStonesOfTheGameAndDisableFixesAllThirty) {
  Game game;
  Form1& f = *game.form;
  f.StonesEnable();
  for (int k = 0; k <= 29; ++k) EXPECT_EQ(Free(f, k), k < 15) << k;
  RuleSettings rules = f.View();
  rules.VNumb = 5;  // the dialog changes the count; the game on the board keeps its fifteen
  f.SetRules(rules);
  f.StonesDisable();
  for (int k = 0; k <= 29; ++k) EXPECT_FALSE(Free(f, k)) << k;
  f.StonesEnable();
  for (int k = 0; k <= 29; ++k) EXPECT_EQ(Free(f, k), k < 15) << k;
  // A game of thirty with every stone free, then one of fifteen laid over it: the fifteen left
  // over are hidden but still free until Disable fixes them.
  rules.VNumb = 30;
  f.SetRules(rules);
  game.Position(1, {{1, 30}});
  f.StonesEnable();
  rules.VNumb = 15;
  f.SetRules(rules);
  game.Position(1, {{1, 15}});
  for (int k = 15; k <= 29; ++k) ASSERT_TRUE(Free(f, k)) << k;
  f.StonesDisable();
  for (int k = 0; k <= 29; ++k) EXPECT_FALSE(Free(f, k)) << k;
}

TEST(StatusLine, TextsThroughAGame) {
  Game game;
  Form1& f = *game.form;
  EXPECT_EQ(f.View().Label1.Caption, "Press \"New Game\" to start");
  EXPECT_FALSE(f.View().MChange.Enabled);
  EXPECT_FALSE(f.View().DoBestTurn.Enabled);
  EXPECT_FALSE(f.View().MUndo.Enabled);
  EXPECT_FALSE(f.View().MRedo.Enabled);
  for (int k = 0; k <= 29; ++k) EXPECT_FALSE(Free(f, k)) << k;

  game.QueueDice({5, 5, 1, 1, 3, 5});
  f.NewGame_Click();
  EXPECT_EQ(f.View().Label1.Caption, "Human has thrown higher and starts.");
  game.Drop(13, 16);
  EXPECT_EQ(f.View().Label1.Caption, "Human moves");
  game.Drop(13, 16);
  EXPECT_EQ(f.View().Label1.Caption, kAlready);
  game.Drop(2, 7);
  EXPECT_EQ(f.View().Label1.Caption, kBlocked);
  game.Drop(2, 3);
  EXPECT_EQ(f.View().Label1.Caption, kNotThrown);
  f.Form_DragDrop(0, 8640 + 384, 3300 + 384);
  EXPECT_EQ(f.View().Label1.Caption, kStay);
  game.QueueDice({6, 5, 2, 1});
  game.Drop(13, 18);  // the last die: the computer's turn, then the human's throw
  EXPECT_EQ(game.quiet.random.Queued(), 0u);
  EXPECT_EQ(f.View().Label1.Caption, "Human");
}

}  // namespace
}  // namespace klossa::testing
