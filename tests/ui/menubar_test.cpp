// SPDX-License-Identifier: GPL-3.0-or-later
// The menu bar as the player finds it, and how it follows the game.

#include <gtest/gtest.h>

#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include "gamewindow.h"

namespace klossa::test {
namespace {

// Reads the menus through Qt's own actions and compares caption, enabled state and tick with what
// the game should offer. Each test opens a fresh GameWindow; the table test walks the bar by
// position, while the others fetch an action by name, with an index where several entries share
// one. ExpectItems compares a whole menu, and SubMenu finds the nested ones for it. The later
// tests trigger actions or press keys, then read both the actions and the game's View, so that
// menu and game are seen to agree.
class MenuBarTest : public UiTest {
 protected:
};

struct MenuItem {
  std::string caption;  // "-" for a separator
  bool enabled;
  bool checked;
};

// The ASSERTs leave only this function, so a missing or wrongly sized menu is reported and the
// calling test goes on to its next menu. The size check must come before the loop, which indexes
// the actions by the expected table's positions.
void ExpectItems(QMenu* menu, const std::vector<MenuItem>& expected) {
  ASSERT_NE(menu, nullptr);
  const QList<QAction*> actions = menu->actions();
  ASSERT_EQ(actions.size(), static_cast<int>(expected.size())) << menu->title().toStdString();
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const QAction* action = actions[static_cast<int>(i)];
    SCOPED_TRACE(expected[i].caption);
    // A separator is compared as "-" whatever its text; its enabled state and tick are still
    // checked, so its row in a table needs true and false.
    EXPECT_EQ(action->isSeparator() ? "-" : action->text().toStdString(), expected[i].caption);
    EXPECT_EQ(action->isEnabled(), expected[i].enabled);
    EXPECT_EQ(action->isChecked(), expected[i].checked);
  }
}

// The title is matched with its ampersand, exactly as the action carries it, and an entry that
// opens no menu is passed over. When nothing matches, the null result fails ExpectItems' first
// check.
QMenu* SubMenu(QMenu* menu, const QString& title) {
  for (QAction* action : menu->actions()) {
    if (action->menu() && action->text() == title) return action->menu();
  }
  return nullptr;
}

TEST_F(MenuBarTest, TheBarIsBuiltFromTheGamesMenuTable) {
  GameWindow game;
  const QList<QAction*> bar = game.Window().menuBar()->actions();
  const std::vector<MenuItem> expected = {
      {"&Options", true, false},      {"&Help", true, false},       {"&New Game", true, false},
      {"&Change Turn", false, false}, {"Best &Turn", false, false}, {"Best &Move", false, false},
      {"&Undo", false, false},        {"&Redo", false, false},
  };
  // Stops here on a wrong count, because the loop and the lookups of bar[0] and bar[1] below index
  // the list directly.
  ASSERT_EQ(bar.size(), static_cast<int>(expected.size()));
  for (std::size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(expected[i].caption);
    EXPECT_EQ(bar[static_cast<int>(i)]->text().toStdString(), expected[i].caption);
    EXPECT_EQ(bar[static_cast<int>(i)]->isEnabled(), expected[i].enabled);
    // Only Options and Help open menus; the commands act straight from the bar.
    EXPECT_EQ(bar[static_cast<int>(i)]->menu() != nullptr, i < 2);
  }

  QMenu* options = bar[0]->menu();
  // Every entry with its access key; the words the player reads are the design's.
  ExpectItems(options, {{"&Rules", true, false},
                        {"&Opponent", true, false},
                        {"&Strategy", true, false},
                        {"&Board", true, false},
                        {"S&tones", true, false},
                        {"So&und", true, false},
                        {"Row &numbers", true, false},
                        {"&Pass When No Move", true, true}});
  ExpectItems(SubMenu(options, "&Opponent"), {{"&Korvel", true, true}, {"&Marit", true, false}, {"&Tamsa", true, false}});
  ExpectItems(SubMenu(options, "&Strategy"), {{"&Backgammon", true, true},
                                              {"&Lindhaven Klossa", false, false},
                                              {"&Dutch Klossa", false, false},
                                              {"&Acey Deucey", false, false},
                                              {"&Russian Backgammon", false, false},
                                              {"&Couriersbak", false, false},
                                              {"&Plakato", false, false},
                                              {"&Gioul", false, false}});
  // A true-colour screen starts on the Stone theme.
  const std::vector<MenuItem> themes = {
      {"&Felt", true, false}, {"&Stone", true, true}, {"&Wood", true, false}};
  // One table serves both menus, since board and stones start on the same theme though they are
  // chosen separately.
  ExpectItems(SubMenu(options, "&Board"), themes);
  ExpectItems(SubMenu(options, "S&tones"), themes);
  ExpectItems(SubMenu(options, "So&und"),
              {{"&Effects", true, true}, {"&Speech", true, true}, {"&Music", true, true}});
  ExpectItems(bar[1]->menu(),
              {{"&Manual", true, false}, {"-", true, false}, {"&About", true, false}});
}

TEST_F(MenuBarTest, StandardShortcutsSitBesideTheAccessKeys) {
  GameWindow game;
  EXPECT_EQ(game.Window().Action("NewGame")->shortcut(), QKeySequence("Ctrl+N"));
  EXPECT_EQ(game.Window().Action("MUndo")->shortcut(), QKeySequence("Ctrl+Z"));
  // Redo answers to two key sequences, and shortcut() would return only the first, so the whole
  // list is searched and its order does not matter.
  const QList<QKeySequence> redo = game.Window().Action("MRedo")->shortcuts();
  EXPECT_TRUE(redo.contains(QKeySequence("Ctrl+Shift+Z")));
  EXPECT_TRUE(redo.contains(QKeySequence("Ctrl+Y")));
  EXPECT_EQ(game.Window().Action("MManual")->shortcut(), QKeySequence(Qt::Key_F1));
}

TEST_F(MenuBarTest, TheShortcutsWorkFromTheKeyboard) {
  GameWindow game;
  game.Window().activateWindow();
  // Qt matches shortcuts only for the active window, so key presses sent any earlier could go
  // unanswered.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&game.Window()));
  // The throws are queued before Ctrl+N so that the new game runs on known dice. The drag below
  // goes from 2 to 5, three places, which is the 3 of the last pair.
  game.QueueThrow(6, 5);
  game.QueueThrow(2, 1);
  game.QueueThrow(3, 5);
  QTest::keyClick(&game.Window(), Qt::Key_N, Qt::ControlModifier);
  EXPECT_EQ(game.Game().View().turn, 1);
  game.Drag(game.TopHumanStone(2), game.PlaceOf(5));
  // Without a stone on 5 here, the check after Ctrl+Z would pass with nothing undone.
  ASSERT_EQ(game.Game().View().board(5, 1), 1);
  QTest::keyClick(&game.Window(), Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(game.Game().View().board(5, 1), 0);
  QTest::keyClick(&game.Window(), Qt::Key_Y, Qt::ControlModifier);
  EXPECT_EQ(game.Game().View().board(5, 1), 1);
  QTest::keyClick(&game.Window(), Qt::Key_Q, Qt::ControlModifier);
  EXPECT_FALSE(game.Window().isVisible());
}

TEST_F(MenuBarTest, CommandsFollowTheGameAfterEveryHandler) {
  GameWindow game;
  game.StartHumanGame(3, 5);
  EXPECT_TRUE(game.Window().Action("MChange")->isEnabled());
  EXPECT_TRUE(game.Window().Action("DoBestTurn")->isEnabled());
  EXPECT_FALSE(game.Window().Action("MUndo")->isEnabled());
  EXPECT_TRUE(game.Window().Action("DoBestMove")->isEnabled());

  // Best Turn plays the human's throw and the computer's; after it moves were made to undo.
  game.Window().Action("DoBestTurn")->trigger();
  EXPECT_EQ(game.Game().View().turn, 1);
  EXPECT_TRUE(game.Window().Action("MUndo")->isEnabled());
  game.Window().Action("MUndo")->trigger();
  EXPECT_TRUE(game.Window().Action("MRedo")->isEnabled());
}

TEST_F(MenuBarTest, TicksMoveWithTheChoiceAndIdleEntriesKeepTheirs) {
  GameWindow game;
  game.Window().Action("MBoardSel", 0)->trigger();
  EXPECT_TRUE(game.Window().Action("MBoardSel", 0)->isChecked());
  EXPECT_FALSE(game.Window().Action("MBoardSel", 1)->isChecked());
  EXPECT_TRUE(game.Window().Action("MStonesSel", 1)->isChecked());  // stones stay
  // The picture's name shows that the choice reached the game and did not merely move the tick.
  EXPECT_EQ(game.Game().View().Picture, "fltbrd4.bmp");

  // Choosing the ticked theme again leaves the tick where it was, though Qt toggled it.
  game.Window().Action("MStonesSel", 1)->trigger();
  EXPECT_TRUE(game.Window().Action("MStonesSel", 1)->isChecked());

  // The strategy entries do nothing at all.
  game.Window().Action("MStratSel", 0)->trigger();
  EXPECT_TRUE(game.Window().Action("MStratSel", 0)->isChecked());
  // The game's own Checked is read as well as the action's, as Qt toggles a checkable action on
  // its own when it is triggered.
  EXPECT_TRUE(game.Game().View().MStratSel(0).Checked);
}

}  // namespace
}  // namespace klossa::test
