// SPDX-License-Identifier: GPL-3.0-or-later
// The winner's banner as the board view draws it, at a small and a large window size.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMenuBar>
#include <QTest>

#include "../support/planted.h"
#include "gamewindow.h"
#include "testdata.h"

namespace klossa::test {
namespace {

class BannerTest : public UiTest,
                   public ::testing::WithParamInterface<int> {};  // the board's width in pixels

// Pixels of the title's gold in a band of the banner's top third.
int TitlePixels(const QImage& image, GameWindow& game) {
  int gold = 0;
  const QPoint from = game.Pixel(Form1::BannerLeft, Form1::BannerTop + 200);
  const QPoint to = game.Pixel(Form1::BannerLeft + Form1::BannerWidth, Form1::BannerTop + 800);
  for (int y = from.y(); y < to.y(); y += 2) {
    for (int x = from.x(); x < to.x(); x += 2) {
      if (Near(image.pixelColor(x, y), QColor(0xff, 0xe0, 0x6a), 30)) ++gold;
    }
  }
  return gold;
}

TEST_P(BannerTest, ShownWhileTheGameHasAWinnerAndGoneWithout) {
  GameWindow game;
  const int width = GetParam();
  game.Window().resize(width, width * 6510 / 9480 + game.Window().menuBar()->sizeHint().height());
  QCoreApplication::processEvents();
  const QImage plain = game.Grab();
  ASSERT_EQ(TitlePixels(plain, game), 0);

  // Planted: the same board with a winner and then without, which no play gives.
  Planted(game.Game()).winner = 1;
  const QImage won = game.Grab();
  // A dark band across the middle with the title in gold; the board outside it untouched.
  const QPoint middle =
      game.Pixel(Form1::BannerLeft + 60, Form1::BannerTop + Form1::BannerHeight / 2);
  EXPECT_LT(won.pixelColor(middle).lightness(), 40);
  EXPECT_GT(TitlePixels(won, game), 20);
  const QPoint outside = game.Pixel(4500, Form1::BannerTop - 300);
  EXPECT_EQ(won.pixelColor(outside), plain.pixelColor(outside));
  // The whole banner lies inside the area the view names for it.
  const QRect area = game.Board().BannerRect().toAlignedRect();
  for (int y = 0; y < won.height(); y += 3) {
    for (int x = 0; x < won.width(); x += 3) {
      if (area.contains(x, y)) continue;
      ASSERT_EQ(won.pixelColor(x, y), plain.pixelColor(x, y)) << x << "," << y;
    }
  }

  Planted(game.Game()).winner = 0;
  EXPECT_EQ(game.Grab(), plain);
}

// A game won by play: the human's 6 bears the last stone off.
void HumanWins(GameWindow& game) {
  Form1& f = game.Game();
  f.LayPosition(1, {{24, 1}, {26, 14}});
  f.LayPosition(2, {{3, 1}, {1, 14}});
  f.SetTurn(1);
  f.ForcedTurnThrow(2, 6);
  game.Drag(game.TopHumanStone(24), game.PlaceOf(26));
  ASSERT_EQ(f.View().winner, 1);
}

// The banner's button and Enter start the next game; a click beside the button does not.
TEST_P(BannerTest, NewGameFromTheBannerByButtonOrEnter) {
  for (const bool byKey : {false, true}) {
    SCOPED_TRACE(byKey ? "Enter" : "button");
    GameWindow game;
    const int width = GetParam();
    game.Window().resize(width, width * 6510 / 9480 + game.Window().menuBar()->sizeHint().height());
    QCoreApplication::processEvents();
    HumanWins(game);
    const QRectF button = BoardView::NewGameButton();
    QTest::mouseClick(&game.Board(), Qt::LeftButton, {},
                      game.Pixel(button.left() - 300, button.center().y()));
    ASSERT_EQ(game.Game().View().winner, 1);
    if (byKey) {
      game.Board().setFocus();
      QTest::keyClick(&game.Board(), Qt::Key_Return);
    } else {
      QTest::mouseClick(&game.Board(), Qt::LeftButton, {},
                        game.Pixel(button.center().x(), button.center().y()));
    }
    EXPECT_EQ(game.Game().View().winner, 0);
    EXPECT_EQ(game.Game().Tally(1), 1);
    EXPECT_TRUE(game.Game().View().ImDice(0).Visible);
    EXPECT_TRUE(game.Window().Action("MUndo") && !game.Window().Action("MUndo")->isEnabled());
  }
}

INSTANTIATE_TEST_SUITE_P(Sizes, BannerTest, ::testing::Values(480, 1600));

}  // namespace
}  // namespace klossa::test
