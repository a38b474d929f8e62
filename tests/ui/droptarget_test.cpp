// SPDX-License-Identifier: GPL-3.0-or-later
// Which control a point of the board lands on, top of the drawing order first. Some cases plant
// control layouts play never makes (a shown stone hidden, a stone on no slot, a pile laid in
// reverse), to see the hit-test keep to what is drawn.

#include "ui/droptarget.h"

#include <gtest/gtest.h>

#include "testdata.h"
#include "../support/planted.h"
#include "testing/fakes.h"

namespace klossa::test {
namespace {

class DropTargetTest : public ::testing::Test {
 protected:
  DropTargetTest() : quiet(BuildDataDirectory().toStdString()), form(quiet.Services()) {
    form.Form_Load();
    form.StonesEnable();
  }
  FakePlatform quiet;
  Form1 form;
};

TEST_F(DropTargetTest, EachPlaceFindsTheControlOnTop) {
  const PictureControl& human = form.View().Image1(0);
  const PictureControl& computer = form.View().Image2(0);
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
      {"small die", form.View().ImDiceS(0).Left + 100.5, form.View().ImDiceS(0).Top + 230.5,
       DropKind::Inert, -2},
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
  PictureControl& stone = Planted(form).Image1(0);
  const double x = stone.Left + 240, y = stone.Top + 240;
  stone.Visible = false;
  EXPECT_NE(FindDropTarget(form, x, y).kind, DropKind::Human);
  for (int k = 0; k < Form1::kSmallDice; ++k) Planted(form).ImDiceS(k).Visible = false;
  EXPECT_EQ(
      FindDropTarget(form, form.View().ImDiceS(0).Left + 100, form.View().ImDiceS(0).Top + 100)
          .kind,
      DropKind::Window);
}

TEST_F(DropTargetTest, OnlyFreeHumanStonesArePickedUp) {
  const PictureControl& human = form.View().Image1(3);
  EXPECT_EQ(FindDraggableStone(form, human.Left + 240, human.Top + 240), 3);
  const PictureControl& computer = form.View().Image2(3);
  EXPECT_EQ(FindDraggableStone(form, computer.Left + 240, computer.Top + 240), -1);
  form.StonesDisable();
  EXPECT_EQ(FindDraggableStone(form, human.Left + 240, human.Top + 240), -1);
}

TEST_F(DropTargetTest, WhereStonesOverlapTheOneDrawnLastIsPicked) {
  // A stone on no slot is drawn beneath the stones on slots.
  PictureControl& under = Planted(form).Image1(1);
  PictureControl& off = Planted(form).Image1(2);
  off.Left = under.Left + 100;
  off.Top = under.Top + 100;
  EXPECT_EQ(FindDraggableStone(form, under.Left + 200, under.Top + 200), 1);
  EXPECT_EQ(FindDropTarget(form, under.Left + 200, under.Top + 200).index, 1);
  EXPECT_EQ(FindDraggableStone(form, under.Left + 520, under.Top + 520), 2);
}

// The fifteen stones of the "Empty" layout's in-box overlap: each slot lies 173 twips below the
// one before. Laid in the reverse order of their controls, they are still drawn slot by slot, so
// the pile reads from the top down, and the stone picked where two overlap is the lower one,
// drawn over the other.
TEST_F(DropTargetTest, APileInABoxIsDrawnInSlotOrder) {
  RuleSettings rules = form.View();
  rules.VStart = 0;
  form.SetRules(rules);
  form.ShowBoard();
  for (int k = 0; k < 15; ++k) {
    Planted(form).Image1(k).Left = Planted(form).slotpos(1, 14 - k, 1, 1);
    Planted(form).Image1(k).Top = Planted(form).slotpos(2, 14 - k, 1, 1);
  }
  const std::array<int, 30> order = StoneDrawingOrder(form, 1);
  for (int k = 15; k < 30; ++k) EXPECT_EQ(order[k - 15], k) << "the unused controls first";
  for (int slot = 0; slot < 15; ++slot) EXPECT_EQ(order[15 + slot], 14 - slot) << slot;
  // Slot 13 starts at 2523, slot 14 at 2697: at 2800 both lie under the point.
  EXPECT_EQ(FindDraggableStone(form, 4075 + 240, 2800), 0);
  EXPECT_EQ(FindDropTarget(form, 4075 + 240, 2800).index, 0);
  EXPECT_EQ(FindDraggableStone(form, 4075 + 240, 2600), 1);
  // The computer's pile the same way, in its own in-box.
  const std::array<int, 30> computer = StoneDrawingOrder(form, 2);
  for (int slot = 0; slot < 15; ++slot) {
    EXPECT_EQ(form.View().Image2(computer[15 + slot]).Top, form.View().slotpos(2, slot, 26, 2))
        << slot;
  }
}

}  // namespace
}  // namespace klossa::test
