// SPDX-License-Identifier: GPL-3.0-or-later
// The move log: what each throw and each move writes, and where.

#include <gtest/gtest.h>

#include <vector>

#include "fixture.h"
#include "engine/movelog.h"

namespace klossa::testing {
namespace {

// Checks the bytes that throws and moves leave in movebuffer, and how bufferpos, bufferend and the
// Undo and Redo entries follow them. A throw takes two bytes, each 52 plus the die for player 1 or
// 58 plus the die for player 2. A move takes three: its entry in the move list, the row left and
// the row reached. The tests set up a position, throw or queue dice, carry out moves and compare
// the log. Later ones cover a new game, growth of the buffer, and Undo and Redo over a long log.
struct ThrowCase {
  int turn, die0, die1;
  int byte0, byte1;
};

TEST(MoveLog, ThrowRecordsKeepThePlayerAndTheDiceAsThrown) {
  const ThrowCase cases[] = {
      {1, 3, 5, 55, 57}, {1, 5, 3, 57, 55}, {1, 1, 1, 53, 53}, {1, 6, 6, 58, 58},
      {2, 1, 1, 59, 59}, {2, 6, 2, 64, 60}, {2, 2, 6, 60, 64}, {2, 6, 6, 64, 64},
  };
  for (const ThrowCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.turn) + ": " + std::to_string(c.die0) + " " +
                 std::to_string(c.die1));
    Game game;
    Form1& f = *game.form;
    // A move played: Undo on, Redo off, the log five bytes long.
    BackgammonThreeAndFive(game);
    game.Drop(13, 16);
    ASSERT_EQ(f.View().bufferpos, 5);
    game.SetTurn(c.turn);
    game.Throw(c.die0, c.die1);
    EXPECT_EQ(f.View().movebuffer(5), c.byte0);
    EXPECT_EQ(f.View().movebuffer(6), c.byte1);
    EXPECT_EQ(f.View().bufferpos, 7);
    EXPECT_EQ(f.View().bufferend, 7) << "the throw is in the redo range";
    EXPECT_TRUE(f.View().MUndo.Enabled) << "a throw leaves Undo as it was";
    EXPECT_FALSE(f.View().MRedo.Enabled);
  }
}

TEST(MoveLog, ClosingAMoveRecordEndsTheRedoRange) {
  Game game;
  Form1& f = *game.form;
  // Two moves of a double 3 played and both taken back: Undo off at the throw, Redo on, the
  // redo range six bytes beyond the log's position.
  EmptyLayout(game);
  game.SetTurn(1);
  game.Throw(3, 3);
  game.Drop(1, 4);
  game.Drop(1, 4);
  f.MUndo_Click();
  f.MUndo_Click();
  ASSERT_EQ(f.View().bufferpos, 2);
  ASSERT_EQ(f.View().bufferend, 8);
  ASSERT_FALSE(f.View().MUndo.Enabled);
  ASSERT_TRUE(f.View().MRedo.Enabled);
  game.Drop(1, 4);  // a move played again closes its record
  EXPECT_EQ(f.View().bufferpos, 5);
  EXPECT_EQ(f.View().bufferend, 5);
  EXPECT_TRUE(f.View().MUndo.Enabled);
  EXPECT_FALSE(f.View().MRedo.Enabled);
}

TEST(MoveLog, HumanThreeAndFiveFromTheInBox) {
  Game game;
  EmptyStartThreeAndFive(game);
  game.Drop(1, 4);
  EXPECT_EQ(game.Log(), (std::vector<int>{55, 57, 1, 1, 4}));
  game.QueueDice({2, 6});  // the computer's throw that follows at once
  game.Drop(1, 6);
  const auto log = game.Log();
  // Two throws of two bytes and two moves of three make 10; the assertion keeps the reads of
  // log[8] and log[9] inside the log.
  ASSERT_GE(log.size(), 10u);
  EXPECT_EQ(std::vector<int>(log.begin(), log.begin() + 8),
            (std::vector<int>{55, 57, 1, 1, 4, 2, 1, 6}));
  EXPECT_EQ(log[8], 60) << "the computer's turn follows with its throw, as thrown";
  EXPECT_EQ(log[9], 64);
}

TEST(MoveLog, ComputerTakesALoneStoneWithItsSecondListedMove) {
  Game game;
  Form1& f = *game.form;
  game.Position(1, {{1, 12}, {8, 1}, {12, 2}});  // the 2 from 14 is blocked
  game.Position(2, {{14, 1}, {1, 14}});
  game.SetTurn(2);
  game.Throw(6, 2);
  f.MoveStone();
  EXPECT_EQ(game.Log(), (std::vector<int>{64, 60, 28, 14, 8, 1, 8, 6}));
  EXPECT_EQ(f.View().board(1, 1), 13);
  EXPECT_EQ(f.View().board(8, 1), 0);
}

struct DropCase {
  int die0, die1;
  int row;  // the lone computer stone, reached from the in-box
  int firstByte;
};

TEST(MoveLog, HumanCaptureRecordsCarryTheEntryPlusTwentySix) {
  const DropCase cases[] = {{3, 5, 4, 27}, {3, 5, 6, 28}, {5, 3, 6, 28}, {6, 1, 2, 27}};
  for (const DropCase& c : cases) {
    Game game;
    HumanToMove(game, {{1, 15}}, {{26, 14}, {c.row, 1}}, c.die0, c.die1);
    game.Drop(1, c.row);
    const auto log = game.Log();
    ASSERT_EQ(log.size(), 5u) << c.row;
    EXPECT_EQ(log[2], c.firstByte) << c.row;
    EXPECT_EQ(log[3], 1);
    EXPECT_EQ(log[4], c.row);
    EXPECT_EQ(game.form->View().board(26, 2), 15);
  }
}

TEST(MoveLog, CombinedDropWritesOneRecordPerDieInTheOrderPlayed) {
  Game game;
  HumanToMove(game, {{5, 15}}, {{26, 15}}, 5, 3);
  // Eight rows are the sum of both dice. The drop is split into 5 to 8 with entry 1 and 8 to 13
  // with entry 2, although the 5 was thrown first.
  game.Drop(5, 13);
  const auto log = game.Log();
  ASSERT_GE(log.size(), 8u);
  EXPECT_EQ(std::vector<int>(log.begin(), log.begin() + 8),
            (std::vector<int>{57, 55, 1, 5, 8, 2, 8, 13}));
}

TEST(MoveLog, TurnWithoutMovesLeavesItsThrowAlone) {
  Game game;
  Form1& f = *game.form;
  ComputersThreeAndFourBlocked(game);
  game.SetTurn(2);
  game.QueueDice({3, 4});
  f.ComputerLoop();
  ASSERT_EQ(f.View().turn, 1);
  game.Throw(1, 2);
  EXPECT_EQ(game.Log(), (std::vector<int>{61, 62, 53, 54}));
  EXPECT_EQ(f.View().bufferend, 4);
  EXPECT_FALSE(f.View().MUndo.Enabled);
}

struct BeginCase {
  int human0, human1, computer0, computer1;  // the start throws
  int first0, first1;                        // the bytes of the first record
};

TEST(MoveLog, NewGameStartsAtZeroAndKeepsTheOldBytes) {
  const BeginCase cases[] = {
      {6, 5, 1, 2, 56, 54},  // the human begins and throws 4 and 2
      {1, 1, 6, 6, 62, 60},  // the computer begins and throws 4 and 2
  };
  for (const BeginCase& c : cases) {
    Game game;
    Form1& f = *game.form;
    // An earlier game: the human's turn, the computer's answer and the human's next throw, and
    // Undo once, so Undo and Redo are both on.
    HumanThenComputer(game);
    f.MUndo_Click();
    ASSERT_TRUE(f.View().MUndo.Enabled);
    ASSERT_TRUE(f.View().MRedo.Enabled);
    std::vector<int> old;
    for (int i = 0; i < f.View().bufferend; ++i) old.push_back(f.View().movebuffer(i));
    ASSERT_EQ(old.size(), 18u);
    game.QueueDice({c.human0, c.human1, c.computer0, c.computer1, 4, 2});
    f.NewGame_Click();
    EXPECT_EQ(f.View().movebuffer(0), c.first0);
    EXPECT_EQ(f.View().movebuffer(1), c.first1);
    if (ThrowPlayer(c.first0) == 1) {
      EXPECT_EQ(f.View().bufferpos, 2);
      EXPECT_EQ(f.View().bufferend, 2);
      EXPECT_FALSE(f.View().MUndo.Enabled);
      EXPECT_FALSE(f.View().MRedo.Enabled);
      for (int i = 2; i < 18; ++i) EXPECT_EQ(f.View().movebuffer(i), old[i]) << i;
    } else {
      EXPECT_GT(f.View().bufferpos, 2) << "the computer's moves, then the human's throw";
      EXPECT_EQ(f.View().bufferend, f.View().bufferpos);
      EXPECT_FALSE(IsThrowByte(f.View().movebuffer(2)))
          << "a move record follows the computer's throw";
      EXPECT_TRUE(IsThrowByte(f.View().movebuffer(f.View().bufferpos - 2)))
          << "the human's throw ends the log";
      EXPECT_EQ(ThrowPlayer(f.View().movebuffer(f.View().bufferpos - 2)), 1)
          << "the human's throw ends the log";
    }
    EXPECT_EQ(f.View().turn, 1);
  }
}

TEST(MoveLog, RecordsThatWouldNotFitGrowTheLogFirst) {
  Game game;
  Form1& f = *game.form;
  ASSERT_EQ(f.View().movebuffer.Size(), 10001);
  EmptyLayout(game);
  game.SetTurn(1);
  // Throw after throw, as the console tool may, until the log holds 9998 bytes.
  while (f.View().bufferpos < 9998) game.Throw(5, 6);
  ASSERT_EQ(f.View().bufferpos, 9998);
  game.Throw(2, 4);
  EXPECT_EQ(f.View().bufferpos, 10000);
  EXPECT_EQ(f.View().movebuffer.Size(), 10001) << "the throw still fits";
  game.Drop(1, 3);
  EXPECT_EQ(f.View().bufferpos, 10003);
  EXPECT_EQ(f.View().movebuffer.Size(), 20002);
  EXPECT_EQ(f.View().movebuffer(9998), 54);
  EXPECT_EQ(f.View().movebuffer(9999), 56);
  EXPECT_EQ(f.View().movebuffer(10000), 1);
  EXPECT_EQ(f.View().movebuffer(10001), 1);
  EXPECT_EQ(f.View().movebuffer(10002), 3);
  f.MUndo_Click();
  EXPECT_EQ(f.View().bufferpos, 10000);
  EXPECT_EQ(f.View().board(1, 1), 15);
}

TEST(MoveLog, LongGameGrowsPastTheFirstSizeAndUndoReachesTheFirstMove) {
  // A game ends at its win, so the log grows past its first size in one that nobody can win:
  // the human's stones hold every row the computer could enter, and after the human's first two
  // moves both sides only throw, turn after turn.
  Game game(99);
  Form1& f = *game.form;
  game.Position(1, {{1, 1}, {2, 1}, {3, 1}, {20, 2}, {21, 2}, {22, 2}, {23, 2}, {24, 2}, {25, 2}});
  game.Position(2, {{26, 15}});
  const auto start = f.View().board;
  game.SetTurn(1);
  game.Throw(6, 5);
  game.Drop(1, 7);
  game.Drop(2, 7);
  while (f.View().bufferpos <= 12000) f.MChange_Click();
  EXPECT_GT(f.View().movebuffer.Size(), 10001);
  EXPECT_EQ(f.View().winner, 0);
  ASSERT_TRUE(game.StonesMatchBoard());
  const auto end = f.View().board;
  const int endpos = f.View().bufferpos;
  const int moves = static_cast<int>(MovesLogged(f).size());
  ASSERT_EQ(moves, 2);

  int undone = 0;
  while (f.View().MUndo.Enabled && undone <= moves) {
    f.MUndo_Click();
    ++undone;
  }
  EXPECT_EQ(undone, moves);
  EXPECT_EQ(f.View().bufferpos, 2);
  EXPECT_TRUE(f.View().board == start) << "every move taken back, to the first";
  EXPECT_EQ(f.View().movebuffer(0), 58);
  EXPECT_EQ(f.View().movebuffer(1), 57);
  EXPECT_TRUE(game.StonesMatchBoard());

  int redone = 0;
  while (f.View().MRedo.Enabled && redone <= moves) {
    f.MRedo_Click();
    ++redone;
  }
  EXPECT_EQ(redone, moves);
  EXPECT_TRUE(f.View().board == end);
  EXPECT_EQ(f.View().bufferpos, f.View().bufferend);
  EXPECT_LE(f.View().bufferend, endpos);
  EXPECT_TRUE(game.StonesMatchBoard());
}

}  // namespace
}  // namespace klossa::testing
