// SPDX-License-Identifier: GPL-3.0-or-later
// The board pictures agree with where the game puts things, and keep its text and markers
// readable.
#include <gtest/gtest.h>

#include <cmath>

#include "art_fixture.h"
#include "dice.h"
#include "layout.h"

namespace klossa::art::testing {
namespace {

const char* const kBoards[] = {"fltbrd4.bmp", "mrmbrd16.bmp", "mrmbrd8.bmp", "wodbrd8.bmp"};

// Boards may be drawn finer than the nominal picture (Wood is): places and sample sizes are
// measured on the picture at hand.
double fineness(const QImage& board) {
  return board.width() / static_cast<double>(kBoardWidth);
}
int pixel(const QImage& board, double twips) {
  return static_cast<int>(std::lround(px(twips) * fineness(board)));
}
int scaled(const QImage& board, int nominal) {
  return static_cast<int>(std::lround(nominal * fineness(board)));
}

TEST(Board, StatusMarginIsDarkUnderTheYellowText) {
  for (const char* name : kBoards) {
    SCOPED_TRACE(name);
    const QImage board = imageOf(name);
    const int width = pixel(board, 8595), height = pixel(board, kStatusBottom);
    double sum = 0;
    int bright = 0;
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        const double l = lum(board.pixel(x, y));
        sum += l;
        bright += l > 0.55;
      }
    }
    const double pixels = static_cast<double>(width) * height;
    EXPECT_LT(sum / pixels, 0.25);
    EXPECT_LT(bright / pixels, 0.005) << "bright spots would swallow yellow letters";
  }
}

TEST(Board, SmallDiceStandOnExactlyTheirCornerColour) {
  // The small dice pictures have no transparency: their corners are filled with the rail's
  // colour, so the rail under them must be that colour on every board, to the bit.
  const TwipRect& column = kSmallDiceColumn;
  for (const char* name : kBoards) {
    SCOPED_TRACE(name);
    const QImage board = imageOf(name);
    int wrong = 0;
    for (int y = pixel(board, column.top); y < pixel(board, column.bottom); ++y) {
      for (int x = pixel(board, column.left); x < pixel(board, column.right); ++x) {
        wrong += (board.pixel(x, y) & 0xffffffu) != kDiceTrayColour;
      }
    }
    EXPECT_EQ(wrong, 0);
  }
}

// A point's colour just inside its base, centred where the game centres its stones.
MeanColour pointSample(const QImage& board, int column, bool upper) {
  const int cx = pixel(board, columnCentre(column));
  const int top = upper ? pixel(board, kField.top) + scaled(board, 12)
                        : pixel(board, kField.bottom) - scaled(board, 12 + 40);
  return meanColour(board, cx - scaled(board, 16), top, scaled(board, 32), scaled(board, 40));
}

TEST(Board, PointsAlternateUnderEveryStoneColumn) {
  // Neighbouring points, and the two points of one column, are of the two different colours:
  // a point of the same colour two columns on is always the closer match.
  for (const char* name : kBoards) {
    SCOPED_TRACE(name);
    const QImage board = imageOf(name);
    for (int column = 0; column < 12; ++column) {
      SCOPED_TRACE("column " + std::to_string(column));
      for (const bool upper : {true, false}) {
        const MeanColour here = pointSample(board, column, upper);
        const int alike = column + 2 < 12 ? column + 2 : column - 2;
        const double sameColour = here.distance(pointSample(board, alike, upper));
        EXPECT_LT(sameColour, 0.5 * here.distance(pointSample(board, column, !upper)));
        const int next = column + 1 < 12 ? column + 1 : column - 1;
        EXPECT_LT(sameColour, 0.5 * here.distance(pointSample(board, next, upper)));
      }
    }
  }
}

TEST(Board, PointTipsStopShortOfTheMiddle) {
  // On the line half-way between the upper and lower tips, the field under each stone column
  // matches the bare field between columns, not the column's points.
  for (const char* name : kBoards) {
    SCOPED_TRACE(name);
    const QImage board = imageOf(name);
    const int middle = pixel(board, (kUpperTip + kLowerTip) / 2);
    for (int column = 0; column < 12; ++column) {
      const int neighbour = column % 6 == 0 ? column + 1 : column - 1;
      const int between = pixel(board, (columnCentre(column) + columnCentre(neighbour)) / 2);
      const int x3 = scaled(board, 3), y5 = scaled(board, 5), w6 = scaled(board, 6),
                h10 = scaled(board, 10);
      const MeanColour atTip =
          meanColour(board, pixel(board, columnCentre(column)) - x3, middle - y5, w6, h10);
      const MeanColour bare = meanColour(board, between - x3, middle - y5, w6, h10);
      const double toPoints = std::min(atTip.distance(pointSample(board, column, true)),
                                       atTip.distance(pointSample(board, column, false)));
      EXPECT_LT(atTip.distance(bare), toPoints) << "column " << column;
    }
  }
}

TEST(Board, PlacesForDiceAndMarkersAreCalm) {
  struct Place {
    const char* what;
    TwipRect rect;
  };
  const Place places[] = {{"large dice", kLargeDice}, {"thinking bar", {9430, 45, 9480, 6405}}};
  for (const char* name : kBoards) {
    for (const Place& place : places) {
      SCOPED_TRACE(std::string(name) + ", " + place.what);
      const QImage board = imageOf(name);
      double sum = 0, sum2 = 0;
      int n = 0;
      for (int y = pixel(board, place.rect.top); y < pixel(board, place.rect.bottom); ++y) {
        for (int x = pixel(board, place.rect.left);
             x < std::min(board.width(), pixel(board, place.rect.right)); ++x) {
          const double l = lum(board.pixel(x, y));
          sum += l, sum2 += l * l, ++n;
        }
      }
      const double mean = sum / n;
      EXPECT_LT(std::sqrt(sum2 / n - mean * mean), 0.08);
    }
  }
}

TEST(Board, ReducedStoneBoardLooksLikeTheTrueColourOne) {
  const QImage full = imageOf("mrmbrd16.bmp"), reduced = imageOf("mrmbrd8.bmp");
  ASSERT_EQ(full.size(), reduced.size());
  // Dithering trades exact pixels for the right colour on average: compare 8 x 8 blocks.
  double worst = 0, total = 0;
  int blocks = 0;
  for (int y = 0; y + 8 <= full.height(); y += 8) {
    for (int x = 0; x + 8 <= full.width(); x += 8) {
      const double d = meanColour(full, x, y, 8, 8).distance(meanColour(reduced, x, y, 8, 8));
      worst = std::max(worst, d);
      total += d, ++blocks;
    }
  }
  EXPECT_LT(total / blocks, 0.012);
  EXPECT_LT(worst, 0.08);
}

}  // namespace
}  // namespace klossa::art::testing
