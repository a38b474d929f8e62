// SPDX-License-Identifier: GPL-3.0-or-later
// The strip under the board: whose turn in plain words, the pip counts and the run's score, at
// every step of a game and while the computer plays; and the row numbers along the board's edges.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMenuBar>
#include <QTest>

#include "gamewindow.h"
#include "testdata.h"
#include "../support/planted.h"

namespace klossa::test {
namespace {

class StatusStripTest : public UiTest {
 protected:
  const StripTexts& Shown() { return game.Window().Strip().Shown(); }
  GameWindow game;
};

TEST_F(StatusStripTest, BeforeAnyGameItSaysHowToStart) {
  EXPECT_EQ(Shown().turn, "New Game to start");
  EXPECT_EQ(Shown().score, "Human 0 : 0 Korvel");
}

TEST_F(StatusStripTest, TheHumansTurnCountsTheMovesLeft) {
  game.StartHumanGame(5, 4);
  EXPECT_EQ(Shown().turn, "Your turn: 5 and 4, 2 moves left");
  EXPECT_EQ(Shown().pips, "Pips: you 167, Korvel 167");
  game.Drag(game.TopHumanStone(13), game.PlaceOf(17));
  ASSERT_EQ(game.Game().View().board(17, 1), 1);
  EXPECT_EQ(Shown().turn, "Your turn: 5 and 4, 1 move left");
  EXPECT_EQ(Shown().pips, "Pips: you 163, Korvel 167");
}

TEST_F(StatusStripTest, ADoubleIsSaidOnceWithAllItsMoves) {
  game.StartHumanGame(4, 4);
  EXPECT_EQ(Shown().turn, "Your turn: double 4, 4 moves left");
  game.Drag(game.TopHumanStone(13), game.PlaceOf(17));
  EXPECT_EQ(Shown().turn, "Your turn: double 4, 3 moves left");
}

// The entries a side could not play, passed to the other: said as the other side's, counted as
// they are played. Planted: the hand-over comes in play only after a position no stone can
// leave, several turns in.
TEST_F(StatusStripTest, LeftoverMovesAreSaidAsTheOtherSidesAndCounted) {
  struct Case {
    int turn, leftoverfor, open;
    const char* words;
  };
  const Case cases[] = {{1, 1, 2, "Korvel's leftover moves: 2 to play"},
                        {1, 1, 1, "Korvel's leftover moves: 1 to play"},
                        {1, 1, 0, "Korvel's leftover moves: none left"},
                        {2, 2, 3, "Korvel is playing your leftover moves"}};
  game.StartHumanGame(6, 6);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.words);
    Form1State& state = Planted(game.Game());
    state.turn = c.turn;
    state.leftoverfor = c.leftoverfor;
    for (int e = 1; e <= state.movesnum; ++e) state.dicemoves(2, e) = e > c.open ? 1 : 0;
    EXPECT_EQ(StatusTexts(game.Game()).turn, c.words);
  }
}

TEST_F(StatusStripTest, TheOpponentIsNamedAsTheMenuChoosesIt) {
  game.StartHumanGame(3, 5);
  game.Window().Action("MOppSel", 2)->trigger();
  EXPECT_EQ(Shown().pips, "Pips: you 167, Tamsa 167");
  EXPECT_EQ(Shown().score, "Human 0 : 0 Tamsa");
  game.Game().SetTurn(2);
  game.Window().Run([] {});
  EXPECT_EQ(Shown().turn, "Tamsa is playing");
}

// The computer's turn is one long handler: the strip is painted during it with the computer's
// words, and after it with the human's new throw.
TEST_F(StatusStripTest, WhileTheComputerPlaysTheStripSaysSo) {
  struct Watch : QObject {
    explicit Watch(StatusStrip* strip) : strip_(strip) { strip->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override {
      if (event->type() == QEvent::Paint) painted.push_back(strip_->Shown().turn);
      return false;
    }
    StatusStrip* strip_;
    std::vector<std::string> painted;
  } watch(&game.Window().Strip());
  game.StartHumanGame(3, 5);
  game.QueueThrow(6, 4);  // the computer's throw once Best Turn has played the human's
  game.QueueThrow(2, 3);
  game.Window().Action("DoBestTurn")->trigger();
  EXPECT_NE(std::find(watch.painted.begin(), watch.painted.end(), "Korvel is playing"),
            watch.painted.end());
  EXPECT_EQ(Shown().turn, "Your turn: 3 and 2, 2 moves left");
  EXPECT_EQ(Shown().pips, "Pips: you 159, Korvel 157");
}

TEST_F(StatusStripTest, AWinIsToldWithTheScore) {
  game.StartHumanGame(3, 5);
  Planted(game.Game()).winner = 1;  // no play wins in a few moves
  game.Window().Run([] {});
  EXPECT_EQ(Shown().turn, "You have won: New Game to play again");
  EXPECT_EQ(Shown().score, "Human 1 : 0 Korvel");
  Planted(game.Game()).winner = 2;
  game.Window().Run([] {});
  EXPECT_EQ(Shown().turn, "Korvel has won: New Game to play again");
  EXPECT_EQ(Shown().score, "Human 0 : 1 Korvel");
}

// At any window size the strip stands right under the board, as wide as the board's drawn area
// and on its scale.
TEST_F(StatusStripTest, TheStripScalesWithTheBoardAndSitsUnderIt) {
  const int menu = game.Window().menuBar()->sizeHint().height();
  for (const QSize size : {QSize(800, 600), QSize(1280, 900), QSize(1900, 700)}) {
    game.Window().resize(size.width(), size.height());
    QCoreApplication::processEvents();
    const QRectF board = game.Board().BoardRect();
    const StatusStrip& strip = game.Window().Strip();
    const double scale = board.height() / Form1::ScaleHeight;
    SCOPED_TRACE(size.width());
    EXPECT_NEAR(board.width() / board.height(), 9480.0 / 6510.0, 0.01);
    EXPECT_NEAR(strip.y(), game.Board().y() + board.bottom(), 1.5);
    EXPECT_NEAR(strip.height(), BoardFrame::kStripHeight * scale, 1.5);
    EXPECT_LE(strip.y() + strip.height(), size.height() - menu + 1);
  }
}

// ---- Row numbers ----

// Light pixels (the numbers' ink; the test pictures' board is dark green) around a point.
int LightPixels(GameWindow& game, const QImage& image, double x, double y) {
  int light = 0;
  const QPoint from = game.Pixel(x - 150, y - 90), to = game.Pixel(x + 150, y + 90);
  for (int py = from.y(); py <= to.y(); ++py) {
    for (int px = from.x(); px <= to.x(); ++px) {
      if (image.valid(px, py) && image.pixelColor(px, py).lightness() > 170) {
        ++light;
      }
    }
  }
  return light;
}

TEST_F(StatusStripTest, RowNumbersComeWithTheMenuAndStandOverTheirRows) {
  game.Window().resize(1280, 900);
  QCoreApplication::processEvents();
  game.StartHumanGame(3, 5);
  const Form1& form = game.Game();
  auto column = [&](int row) { return form.View().slotpos(1, 0, row + 1, 1) + 240.0; };
  const QImage off = game.Grab();
  ASSERT_FALSE(form.View().rownumbers);
  QAction* entry = game.Window().Action("MRowNum", 0);
  ASSERT_NE(entry, nullptr);
  EXPECT_FALSE(entry->isChecked());
  entry->trigger();
  EXPECT_TRUE(entry->isChecked());
  const QImage on = game.Grab();
  // Row 1 over the human's first row at the top right, 12 at the top left, 13 and 24 under them
  // (the middle of the top edge is the status line's).
  for (const auto& [row, y] :
       {std::pair{1, 115.0}, {2, 115.0}, {12, 115.0}, {13, 6420.0}, {19, 6420.0}, {24, 6420.0}}) {
    EXPECT_EQ(LightPixels(game, off, column(row), y), 0) << row;
    EXPECT_GT(LightPixels(game, on, column(row), y), 5) << row;
  }
  entry->trigger();
  EXPECT_EQ(game.Grab(), off);
}

// The status line runs over the top edge too: a number it would cover is left out.
TEST_F(StatusStripTest, RowNumbersGiveWayToTheStatusLine) {
  game.Window().resize(1280, 900);
  QCoreApplication::processEvents();
  game.StartHumanGame(3, 5);
  game.Window().Action("MRowNum", 0)->trigger();
  auto column = [&](int row) { return game.Game().View().slotpos(1, 0, row + 1, 1) + 240.0; };
  Planted(game.Game()).Label1.Caption =
      "A very long line of words across the whole top of the board";
  const QImage image = game.Grab();
  EXPECT_EQ(LightPixels(game, image, column(6), 115), 0);
  EXPECT_EQ(LightPixels(game, image, column(7), 115), 0);
  EXPECT_GT(LightPixels(game, image, column(19), 6420), 5);
}

}  // namespace
}  // namespace klossa::test
