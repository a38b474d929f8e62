// SPDX-License-Identifier: GPL-3.0-or-later
// The computer's turn in words: log fragments as the game writes them, and what the board then
// tells a screen reader.

#include "ui/turnreport.h"

#include <gtest/gtest.h>

#include <QTest>
#include <functional>
#include <vector>

#include "../support/planted.h"
#include "engine/movelog.h"
#include "gamewindow.h"
#include "ui/keyboardmove.h"

namespace klossa::test {
namespace {

// One record of a log fragment.
struct Rec {
  enum Kind { Throw, Move, Choice, Leftover } kind;
  int a = 0, b = 0, c = 0, d = 0;  // throw: player, dice; move: entry, took, from, to (0 bar)
};
Rec Thrown(int player, int die0, int die1) {
  return {Rec::Throw, player, die0, die1};
}
Rec Moved(int from, int to, bool took = false) {
  return {Rec::Move, 1, took ? 1 : 0, from, to};
}
Rec FromBar(int to, bool took = false) {
  return {Rec::Move, 1, took ? 1 : 0, 0, to};
}
Rec Chose(int player, int face) {
  return {Rec::Choice, player, face};
}
Rec HandedTo(int player) {
  return {Rec::Leftover, player};
}

int Write(MoveLog& log, const std::vector<Rec>& records) {
  int at = 0;
  for (const Rec& r : records) {
    switch (r.kind) {
      case Rec::Throw:
        at = AppendThrow(log, at, r.a, r.b, r.c);
        break;
      case Rec::Choice:
        at = AppendChoice(log, at, r.a, r.b, false);
        break;
      case Rec::Leftover:
        at = AppendLeftover(log, at, r.a);
        break;
      case Rec::Move:
        at = r.c == 0 ? AppendMove(log, at, r.a, r.b != 0, 26, r.d, true)
                      : AppendMove(log, at, r.a, r.b != 0, r.c, r.d);
        break;
    }
  }
  return at;
}

struct Case {
  const char* what;
  std::vector<Rec> log;
  const char* words;
  std::function<void(Position&)> board = {};  // as the turn left it, where a pin needs it
  int single = 0;
};

class TurnReportCase : public ::testing::TestWithParam<Case> {};

TEST_P(TurnReportCase, SaysWhatTheComputerPlayed) {
  const Case& c = GetParam();
  MoveLog log;
  const int end = Write(log, c.log);
  Position board{};
  if (c.board) c.board(board);
  Rules rules;
  rules.single = c.single;
  EXPECT_EQ(ComputerTurnText("Korvel", log, end, board, rules).toStdString(), c.words) << c.what;
}

// Positions as the log has them: the rows are one more than the board's numbers.
INSTANTIATE_TEST_SUITE_P(
    Fragments, TurnReportCase,
    ::testing::Values(
        Case{"nothing played yet", {}, ""},
        Case{"the human began and has not moved", {Thrown(1, 3, 5)}, ""},
        Case{"two moves, a stone taken on the last",
             {Thrown(1, 3, 5), Moved(2, 5), Moved(2, 7), Thrown(2, 5, 1), Moved(19, 14),
              Moved(14, 13, true), Thrown(1, 4, 4)},
             "Korvel played 18 to 13 and 13 to 12, and took your stone on 12."},
        Case{"the human has moved since: the turn is no longer news",
             {Thrown(2, 5, 1), Moved(19, 14), Moved(14, 13), Thrown(1, 4, 4), Moved(2, 6)},
             ""},
        Case{"no move",
             {Thrown(1, 3, 5), Moved(2, 5), Thrown(2, 6, 6), Thrown(1, 2, 1)},
             "Korvel could not move."},
        Case{"a double of four moves, two stones taken",
             {Thrown(2, 2, 2), Moved(20, 18, true), Moved(18, 16), Moved(10, 8, true), Moved(8, 6),
              Thrown(1, 1, 3)},
             "Korvel played 19 to 17, 17 to 15, 9 to 7 and 7 to 5, and took your stones on 17 "
             "and 7."},
        Case{"in from the in-box and borne off",
             {Thrown(2, 4, 3), Moved(26, 22), Moved(4, 1), Thrown(1, 1, 3)},
             "Korvel played from the in-box to 21 and 3 to the out-box."},
        Case{"in from the bar, taking",
             {Thrown(2, 4, 3), FromBar(22, true), Moved(5, 2)},
             "Korvel played from the bar to 21 and 4 to 1, and took your stone on 21."},
        Case{"a pinned stone, read from the board the turn left",
             {Thrown(2, 6, 1), Moved(19, 13), Moved(13, 12), Thrown(1, 2, 2)},
             "Korvel played 18 to 12 and 12 to 11, and pinned your stone on 11.",
             [](Position& p) {
               p(12, 1) = 1;
               p(12, 2) = 1;
               p.pinned(12) = 1;
             },
             1},
        Case{"a stone pinned on the way and freed again is no longer pinned",
             {Thrown(2, 6, 1), Moved(19, 13), Moved(13, 12), Thrown(1, 2, 2)},
             "Korvel played 18 to 12 and 12 to 11.",
             [](Position& p) {
               p(13, 1) = 1;
               p(12, 2) = 1;
             },
             1},
        Case{"the chosen double after a 1-2",
             {Thrown(2, 1, 2), Moved(10, 9), Moved(9, 7), Chose(2, 3), Moved(7, 4), Moved(4, 1),
              Moved(20, 17), Moved(17, 14, true), Thrown(1, 5, 5)},
             "Korvel played 9 to 8 and 8 to 6. Korvel chose the double 3 and played 6 to 3, 3 to "
             "the out-box, 19 to 16 and 16 to 13, and took your stone on 13."},
        Case{"a chosen double that could not be played",
             {Thrown(2, 2, 1), Moved(10, 9), Moved(9, 7), Chose(2, 6)},
             "Korvel played 9 to 8 and 8 to 6. Korvel chose the double 6 but could not play it."},
        Case{"the human's leftover moves, then its own turn",
             {Thrown(1, 6, 6), Moved(2, 8), HandedTo(2), Moved(20, 14), Thrown(2, 1, 1),
              Moved(14, 13), Thrown(1, 2, 3)},
             "Korvel played your leftover moves: 19 to 13. Korvel played 13 to 12."},
        Case{"two turns in a row, each said",
             {Thrown(2, 3, 3), Moved(20, 17), Thrown(2, 1, 2), Moved(17, 16), Moved(16, 14)},
             "Korvel played 19 to 16. Korvel played 16 to 15 and 15 to 13."},
        Case{"the computer's leftover moves handed to the human end its turn",
             {Thrown(2, 6, 5), Moved(20, 14), HandedTo(1)},
             "Korvel played 19 to 13."}),
    [](const ::testing::TestParamInfo<Case>& info) {
      std::string name;
      for (const char* ch = info.param.what; *ch; ++ch) {
        if (std::isalnum(static_cast<unsigned char>(*ch))) name += *ch;
      }
      return name;
    });

class TurnReportTest : public UiTest {};

TEST_F(TurnReportTest, AfterTheComputersTurnTheBoardSaysWhatItPlayed) {
  GameWindow game;
  game.StartHumanGame(3, 5);
  Form1& f = game.Game();
  // The computer's one stone on row 13 and the human's lone stones on rows 1 and 10.
  f.LayPosition(2, {{14, 1}, {1, 14}});
  f.LayPosition(1, {{2, 1}, {11, 1}, {26, 13}});
  game.Window().Run([] {});
  game.QueueThrow(2, 1);  // the computer's: 13 to 11 and on to 10, where it takes
  game.QueueThrow(4, 6);  // the human's next
  game.Drag(game.TopHumanStone(2), game.PlaceOf(10));
  ASSERT_EQ(f.View().turn, 1);
  // The rows as the board numbers them: the stone's row 13 is the log's 14.
  EXPECT_EQ(game.Board().accessibleDescription().toStdString(),
            "Korvel played 13 to 11 and 11 to 10, and took your stone on 10. Human. Dice thrown: "
            "4 and 6. Moves still to play: 4, 6.");
  // Once the player has moved it is old news; the status line leads again.
  const int from = PickablePositions(f).front();
  game.Drag(game.TopHumanStone(from), game.PlaceOf(f.DropTargets(from).front()));
  EXPECT_TRUE(game.Board().accessibleDescription().startsWith("Human moves."))
      << game.Board().accessibleDescription().toStdString();
}

TEST_F(TurnReportTest, TheArrowsBrowseEveryPositionWithOrWithoutAStoneInHand) {
  GameWindow game;
  game.StartHumanGame(3, 5);
  Form1& f = game.Game();
  ASSERT_EQ(game.Board().FocusPosition(), 2);
  std::vector<int> visited;
  for (int k = 0; k < 26; ++k) {
    QTest::keyClick(&game.Board(), Qt::Key_Right);
    visited.push_back(game.Board().FocusPosition());
    EXPECT_EQ(game.Board().accessibleName(), PositionText(f, visited.back()));
  }
  std::vector<int> every;
  for (int k = 0; k < 26; ++k) every.push_back((2 + k) % 26 + 1);
  EXPECT_EQ(visited, every);  // the empty rows, the out-box and the in-box included
  EXPECT_TRUE(game.Board().FramesShown());
  // An empty position has nothing to pick up: Enter leaves the hand empty.
  QTest::keyClick(&game.Board(), Qt::Key_Left);
  ASSERT_EQ(game.Board().FocusPosition(), 1);
  QTest::keyClick(&game.Board(), Qt::Key_Return);
  EXPECT_EQ(game.Board().TargetPosition(), 0);

  QTest::keyClick(&game.Board(), Qt::Key_Right);
  QTest::keyClick(&game.Board(), Qt::Key_Return);
  ASSERT_EQ(game.Board().TargetPosition(), 5);
  std::vector<int> targets;
  for (int k = 0; k < 26; ++k) {
    QTest::keyClick(&game.Board(), Qt::Key_Left);
    targets.push_back(game.Board().TargetPosition());
  }
  std::vector<int> back;
  for (int k = 0; k < 26; ++k) back.push_back((4 - k + 25 * 26 - 1) % 26 + 1);
  EXPECT_EQ(targets, back);
  EXPECT_EQ(f.View().bufferpos, 2);  // nothing played on the way
}

TEST_F(TurnReportTest, AWinnerIsAnnouncedWithTheBannersWords) {
  GameWindow game;
  game.StartHumanGame(3, 5);
  Form1& f = game.Game();
  f.LayPosition(1, {{25, 1}, {26, 14}});
  game.Window().Run([] {});
  game.Drag(game.TopHumanStone(25), game.PlaceOf(26));
  ASSERT_EQ(f.View().winner, 1);
  EXPECT_EQ(game.Board().accessibleName(),
            "You have won! Human 1 : 0 Korvel. New Game to play again.");
}

// The bar is heard with the box its stones wait in: the player's with the in-box, the computer's
// with the out-box, where its own in-box lies.
TEST_F(TurnReportTest, TheBarIsToldWithEachSidesInBox) {
  GameWindow game;
  game.StartHumanGame(3, 5);
  Form1& f = game.Game();
  f.LayPosition(2, {{26, 2}, {10, 13}});
  f.LayPosition(1, {{1, 1}, {2, 14}});
  // Planted: a stone of each side on the bar, as takes under the bar rule leave them.
  Planted(f).board.bar(1) = 1;
  Planted(f).board.bar(2) = 1;
  EXPECT_EQ(PositionText(f, 26).toStdString(),
            "your out-box: none of your stones, 2 of the computer's (1 on the bar)");
  EXPECT_EQ(PositionText(f, 1).toStdString(),
            "your in-box: 1 of your stones (1 on the bar), none of the computer's");
}

}  // namespace
}  // namespace klossa::test
