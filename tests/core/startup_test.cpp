// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "fixture.h"

namespace klossa::testing {
namespace {

TEST(Startup, DefaultBoardIsBackgammonWithFifteenStones) {
  Game game;
  EXPECT_EQ(game.form->View().VStart, 1);
  EXPECT_EQ(game.form->View().VNumb, 15);
  EXPECT_EQ(game.form->View().board(2, 1), 2);
  EXPECT_EQ(game.form->View().board(7, 2), 5);
  EXPECT_TRUE(game.StonesMatchBoard());
}

// Services left out are quiet ones: the game starts, plays a turn and closes without them, with
// every setting at its default.
TEST(Startup, ServicesLeftOutAreQuiet) {
  FakePlatform quiet(KLOSSA_TEST_DATA_DIR);
  Form1 form(Platform{nullptr, nullptr, nullptr, nullptr, &quiet.files, nullptr, nullptr});
  form.Form_Load();
  EXPECT_EQ(form.View().VNumb, 15);
  EXPECT_TRUE(form.View().MSoundSel(2).Checked);
  form.SetTurn(1);
  form.ForcedTurnThrow(3, 5);
  form.DoBestTurn_Click();
  EXPECT_EQ(form.View().turn, 1);
  form.MSoundSel_Click(2);
  form.Form_Unload();
  EXPECT_GT(form.View().bufferpos, 0);
}

}  // namespace
}  // namespace klossa::testing
