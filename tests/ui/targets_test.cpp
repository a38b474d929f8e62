// SPDX-License-Identifier: GPL-3.0-or-later
// A stone in hand shows where it may go: the drop's own targets, marked on the board in every
// theme, while it is dragged by the mouse or carried by keys, and gone once it is let go.

#include <gtest/gtest.h>

#include <QTest>
#include <QTimer>
#include <algorithm>
#include <string>
#include <vector>

#include "gamewindow.h"
#include "ui/keyboardmove.h"

namespace klossa::test {
namespace {

class TargetsTest : public UiTest {};

// A point on the mark's ring about the slot the stone would land on at `to`.
QPoint OnTheRing(GameWindow& game, int to) {
  const QPointF slot = LandingSlot(game.Game(), to);
  return game.Pixel(slot.x() + 240 + 170, slot.y() + 240);
}

bool Gold(QRgb pixel) {
  return qRed(pixel) > 200 && qGreen(pixel) > 170 && qBlue(pixel) < 120;
}

// Each target's ring is drawn in the mark's gold where the board showed otherwise; every other
// position on the way looks as before. The keyboard's target shows the stone itself over its
// mark (`covered`).
void ExpectMarks(GameWindow& game, const QImage& before, const std::vector<int>& targets, int from,
                 int covered = 0) {
  const QImage held = game.Grab();
  for (int to = from + 1; to <= 26; ++to) {
    if (to == covered) continue;
    SCOPED_TRACE("position " + std::to_string(to));
    const QPoint at = OnTheRing(game, to);
    const bool target = std::find(targets.begin(), targets.end(), to) != targets.end();
    if (target) {
      EXPECT_TRUE(Gold(held.pixel(at)));
    } else {
      EXPECT_EQ(held.pixel(at), before.pixel(at));
    }
  }
}

TEST_F(TargetsTest, ADraggedStoneShowsItsTargetsInEveryTheme) {
  for (int theme = 0; theme <= 2; ++theme) {
    SCOPED_TRACE("theme " + std::to_string(theme));
    ClearSettings();
    GameWindow game;
    game.Window().Action("MBoardSel", theme)->trigger();
    game.Window().Action("MStonesSel", theme)->trigger();
    game.StartHumanGame(3, 5);
    const std::vector<int> targets = game.Game().DropTargets(2);
    ASSERT_FALSE(targets.empty());
    const QImage before = game.Grab();
    const QPoint from = game.TopHumanStone(2);
    QTest::mousePress(&game.Board(), Qt::LeftButton, {}, from);
    QTest::mouseMove(&game.Board(), from + QPoint(0, 60));
    ASSERT_TRUE(game.Board().Dragging());
    EXPECT_EQ(game.Board().Targets(), targets);
    ExpectMarks(game, before, targets, 2);
    QTest::mouseRelease(&game.Board(), Qt::LeftButton, {}, game.PlaceOf(targets.front()));
    EXPECT_TRUE(game.Board().Targets().empty());
    EXPECT_EQ(game.Game().View().Label1.Caption, "Human moves");
  }
}

TEST_F(TargetsTest, AStoneCarriedByKeysShowsItsTargetsUntilPutBack) {
  GameWindow game;
  game.StartHumanGame(3, 5);
  Form1& f = game.Game();
  const QImage before = game.Grab();
  QTest::keyClick(&game.Board(), Qt::Key_Return);
  const int from = game.Board().FocusPosition();
  ASSERT_EQ(game.Board().Targets(), f.DropTargets(from));
  ASSERT_GE(game.Board().Targets().size(), 2u);
  ExpectMarks(game, before, game.Board().Targets(), from, game.Board().TargetPosition());
  QTest::keyClick(&game.Board(), Qt::Key_Escape);
  EXPECT_TRUE(game.Board().Targets().empty());
  // Put back, the marks go.
  const QImage after = game.Grab();
  for (int to : f.DropTargets(from)) {
    EXPECT_EQ(after.pixel(OnTheRing(game, to)), before.pixel(OnTheRing(game, to)));
  }
}

// The window goes on painting while "No move possible" stands, and then the turn passes: the
// human's last stones wait in the in-box before rows 2 to 6, which the computer holds, so a
// throw of 1 and 2 leaves no move.
TEST_F(TargetsTest, ATurnWithNoMoveIsShownInTheWindowAndPassesByItself) {
  GameWindow game;
  Form1& f = game.Game();
  ASSERT_TRUE(f.View().autopass) << "on by default";
  ASSERT_TRUE(game.Window().Action("MAutoPass")->isChecked());
  game.StartHumanGame(6, 4);
  f.LayPosition(1, {{1, 2}, {26, 13}});
  f.LayPosition(2, {{2, 2}, {3, 2}, {4, 2}, {5, 2}, {6, 2}, {26, 5}});
  game.QueueThrow(1, 2);  // the computer's
  game.QueueThrow(1, 2);  // the human's: no move
  game.QueueThrow(1, 2);  // the computer's
  game.QueueThrow(6, 5);  // the human's
  std::string shown;
  QImage during;
  QTimer::singleShot(150, &game.Board(), [&] {
    shown = f.View().Label1.Caption;
    during = game.Board().grab().toImage();
  });
  game.Window().Action("MChange")->trigger();
  EXPECT_EQ(shown, "No move possible");
  ASSERT_FALSE(during.isNull());
  EXPECT_NE(during, game.Grab()) << "the status line was painted while it stood";
  EXPECT_EQ(f.View().turn, 1);
  EXPECT_EQ(f.View().dice(0) + f.View().dice(1), 11);
  EXPECT_TRUE(f.HumanCanMove());
}

}  // namespace
}  // namespace klossa::test
