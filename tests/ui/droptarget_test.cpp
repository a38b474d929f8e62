// SPDX-License-Identifier: GPL-3.0-or-later
// Which control a point of the board lands on, top of the drawing order first.

#include "ui/droptarget.h"

#include <gtest/gtest.h>

#include "support/quietplatform.h"
#include "testdata.h"

namespace klossa::test {
namespace {

class DropTargetTest : public ::testing::Test {
 protected:
  DropTargetTest() : quiet(BuildDataDirectory().toStdString()), form(quiet.Services()) {
    form.Form_Load();
    form.StonesEnable();
  }
  QuietPlatform quiet;
  Form1 form;
};

TEST_F(DropTargetTest, EachPlaceFindsTheControlOnTop) {
  const PictureControl& human = form.Image1(0);
  const PictureControl& computer = form.Image2(0);
  struct Case {
    const char* where;
    double x, y;
    DropKind kind;
    int index;
  };
  const Case cases[] = {
      {"status line", 4000, 100, DropKind::Inert, -1},
      {"first large die", 8910 + 10, 2760 + 470, DropKind::Inert, 0},
      {"second large die", 8910 + 470, 3360 + 10, DropKind::Inert, 1},
      {"small die", form.ImDiceS(0).Left + 100.5, form.ImDiceS(0).Top + 230.5, DropKind::Inert, -2},
      {"human stone", human.Left + 0.0, human.Top + 479.5, DropKind::Human, 0},
      {"computer stone", computer.Left + 479.5, computer.Top + 0.0, DropKind::Computer, 0},
      {"just past a stone", human.Left + 480.0, human.Top + 10.0, DropKind::Window, -1},
      {"the middle of the board", 4500, 3255, DropKind::Window, -1},
      {"beside the board", -300, 3000, DropKind::Window, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    const DropTarget target = FindDropTarget(form, c.x, c.y);
    EXPECT_EQ(target.kind, c.kind);
    if (c.index != -2) {
      EXPECT_EQ(target.index, c.index);
    }
  }
}

TEST_F(DropTargetTest, HiddenControlsCatchNothing) {
  PictureControl& stone = form.Image1(0);
  const double x = stone.Left + 240, y = stone.Top + 240;
  stone.Visible = false;
  EXPECT_NE(FindDropTarget(form, x, y).kind, DropKind::Human);
  for (int k = 0; k < Form1::kSmallDice; ++k) form.ImDiceS(k).Visible = false;
  EXPECT_EQ(FindDropTarget(form, form.ImDiceS(0).Left + 100, form.ImDiceS(0).Top + 100).kind,
            DropKind::Window);
}

TEST_F(DropTargetTest, OnlyFreeHumanStonesArePickedUp) {
  const PictureControl& human = form.Image1(3);
  EXPECT_EQ(FindDraggableStone(form, human.Left + 240, human.Top + 240), 3);
  const PictureControl& computer = form.Image2(3);
  EXPECT_EQ(FindDraggableStone(form, computer.Left + 240, computer.Top + 240), -1);
  form.StonesDisable();
  EXPECT_EQ(FindDraggableStone(form, human.Left + 240, human.Top + 240), -1);
}

TEST_F(DropTargetTest, WhereStonesOverlapTheOneDrawnLastIsPicked) {
  PictureControl& under = form.Image1(1);
  PictureControl& over = form.Image1(2);
  over.Left = under.Left + 100;
  over.Top = under.Top + 100;
  EXPECT_EQ(FindDraggableStone(form, under.Left + 200, under.Top + 200), 2);
  EXPECT_EQ(FindDropTarget(form, under.Left + 200, under.Top + 200).index, 2);
  EXPECT_EQ(FindDraggableStone(form, under.Left + 50, under.Top + 50), 1);
}

}  // namespace
}  // namespace klossa::test
