// SPDX-License-Identifier: GPL-3.0-or-later
// Every dialog opens with the keyboard on its first control and the focus frame in sight, and
// the About box keeps its texts off its edges with a Close button under them.

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "gamewindow.h"
#include "ui/newgamequestion.h"

namespace klossa::test {
namespace {

class FocusTest : public UiTest {};

bool Soon(const std::function<bool()>& condition) {
  return QTest::qWaitFor(condition, 2000);
}

// The control as drawn, and drawn again as the style shows it before any key was pressed: the
// two differ only if the focus frame is on the screen.
bool FocusFrameShown(QWidget* control) {
  if (!control->hasFocus()) return false;
  const QImage shown = control->grab().toImage();
  if (auto* button = qobject_cast<QPushButton*>(control)) {
    // A dialog's button with the keys is its default one too, and looks it: set against the
    // same button with neither.
    QPushButton twin(button->text());
    twin.setFont(button->font());
    twin.resize(button->size());
    return shown != twin.grab().toImage();
  }
  QWidget* window = control->window();
  window->setAttribute(Qt::WA_KeyboardFocusChange, false);
  const QImage plain = control->grab().toImage();
  window->setAttribute(Qt::WA_KeyboardFocusChange, true);
  return shown != plain;
}

TEST_F(FocusTest, TheRulesDialogOpensOnItsFirstListWithTheFrameShown) {
  GameWindow game;
  game.Window().Action("Rules")->trigger();
  Form2* rules = game.Window().RulesDialog();
  ASSERT_NE(rules, nullptr);
  ASSERT_TRUE(Soon([&] { return rules->isActiveWindow(); }));
  QComboBox* first = nullptr;
  for (QComboBox* combo : rules->findChildren<QComboBox*>()) {
    if (combo->isEnabled() && (!first || combo->y() < first->y())) first = combo;
  }
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(QApplication::focusWidget(), first);
  EXPECT_TRUE(FocusFrameShown(first));
  // Opened again after Cancel, the focus is back on the first list.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  EXPECT_NE(QApplication::focusWidget(), first);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
  ASSERT_FALSE(rules->isVisible());
  game.Window().activateWindow();
  ASSERT_TRUE(Soon([&] { return game.Window().isActiveWindow(); }));
  game.Window().Action("Rules")->trigger();
  ASSERT_TRUE(Soon([&] { return rules->isActiveWindow(); }));
  EXPECT_EQ(QApplication::focusWidget(), first);
}

TEST_F(FocusTest, TheAboutBoxHasRoomAroundItsTextsAndCloseTakesTheKeys) {
  GameWindow game;
  game.Window().OpenAbout();
  Form3* about = game.Window().AboutBox();
  ASSERT_NE(about, nullptr);
  ASSERT_TRUE(Soon([&] { return about->isActiveWindow(); }));
  QPushButton* close = about->CloseButton();
  ASSERT_NE(close, nullptr);
  EXPECT_EQ(close->text().remove('&'), "Close");
  EXPECT_EQ(QApplication::focusWidget(), close);
  EXPECT_TRUE(FocusFrameShown(close));
  // The widest text stands well inside the box, and the button under the last row.
  const int room = about->fontMetrics().averageCharWidth() * 2;
  int lowest = 0;
  for (int index = 0; index < 15; ++index) {
    QLabel* label = about->Label(index);
    const int text = label->fontMetrics().horizontalAdvance(label->text());
    const QRect drawn(label->geometry().center().x() - text / 2, label->y(), text, label->height());
    EXPECT_GE(drawn.left(), room) << index;
    EXPECT_LE(drawn.right(), about->width() - room) << index;
    lowest = std::max(lowest, label->geometry().bottom());
  }
  const QRect button(close->mapTo(about, QPoint(0, 0)), close->size());
  EXPECT_GT(button.top(), lowest);
  EXPECT_LE(button.bottom(), about->height() - room / 2);
  EXPECT_LE(button.right(), about->width() - room);
  QTest::keyClick(close, Qt::Key_Space);
  EXPECT_TRUE(Soon([&] {
    return game.Window().AboutBox() == nullptr || !game.Window().AboutBox()->isVisible();
  }));
}

TEST_F(FocusTest, TheNewGameQuestionOpensOnNewGameWithTheFrameShown) {
  GameWindow game;
  QString focused;
  bool shown = false;
  int tries = 0;
  QObject context;
  // Looked at until the box is up with its focus in place, then answered with Cancel.
  std::function<void()> look = [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    QWidget* control = box ? box->focusWidget() : nullptr;
    if (!box || ((!control || !control->hasFocus()) && ++tries < 50)) {
      QTimer::singleShot(10, &context, look);
      return;
    }
    auto* button = qobject_cast<QPushButton*>(control);
    focused = button ? button->text() : QString();
    shown = control && FocusFrameShown(control);
    box->reject();
  };
  QTimer::singleShot(0, &context, look);
  EXPECT_FALSE(ConfirmNewGame(&game.Window()));
  EXPECT_EQ(focused, "New Game");
  EXPECT_TRUE(shown);
}

}  // namespace
}  // namespace klossa::test
