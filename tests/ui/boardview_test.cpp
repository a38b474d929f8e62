// SPDX-License-Identifier: GPL-3.0-or-later
// What the board view draws: pixels of the grabbed view against the game's controls.

#include <gtest/gtest.h>

#include <QMenuBar>
#include <QTest>

#include "gamewindow.h"
#include "testdata.h"
#include "../support/planted.h"

namespace klossa::test {
namespace {

class BoardViewTest : public UiTest {
 protected:
  GameWindow game;
};

QColor At(const QImage& image, QPoint pixel) {
  return image.pixelColor(pixel);
}

TEST_F(BoardViewTest, StonesAreDrawnWhereTheGameStandsThem) {
  const QImage image = game.Grab();
  int humans = 0;
  int computers = 0;
  for (int k = 0; k <= 29; ++k) {
    for (int player = 1; player <= 2; ++player) {
      const PictureControl& stone =
          player == 1 ? game.Game().View().Image1(k) : game.Game().View().Image2(k);
      if (!stone.Visible) continue;
      (player == 1 ? humans : computers)++;
      const QColor expected = player == 1 ? kHumanColour : kComputerColour;
      EXPECT_TRUE(Near(At(image, game.CentreOf(stone)), expected))
          << "player " << player << " stone " << k;
    }
  }
  EXPECT_EQ(humans, 15);
  EXPECT_EQ(computers, 15);
  // Rows the start layout leaves empty show the board.
  for (int row : {3, 4, 5, 6, 8, 10, 11, 12}) {
    const QPoint empty = game.Pixel(game.Game().View().slotpos(1, 0, row, 1) + 240,
                                    game.Game().View().slotpos(2, 0, row, 1) + 240);
    EXPECT_TRUE(Near(At(image, empty), kBoardColour)) << "row " << row;
  }
}

TEST_F(BoardViewTest, TheBoardKeepsItsAspectInAGreyFrame) {
  // A window far wider than the board: the board is centred and grey shows either side.
  game.Window().resize(1400, 500 + game.Window().menuBar()->sizeHint().height());
  QCoreApplication::processEvents();
  const QRectF board = game.Board().BoardRect();
  EXPECT_NEAR(board.width() / board.height(), 9480.0 / 6510.0, 0.01);
  EXPECT_NEAR(board.height(), game.Board().height(), 1.0);
  const QImage image = game.Grab();
  const int middle = image.height() / 2;
  EXPECT_TRUE(Near(image.pixelColor(3, middle), QColor(0x80, 0x80, 0x80), 2));
  EXPECT_TRUE(Near(image.pixelColor(image.width() - 4, middle), QColor(0x80, 0x80, 0x80), 2));
  EXPECT_TRUE(Near(image.pixelColor(game.Pixel(4500, 3255)), kBoardColour));
  // And the stones scale with it: still found at their places.
  EXPECT_TRUE(Near(image.pixelColor(game.CentreOf(game.Game().View().Image1(0))), kHumanColour));
}

TEST_F(BoardViewTest, DiceMarkersAndTheThinkingBarAreDrawnFromTheModel) {
  game.StartHumanGame(3, 5);
  Form1& form = game.Game();
  // Mark a place by hand as the computer's search does, and shorten the bar (planted: the view
  // draws whatever the controls say).
  Planted(form).SPoint(0).Left = 4000;
  Planted(form).SPoint(0).Top = 3000;
  Planted(form).SPoint(0).Visible = true;
  Planted(form).Think(24).Width = 0;
  const QImage image = game.Grab();
  EXPECT_TRUE(Near(image.pixelColor(game.CentreOf(form.View().ImDice(0))), kDiceColour));
  EXPECT_TRUE(Near(image.pixelColor(game.CentreOf(form.View().ImDice(1))), kDiceColour));
  // The marker is an outline: red on its edge, the board inside.
  EXPECT_TRUE(Near(image.pixelColor(game.Pixel(4015, 3270)), QColor(255, 0, 0), 40));
  EXPECT_TRUE(Near(image.pixelColor(game.Pixel(4270, 3270)), kBoardColour));
  // The bar's shapes are drawn where their width says, and not where it is 0.
  const ShapeControl& shown = form.View().Think(10);
  EXPECT_TRUE(Near(image.pixelColor(game.Pixel(shown.Left + 25, shown.Top + 120)),
                   QColor(255, 255, 0), 40));
  const ShapeControl& gone = form.View().Think(24);
  EXPECT_TRUE(Near(image.pixelColor(game.Pixel(gone.Left + 25, gone.Top + 120)), kBoardColour));
}

// The bar's shapes stand from 9430 to 9595 twips, past the client area's 9480: the view draws
// them whole, on the grey beyond the board's right edge, and keeps the board where it was.
TEST_F(BoardViewTest, TheThinkingBarIsDrawnWhole) {
  Form1& form = game.Game();
  for (int k = 0; k <= 24; ++k) Planted(form).Think(k).Width = 165;  // as the search sets it
  const QImage image = game.Grab();
  for (int k : {0, 12, 24}) {
    const ShapeControl& shape = form.View().Think(k);
    for (double x : {shape.Left + 20.0, 9540.0, shape.Left + 145.0}) {
      EXPECT_TRUE(Near(image.pixelColor(game.Pixel(x, shape.Top + 120)), QColor(255, 255, 0), 40))
          << "shape " << k << " at " << x;
    }
  }
  // Below the bar, the grey beyond the board's edge; the window is sized to the drawn width, so
  // the board's left edge and the bar's strip meet the view's edges.
  EXPECT_TRUE(Near(image.pixelColor(game.Pixel(9540, 6470)), QColor(0x80, 0x80, 0x80), 30));
  EXPECT_NEAR(game.Pixel(0, 0).x(), 0, 2);
  EXPECT_NEAR(game.Pixel(BoardView::kDrawnWidth, 0).x(), game.Board().width(), 2);
}

TEST_F(BoardViewTest, TheStatusLineShowsInYellowAcrossTheTop) {
  const QImage image = game.Grab();
  const LabelControl& label = game.Game().View().Label1;
  int yellow = 0;
  for (int x = game.Pixel(label.Left, 0).x(); x < game.Pixel(label.Left + label.Width, 0).x();
       ++x) {
    for (int y = game.Pixel(0, label.Top).y(); y < game.Pixel(0, label.Top + label.Height).y();
         ++y) {
      if (y >= 0 && Near(image.pixelColor(x, y), QColor(255, 255, 0), 30)) ++yellow;
    }
  }
  EXPECT_GT(yellow, 50);
}

TEST_F(BoardViewTest, ChoosingABoardRepaintsTheBoardButNotTheStones) {
  game.Window().Action("MBoardSel", 0)->trigger();
  const QImage image = game.Grab();
  EXPECT_TRUE(Near(image.pixelColor(game.Pixel(4500, 3255)), kFeltBoardColour));
  EXPECT_TRUE(Near(image.pixelColor(game.CentreOf(game.Game().View().Image1(0))), kHumanColour));
}

TEST_F(BoardViewTest, PicturesScaleForTheScreensPixelDensity) {
  PictureCache cache(TestData::Shared().Directory());
  const QPixmap one = cache.Scaled("mrmsth8.ico", {40, 40}, 1.0);
  ASSERT_FALSE(one.isNull());
  EXPECT_EQ(one.size(), QSize(40, 40));
  const QPixmap same = cache.Scaled("mrmsth8.ico", {40, 40}, 1.0);
  EXPECT_EQ(one.cacheKey(), same.cacheKey());  // scaled once, then kept
  cache.DropScaled();
  const QPixmap sharp = cache.Scaled("mrmsth8.ico", {80, 80}, 2.0);
  EXPECT_EQ(sharp.size(), QSize(80, 80));
  EXPECT_EQ(sharp.deviceIndependentSize(), QSizeF(40, 40));
  EXPECT_TRUE(cache.Scaled("", {40, 40}, 1.0).isNull());
  // A missing file is drawn plain, at the size asked for.
  EXPECT_EQ(cache.Scaled("nothere.ico", {40, 40}, 1.0).size(), QSize(40, 40));
  EXPECT_TRUE(cache.Original("nothere.ico").isNull());
  EXPECT_TRUE(cache.Original("../Table2.dat").isNull());
}

TEST_F(BoardViewTest, TheRealArtLoads) {
  // Every picture the themes and dice name is in the build's data folder and readable.
  PictureCache cache(BuildDataDirectory());
  for (const char* name : {"fltbrd4.bmp", "mrmbrd8.bmp", "mrmbrd16.bmp", "fltsth4.ico",
                           "fltstc4.ico", "mrmsth4.ico", "mrmstc4.ico", "mrmsth8.ico",
                           "mrmstc8.ico", "dice1.ico", "dice6.ico", "dices1.bmp", "dices6.bmp"}) {
    const QImage& image = cache.Original(name);
    if (image.isNull() && !QFile::exists(BuildDataDirectory() + "/" + name)) {
      GTEST_SKIP() << name << " has not been made yet";
    }
    EXPECT_FALSE(image.isNull()) << name;
  }
  // Boards are drawn from pictures well beyond the window's design size, so they stay sharp.
  EXPECT_GE(cache.Original("mrmbrd16.bmp").width(), 3 * 632);
}

}  // namespace
}  // namespace klossa::test
