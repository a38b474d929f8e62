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

}  // namespace
}  // namespace klossa::testing
