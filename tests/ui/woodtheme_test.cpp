// SPDX-License-Identifier: GPL-3.0-or-later
// The Wood look chosen from both menus, with the pictures the build draws.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>

#include "gamewindow.h"
#include "testdata.h"

namespace klossa::test {
namespace {

class WoodThemeTest : public UiTest {};

// The board picture's own colour at a point in twips.
QColor PictureAt(const QImage& picture, double x, double y) {
  return picture.pixelColor(static_cast<int>(x / Form1::ScaleWidth * picture.width()),
                            static_cast<int>(y / Form1::ScaleHeight * picture.height()));
}

TEST_F(WoodThemeTest, BothMenusLoadTheWoodPictures) {
  const QString data = KLOSSA_BUILD_DATA_DIR;
  GameWindow game(data);
  const QImage board(data + "/wodbrd8.bmp");
  const QImage human(data + "/wodsth8.ico");
  ASSERT_FALSE(board.isNull());
  ASSERT_FALSE(human.isNull());

  game.Window().Action("MBoardSel", 2)->trigger();
  EXPECT_EQ(game.Game().View().Picture, "wodbrd8.bmp");
  EXPECT_TRUE(game.Window().Action("MBoardSel", 2)->isChecked());
  EXPECT_FALSE(game.Window().Action("MBoardSel", 1)->isChecked());
  // An empty stretch of the field shows the wood, not the marble it replaced.
  QImage shown = game.Grab();
  const QPoint field = game.Pixel(2400, 3255);
  EXPECT_TRUE(Near(shown.pixelColor(field), PictureAt(board, 2400, 3255), 30))
      << shown.pixelColor(field).name().toStdString();

  game.Window().Action("MStonesSel", 2)->trigger();
  EXPECT_TRUE(game.Window().Action("MStonesSel", 2)->isChecked());
  for (int k = 0; k <= 29; ++k) {
    EXPECT_EQ(game.Game().View().Image1(k).Picture, "wodsth8.ico");
    EXPECT_EQ(game.Game().View().Image2(k).Picture, "wodstc8.ico");
  }
  // A human stone's middle is drawn from the holly stone picture.
  shown = game.Grab();
  const PictureControl& stone = game.Game().View().Image1(0);
  ASSERT_TRUE(stone.Visible);
  EXPECT_TRUE(Near(shown.pixelColor(game.CentreOf(stone)),
                   human.pixelColor(human.width() / 2, human.height() / 2), 40))
      << shown.pixelColor(game.CentreOf(stone)).name().toStdString();
}

}  // namespace
}  // namespace klossa::test
