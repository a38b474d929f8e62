// SPDX-License-Identifier: GPL-3.0-or-later
// The game's tables: cells laid out the way the byte files hold them, and an index outside a
// table's bounds stopping the game in checked builds.

#include "engine/table.h"

#include <gtest/gtest.h>

#include "engine/movelog.h"

namespace klossa {
namespace {

// The first index varies fastest, then the second, then the third.
TEST(Table, CellsInTheOrderOfTheByteFiles) {
  Table<int, Range<1, 3>, Range<0, 1>, Range<2, 3>> table;
  struct Cell {
    int a, b, c;
    int offset;
  };
  const Cell cells[] = {
      {1, 0, 2, 0}, {2, 0, 2, 1}, {3, 0, 2, 2},  {1, 1, 2, 3},
      {3, 1, 2, 5}, {1, 0, 3, 6}, {2, 1, 3, 10}, {3, 1, 3, 11},
  };
  static_assert(decltype(table)::kCells == 12);
  for (const Cell& c : cells) {
    table.Fill(0);
    table(c.a, c.b, c.c) = 7;
    for (int i = 0; i < 12; ++i) {
      EXPECT_EQ(table.data()[i], i == c.offset ? 7 : 0)
          << "cell " << c.a << "," << c.b << "," << c.c << " at " << i;
    }
  }
}

// Each bound just past its edge, on each index in turn.
TEST(TableDeathTest, AnIndexOutsideItsBoundsStops) {
  if (!kBoundsChecks) GTEST_SKIP() << "a build without table checks";
  Table<int, Range<1, 3>, Range<0, 1>> table;
  EXPECT_DEATH(table(0, 0), "index 0 outside 1..3");
  EXPECT_DEATH(table(4, 1), "index 4 outside 1..3");
  EXPECT_DEATH(table(1, -1), "index -1 outside 0..1");
  EXPECT_DEATH(table(3, 2), "index 2 outside 0..1");
  MoveLog log;
  EXPECT_DEATH(log(-1), "movebuffer index -1 outside 0..10000");
  EXPECT_DEATH(log(MoveLog::kInitialSize), "movebuffer index 10001 outside 0..10000");
}

}  // namespace
}  // namespace klossa
