// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "fixture.h"

namespace klossa::testing {
namespace {

TEST(Startup, DefaultBoardIsBackgammonWithFifteenStones) {
  Game game;
  EXPECT_EQ(game.form->VStart, 1);
  EXPECT_EQ(game.form->VNumb, 15);
  EXPECT_EQ(game.form->board(2, 1), 2);
  EXPECT_EQ(game.form->board(7, 2), 5);
  EXPECT_TRUE(game.StonesMatchBoard());
}

// Services left out are quiet ones: the game starts, plays a turn and closes without them, with
// every setting at its default.
TEST(Startup, ServicesLeftOutAreQuiet) {
  QuietPlatform quiet(KLOSSA_TEST_DATA_DIR);
  Form1 form(Platform{nullptr, nullptr, nullptr, nullptr, &quiet.files, nullptr, nullptr});
  form.Form_Load();
  EXPECT_EQ(form.VNumb, 15);
  EXPECT_TRUE(form.MSoundSel(2).Checked);
  form.turn = 1;
  form.DoMenu();
  form.StonesEnable();
  form.ForcedTurnThrow(3, 5);
  form.DoBestTurn_Click();
  EXPECT_EQ(form.turn, 1);
  form.MSoundSel_Click(2);
  form.Form_Unload();
  EXPECT_GT(form.bufferpos, 0);
}

}  // namespace
}  // namespace klossa::testing
