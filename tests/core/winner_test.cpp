// SPDX-License-Identifier: GPL-3.0-or-later
// The end of a game: the first side to finish under VEnd wins, a jingle says so for a live move,
// Undo can take the win back, and the run keeps a tally across New Games.

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "fixture.h"

namespace klossa::testing {
namespace {

struct FinishCase {
  const char* what;
  int vend;
  Counts human, computer;
  int turn, die0, die1;
  std::pair<int, int> drop;  // {0, 0}: the search plays the throw, as a computer turn or Best Turn
  int winner;
  std::vector<std::string> sounds;  // after the throw's
};

TEST(Winner, TheFirstToFinishUnderEitherRuleWins) {
  const FinishCase cases[] = {
      {"VEnd 0: the human's last stone dropped out",
       0,
       {{24, 1}, {26, 14}},
       {{26, 15}},
       1,
       2,
       6,
       {24, 26},
       1,
       {"stone.wav", "win.wav"}},
      {"VEnd 0: a stone still on the last row is not out",
       0,
       {{20, 1}, {25, 14}},
       {{26, 15}},
       1,
       5,
       6,
       {20, 25},
       0,
       {"stone.wav"}},
      {"VEnd 1: the last stone reaches the last row",
       1,
       {{20, 1}, {25, 14}},
       {{26, 15}},
       1,
       5,
       6,
       {20, 25},
       1,
       {"stone.wav", "win.wav"}},
      {"VEnd 1: some on the last row, the rest out",
       1,
       {{22, 1}, {25, 4}, {26, 10}},
       {{26, 15}},
       1,
       3,
       6,
       {22, 25},
       1,
       {"stone.wav", "win.wav"}},
      {"VEnd 1: one stone short of the last row",
       1,
       {{19, 1}, {25, 14}},
       {{26, 15}},
       1,
       5,
       6,
       {19, 24},
       0,
       {"stone.wav"}},
      {"VEnd 0: the computer's turn brings its last stone out",
       0,
       {{1, 15}},
       {{3, 1}, {1, 14}},
       2,
       2,
       5,
       {0, 0},
       2,
       {"stone.wav", "lose.wav"}},
      {"VEnd 1: the computer's last stone reaches its last row",
       1,
       {{1, 15}},
       {{5, 1}, {2, 14}},
       2,
       3,
       6,
       {0, 0},
       2,
       {"stone.wav", "lose.wav"}},  // the 6 is not played: the game is over
      {"VEnd 1: the computer finishes with its second move",
       1,
       {{1, 15}},
       {{5, 1}, {6, 1}, {2, 13}},
       2,
       3,
       4,
       {0, 0},
       2,
       {"stone.wav", "stone.wav", "lose.wav"}},
      {"VEnd 0: Best Turn brings the human's last stones out",
       0,
       {{23, 1}, {24, 1}, {26, 13}},
       {{26, 15}},
       1,
       3,
       2,
       {0, 0},
       1,
       {"stone.wav", "stone.wav", "win.wav"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Game g;
    Form1& f = *g.form;
    RuleSettings rules = f.View();
    rules.VEnd = c.vend;
    f.SetRules(rules);
    g.Position(1, c.human);
    g.Position(2, c.computer);
    g.SetTurn(c.turn);
    g.Throw(c.die0, c.die1);
    g.Sounds();
    if (c.drop.first == 0) {
      f.MoveStone();
    } else {
      g.Drop(c.drop.first, c.drop.second);
    }
    EXPECT_EQ(f.View().winner, c.winner);
    EXPECT_EQ(g.Sounds(), c.sounds);
    EXPECT_EQ(f.Tally(1), c.winner == 1 ? 1 : 0);
    EXPECT_EQ(f.Tally(2), c.winner == 2 ? 1 : 0);
  }
}

// The human bears the last stone off with the 6; the 2 is left to give away.
void HumanWinsByDrop(Game& g) {
  HumanToMove(g, {{24, 1}, {26, 14}}, {{3, 1}, {1, 14}}, 2, 6);
  g.Drop(24, 26);
  ASSERT_EQ(g.form->View().winner, 1);
}

// The computer's 2 brings its last stone out, as its turn plays the throw.
void ComputerWinsByItsTurn(Game& g) {
  g.Position(1, {{1, 15}});
  g.Position(2, {{3, 1}, {1, 14}});
  g.SetTurn(2);
  g.Throw(2, 5);
  g.form->MoveStone();
}

// What the human could do and see, to compare before and after.
struct Table_ {
  bool change, bestturn, bestmove, dice0, dice1;
  std::vector<bool> smallDice, stonesFree;
  int turn, donemoves;
  bool operator==(const Table_&) const = default;
};
Table_ TableOf(const Form1& f) {
  Table_ t{f.View().MChange.Enabled,
           f.View().DoBestTurn.Enabled,
           f.View().DoBestMove.Enabled,
           f.View().ImDice(0).Visible,
           f.View().ImDice(1).Visible,
           {},
           {},
           f.View().turn,
           f.View().donemoves};
  for (int k = 0; k < Form1::kSmallDice; ++k) t.smallDice.push_back(f.View().ImDiceS(k).Visible);
  for (int k = 0; k <= 29; ++k)
    t.stonesFree.push_back(f.View().Image1(k).Drag == DragMode::Automatic);
  return t;
}

// The winning move ends the game: nothing more to play, to drag or to throw, the dice put away.
TEST(Winner, TheWinningMoveStopsTheBoard) {
  struct Case {
    const char* name;
    void (*win)(Game&);
    int turn;
    const char* status;  // the banner's first line, whoever won
  };
  const Case cases[] = {{"the human's drop", HumanWinsByDrop, 1, "You have won!"},
                        {"the computer's turn", ComputerWinsByItsTurn, 2, "Korvel has won!"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Game g;
    Form1& f = *g.form;
    c.win(g);
    ASSERT_NE(f.View().winner, 0);
    const std::vector<int> log = g.Log();
    const Table_ stopped = TableOf(f);
    EXPECT_FALSE(stopped.change || stopped.bestturn || stopped.bestmove);
    EXPECT_FALSE(stopped.dice0 || stopped.dice1);
    EXPECT_EQ(stopped.smallDice, std::vector<bool>(Form1::kSmallDice, false));
    EXPECT_EQ(stopped.stonesFree, std::vector<bool>(30, false));
    EXPECT_EQ(stopped.turn, c.turn);
    EXPECT_TRUE(f.View().MUndo.Enabled);
    EXPECT_EQ(f.View().Label1.Caption, c.status);
    // Whatever is asked of it, the board stays as it is.
    g.QueueDice({2, 5});
    f.MChange_Click();
    f.DoBestTurn_Click();
    f.DoBestMove_Click();
    f.Form_DragDrop(0, f.View().slotpos(1, 0, 26, 1) + 384, f.View().slotpos(2, 0, 26, 1) + 384);
    EXPECT_EQ(g.Log(), log);
    EXPECT_EQ(TableOf(f), stopped);
    EXPECT_EQ(g.quiet.random.Queued(), 2u);
    // New Game brings the dice back and the next game plays.
    f.NewGame_Click();
    EXPECT_EQ(f.View().winner, 0);
    EXPECT_TRUE(f.View().ImDice(0).Visible && f.View().ImDice(1).Visible);
    EXPECT_EQ(f.View().turn, 1);
    EXPECT_TRUE(f.View().MChange.Enabled);
    EXPECT_EQ(f.View().Image1(0).Drag, DragMode::Automatic);
  }
}

// Undo takes the winning move back and play resumes exactly as it stood; Redo stops it again.
TEST(Winner, UndoResumesThePlayAsItStoodBeforeTheWin) {
  Game g;
  Form1& f = *g.form;
  HumanToMove(g, {{24, 1}, {26, 14}}, {{3, 1}, {1, 14}}, 2, 6);
  const Table_ before = TableOf(f);
  g.Drop(24, 26);
  ASSERT_EQ(f.View().winner, 1);
  const Table_ stopped = TableOf(f);
  f.MUndo_Click();
  EXPECT_EQ(f.View().winner, 0);
  EXPECT_EQ(TableOf(f), before);
  EXPECT_EQ(f.View().Label1.Caption, "Human");
  f.MRedo_Click();
  EXPECT_EQ(f.View().winner, 1);
  EXPECT_EQ(TableOf(f), stopped);
  // Taken back again, the 6 is played another way and the 2 ends the turn as ever.
  f.MUndo_Click();
  g.Drop(24, 26);
  EXPECT_EQ(f.View().winner, 1);
}

// The computer's win taken back leaves its turn as the log has it: the throw's list with the
// entries its moves used, and the human may play on from there with Change Turn or Best Turn.
TEST(Winner, UndoOfTheComputersWinResumesItsTurn) {
  Game g;
  Form1& f = *g.form;
  ComputerWinsByItsTurn(g);
  ASSERT_EQ(f.View().winner, 2);
  f.MUndo_Click();
  EXPECT_EQ(f.View().winner, 0);
  EXPECT_EQ(f.View().turn, 2);
  EXPECT_EQ(f.View().movesnum, 2);
  EXPECT_EQ(f.View().donemoves, 0);
  EXPECT_EQ(f.View().dicemoves(1, 1) + f.View().dicemoves(1, 2), 7);
  EXPECT_TRUE(f.View().ImDice(0).Visible);
  EXPECT_TRUE(f.View().ImDiceS(0).Visible);
  EXPECT_TRUE(f.View().ImDiceS(1).Visible);
  EXPECT_TRUE(f.View().DoBestTurn.Enabled);
  EXPECT_FALSE(f.View().DoBestMove.Enabled);
  f.DoBestTurn_Click();  // the computer's throw, played for it: the same win
  EXPECT_EQ(f.View().winner, 2);
}

// The win rule changed in the middle of a game (the rules dialog takes effect at once) can leave
// the side not moving finished: the next move by either side decides it for that side.
TEST(Winner, AMoveAlsoAsksWhetherTheOtherSideHasFinished) {
  Game g;
  Form1& f = *g.form;
  HumanToMove(g, {{13, 15}}, {{2, 15}}, 3, 5);
  ASSERT_EQ(f.View().winner, 0);
  RuleSettings rules = f.View();
  rules.VEnd = 1;  // every stone of the computer's stands on its last row
  f.SetRules(rules);
  g.Sounds();
  g.Drop(13, 16);
  EXPECT_EQ(f.View().winner, 2);
  EXPECT_EQ(g.Sounds(), (std::vector<std::string>{"stone.wav", "lose.wav"}));
}

TEST(Winner, UndoTakesItBackAndRedoGivesItAgainWithoutTheJingle) {
  Game g;
  Form1& f = *g.form;
  HumanWinsByDrop(g);
  g.Sounds();
  f.MUndo_Click();
  EXPECT_EQ(f.View().board(24, 1), 1);
  EXPECT_EQ(f.View().winner, 0);
  EXPECT_EQ(f.Tally(1), 0);
  EXPECT_TRUE(f.WinnerBanner().empty());
  f.MRedo_Click();
  EXPECT_EQ(f.View().winner, 1);
  EXPECT_TRUE(g.Sounds().empty());  // a Redo replays, it does not celebrate
}

TEST(Winner, TheComputersWinByRedo) {
  Game g;
  Form1& f = *g.form;
  ComputerWinsByItsTurn(g);
  ASSERT_EQ(f.View().winner, 2);
  f.MUndo_Click();
  EXPECT_EQ(f.View().winner, 0);
  g.Sounds();
  f.MRedo_Click();
  EXPECT_EQ(f.View().winner, 2);
  EXPECT_TRUE(g.Sounds().empty());
}

TEST(Winner, TheTallyCountsEachGameOnceForItsWinner) {
  Game g;
  Form1& f = *g.form;
  HumanWinsByDrop(g);
  EXPECT_EQ(f.WinnerBanner(), (std::vector<std::string>{"You have won!", "Human 1 : 0 Korvel",
                                                        "New Game to play again"}));
  f.NewGame_Click();
  EXPECT_EQ(f.View().winner, 0);
  EXPECT_TRUE(f.WinnerBanner().empty());
  EXPECT_EQ(f.Tally(1), 1);
  EXPECT_EQ(f.Tally(2), 0);

  // A game left without a winner counts for nobody.
  f.NewGame_Click();
  EXPECT_EQ(f.Tally(1), 1);
  EXPECT_EQ(f.Tally(2), 0);

  // The computer wins the next, as Tamsa: her score is her own, the human's win was Korvel's.
  f.MOppSel_Click(2);
  ComputerWinsByItsTurn(g);
  EXPECT_EQ(f.WinnerBanner(), (std::vector<std::string>{"Tamsa has won!", "Human 0 : 1 Tamsa",
                                                        "New Game to play again"}));
  f.NewGame_Click();
  EXPECT_EQ(f.View().wins(0, 1), 1);
  EXPECT_EQ(f.View().wins(2, 2), 1);
  EXPECT_EQ(f.Tally(2), 1);
  f.MOppSel_Click(0);
  EXPECT_EQ(f.Tally(1), 1);
  EXPECT_EQ(f.Tally(2), 0);
}

// Switching opponent after a win changes neither who won it nor whose tally it goes to.
TEST(Winner, AWinStaysWithTheOpponentWhoPlayedIt) {
  Game g;
  Form1& f = *g.form;
  ComputerWinsByItsTurn(g);  // against Korvel
  f.MOppSel_Click(2);
  EXPECT_EQ(f.WinnerBanner(), (std::vector<std::string>{"Korvel has won!", "Human 0 : 1 Korvel",
                                                        "New Game to play again"}));
  EXPECT_EQ(f.Tally(2), 0);  // Tamsa's score
  f.NewGame_Click();
  EXPECT_EQ(f.Tally(2), 0);
  EXPECT_EQ(f.Tally(2, 0), 1);
  EXPECT_EQ(f.View().wins(2, 2), 0);
}

// Best Move plays the winning line only on its copy: no winner here, no jingle, no tally.
TEST(Winner, AHintThatWouldWinDecidesNothing) {
  Game g;
  Form1& f = *g.form;
  HumanToMove(g, {{23, 1}, {24, 1}, {26, 13}}, {{26, 15}}, 3, 2);
  g.Sounds();
  f.DoBestMove_Click();
  EXPECT_EQ(f.View().hintmoves, (std::vector<std::pair<int, int>>{{23, 26}, {24, 26}}));
  EXPECT_EQ(f.View().winner, 0);
  EXPECT_EQ(f.Tally(1), 0);
  EXPECT_TRUE(g.Sounds().empty());
  EXPECT_TRUE(f.WinnerBanner().empty());
}

}  // namespace
}  // namespace klossa::testing
