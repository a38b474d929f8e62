// SPDX-License-Identifier: GPL-3.0-or-later
// Undo and Redo: one stone move at a time through the log, across turns.

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "fixture.h"
#include "engine/movelog.h"
#include "invariants.h"
#include "player.h"
#include "../support/planted.h"

namespace klossa::testing {
namespace {

// Every stone in play draggable, or none; the stones beyond the game never.
::testing::AssertionResult StonesDraggable(const Form1& f, bool draggable) {
  for (int k = 0; k <= 29; ++k) {
    const bool expected = draggable && k < f.View().gamestones;
    if ((f.View().Image1(k).Drag == DragMode::Automatic) != expected) {
      return ::testing::AssertionFailure() << "stone " << k << (expected ? " fixed" : " free");
    }
  }
  return ::testing::AssertionSuccess();
}

struct Box {
  int left, top;
};

void ExpectUndoMarker(const Form1& f, Box from, Box to, const std::string& what) {
  EXPECT_TRUE(f.View().SPoint(0).Visible) << what;
  EXPECT_TRUE(f.View().SPoint(8).Visible) << what;
  EXPECT_TRUE(f.View().Line1(0).Visible) << what;
  EXPECT_EQ(f.View().SPoint(0).Left, from.left) << what;
  EXPECT_EQ(f.View().SPoint(0).Top, from.top) << what;
  EXPECT_EQ(f.View().SPoint(8).Left, to.left) << what;
  EXPECT_EQ(f.View().SPoint(8).Top, to.top) << what;
  EXPECT_EQ(f.View().Line1(0).X1, from.left + 270) << what;
  EXPECT_EQ(f.View().Line1(0).Y1, from.top + 270) << what;
  EXPECT_EQ(f.View().Line1(0).X2, to.left + 270) << what;
  EXPECT_EQ(f.View().Line1(0).Y2, to.top + 270) << what;
  for (int n = 1; n <= 7; ++n) {
    EXPECT_FALSE(f.View().SPoint(n).Visible) << what << " SPoint " << n;
    EXPECT_FALSE(f.View().SPoint(n + 8).Visible) << what << " SPoint " << n + 8;
    EXPECT_FALSE(f.View().Line1(n).Visible) << what << " Line1 " << n;
  }
}

// Human stones: in-box slot 14 at (4075, 2697), row 4 slot 0 at (6570, 270); markers 30 less.
constexpr Box kHumanInboxSlot14{4045, 2667};
constexpr Box kHumanRow4Slot0{6540, 240};

TEST(Undo, FirstMoveOfTheGameTakenBackAndReplayed) {
  struct Click {
    const char* what;
    void (Form1::*handler)();
    int bufferpos, inbox, row4;  // the human's counts on 1 and 4
    Box stone;                   // where the stone moved stands
    bool undo, redo;             // the menu states after it
    std::vector<int> played;
    Box markerFrom, markerTo;
  };
  const Click clicks[] = {
      {.what = "undo",
       .handler = &Form1::MUndo_Click,
       .bufferpos = 2,
       .inbox = 15,
       .row4 = 0,
       .stone = {4075, 2697},
       .undo = false,
       .redo = true,
       .played = {0, 0},
       .markerFrom = kHumanRow4Slot0,
       .markerTo = kHumanInboxSlot14},
      {.what = "redo",
       .handler = &Form1::MRedo_Click,
       .bufferpos = 5,
       .inbox = 14,
       .row4 = 1,
       .stone = {6570, 270},
       .undo = true,
       .redo = false,
       .played = {1, 0},
       .markerFrom = kHumanInboxSlot14,
       .markerTo = kHumanRow4Slot0},
  };

  Game game;
  Form1& f = *game.form;
  ThreePlayedFromTheInBox(game);
  const int stone = f.FindPiece(1, 4);
  for (const Click& c : clicks) {
    SCOPED_TRACE(c.what);
    (f.*c.handler)();
    EXPECT_EQ(f.View().bufferpos, c.bufferpos);
    EXPECT_EQ(f.View().bufferend, 5);
    EXPECT_EQ(f.View().board(1, 1), c.inbox);
    EXPECT_EQ(f.View().board(4, 1), c.row4);
    EXPECT_EQ(f.View().Image1(stone).Left, c.stone.left);
    EXPECT_EQ(f.View().Image1(stone).Top, c.stone.top);
    EXPECT_EQ(f.View().MUndo.Enabled, c.undo);
    EXPECT_EQ(f.View().MRedo.Enabled, c.redo);
    EXPECT_TRUE(EntriesPlayed(f, c.played));
    ExpectUndoMarker(f, c.markerFrom, c.markerTo, c.what);
    EXPECT_TRUE(StonesDraggable(f, true));
    EXPECT_TRUE(game.StonesMatchBoard());
  }
}

TEST(Undo, DisabledCommandsDoNothing) {
  Game game;
  Form1& f = *game.form;
  ThreePlayedFromTheInBox(game);
  // Planted: Undo and Redo off where play leaves them on, to see each handler keep to its menu.
  Planted(f).MUndo.Enabled = false;
  const auto board = f.View().board;
  f.MUndo_Click();
  EXPECT_EQ(f.View().bufferpos, 5);
  EXPECT_TRUE(f.View().board == board);
  Planted(f).MUndo.Enabled = true;
  f.MUndo_Click();
  ASSERT_EQ(f.View().bufferpos, 2);
  Planted(f).MRedo.Enabled = false;
  f.MRedo_Click();
  EXPECT_EQ(f.View().bufferpos, 2);
  EXPECT_EQ(f.View().board(1, 1), 15);
}

TEST(Undo, RightAfterTheHumansThrowStepsBackIntoTheComputersTurn) {
  Game game;
  Form1& f = *game.form;
  HumanThenComputer(game);
  const int stone = f.FindPiece(2, 22);
  f.MUndo_Click();
  EXPECT_TRUE(TurnAndThrow(f, 2, 3, 4));
  // Its first move still counts as done; the small die of the undone move is back.
  EXPECT_TRUE(EntriesPlayed(f, {1, 0}));
  EXPECT_EQ(f.View().board(22, 2), 0);
  EXPECT_EQ(f.View().board(26, 2), 14);
  EXPECT_EQ(f.View().bufferpos, 13);
  EXPECT_EQ(f.View().bufferend, 18) << "the human's throw is in the redo range";
  EXPECT_TRUE(f.View().MUndo.Enabled);
  EXPECT_TRUE(f.View().MRedo.Enabled);
  // The stone went from row 22 (slot 0) back into in-box slot 13 (top 3567).
  EXPECT_EQ(f.View().Image2(stone).Left, 4075);
  EXPECT_EQ(f.View().Image2(stone).Top, 3567);
  ExpectUndoMarker(f, {5905, 5790}, {4045, 3537}, "undo into the computer's turn");
  EXPECT_TRUE(StonesDraggable(f, false)) << "a drop now would be judged as the computer's move";
  EXPECT_TRUE(game.StonesMatchBoard());
}

// The player who presses Undo and Redo right after their throw gets the throw back: the
// computer's move is replayed and, in the same click, the throw that followed it.
TEST(Undo, UndoThenRedoRightAfterTheHumansThrowGivesTheThrowBack) {
  Game game;
  Form1& f = *game.form;
  HumanThenComputer(game);
  game.Drop(6, 7);  // refused: whatever the status said before, it is not whose turn it is
  ASSERT_NE(f.View().Label1.Caption, "Human");
  const auto board = f.View().board;
  const int stone = f.FindPiece(2, 22);
  f.MUndo_Click();
  f.MRedo_Click();
  EXPECT_EQ(f.View().bufferpos, 18);
  EXPECT_EQ(f.View().bufferend, 18);
  EXPECT_TRUE(TurnAndThrow(f, 1, 6, 2));
  EXPECT_TRUE(EntriesPlayed(f, {0, 0}));
  EXPECT_EQ(f.View().turnmoves, 2);
  EXPECT_TRUE(f.View().board == board);
  EXPECT_EQ(f.View().Image2(stone).Left, 5935);  // row 22, slot 0, where the computer put it
  EXPECT_TRUE(f.View().MUndo.Enabled);
  EXPECT_FALSE(f.View().MRedo.Enabled);
  // The marker shows the computer's move that was replayed.
  ExpectUndoMarker(f, {4045, 3537}, {5905, 5790}, "redo into the human's throw");
  EXPECT_TRUE(StonesDraggable(f, true));
  EXPECT_TRUE(game.StonesMatchBoard());
  // And the throw can be played.
  game.Drop(1, 3);
  EXPECT_EQ(f.View().board(3, 1), 1);
  EXPECT_EQ(f.View().Label1.Caption, "Human moves");
}

struct Step {
  const char* action;  // "undo" or "redo"
  int bufferpos, turn, donemoves;
  int die0, die1;
  bool undo, redo;  // the menu states after it
};

TEST(Undo, WalkingBackAndForthAcrossTwoTurns) {
  const Step steps[] = {
      {"undo", 13, 2, 1, 3, 4, true, true},   // the computer's second move
      {"redo", 18, 1, 0, 6, 2, true, false},  // and the human's throw after it
      {"undo", 13, 2, 1, 3, 4, true, true},
      {"undo", 10, 2, 0, 3, 4, true, true},  // the computer's first move
      {"undo", 5, 1, 1, 3, 5, true, true},   // over the computer's throw: the human's second move
      {"redo", 10, 2, 0, 3, 4, true, true},  // the move, and on into the computer's turn
      {"redo", 13, 2, 1, 3, 4, true, true},
      {"redo", 18, 1, 0, 6, 2, true, false},
      {"undo", 13, 2, 1, 3, 4, true, true},
      {"undo", 10, 2, 0, 3, 4, true, true},
      {"undo", 5, 1, 1, 3, 5, true, true},
      {"undo", 2, 1, 0, 3, 5, false, true},  // the first move of the game
      {"redo", 5, 1, 1, 3, 5, true, true},
  };
  Game game;
  Form1& f = *game.form;
  HumanThenComputer(game);
  int n = 0;
  for (const Step& s : steps) {
    ++n;
    if (std::string(s.action) == "undo") {
      f.MUndo_Click();
    } else {
      f.MRedo_Click();
    }
    const std::string what = "step " + std::to_string(n) + " (" + s.action + ")";
    EXPECT_EQ(f.View().bufferpos, s.bufferpos) << what;
    EXPECT_TRUE(TurnAndThrow(f, s.turn, s.die0, s.die1)) << what;
    EXPECT_EQ(f.View().donemoves, s.donemoves) << what;
    EXPECT_EQ(f.View().MUndo.Enabled, s.undo) << what;
    EXPECT_EQ(f.View().MRedo.Enabled, s.redo) << what;
    EXPECT_EQ(f.View().bufferend, 18) << what;
    EXPECT_TRUE(StonesDraggable(f, s.turn == 1)) << what;
    EXPECT_TRUE(game.StonesMatchBoard()) << what;
  }
  EXPECT_EQ(f.View().board(1, 1), 14);
  EXPECT_EQ(f.View().board(26, 2), 15);
}

TEST(Undo, RedoOfATurnsLastMoveEntersTheNextTurn) {
  Game game;
  Form1& f = *game.form;
  HumanThenComputer(game);
  for (int i = 0; i < 3; ++i) f.MUndo_Click();  // back into the human's turn
  ASSERT_EQ(f.View().bufferpos, 5);
  ASSERT_EQ(f.View().turn, 1);
  f.MRedo_Click();
  // The human's 5 is replayed; the computer's throw that followed opens its turn, nothing played.
  EXPECT_EQ(f.View().bufferpos, 10);
  EXPECT_TRUE(TurnAndThrow(f, 2, 3, 4));
  EXPECT_TRUE(EntriesPlayed(f, {0, 0}));
  EXPECT_EQ(f.View().board(6, 1), 1);
  EXPECT_TRUE(StonesDraggable(f, false));
  // The human's stone left in-box slot 13 for row 6 slot 0.
  ExpectUndoMarker(f, {4045, 2493}, {5270, 240}, "redo of the human's last move");

  f.MRedo_Click();
  EXPECT_EQ(f.View().bufferpos, 13);
  EXPECT_TRUE(TurnAndThrow(f, 2, 3, 4));
  EXPECT_EQ(f.View().turnmoves, 2);
  EXPECT_TRUE(EntriesPlayed(f, {1, 0}));
  EXPECT_EQ(f.View().ImDiceS(1).Top, 3320);
  EXPECT_EQ(f.View().board(23, 2), 1);
  EXPECT_EQ(f.View().board(26, 2), 14);
  // The computer's stone left in-box slot 14 for row 23 slot 0.
  ExpectUndoMarker(f, {4045, 3363}, {6540, 5790}, "redo of the computer's first move");
}

TEST(Undo, TurnWithoutMovesIsSteppedOverInTheSameClick) {
  // The human plays 1 and 2; the computer's 3 and 4 are both blocked; the human throws again.
  Game game;
  Form1& f = *game.form;
  ComputersThreeAndFourBlocked(game);
  game.SetTurn(1);
  game.Throw(1, 2);
  game.Drop(1, 2);
  game.QueueDice({3, 4, 5, 6});
  game.Drop(1, 3);
  ASSERT_EQ(game.Log(), (std::vector<int>{53, 54, 1, 1, 2, 2, 1, 3, 61, 62, 57, 58}));
  f.MUndo_Click();
  EXPECT_EQ(f.View().bufferpos, 5);
  EXPECT_TRUE(TurnAndThrow(f, 1, 1, 2));
  EXPECT_TRUE(EntriesPlayed(f, {1, 0}));
  EXPECT_EQ(f.View().board(3, 1), 0);
  EXPECT_EQ(f.View().board(2, 1), 1);
  EXPECT_TRUE(StonesDraggable(f, true));
  // Redo walks forward the same way: the move, then both throws up to the human's 5 and 6.
  f.MRedo_Click();
  EXPECT_EQ(f.View().bufferpos, 12);
  EXPECT_EQ(f.View().board(3, 1), 1);
  EXPECT_TRUE(TurnAndThrow(f, 1, 5, 6));
  EXPECT_EQ(f.View().donemoves, 0);
  EXPECT_FALSE(f.View().MRedo.Enabled);
}

TEST(Undo, HumansCaptureTakenBackPutsTheComputersStoneBackFirst) {
  Game game;
  Form1& f = *game.form;
  HumanToMove(game, {{1, 15}}, {{26, 14}, {6, 1}}, 3, 5);
  const int victim = f.FindPiece(2, 6);
  game.Drop(1, 6);
  ASSERT_EQ(game.Log(), (std::vector<int>{55, 57, 28, 1, 6}));
  ASSERT_EQ(f.View().board(26, 2), 15);
  ASSERT_EQ(f.FindPiece(2, 26), victim);
  const int mover = f.FindPiece(1, 6);
  f.MUndo_Click();
  EXPECT_EQ(f.View().board(6, 2), 1);
  EXPECT_EQ(f.View().board(26, 2), 14);
  EXPECT_EQ(f.View().board(6, 1), 0);
  EXPECT_EQ(f.View().board(1, 1), 15);
  EXPECT_EQ(f.FindPiece(2, 6), victim);
  // Row 6 is the fifth column from the right: x 7840 - 4 * 635; its first slot at the top.
  EXPECT_EQ(f.View().Image2(victim).Left, 5300);
  EXPECT_EQ(f.View().Image2(victim).Top, 270);
  EXPECT_EQ(f.FindPiece(1, 1), mover);
  EXPECT_EQ(f.View().dicemoves(2, 2), 0);
  EXPECT_TRUE(f.View().ImDiceS(1).Visible);
  EXPECT_TRUE(game.StonesMatchBoard());
  f.MRedo_Click();
  EXPECT_EQ(f.View().board(6, 2), 0);
  EXPECT_EQ(f.View().board(26, 2), 15);
  EXPECT_EQ(f.View().board(6, 1), 1);
  EXPECT_EQ(f.FindPiece(2, 26), victim);
  EXPECT_TRUE(game.StonesMatchBoard());
}

TEST(Undo, ComputersCaptureTakenBackPutsTheHumansStoneBackFirst) {
  Game game;
  Form1& f = *game.form;
  game.Position(1, {{1, 14}, {22, 1}});
  game.Position(2, {{26, 15}});
  game.SetTurn(2);
  const int victim = f.FindPiece(1, 22);
  game.QueueDice({3, 4});
  f.ComputerLoop();
  game.Throw(6, 2);
  ASSERT_EQ(game.Log(), (std::vector<int>{61, 62, 1, 26, 23, 28, 26, 22, 58, 54}));
  ASSERT_EQ(f.View().board(1, 1), 15);
  f.MUndo_Click();
  EXPECT_EQ(f.View().turn, 2);
  EXPECT_EQ(f.View().board(22, 1), 1);
  EXPECT_EQ(f.View().board(1, 1), 14);
  EXPECT_EQ(f.View().board(22, 2), 0);
  EXPECT_EQ(f.View().board(26, 2), 14);
  EXPECT_EQ(f.FindPiece(1, 22), victim);
  EXPECT_EQ(f.View().Image1(victim).Left, 5935);
  EXPECT_EQ(f.View().Image1(victim).Top, 5820);
  EXPECT_TRUE(game.StonesMatchBoard());
  f.MRedo_Click();
  EXPECT_EQ(f.View().board(22, 1), 0);
  EXPECT_EQ(f.View().board(1, 1), 15);
  EXPECT_EQ(f.View().board(22, 2), 1);
  EXPECT_TRUE(game.StonesMatchBoard());
}

TEST(Undo, NewMoveAfterUndoLandsAtTheUndonePositionAndEndsRedo) {
  Game game;
  Form1& f = *game.form;
  ThreePlayedFromTheInBox(game);
  f.MUndo_Click();
  ASSERT_TRUE(f.View().MRedo.Enabled);
  game.Drop(1, 6);
  EXPECT_EQ(game.Log(), (std::vector<int>{55, 57, 2, 1, 6}));
  EXPECT_EQ(f.View().bufferend, 5);
  EXPECT_FALSE(f.View().MRedo.Enabled);
  EXPECT_TRUE(f.View().MUndo.Enabled);
  f.MRedo_Click();
  EXPECT_EQ(f.View().bufferpos, 5);
  EXPECT_EQ(f.View().board(4, 1), 0);
}

TEST(Undo, ThrowAfterUndoCutsTheRedoRange) {
  // Undo, then Change Turn: the computer's throw lands where the undone move was. Its 3 and 4 are
  // blocked, so no move record follows to end the range; the throw itself must.
  Game game;
  Form1& f = *game.form;
  ComputersThreeAndFourBlocked(game);
  game.SetTurn(1);
  game.Throw(3, 5);
  game.Drop(1, 4);
  f.MUndo_Click();
  ASSERT_EQ(f.View().bufferend, 5);
  ASSERT_TRUE(f.View().MRedo.Enabled);
  game.QueueDice({3, 4, 6, 2});
  f.MChange_Click();
  EXPECT_EQ(game.Log(), (std::vector<int>{55, 57, 61, 62, 58, 54}));
  EXPECT_EQ(f.View().bufferend, 6);
  EXPECT_FALSE(f.View().MRedo.Enabled);
  const auto board = f.View().board;
  f.MRedo_Click();
  EXPECT_EQ(f.View().bufferpos, 6);
  EXPECT_TRUE(f.View().board == board);
  EXPECT_EQ(f.View().turn, 1);
  EXPECT_TRUE(StonesDraggable(f, true));
}

TEST(Undo, MeetingTheStartOfTheLogChangesNothing) {
  // Two turns without moves open the game: the human's 3 and 4 and the computer's 5 and 6 are all
  // blocked. Then the human plays a 1.
  Game game;
  Form1& f = *game.form;
  game.Position(1, {{1, 11}, {20, 2}, {21, 2}});
  game.Position(2, {{26, 11}, {4, 2}, {5, 2}});
  game.SetTurn(1);
  game.Throw(3, 4);
  game.QueueDice({5, 6, 1, 2});
  f.MChange_Click();
  game.Drop(1, 2);
  ASSERT_EQ(game.Log(), (std::vector<int>{55, 56, 63, 64, 53, 54, 1, 1, 2}));
  f.MUndo_Click();
  ASSERT_EQ(f.View().bufferpos, 6);
  // Only throws lie behind: Undo goes off at once, so it is never offered for nothing, and a
  // click that comes all the same changes nothing.
  EXPECT_FALSE(f.View().MUndo.Enabled);
  const auto board = f.View().board;
  const auto dicemoves = f.View().dicemoves;
  const int done = f.View().donemoves;
  std::vector<bool> small;
  for (int k = 0; k < Form1::kSmallDice; ++k) small.push_back(f.View().ImDiceS(k).Visible);

  f.MUndo_Click();
  EXPECT_FALSE(f.View().MUndo.Enabled);
  EXPECT_TRUE(f.View().MRedo.Enabled);
  EXPECT_EQ(f.View().bufferpos, 6);
  EXPECT_EQ(f.View().bufferend, 9);
  EXPECT_TRUE(f.View().board == board);
  EXPECT_TRUE(f.View().dicemoves == dicemoves);
  EXPECT_EQ(f.View().donemoves, done);
  EXPECT_EQ(f.View().turn, 1);
  EXPECT_EQ(f.View().dice(0), 1);
  EXPECT_EQ(f.View().dice(1), 2);
  for (int k = 0; k < Form1::kSmallDice; ++k) EXPECT_EQ(f.View().ImDiceS(k).Visible, small[k]) << k;
  EXPECT_TRUE(StonesDraggable(f, true));
  // The move can still be replayed, and taken back again.
  f.MRedo_Click();
  EXPECT_EQ(f.View().bufferpos, 9);
  EXPECT_EQ(f.View().board(2, 1), 1);
}

// The computer's Klossa: its 2s are blocked on the first pass and one is played on the second,
// when the list has been closed up to the two 2s. That 2 brings its last stone out and wins.
const std::vector<int> kKlossaWithAFurtherPass = {59, 60, 2, 26, 25, 1, 25, 24, 6, 24, 19, 5,
                                                  19, 14, 8, 14, 8,  7, 8,  2,  3, 2,  1};
void ComputersKlossaWithAFurtherPass(Game& game) {
  RuleSettings rules = game.form->View();
  rules.VTrik = 1;
  game.form->SetRules(rules);
  LoneStoneAgainstRowTwentyTwo(game);
  game.SetTurn(2);
  game.QueueDice({1, 2});
  game.form->ComputerLoop();
  ASSERT_EQ(game.Log(), kKlossaWithAFurtherPass);
  ASSERT_EQ(game.form->View().winner, 2);
}
// Which entries of the Klossa's list of eight it had played before the move taken back.
const std::vector<int> kFlagsBeforeTheSecondPass = {1, 1, 0, 0, 1, 1, 1, 1};

// Undo rebuilds the throw's own list of eight.
TEST(Undo, IntoAComputerTurnWithAFurtherPassFlagsTheDiceItPlayed) {
  Game game;
  Form1& f = *game.form;
  ComputersKlossaWithAFurtherPass(game);

  f.MUndo_Click();
  EXPECT_EQ(f.View().winner, 0);
  EXPECT_EQ(f.View().turn, 2);
  EXPECT_EQ(f.View().movesnum, 8);
  EXPECT_TRUE(EntriesPlayed(f, kFlagsBeforeTheSecondPass));
  EXPECT_EQ(f.View().board(2, 2), 1);
  EXPECT_EQ(f.View().board(1, 2), 4);
  EXPECT_TRUE(game.StonesMatchBoard());

  // Best Turn plays on from there: the one 2 that can be played, once, and it wins again.
  ASSERT_TRUE(f.View().DoBestTurn.Enabled);
  f.DoBestTurn_Click();
  EXPECT_EQ(game.Log(), kKlossaWithAFurtherPass);
  EXPECT_EQ(f.View().board(1, 2), 5);
  EXPECT_EQ(f.View().winner, 2);
  EXPECT_TRUE(game.StonesMatchBoard());
  EXPECT_TRUE(StonesDraggable(f, false));
}

TEST(Undo, RedoIntoTheFurtherPassFlagsTheSameEntry) {
  Game game;
  Form1& f = *game.form;
  ComputersKlossaWithAFurtherPass(game);
  f.MUndo_Click();
  f.MUndo_Click();  // (7, 8, 2) as well
  f.MUndo_Click();  // and (8, 14, 8)
  EXPECT_EQ(f.View().dicemoves(2, 8), 0);
  EXPECT_EQ(f.View().dicemoves(2, 7), 0);
  EXPECT_EQ(f.View().dicemoves(2, 3), 0);
  f.MRedo_Click();
  f.MRedo_Click();
  EXPECT_TRUE(EntriesPlayed(f, kFlagsBeforeTheSecondPass));
  EXPECT_TRUE(f.View().MRedo.Enabled);
  // The last Redo plays the 2 of the second pass, the win with it.
  f.MRedo_Click();
  EXPECT_EQ(f.View().board(2, 2), 0);
  EXPECT_EQ(f.View().board(1, 2), 5);
  EXPECT_EQ(f.View().winner, 2);
  EXPECT_EQ(f.View().dicemoves(2, 3), 1);
  EXPECT_FALSE(f.View().MRedo.Enabled);
  EXPECT_TRUE(game.StonesMatchBoard());
}

TEST(Undo, TwelveEntryThrowShowsItsTwelfthSmallDieAgain) {
  Game game;
  Form1& f = *game.form;
  RuleSettings rules = f.View();
  rules.VTrans = 2;
  f.SetRules(rules);
  EmptyLayout(game);
  game.SetTurn(2);
  game.QueueDice({1, 1});
  f.ComputerLoop();
  game.Throw(6, 5);
  ASSERT_EQ(f.View().bufferpos, 2 + 12 * 3 + 2);
  f.MUndo_Click();
  EXPECT_EQ(f.View().turn, 2);
  EXPECT_EQ(f.View().movesnum, 12);
  EXPECT_TRUE(EntriesPlayed(f, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0}));
  EXPECT_EQ(f.View().ImDiceS(11).Top, 3320 - 128 * 12 + 256 * 11);
  EXPECT_EQ(f.View().board(20, 2), 1);
  f.MRedo_Click();
  EXPECT_EQ(f.View().turn, 1) << "the human's 6 and 5 came back";
  EXPECT_EQ(f.View().movesnum, 2);
  EXPECT_FALSE(f.View().ImDiceS(11).Visible);
  EXPECT_TRUE(f.View().ImDiceS(1).Visible);
  EXPECT_EQ(f.View().donemoves, 0);
  EXPECT_EQ(f.View().board(20, 2), 2);
  EXPECT_TRUE(game.StonesMatchBoard());
  f.MUndo_Click();
  EXPECT_EQ(f.View().movesnum, 12);
  EXPECT_TRUE(f.View().ImDiceS(11).Visible);
}

TEST(Undo, EverythingTakenBackAndReplayedGivesTheSameGame) {
  Game game(5);
  Form1& f = *game.form;
  const auto start = f.View().board;  // the default layout, with plenty of contact
  game.SetTurn(1);
  game.Throw(4, 1);
  const int firstTurn = f.View().turn;
  for (int round = 0; round < 14; ++round) f.DoBestTurn_Click();
  // The human's throw, played without handing the turn on (if it gives no move, on to the next).
  for (int tries = 0; tries < 20; ++tries) {
    const int before = f.View().bufferpos;
    f.MoveStone();
    if (f.View().bufferpos != before) break;
    f.DoBestTurn_Click();
  }
  ASSERT_EQ(f.View().bufferpos, f.View().bufferend) << "the last throw must give a move";
  const auto records = MovesLogged(f);
  ASSERT_GE(std::count_if(records.begin(), records.end(),
                          [](const Record& r) { return MoveCaptured(r.k); }),
            3);
  const auto end = f.View().board;
  const auto log = game.Log();
  const int endTurn = f.View().turn, die0 = f.View().dice(0), die1 = f.View().dice(1),
            done = f.View().donemoves;
  const int listed = f.View().movesnum;
  std::vector<int> flags;
  for (int e = 1; e <= listed; ++e) flags.push_back(f.View().dicemoves(2, e));

  for (int i = 0; i < 1000 && f.View().MUndo.Enabled; ++i) f.MUndo_Click();
  EXPECT_TRUE(f.View().board == start);
  EXPECT_EQ(f.View().bufferpos, 2);
  EXPECT_EQ(f.View().turn, firstTurn);
  EXPECT_EQ(f.View().dice(0), 4);
  EXPECT_EQ(f.View().dice(1), 1);
  EXPECT_EQ(f.View().donemoves, 0);
  EXPECT_TRUE(game.StonesMatchBoard());

  for (int i = 0; i < 1000 && f.View().MRedo.Enabled; ++i) f.MRedo_Click();
  EXPECT_TRUE(f.View().board == end);
  EXPECT_EQ(game.Log(), log);
  EXPECT_EQ(f.View().turn, endTurn);
  EXPECT_EQ(f.View().dice(0), die0);
  EXPECT_EQ(f.View().dice(1), die1);
  EXPECT_EQ(f.View().donemoves, done);
  EXPECT_EQ(f.View().movesnum, listed);
  for (int e = 1; e <= listed; ++e) EXPECT_EQ(f.View().dicemoves(2, e), flags[e - 1]) << e;
  EXPECT_TRUE(game.StonesMatchBoard());
}

// No row may hold stones of both players, but for a lone stone pinned under the other's.
::testing::AssertionResult RowsApart(const Form1& f) {
  for (int p = 2; p <= 25; ++p) {
    const int pinned = f.View().board.pinned(p);
    const bool pin = pinned != 0 && f.View().board(p, pinned) == 1;
    if (f.View().board(p, 1) > 0 && f.View().board(p, 2) > 0 && !pin) {
      return ::testing::AssertionFailure() << "row " << p << " holds both players' stones";
    }
  }
  return ::testing::AssertionSuccess();
}

// Every turn of the log: its moves go the mover's way, each by the pips of an entry of its throw,
// and no entry of a throw is played twice.
::testing::AssertionResult LogIsConsistent(const Form1& f) {
  std::vector<int> pips;
  std::vector<bool> used;
  int mover = 0;
  for (int at = 0; at < f.View().bufferpos;) {
    const int first = f.View().movebuffer(at);
    if (IsLeftoverByte(first)) {  // the list passes on to the other side
      mover = first - LeftoverByte(0);
      at += kThrowRecordSize;
      continue;
    }
    if (IsChoiceByte(first)) {  // the chosen double's list
      const int face = (f.View().movebuffer(at + 1) - 53) % 6 + 1;
      pips = {face, face};
      if (f.View().VTrans == 0) pips.insert(pips.end(), {face, face});
      if (f.View().VTrans == 1) pips.insert(pips.end(), {7 - face, 7 - face});
      if (f.View().VTrans == 2) {
        for (int v = face + 1; v <= 6; ++v) pips.insert(pips.end(), {v, v});
      }
      used.assign(pips.size() + 1, false);
      at += kThrowRecordSize;
      continue;
    }
    if (IsThrowByte(first)) {
      mover = ThrowPlayer(first);
      const int d0 = ThrowPips(first), d1 = f.View().movebuffer(at + 1) - ThrowBase(mover);
      const int lo = std::min(d0, d1), hi = std::max(d0, d1);
      if (f.View().VTrik == 1 && lo == 1 && hi == 2) {
        pips = {1, 1, 2, 2, 5, 5, 6, 6};
      } else if (lo == hi) {
        pips = {lo, lo};
        if (f.View().VTrans == 0) pips.insert(pips.end(), {lo, lo});
        if (f.View().VTrans == 1) pips.insert(pips.end(), {7 - lo, 7 - lo});
        if (f.View().VTrans == 2) {
          for (int v = lo + 1; v <= 6; ++v) pips.insert(pips.end(), {v, v});
        }
      } else {
        pips = {lo, hi};
      }
      used.assign(pips.size() + 1, false);
      at += kThrowRecordSize;
      continue;
    }
    if (mover == 0) return ::testing::AssertionFailure() << "a move before any throw at " << at;
    const int k = MoveEntry(first);
    const int logged = f.View().movebuffer(at + 1), to = f.View().movebuffer(at + 2);
    const int from = logged == 0 ? 1 : logged == 27 ? 26 : logged;  // the bar enters as the in-box
    if (k < 1 || k > static_cast<int>(pips.size())) {
      return ::testing::AssertionFailure() << "entry " << k << " beyond the throw at " << at;
    }
    if (used[k]) return ::testing::AssertionFailure() << "entry " << k << " played twice at " << at;
    used[k] = true;
    const int distance = mover == 1 ? to - from : from - to;
    const int outbox = mover == 1 ? 26 : 1;
    if (distance != pips[k - 1] && !(to == outbox && distance < pips[k - 1])) {
      return ::testing::AssertionFailure()
             << "a move of " << distance << " with a " << pips[k - 1] << " at " << at;
    }
    at += kMoveRecordSize;
  }
  return ::testing::AssertionSuccess();
}

namespace {

// Rules of play drawn at random; the layout and the stone count take effect at the next New Game.
void DrawRules(Form1& f, std::mt19937& rng) {
  RuleSettings rules = f.View();
  rules.VStart = static_cast<int>(rng() % 6);
  rules.VNumb = 5 * static_cast<int>(1 + rng() % 6);
  rules.VTrans = static_cast<int>(rng() % 3);
  rules.VTrik = static_cast<int>(rng() % 3);
  rules.VOrder = static_cast<int>(rng() % 3);
  rules.VExtra = static_cast<int>(rng() % 4);
  rules.VRow = static_cast<int>(rng() % 2);
  rules.VField = static_cast<int>(rng() % 3);
  rules.VOut = static_cast<int>(rng() % 2);
  // Pins, the take rule, the bar and the leftover moves: each on in about half the games.
  rules.VSingle = static_cast<int>(rng() % 2);
  rules.VTake = static_cast<int>(rng() % 2);
  rules.VIn = static_cast<std::uint8_t>(rng() % 2);
  rules.VStuck = static_cast<int>(rng() % 2);
  f.SetRules(rules);
}

}  // namespace

TEST(Undo, RandomWalksThroughRandomGamesKeepEveryStoneInPlace) {
  std::mt19937 rng(8080);
  for (int game_no = 0; game_no < 12; ++game_no) {
    Game game(100 + game_no);
    Form1& f = *game.form;
    DrawRules(f, rng);
    f.ShowBoard();
    const auto start =
        f.View().board;  // New Game lays out the same, then may let the computer begin
    f.NewGame_Click();
    const int rounds = 5 + static_cast<int>(rng() % 20);
    for (int r = 0; r < rounds; ++r) f.DoBestTurn_Click();
    auto latest = f.View().board;  // the board after the last move written
    const std::string what = "game " + std::to_string(game_no);

    for (int step = 0; step < 80; ++step) {
      const unsigned pick = rng() % 10;
      if (pick < 5 && f.View().MUndo.Enabled) {
        f.MUndo_Click();
      } else if (pick < 8 && f.View().MRedo.Enabled) {
        f.MRedo_Click();
      } else if (pick >= 8 && f.View().DoBestTurn.Enabled) {
        // Play on from wherever the walk stands, for the player it left to move.
        if (pick == 8) {
          f.DoBestTurn_Click();
        } else {
          f.MChange_Click();
        }
        latest = f.View().board;
        EXPECT_FALSE(f.View().MRedo.Enabled) << what << ": nothing undone lies ahead any more";
        // Play ends with the human to move, or at the win in the turn that decided it.
        if (f.View().winner == 0) {
          EXPECT_EQ(f.View().turn, 1) << what;
        }
      }
      const std::string at = what + " step " + std::to_string(step);
      ASSERT_TRUE(game.StonesMatchBoard()) << at;
      ASSERT_TRUE(RowsApart(f)) << at;
      // A won game stops the board: no stone can be picked up until Undo takes the win back.
      ASSERT_TRUE(StonesDraggable(f, f.View().turn == 1 && f.View().winner == 0)) << at;
      ASSERT_LE(f.View().bufferpos, f.View().movebuffer.Size()) << at;
      ASSERT_GE(f.View().donemoves, 0) << at;
      ASSERT_LE(f.View().donemoves, f.View().movesnum) << at;
    }
    for (int i = 0; i < 2000 && f.View().MRedo.Enabled; ++i) f.MRedo_Click();
    EXPECT_TRUE(f.View().board == latest) << what << ": redo to the end gives the last board";
    EXPECT_TRUE(LogIsConsistent(f)) << what;
    for (int i = 0; i < 2000 && f.View().MUndo.Enabled; ++i) f.MUndo_Click();
    EXPECT_TRUE(f.View().board == start) << what << ": undo to the start gives the first board";
    EXPECT_TRUE(game.StonesMatchBoard()) << what;
  }
}

// Random games played as the soak plays them (Best Turn, drops, several Undos and Redos, Change
// Turn), with Undo and Redo pressed after every handler that leaves Undo on offer: each pair
// must give back the whole state, in the middle of an undone stretch as much as at its end.
TEST(Undo, UndoThenRedoGivesBackTheWholeStateThroughoutRandomGames) {
  std::mt19937 rng(909);
  long pairs = 0;
  for (int game_no = 0; game_no < 10; ++game_no) {
    Game game(300 + game_no);
    Form1& f = *game.form;
    DrawRules(f, rng);
    soak::PlayCounts counts;
    soak::RandomPlayer player(f, 77 + game_no, &counts);
    player.undoThenRedo = true;
    std::string fault = player.NewGame();
    if (fault.empty()) fault = player.Steps(50);
    if (fault.empty()) fault = player.Finish();
    ASSERT_EQ(fault, "") << "game " << game_no << "\n" << player.Recent();
    pairs += counts.undoRedoPairs;
  }
  EXPECT_GT(pairs, 500) << "the games must give Undo plenty of places to start from";
}

// A game whose human passed at once begins its log with two throws and no move between them:
// once the computer's moves are taken back, nothing lies behind, and Undo says so.
TEST(Undo, OffersNothingOnceOnlyThrowsLieBehind) {
  Game game;
  Form1& f = *game.form;
  EmptyStartThreeAndFive(game);
  game.QueueDice({3, 4, 6, 2});
  f.MChange_Click();  // the human gives the 3 and 5 away; the computer plays 3 and 4
  ASSERT_EQ(game.Log(), (std::vector<int>{55, 57, 61, 62, 1, 26, 23, 2, 26, 22, 58, 54}));
  f.MUndo_Click();
  EXPECT_TRUE(f.View().MUndo.Enabled);  // the computer's first move still lies behind
  f.MUndo_Click();
  EXPECT_EQ(f.View().bufferpos, 4);
  EXPECT_FALSE(f.View().MUndo.Enabled);
  EXPECT_TRUE(f.View().MRedo.Enabled);
}

}  // namespace
}  // namespace klossa::testing
