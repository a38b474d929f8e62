// SPDX-License-Identifier: GPL-3.0-or-later
// The rule settings in the player's INI file, and the game that remembers them.

#include "engine/settings.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QSettings>

#include "gamewindow.h"

namespace klossa::test {
namespace {

class SettingsTest : public UiTest {
 protected:
};

QString FileText() {
  QFile file(QtSettingsStore().FileName());
  if (!file.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(file.readAll());
}

TEST_F(SettingsTest, TheStoreKeepsTextUnderItsSectionInTheConfigFolder) {
  QtSettingsStore store;
  EXPECT_TRUE(store.FileName().startsWith(qEnvironmentVariable("XDG_CONFIG_HOME")));
  EXPECT_TRUE(store.FileName().endsWith("/Klossa/Klossa.conf"));
  EXPECT_EQ(store.Read("Startup", "VNumb", "15"), "15");  // nothing stored yet
  store.Write("Startup", "VNumb", "30");
  store.Write("Startup", "VStart", "0");
  EXPECT_EQ(QtSettingsStore().Read("Startup", "VNumb", "15"), "15") << "written only by Commit";
  ASSERT_EQ(store.Commit(), "");
  EXPECT_EQ(QtSettingsStore().Read("Startup", "VNumb", "15"), "30");
  const QString text = FileText();
  EXPECT_TRUE(text.contains("[Startup]"));
  EXPECT_TRUE(text.contains("VNumb=30"));
  EXPECT_TRUE(text.contains("VStart=0"));
  // An empty text is a stored value, not a missing one.
  store.Write("Startup", "VRow", "");
  ASSERT_EQ(store.Commit(), "");
  EXPECT_EQ(QtSettingsStore().Read("Startup", "VRow", "1"), "");
}

TEST_F(SettingsTest, ClosingTheWindowWritesEverySetting) {
  {
    GameWindow game;
    game.Window().close();
    EXPECT_EQ(game.sequencer.commands.back(), "Close");  // the music is closed first
  }
  const QString text = FileText();
  for (const SettingInfo& info : kSettings) {
    EXPECT_TRUE(text.contains(QString("%1=%2").arg(info.key).arg(info.fallback))) << info.key;
  }
}

TEST_F(SettingsTest, ChoicesMadeWithOkSurviveASecondStart) {
  {
    GameWindow game;
    game.Window().OpenRules();
    Form2* dialog = game.Window().RulesDialog();
    dialog->Combo("CStart")->setCurrentIndex(0);  // Empty
    dialog->Combo("CNumb")->setCurrentIndex(5);   // 30
    dialog->Combo("CExtra")->setCurrentIndex(3);
    dialog->OkButton()->click();
    game.Window().close();
  }
  GameWindow next;
  EXPECT_EQ(next.Game().View().VStart, 0);
  EXPECT_EQ(next.Game().View().VNumb, 30);
  EXPECT_EQ(next.Game().View().VExtra, 3);
  // The board at start-up: all thirty human stones waiting in the in-box, all drawn.
  EXPECT_EQ(next.Game().View().board(1, 1), 30);
  int shown = 0;
  for (int k = 0; k <= 29; ++k) shown += next.Game().View().Image1(k).Visible ? 1 : 0;
  EXPECT_EQ(shown, 30);
  next.Window().OpenRules();
  EXPECT_EQ(next.Window().RulesDialog()->Combo("CNumb")->currentText(), "30");
}

TEST_F(SettingsTest, CancelThenExitStoresTheSettingsInForce) {
  {
    QtSettingsStore store;
    store.Write("Startup", "VRow", "1");
    ASSERT_EQ(store.Commit(), "");
  }
  {
    GameWindow game;
    game.Window().OpenRules();
    game.Window().RulesDialog()->Preset(8)->click();
    game.Window().RulesDialog()->CancelButton()->click();
    game.Window().close();
  }
  QtSettingsStore store;
  EXPECT_EQ(store.Read("Startup", "VRow", "?"), "1");
  EXPECT_EQ(store.Read("Startup", "VStart", "?"), "1");
}

TEST_F(SettingsTest, AHandEditedFileTakesDefaultsWhereItIsWrong) {
  {
    QtSettingsStore store;
    store.Write("Startup", "VNumb", "17");
    store.Write("Startup", "VStart", "-1");
    store.Write("Startup", "VIn", "1");
    store.Write("Startup", "VRow", " 1");
    ASSERT_EQ(store.Commit(), "");
  }
  GameWindow game;
  EXPECT_EQ(game.Game().View().VNumb, 15);
  EXPECT_EQ(game.Game().View().VStart, 1);
  EXPECT_EQ(game.Game().View().VIn, 1);
  EXPECT_EQ(game.Game().View().VRow, 0);
}

}  // namespace
}  // namespace klossa::test
