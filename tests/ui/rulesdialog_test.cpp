// SPDX-License-Identifier: GPL-3.0-or-later
// The rules dialog over the real window: opening, presets, OK and Cancel, its life and its looks.

#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QTest>

#include "gamewindow.h"
#include "engine/settings.h"

namespace klossa::test {
namespace {

// Opens the rules window through the menu action and checks it from two sides: against the
// RuleRows() table for what it shows, and against the game's View() for what it changed. Open()
// hands back the dialog the main window holds, so a second call after OK, Cancel or Escape gets
// the same object, while one after closing the frame gets a new one. A choice made in the lists
// reaches the game only through OK. The game belongs to the fixture, so each test starts from new
// settings, shown as Backgammon, 15 and Unlimited.
class RulesDialogTest : public UiTest {
 protected:
  // The reference is to the window's own dialog. It holds until the dialog is closed through the
  // frame and its deletion is delivered; after that, call Open() again.
  Form2& Open() {
    game.Window().Action("Rules")->trigger();
    Form2* dialog = game.Window().RulesDialog();
    EXPECT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    return *dialog;
  }
  // A copy by value, so a snapshot taken before a change can be compared whole with one taken
  // after it.
  std::array<int, 14> Settings() {
    std::array<int, 14> values{};
    for (int i = 0; i < 14; ++i) values[i] = GetSetting(game.Game().View(), i);
    return values;
  }

  GameWindow game;
};

QString Shown(Form2& dialog, const char* combo) {
  return dialog.Combo(combo)->currentText();
}

TEST_F(RulesDialogTest, OpensOnTheSettingsWithTheRowsAsDesigned) {
  Form2& dialog = Open();
  EXPECT_EQ(dialog.windowTitle(), "Rules");
  EXPECT_FALSE(dialog.isModal());
  EXPECT_EQ(Shown(dialog, "CStart"), "Backgammon");
  EXPECT_EQ(Shown(dialog, "CNumb"), "15");
  EXPECT_EQ(Shown(dialog, "CRow"), "Unlimited");
  for (const RuleRow& row : RuleRows()) {
    SCOPED_TRACE(row.combo);
    QComboBox* combo = dialog.Combo(row.combo);
    ASSERT_NE(combo, nullptr);
    EXPECT_FALSE(combo->isEditable());
    EXPECT_EQ(combo->isEnabled(), row.enabled);
    ASSERT_EQ(combo->count(), static_cast<int>(row.entries.size()));
    for (int i = 0; i < combo->count(); ++i) {
      EXPECT_EQ(combo->itemText(i).toStdString(), row.entries[static_cast<std::size_t>(i)]);
    }
    // These two lists start elsewhere than on their first entry; their texts are checked at the
    // top of the test.
    if (std::string(row.combo) != "CStart" && std::string(row.combo) != "CNumb") {
      EXPECT_EQ(combo->currentIndex(), 0);
    }
    // Its label, by its caption, stands on the same line.
    bool found = false;
    // The buddy link ties a label to its list whatever order the children come in. Without the
    // found flag, a row with no label would pass unnoticed.
    for (QLabel* candidate : dialog.findChildren<QLabel*>()) {
      if (candidate->buddy() == combo) {
        found = true;
        EXPECT_EQ(candidate->text().toStdString(), row.label);
        // The centres may be less than half the list's height apart: for a list 24 pixels high, 11
        // passes and 12 fails.
        EXPECT_LT(std::abs(candidate->geometry().center().y() - combo->geometry().center().y()),
                  combo->height() / 2);
      }
    }
    EXPECT_TRUE(found);
  }
}

TEST_F(RulesDialogTest, RowsRunInTheirOrderAndNothingIsClipped) {
  Form2& dialog = Open();
  // Lets pending layout work finish before positions are read.
  QCoreApplication::processEvents();
  // Below any valid top, so the first row passes even at 0. Each later row must then start
  // strictly lower than the one before.
  int lastTop = -1;
  int widest = 0;
  for (const RuleRow& row : RuleRows()) {
    SCOPED_TRACE(row.combo);
    QComboBox* combo = dialog.Combo(row.combo);
    EXPECT_GT(combo->geometry().top(), lastTop);
    lastTop = combo->geometry().top();
    // Wide enough for its longest entry.
    QComboBox probe;
    for (const std::string& entry : row.entries) probe.addItem(QString::fromStdString(entry));
    probe.setSizeAdjustPolicy(QComboBox::AdjustToContents);
    EXPECT_GE(combo->width(), probe.sizeHint().width());
    widest = std::max(widest, combo->width());
  }
  // The design's proportions: CTrans is much wider than CNumb.
  EXPECT_GT(dialog.Combo("CTrans")->width(), 3 * dialog.Combo("CNumb")->width());
  for (QLabel* label : dialog.findChildren<QLabel*>()) {
    EXPECT_GE(label->width(), label->sizeHint().width()) << label->text().toStdString();
  }
  for (QPushButton* button : dialog.findChildren<QPushButton*>()) {
    EXPECT_GE(button->width(), button->sizeHint().width()) << button->text().toStdString();
    EXPECT_TRUE(dialog.rect().contains(button->geometry())) << button->text().toStdString();
  }
}

TEST_F(RulesDialogTest, PresetButtonsStandInTwoRowsWithOkAndCancelAtTheRight) {
  Form2& dialog = Open();
  QCoreApplication::processEvents();
  auto geometry = [&](int index) { return dialog.Preset(index)->geometry(); };
  // Preset numbers, not places, listed from left to right: the upper row begins with 3, Acey
  // Deucey, and the lower with 0, Backgammon.
  const std::vector<int> top = {3, 1, 2, 7, 8};
  const std::vector<int> bottom = {0, 5, 6, 4};
  for (std::size_t i = 0; i < top.size(); ++i) {
    EXPECT_EQ(geometry(top[i]).top(), geometry(top[0]).top());
    if (i > 0) {
      EXPECT_GT(geometry(top[i]).left(), geometry(top[i - 1]).left());
    }
  }
  for (std::size_t i = 0; i < bottom.size(); ++i) {
    EXPECT_EQ(geometry(bottom[i]).top(), geometry(bottom[0]).top());
    if (i > 0) {
      EXPECT_GT(geometry(bottom[i]).left(), geometry(bottom[i - 1]).left());
    }
    // The lower row has four buttons to the upper's five, so top[i] is in range and preset 8 has
    // nothing beneath it.
    EXPECT_EQ(geometry(bottom[i]).left(), geometry(top[i]).left());
  }
  // One button from each row is enough, as the loops have shown that a row shares one top.
  EXPECT_GT(geometry(0).top(), geometry(3).bottom());
  const QRect ok = dialog.OkButton()->geometry();
  const QRect cancel = dialog.CancelButton()->geometry();
  EXPECT_EQ(ok.top(), geometry(0).top());
  EXPECT_EQ(cancel.top(), ok.top());
  EXPECT_GT(ok.left(), geometry(8).right());
  EXPECT_GT(cancel.left(), ok.right());
  EXPECT_TRUE(dialog.OkButton()->isDefault());

  const bool enabled[] = {true, true, true, true, true, true, true, true, true};
  const char* captions[] = {"Backgammon",         "Lindhaven Klossa", "Dutch Klossa", "Acey Deucey",
                            "Russian Backgammon", "Couriersbak",      "Gioul",        "Plakato",
                            "Nackgammon"};
  for (int i = 0; i < 9; ++i) {
    EXPECT_EQ(dialog.Preset(i)->isEnabled(), enabled[i]) << i;
    EXPECT_EQ(dialog.Preset(i)->text(), captions[i]) << i;
  }
}

TEST_F(RulesDialogTest, APresetThenCancelChangesNothing) {
  const auto before = Settings();
  Form2& dialog = Open();
  dialog.Preset(1)->click();
  EXPECT_EQ(Shown(dialog, "CStart"), "Empty");
  EXPECT_EQ(dialog.Combo("CTrik")->currentIndex(), 1);  // a list the player cannot change
  dialog.CancelButton()->click();
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(Settings(), before);
  // Reopened, the dialog shows the settings again, not the preset.
  Form2& again = Open();
  // The same object comes back, so its lists must have been filled again from the settings on
  // opening.
  EXPECT_EQ(&again, &dialog);
  EXPECT_EQ(Shown(again, "CStart"), "Backgammon");
  EXPECT_EQ(again.Combo("CTrik")->currentIndex(), 0);
}

TEST_F(RulesDialogTest, APresetThenOkSetsTheVariant) {
  Form2& dialog = Open();
  dialog.Preset(1)->click();
  dialog.OkButton()->click();
  EXPECT_FALSE(dialog.isVisible());
  const Form1& f = game.Game();
  EXPECT_EQ(f.View().VStart, 0);
  EXPECT_EQ(f.View().VNumb, 15);
  EXPECT_EQ(f.View().VRow, 1);
  EXPECT_EQ(f.View().VTrik, 1);
  EXPECT_EQ(f.View().VOrder, 1);
  EXPECT_EQ(f.View().VTrans, 1);
  EXPECT_EQ(f.View().VExtra, 2);
  EXPECT_EQ(f.View().VField, 2);
  EXPECT_EQ(f.View().VOut, 1);
  // Backgammon puts the locked lists back.
  Form2& again = Open();
  again.Preset(0)->click();
  again.OkButton()->click();
  EXPECT_EQ(game.Game().View().VTrik, 0);
  EXPECT_EQ(game.Game().View().VOrder, 0);
  EXPECT_EQ(game.Game().View().VStart, 1);
}

TEST_F(RulesDialogTest, ThirtyStonesChosenReadBackAsThirty) {
  Form2& dialog = Open();
  // Entry 5 is the one for 30. VNumb holds the number of stones, not the entry's index, so
  // reopening has to turn 30 back into that entry.
  dialog.Combo("CNumb")->setCurrentIndex(5);
  dialog.OkButton()->click();
  EXPECT_EQ(game.Game().View().VNumb, 30);
  EXPECT_EQ(Shown(Open(), "CNumb"), "30");
}

TEST_F(RulesDialogTest, EnterIsOkAndEscapeIsCancel) {
  Form2& dialog = Open();
  dialog.Combo("CRow")->setCurrentIndex(1);
  QTest::keyClick(&dialog, Qt::Key_Escape);
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(game.Game().View().VRow, 0);
  ASSERT_EQ(game.Window().RulesDialog(), &dialog);  // kept, as Cancel keeps it

  Form2& again = Open();
  again.Combo("CRow")->setCurrentIndex(1);
  QTest::keyClick(&again, Qt::Key_Return);
  EXPECT_FALSE(again.isVisible());
  EXPECT_EQ(game.Game().View().VRow, 1);
}

TEST_F(RulesDialogTest, CentredWhenMadeKeptWhereItWasAfterOkAndMadeAnewAfterTheFrame) {
  Form2& dialog = Open();
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  // The distances across and down are added, so 2 pixels off each way still passes.
  EXPECT_LE((dialog.geometry().center() - screen.center()).manhattanLength(), 4);
  // This moves it 37 + 21 = 58 from where it stood, far past the tolerance of 4, so centring it
  // again would show.
  dialog.move(dialog.pos() + QPoint(37, 21));
  const QPoint moved = dialog.pos();
  dialog.OkButton()->click();
  Form2& same = Open();
  EXPECT_EQ(&same, &dialog);
  EXPECT_EQ(same.pos(), moved);

  // Closing through the frame is Cancel, and ends the dialog.
  same.Combo("CRow")->setCurrentIndex(1);
  same.close();
  // processEvents() called straight from a test does not deliver deferred deletions, so they are
  // sent by hand. From here on, dialog and same refer to a destroyed object.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(game.Window().RulesDialog(), nullptr);
  EXPECT_EQ(game.Game().View().VRow, 0);
  Form2& fresh = Open();
  EXPECT_LE((fresh.geometry().center() - screen.center()).manhattanLength(), 4);
  EXPECT_EQ(Shown(fresh, "CRow"), "Unlimited");
}

TEST_F(RulesDialogTest, TheGameStaysUsableWhileItIsOpen) {
  Open();
  game.StartHumanGame(3, 5);
  // From 2 to 5 uses the 3 of the throw. The drop reaches the board because the dialog is not
  // modal.
  game.Drag(game.TopHumanStone(2), game.PlaceOf(5));
  EXPECT_EQ(game.Game().View().board(5, 1), 1);
  EXPECT_TRUE(game.Window().RulesDialog()->isVisible());
}

}  // namespace
}  // namespace klossa::test
