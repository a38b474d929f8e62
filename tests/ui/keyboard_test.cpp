// SPDX-License-Identifier: GPL-3.0-or-later
// The game without a mouse: a whole turn played with the keys on the board, the frames that show
// where the keys act, and every menu and dialog reached and closed from the keyboard.

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPaintEvent>
#include <QTest>
#include <QToolTip>
#include <algorithm>
#include <vector>

#include "gamewindow.h"
#include "ui/keyboardmove.h"

namespace klossa::test {
namespace {

class KeyboardTest : public UiTest {};

// Events are let through until the condition holds, for at most two seconds.
bool Soon(const std::function<bool()>& condition) {
  return QTest::qWaitFor(condition, 2000);
}

void Press(QWidget* widget, Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
  QTest::keyClick(widget, key, modifiers);
}

// Right until the focus frame stands on the position.
void FocusOn(GameWindow& game, int position) {
  for (int k = 0; k < 26 && game.Board().FocusPosition() != position; ++k) {
    Press(&game.Board(), Qt::Key_Right);
  }
  ASSERT_EQ(game.Board().FocusPosition(), position);
}

// Picks up the focused position's top stone and walks the target to the position.
void CarryTo(GameWindow& game, int to) {
  Press(&game.Board(), Qt::Key_Return);
  ASSERT_NE(game.Board().TargetPosition(), 0) << "nothing picked up";
  for (int k = 0; k < 26 && game.Board().TargetPosition() != to; ++k) {
    Press(&game.Board(), Qt::Key_Right);
  }
  ASSERT_EQ(game.Board().TargetPosition(), to);
}

// The standard board: the human's stones on 2 (2), 13 (5), 18 (3) and 20 (5); a double two
// gives four moves of two, enough for a refusal, a single and a combined move in one turn.
TEST_F(KeyboardTest, AWholeTurnIsPlayedWithTheKeys) {
  GameWindow game;
  game.StartHumanGame(2, 2);
  Form1& f = game.Game();
  ASSERT_EQ(f.View().movesnum, 4);
  ASSERT_TRUE(game.Board().FramesShown());
  EXPECT_EQ(game.Board().FocusPosition(), 2);  // the first position holding a stone

  // Page Up from the first of the player's positions comes round to the last one, and on again.
  Press(&game.Board(), Qt::Key_PageUp);
  EXPECT_EQ(game.Board().FocusPosition(), 20);
  Press(&game.Board(), Qt::Key_PageDown);
  EXPECT_EQ(game.Board().FocusPosition(), 2);

  // Picked up, the target starts one die ahead; Escape puts the stone back untouched.
  Press(&game.Board(), Qt::Key_Space);
  EXPECT_EQ(game.Board().TargetPosition(), 4);
  Press(&game.Board(), Qt::Key_Escape);
  EXPECT_EQ(game.Board().TargetPosition(), 0);
  EXPECT_EQ(f.View().board(2, 1), 2);
  EXPECT_EQ(f.View().bufferpos, 2);  // nothing but the throw in the log

  // In hand, Page Down goes round the marked targets only: the drop's own answers, here one
  // to four twos on from 13 wherever the rows on the way are open.
  FocusOn(game, 13);
  Press(&game.Board(), Qt::Key_Return);
  const std::vector<int> targets = game.Board().Targets();
  EXPECT_EQ(targets, f.DropTargets(13));
  ASSERT_FALSE(targets.empty());
  EXPECT_EQ(game.Board().TargetPosition(), targets.front());
  std::vector<int> visited;
  for (std::size_t k = 0; k < targets.size(); ++k) {
    visited.push_back(game.Board().TargetPosition());
    Press(&game.Board(), Qt::Key_PageDown);
  }
  EXPECT_EQ(visited, targets);
  EXPECT_EQ(game.Board().TargetPosition(), targets.front());  // round the end
  Press(&game.Board(), Qt::Key_PageUp);
  EXPECT_EQ(game.Board().TargetPosition(), targets.back());
  Press(&game.Board(), Qt::Key_Escape);
  EXPECT_TRUE(game.Board().Targets().empty());
  EXPECT_EQ(f.View().board(13, 1), 5);

  // A single move of two.
  FocusOn(game, 2);
  CarryTo(game, 4);
  Press(&game.Board(), Qt::Key_Enter);
  EXPECT_EQ(f.View().Label1.Caption, "Human moves");
  EXPECT_EQ(f.View().board(2, 1), 1);
  EXPECT_EQ(f.View().board(4, 1), 1);
  EXPECT_EQ(game.Board().FocusPosition(), 4);  // and follows the stone that moved

  // A combined move of two twos, 13 to 17 over the open 15.
  FocusOn(game, 13);
  CarryTo(game, 17);
  Press(&game.Board(), Qt::Key_Space);
  EXPECT_EQ(f.View().board(13, 1), 4);
  EXPECT_EQ(f.View().board(17, 1), 1);
  EXPECT_EQ(f.View().donemoves, 3);

  // The last two ends the turn: the computer plays and the human throws again.
  FocusOn(game, 18);
  CarryTo(game, 20);
  game.QueueThrow(1, 2);  // the computer's
  game.QueueThrow(4, 6);  // the human's next
  Press(&game.Board(), Qt::Key_Return);
  EXPECT_EQ(f.View().board(20, 1), 6);
  EXPECT_EQ(f.View().turn, 1);
  EXPECT_EQ(f.View().dice(0) + f.View().dice(1), 10);
  EXPECT_TRUE(game.Board().FramesShown());
}

// The keyboard's drop is the mouse's drop at the position's first slot: the same moves, the
// same log, whatever lies there.
TEST_F(KeyboardTest, AKeyDropIsAMouseDropOnTheFirstSlot) {
  GameWindow keys;
  keys.StartHumanGame(3, 5);
  FocusOn(keys, 2);
  CarryTo(keys, 10);  // a combined move
  Press(&keys.Board(), Qt::Key_Return);

  ClearSettings();
  GameWindow mouse;
  mouse.StartHumanGame(3, 5);
  mouse.Drag(mouse.TopHumanStone(2), mouse.PlaceOf(10));
  ASSERT_EQ(keys.Game().View().bufferpos, mouse.Game().View().bufferpos);
  for (int k = 0; k < keys.Game().View().bufferpos; ++k) {
    EXPECT_EQ(keys.Game().View().movebuffer(k), mouse.Game().View().movebuffer(k)) << k;
  }
  EXPECT_EQ(keys.Game().View().board(10, 1), 1);
}

// Watches the board's paint events: whether the frames were drawn in each, and what was painted.
class PaintWatch : public QObject {
 public:
  PaintWatch(BoardView& board, const Form1& form) : board_(board), form_(form) {
    board.installEventFilter(this);
  }
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) {
      region += static_cast<QPaintEvent*>(event)->region();
      if (form_.View().turn == 2 && board_.FramesShown()) ++framedWhileComputerPlays;
    }
    return false;
  }
  QRegion region;
  int framedWhileComputerPlays = 0;

 private:
  BoardView& board_;
  const Form1& form_;
};

TEST_F(KeyboardTest, FramesAreHiddenWhileTheComputerPlays) {
  GameWindow game;
  game.StartHumanGame(3, 5);
  PaintWatch watch(game.Board(), game.Game());
  FocusOn(game, 13);
  CarryTo(game, 16);
  Press(&game.Board(), Qt::Key_Return);  // the 3
  FocusOn(game, 13);
  CarryTo(game, 18);
  game.QueueThrow(6, 4);                 // the computer's: it moves while we watch
  Press(&game.Board(), Qt::Key_Return);  // the 5 ends the turn
  EXPECT_EQ(game.Game().View().turn, 1);
  EXPECT_EQ(watch.framedWhileComputerPlays, 0);
  EXPECT_TRUE(game.Board().FramesShown());
}

// Only the frames' old and new places need painting when they move, and they are enough.
TEST_F(KeyboardTest, AMovingFrameRepaintsWhereItWasAndWhereItGoes) {
  GameWindow game;
  game.StartHumanGame(3, 5);
  QApplication::processEvents();
  const QRect before = game.Board().FocusFrame();
  ASSERT_FALSE(before.isNull());
  PaintWatch watch(game.Board(), game.Game());
  Press(&game.Board(), Qt::Key_Right);
  const QRect after = game.Board().FocusFrame();
  ASSERT_NE(after, before);
  ASSERT_TRUE(Soon([&] { return !watch.region.isEmpty(); }));
  EXPECT_TRUE(watch.region.contains(before));
  EXPECT_TRUE(watch.region.contains(after));

  // What the frame draws lies inside its rectangle: hide it and compare.
  const QImage framed = game.Grab();
  game.Board().HandlerStarts();
  const QImage plain = game.Grab();
  game.Board().HandlerEnded();
  QRect changed;
  for (int y = 0; y < framed.height(); ++y) {
    for (int x = 0; x < framed.width(); ++x) {
      if (framed.pixel(x, y) != plain.pixel(x, y)) changed |= QRect(x, y, 1, 1);
    }
  }
  const qreal ratio = framed.devicePixelRatio();
  const QRect logical(QPoint(int(changed.left() / ratio), int(changed.top() / ratio)),
                      QPoint(int(changed.right() / ratio), int(changed.bottom() / ratio)));
  EXPECT_FALSE(changed.isNull()) << "the frame is not drawn";
  EXPECT_TRUE(after.contains(logical)) << "drawn outside the area repainted for it";
}

TEST_F(KeyboardTest, NoFramesBeforeTheFirstGameOrDuringADrag) {
  GameWindow game;
  EXPECT_FALSE(game.Board().FramesShown());
  Press(&game.Board(), Qt::Key_Return);  // nothing to pick up
  EXPECT_EQ(game.Board().TargetPosition(), 0);
  game.StartHumanGame(3, 5);
  EXPECT_TRUE(game.Board().FramesShown());
  const QPoint stone = game.TopHumanStone(2);
  QTest::mousePress(&game.Board(), Qt::LeftButton, {}, stone);
  QTest::mouseMove(&game.Board(), stone + QPoint(40, 40));
  ASSERT_TRUE(game.Board().Dragging());
  EXPECT_FALSE(game.Board().FramesShown());
  QTest::mouseMove(&game.Board(), stone);
  QTest::mouseRelease(&game.Board(), Qt::LeftButton, {}, stone);  // back where it was
  EXPECT_TRUE(game.Board().FramesShown());
}

// ---- Menus and dialogs ----

QMenu* OpenPopup() {
  return qobject_cast<QMenu*>(QApplication::activePopupWidget());
}

// Down until the popup's active entry has this text.
void Highlight(QMenu* menu, const QString& text) {
  for (int k = 0; k < 12 && (!menu->activeAction() || menu->activeAction()->text() != text); ++k) {
    Press(menu, Qt::Key_Down);
  }
  ASSERT_NE(menu->activeAction(), nullptr);
  ASSERT_EQ(menu->activeAction()->text(), text);
}

// Back in the game's window, the player opens the menu under Alt and its letter, walks the
// arrows to the item and presses Enter.
void PickFromMenu(GameWindow& game, Qt::Key letter, const QString& item) {
  game.Window().activateWindow();
  ASSERT_TRUE(Soon([&] { return game.Window().isActiveWindow(); }));
  Press(&game.Window(), letter, Qt::AltModifier);
  ASSERT_TRUE(Soon([&] { return OpenPopup() != nullptr; }));
  Highlight(OpenPopup(), item);
  Press(OpenPopup(), Qt::Key_Return);
}

TEST_F(KeyboardTest, F10OpensTheFirstMenuAndTheArrowsTheNext) {
  GameWindow game;
  game.Window().activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&game.Window()));
  Press(&game.Board(), Qt::Key_F10);
  ASSERT_TRUE(Soon([&] { return OpenPopup() != nullptr; }));
  EXPECT_EQ(OpenPopup()->title(), "&Options");
  Press(OpenPopup(), Qt::Key_Right);
  ASSERT_TRUE(Soon([&] { return OpenPopup() != nullptr && OpenPopup()->title() == "&Help"; }));
  Press(OpenPopup(), Qt::Key_Escape);
  ASSERT_TRUE(Soon([&] { return OpenPopup() == nullptr; }));
}

// Alt and the menu's letter, then each entry's own letter, down through a submenu.
TEST_F(KeyboardTest, AccessKeysReachTheEntriesOfEverySubmenu) {
  GameWindow game;
  game.Window().activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&game.Window()));
  const struct {
    std::vector<Qt::Key> keys;  // after Alt+O
    std::function<bool(const Form1State&)> done;
  } cases[] = {
      {{Qt::Key_B, Qt::Key_W}, [](const Form1State& s) { return s.MBoardSel(2).Checked; }},
      {{Qt::Key_T, Qt::Key_F}, [](const Form1State& s) { return s.MStonesSel(0).Checked; }},
      {{Qt::Key_O, Qt::Key_T}, [](const Form1State& s) { return s.oppsel == 2; }},
      {{Qt::Key_U, Qt::Key_M}, [](const Form1State& s) { return !s.soundmusic; }},
      {{Qt::Key_N}, [](const Form1State& s) { return s.rownumbers; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(QKeySequence(c.keys.front()).toString().toStdString());
    game.Window().activateWindow();
    ASSERT_TRUE(Soon([&] { return game.Window().isActiveWindow(); }));
    Press(&game.Window(), Qt::Key_O, Qt::AltModifier);
    for (Qt::Key key : c.keys) {
      ASSERT_TRUE(Soon([&] { return OpenPopup() != nullptr; }));
      Press(OpenPopup(), key);
    }
    EXPECT_TRUE(Soon([&] { return c.done(game.Game().View()); }));
    ASSERT_TRUE(Soon([&] { return OpenPopup() == nullptr; }));
  }
  // Help's entries too: Alt+H, A is the About box.
  Press(&game.Window(), Qt::Key_H, Qt::AltModifier);
  ASSERT_TRUE(Soon([&] { return OpenPopup() != nullptr; }));
  Press(OpenPopup(), Qt::Key_A);
  EXPECT_TRUE(Soon([&] {
    return game.Window().AboutBox() != nullptr && game.Window().AboutBox()->isVisible();
  }));
}

TEST_F(KeyboardTest, RulesAboutAndManualOpenAndCloseFromTheKeyboard) {
  GameWindow game;
  game.Window().activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&game.Window()));

  // Alt+O, Rules: a list changed with the arrows, Enter for OK.
  ASSERT_NO_FATAL_FAILURE(PickFromMenu(game, Qt::Key_O, "&Rules"));
  Form2* rules = game.Window().RulesDialog();
  ASSERT_NE(rules, nullptr);
  ASSERT_TRUE(Soon([&] { return rules->isVisible(); }));
  ASSERT_TRUE(Soon([&] { return rules->isActiveWindow(); }));
  QWidget* focused = QApplication::focusWidget();
  ASSERT_NE(qobject_cast<QComboBox*>(focused), nullptr) << "the first list takes the keys";
  const int before = qobject_cast<QComboBox*>(focused)->currentIndex();
  Press(focused, Qt::Key_Down);
  EXPECT_EQ(qobject_cast<QComboBox*>(focused)->currentIndex(), before + 1);
  Press(focused, Qt::Key_Return);
  EXPECT_FALSE(rules->isVisible());
  EXPECT_EQ(game.Game().View().VStart, before + 1);
  // Escape is Cancel.
  ASSERT_NO_FATAL_FAILURE(PickFromMenu(game, Qt::Key_O, "&Rules"));
  ASSERT_TRUE(Soon([&] { return rules->isActiveWindow(); }));
  Press(QApplication::focusWidget(), Qt::Key_Down);
  Press(QApplication::focusWidget(), Qt::Key_Escape);
  EXPECT_FALSE(rules->isVisible());
  EXPECT_EQ(game.Game().View().VStart, before + 1);

  // Alt+H, About; Escape closes it.
  ASSERT_NO_FATAL_FAILURE(PickFromMenu(game, Qt::Key_H, "&About"));
  ASSERT_TRUE(Soon([&] {
    return game.Window().AboutBox() != nullptr && game.Window().AboutBox()->isActiveWindow();
  }));
  Press(game.Window().AboutBox(), Qt::Key_Escape);
  ASSERT_TRUE(Soon([&] {
    return game.Window().AboutBox() == nullptr || !game.Window().AboutBox()->isVisible();
  }));

  // Alt+H, Manual: the text takes the keys; Escape closes it.
  ASSERT_NO_FATAL_FAILURE(PickFromMenu(game, Qt::Key_H, "&Manual"));
  ASSERT_TRUE(Soon([&] {
    return game.Window().ManualView() != nullptr && game.Window().ManualView()->isActiveWindow();
  }));
  EXPECT_EQ(QApplication::focusWidget(), game.Window().ManualView()->Browser());
  Press(QApplication::focusWidget(), Qt::Key_Escape);
  ASSERT_TRUE(Soon([&] {
    return game.Window().ManualView() == nullptr || !game.Window().ManualView()->isVisible();
  }));
}

TEST_F(KeyboardTest, AltAloneTakesTheMenuBar) {
  GameWindow game;
  game.Window().activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&game.Window()));
  QTest::keyPress(&game.Board(), Qt::Key_Alt, Qt::AltModifier);
  QTest::keyRelease(&game.Board(), Qt::Key_Alt);
  EXPECT_NE(game.Window().menuBar()->activeAction(), nullptr);
}

// ---- Assistive technology ----

TEST_F(KeyboardTest, TheBoardTellsItsStateToAssistiveTechnology) {
  GameWindow game;
  game.StartHumanGame(3, 5);
  QAccessibleInterface* board = QAccessible::queryAccessibleInterface(&game.Board());
  ASSERT_NE(board, nullptr);
  EXPECT_EQ(board->text(QAccessible::Description),
            "Human has thrown higher and starts. Dice thrown: 3 and 5. Moves still to play: 3, 5.");
  EXPECT_EQ(board->text(QAccessible::Name), "your row 1: 2 of your stones, none of the computer's");
  FocusOn(game, 13);
  EXPECT_EQ(board->text(QAccessible::Name),
            "your row 12: 5 of your stones, none of the computer's");

  const BoardView::Announced start = game.Board().Announcements();
  Press(&game.Board(), Qt::Key_Right);  // the frame moves, the status line stays
  EXPECT_EQ(game.Board().Announcements().names, start.names + 1);
  EXPECT_EQ(game.Board().Announcements().descriptions, start.descriptions);
  FocusOn(game, 2);
  CarryTo(game, 5);
  const int before = game.Board().Announcements().descriptions;
  Press(&game.Board(), Qt::Key_Return);
  EXPECT_EQ(game.Board().Announcements().descriptions, before + 1);  // once, for the change
  EXPECT_EQ(board->text(QAccessible::Description),
            "Human moves. Dice thrown: 3 and 5. Moves still to play: 5.");
}

TEST_F(KeyboardTest, TheStatusLinesTooltipListsTheKeys) {
  GameWindow game;
  const LabelControl& label = game.Game().View().Label1;
  const QPoint onStatus =
      game.Pixel(label.Left + label.Width / 2.0, label.Top + label.Height / 2.0);
  QHelpEvent help(QEvent::ToolTip, onStatus, game.Board().mapToGlobal(onStatus));
  QApplication::sendEvent(&game.Board(), &help);
  EXPECT_EQ(QToolTip::text(), KeyList());
  EXPECT_TRUE(QToolTip::text().contains("Enter or Space"));
  QHelpEvent elsewhere(QEvent::ToolTip, game.TopHumanStone(2),
                       game.Board().mapToGlobal(game.TopHumanStone(2)));
  QApplication::sendEvent(&game.Board(), &elsewhere);
  ASSERT_TRUE(Soon([&] { return QToolTip::text().isEmpty(); }));
}

}  // namespace
}  // namespace klossa::test
