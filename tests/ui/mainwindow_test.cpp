// SPDX-License-Identifier: GPL-3.0-or-later
// The window itself: its caption and icon, its size on the screen, closing, and the sound
// notifications it passes on between events.

#include <gtest/gtest.h>

#include <QAction>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QMenuBar>
#include <QScreen>
#include <QTest>

#include "gamewindow.h"
#include "testdata.h"

namespace klossa::test {
namespace {

class MainWindowTest : public UiTest {};

TEST_F(MainWindowTest, OpensCentredWithTheBoardAtMostOfTheScreensHeight) {
  GameWindow game;
  MainWindow& window = game.Window();
  EXPECT_EQ(window.windowTitle(), "Klossa Medley");
  const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
  EXPECT_LE((window.geometry().center() - available.center()).manhattanLength(), 4);
  const QRectF board = game.Board().BoardRect();
  // Four fifths of the height, unless that would be wider than nine tenths of the screen; the
  // width drawn is the board's and the thinking bar's beyond its right edge.
  const double aspect = 9600.0 / 6510.0;
  const double expected = std::min(available.height() * 0.8, available.width() * 0.9 / aspect);
  EXPECT_NEAR(board.height(), expected, 3);
  EXPECT_NEAR(board.width() / board.height(), 9480.0 / 6510.0, 0.01);
  EXPECT_LE(window.width(), available.width());
}

// The human gives the first throw away and the computer plays two moves: two Undos take them
// back, and with only throws behind, the menu's Undo is greyed out while Redo is offered.
TEST_F(MainWindowTest, UndoIsOfferedOnlyWithAMoveBehindIt) {
  GameWindow game;
  game.StartHumanGame(3, 5);
  QAction* undo = game.Window().Action("MUndo");
  QAction* redo = game.Window().Action("MRedo");
  ASSERT_TRUE(undo && redo);
  EXPECT_FALSE(undo->isEnabled()) << "only the opening throw lies behind";
  game.QueueThrow(6, 2);
  game.QueueThrow(4, 1);
  game.Window().Action("MChange")->trigger();
  ASSERT_EQ(game.Game().View().turn, 1);
  ASSERT_TRUE(undo->isEnabled());
  undo->trigger();
  EXPECT_TRUE(undo->isEnabled()) << "the computer's first move is still behind";
  undo->trigger();
  EXPECT_FALSE(undo->isEnabled());
  EXPECT_TRUE(redo->isEnabled());
  EXPECT_EQ(game.Game().View().bufferpos, 4) << "two throws";
}

// The icon is read once the board is on the screen.
TEST_F(MainWindowTest, CarriesTheGamesOwnIcon) {
  GameWindow game(BuildDataDirectory());
  if (!QFile::exists(BuildDataDirectory() + "/klossa-32.png")) GTEST_SKIP() << "no icon made yet";
  EXPECT_TRUE(QTest::qWaitFor([&] { return !game.Window().windowIcon().isNull(); }));
  const QIcon icon = game.Window().windowIcon();
  EXPECT_GE(icon.availableSizes().size(), 2);
}

TEST_F(MainWindowTest, WithoutIconFilesTheStoneStandsIn) {
  GameWindow game;  // the test pictures have no icon files
  EXPECT_TRUE(QTest::qWaitFor([&] { return !game.Window().windowIcon().isNull(); }));
}

TEST_F(MainWindowTest, ClosingDuringAHandlerWaitsForItsEnd) {
  GameWindow game;
  bool visibleInside = false;
  game.Window().Run([&] {
    game.Window().close();
    visibleInside = game.Window().isVisible();
    EXPECT_TRUE(game.sequencer.commands.empty() || game.sequencer.commands.back() != "Close");
  });
  EXPECT_TRUE(visibleInside);
  EXPECT_FALSE(game.Window().isVisible());
  EXPECT_EQ(game.sequencer.commands.back(), "Close");  // and then the game was unloaded
  EXPECT_TRUE(QFile::exists(SettingsFilePath()));
}

TEST_F(MainWindowTest, SoundNotificationsArriveOnlyBetweenHandlers) {
  int delivered = 0;
  GameWindow game({}, [&delivered] {
    ++delivered;
    return std::chrono::milliseconds(50);
  });
  QTest::qWait(160);
  EXPECT_GT(delivered, 0);
  const int before = delivered;
  game.Window().Run([&] {
    // A long handler lets time pass as the game's sound waits do.
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 160) game.Window().Game().View().platform.Window->WaitMoment();
  });
  EXPECT_EQ(delivered, before);
}

// An idle window looks again when the sound says the next notification can be due, and no
// sooner: while the music plays it sleeps until the piece's end.
TEST_F(MainWindowTest, SoundNotificationsComeWhenTheSoundAsks) {
  struct Case {
    int nextMs, fewest, most;
  };
  // Over 600 ms: the first look at 50 ms, then one every nextMs.
  for (const Case& c : {Case{250, 1, 3}, Case{10, 12, 60}}) {
    int delivered = 0;
    GameWindow game({}, [&delivered, &c] {
      ++delivered;
      return std::chrono::milliseconds(c.nextMs);
    });
    QTest::qWait(600);
    EXPECT_GE(delivered, c.fewest) << c.nextMs;
    EXPECT_LE(delivered, c.most) << c.nextMs;
  }
}

TEST_F(MainWindowTest, TheEndOfTheMusicStartsItAgain) {
  GameWindow game;
  ASSERT_TRUE(game.sequencer.done);
  game.sequencer.commands.clear();
  game.sequencer.done();
  EXPECT_EQ(game.sequencer.commands, (std::vector<std::string>{"Seek", "Play"}));
}

}  // namespace
}  // namespace klossa::test
