// SPDX-License-Identifier: GPL-3.0-or-later
// A human move made with the mouse, at real pixel points of the board.

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QStyleHints>
#include <QTest>

#include "gamewindow.h"
#include "testdata.h"
#include "ui/droptarget.h"

namespace klossa::test {
namespace {

class DragTest : public UiTest {
 protected:
  void SetUp() override { game.StartHumanGame(3, 5); }
  GameWindow game;
};

// The start layout: the human has two stones on row 2, none on rows 5 and 6; the computer has
// five on row 7.
TEST_F(DragTest, DraggingAStoneOnePipCountOnPlaysTheMove) {
  Form1& form = game.Game();
  const int log = form.View().bufferpos;
  game.Drag(game.TopHumanStone(2), game.PlaceOf(5));
  EXPECT_EQ(form.View().board(2, 1), 1);
  EXPECT_EQ(form.View().board(5, 1), 1);
  EXPECT_EQ(form.View().bufferpos, log + 3);
  EXPECT_EQ(form.View().Label1.Caption, "Human moves");
  EXPECT_TRUE(game.Window().Action("MUndo")->isEnabled());
  // The moved stone is drawn at its new place, and row 5 is no longer empty on the screen.
  const int moved = form.FindPiece(1, 5);
  ASSERT_GE(moved, 0);
  EXPECT_TRUE(Near(game.Grab().pixelColor(game.CentreOf(form.View().Image1(moved))), kHumanColour));
}

TEST_F(DragTest, ARefusedDropShowsWhyAndLeavesTheBoard) {
  Form1& form = game.Game();
  const int log = form.View().bufferpos;
  game.Drag(game.TopHumanStone(2), game.PlaceOf(6));  // no 4 was thrown
  EXPECT_EQ(form.View().Label1.Caption, "You did not throw that move !");
  EXPECT_EQ(form.View().board(2, 1), 2);
  EXPECT_EQ(form.View().board(6, 1), 0);
  EXPECT_EQ(form.View().bufferpos, log);
  // Korvel has his say.
  ASSERT_FALSE(game.wave.played.empty());
  EXPECT_EQ(game.wave.played.back(), "kvnotthr.wav");
}

TEST_F(DragTest, ADropOnAStoneCountsAsADropAtItsCentre) {
  Form1& form = game.Game();
  // Row 7 holds the computer's five: blocked, whichever of its stones the stone is dropped on.
  const int top = form.FindPiece(2, 7);
  ASSERT_GE(top, 0);
  const PictureControl& blocker = form.View().Image2(top);
  game.Drag(game.TopHumanStone(2), game.Pixel(blocker.Left + 20, blocker.Top + 20));
  EXPECT_EQ(form.View().Label1.Caption, "That move is blokked !");
  EXPECT_EQ(form.View().board(2, 1), 2);
}

TEST_F(DragTest, ADropOnTheDiceOrTheStatusLineDoesNothing) {
  Form1& form = game.Game();
  const std::string status = form.View().Label1.Caption;
  const std::size_t sounds = game.wave.played.size();
  const int index = form.FindPiece(1, 2);
  const PictureControl before = form.View().Image1(index);
  for (const QPoint target :
       {game.CentreOf(form.View().ImDice(0)), game.CentreOf(form.View().ImDice(1)),
        game.CentreOf(form.View().ImDiceS(0)), game.Pixel(4000, 100)}) {
    game.Drag(game.CentreOf(before), target);
    EXPECT_EQ(form.View().Label1.Caption, status);
    EXPECT_EQ(form.View().Image1(index).Left, before.Left);
    EXPECT_EQ(form.View().Image1(index).Top, before.Top);
    EXPECT_EQ(game.wave.played.size(), sounds);
    EXPECT_FALSE(game.Board().Dragging());
  }
}

TEST_F(DragTest, ADropBesideTheBoardIsOffTheBoard) {
  game.Window().resize(1400, 600);
  QCoreApplication::processEvents();
  ASSERT_GT(game.Board().BoardRect().left(), 20);
  game.Drag(game.TopHumanStone(2), QPoint(5, game.Board().height() / 2));
  EXPECT_EQ(game.Game().View().Label1.Caption, "Stay on the board !");
  EXPECT_EQ(game.Game().View().board(2, 1), 2);
}

TEST_F(DragTest, TheStoneFollowsThePointerAndTheMarkersGoAtTheFirstMove) {
  Form1& form = game.Game();
  // The hint's markers, which go as the computer's do.
  game.Window().Action("DoBestMove")->trigger();
  ASSERT_TRUE(form.View().SPoint(0).Visible);
  ASSERT_TRUE(form.View().SPoint(8).Visible);
  const QPoint from = game.TopHumanStone(13);
  const QPoint to = game.Pixel(4500, 3255);  // the open middle of the board
  QTest::mousePress(&game.Board(), Qt::LeftButton, {}, from);
  EXPECT_FALSE(game.Board().Dragging()) << "a press alone only takes hold of the stone";
  EXPECT_TRUE(form.View().SPoint(0).Visible);
  QTest::mouseMove(&game.Board(), to);
  EXPECT_TRUE(game.Board().Dragging());
  EXPECT_FALSE(form.View().SPoint(0).Visible);
  EXPECT_FALSE(form.View().SPoint(8).Visible);
  EXPECT_TRUE(Near(game.Grab().pixelColor(to), kHumanColour));
  QTest::mouseRelease(&game.Board(), Qt::LeftButton, {}, to);
  EXPECT_FALSE(game.Board().Dragging());
  EXPECT_EQ(form.View().board(13, 1), 5);
  EXPECT_TRUE(Near(game.Grab().pixelColor(to), kBoardColour));
}

TEST_F(DragTest, OnlyTheHumansFreeStonesCanBePickedUp) {
  Form1& form = game.Game();
  const int computer = form.FindPiece(2, 7);
  QTest::mousePress(&game.Board(), Qt::LeftButton, {}, game.CentreOf(form.View().Image2(computer)));
  EXPECT_FALSE(game.Board().Dragging());
  QTest::mouseRelease(&game.Board(), Qt::LeftButton, {},
                      game.CentreOf(form.View().Image2(computer)));

  form.StonesDisable();  // as while the computer plays
  QTest::mousePress(&game.Board(), Qt::LeftButton, {}, game.TopHumanStone(2));
  EXPECT_FALSE(game.Board().Dragging());
  QTest::mouseRelease(&game.Board(), Qt::LeftButton, {}, game.TopHumanStone(2));
}

// New players click a stone to select it. A press and release that moves less than the
// desktop's drag distance is a click: no drop, no message, no remark, nothing changed.
TEST_F(DragTest, AClickOnAStoneIsNotADrop) {
  Form1& form = game.Game();
  game.Window().Action("DoBestMove")->trigger();  // markers up, which must stay up too
  ASSERT_TRUE(form.View().SPoint(0).Visible);
  const std::string status = form.View().Label1.Caption;
  const std::size_t sounds = game.wave.played.size();
  const auto board = form.View().board;
  const int log = form.View().bufferpos;
  const int index = form.FindPiece(1, 13);
  const PictureControl before = form.View().Image1(index);
  const QPoint at = game.CentreOf(before);
  const int near = QGuiApplication::styleHints()->startDragDistance() - 1;
  for (const QPoint release : {at, at + QPoint(near, 0), at + QPoint(0, -near)}) {
    QTest::mousePress(&game.Board(), Qt::LeftButton, {}, at);
    QTest::mouseMove(&game.Board(), release);
    EXPECT_FALSE(game.Board().Dragging());
    QTest::mouseRelease(&game.Board(), Qt::LeftButton, {}, release);
    EXPECT_EQ(form.View().Label1.Caption, status);
    EXPECT_EQ(game.wave.played.size(), sounds);
    EXPECT_TRUE(form.View().board == board);
    EXPECT_EQ(form.View().bufferpos, log);
    EXPECT_EQ(form.View().Image1(index).Left, before.Left);
    EXPECT_EQ(form.View().Image1(index).Top, before.Top);
    EXPECT_TRUE(form.View().SPoint(0).Visible);
    EXPECT_FALSE(game.Board().Dragging());
  }
  // A real drag let go on the stone's own place is still a drop, at distance 0.
  game.Drag(at, at + QPoint(near + 1, 0));
  EXPECT_EQ(form.View().Label1.Caption, "You did not throw that move !");
  EXPECT_TRUE(form.View().board == board);
}

TEST_F(DragTest, ThrowUsedUpHandsTheTurnToTheComputerAndBack) {
  Form1& form = game.Game();
  game.Drag(game.TopHumanStone(2), game.PlaceOf(5));
  const int log = form.View().bufferpos;
  game.Drag(game.TopHumanStone(13), game.PlaceOf(18));  // the 5
  // The computer played its throw inside the drop, and the human has thrown again.
  EXPECT_EQ(form.View().turn, 1);
  EXPECT_GT(form.View().bufferpos, log + 3);
  EXPECT_TRUE(game.Window().Action("MChange")->isEnabled());
  EXPECT_EQ(form.View().Image1(0).Drag, DragMode::Automatic);
}

}  // namespace
}  // namespace klossa::test
