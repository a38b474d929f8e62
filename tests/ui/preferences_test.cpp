// SPDX-License-Identifier: GPL-3.0-or-later
// The player's preferences between runs, and the question before New Game throws a game away.

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QTest>
#include <QTimer>
#include <initializer_list>
#include <utility>

#include "gamewindow.h"
#include "engine/settings.h"

namespace klossa::test {
namespace {

class PreferencesTest : public UiTest {
 protected:
  // Where a window places itself when no place is stored; the settings it leaves are cleared.
  QRect FittedPlace() {
    GameWindow fresh;
    const QRect fitted = fresh.Window().geometry();
    fresh.Window().close();
    ClearSettings();
    return fitted;
  }

  // [Preferences] values as a hand-edited or damaged file holds them.
  static void WritePreferences(std::initializer_list<std::pair<const char*, const char*>> values) {
    QSettings file(QtSettingsStore().FileName(), QSettings::IniFormat);
    file.beginGroup("Preferences");
    for (const auto& [key, value] : values) file.setValue(key, value);
  }
};

// The [Startup] group as the file holds it.
std::map<QString, QString> StartupGroup() {
  QSettings file(QtSettingsStore().FileName(), QSettings::IniFormat);
  file.beginGroup("Startup");
  std::map<QString, QString> values;
  for (const QString& key : file.childKeys()) values[key] = file.value(key).toString();
  return values;
}

TEST_F(PreferencesTest, SoundThemesAndPlaceSurviveARestartAndTheRulesStayAsTheyWere) {
  const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
  const QRect place(available.left() + 20, available.top() + 30, 520, 380);
  {
    GameWindow game;
    game.Window().Action("MSoundSel", 1)->trigger();  // speech off
    game.Window().Action("MSoundSel", 2)->trigger();  // music off
    game.Window().Action("MBoardSel", 0)->trigger();  // a felt board, stone stones
    game.Window().setGeometry(place);
    game.Window().close();
  }
  const std::map<QString, QString> startup = StartupGroup();
  ASSERT_EQ(startup.size(), kSettings.size());
  for (const SettingInfo& info : kSettings) {
    EXPECT_EQ(startup.at(info.key), QString::number(info.fallback)) << info.key;
  }

  GameWindow game;
  EXPECT_TRUE(game.Window().Action("MSoundSel", 0)->isChecked());
  EXPECT_FALSE(game.Window().Action("MSoundSel", 1)->isChecked());
  EXPECT_FALSE(game.Window().Action("MSoundSel", 2)->isChecked());
  EXPECT_FALSE(game.Game().View().soundspeech);
  EXPECT_FALSE(game.Game().View().soundmusic);
  EXPECT_TRUE(game.sequencer.played.empty()) << "music off stays off from the start";
  EXPECT_EQ(game.Game().View().Picture, "fltbrd4.bmp");
  EXPECT_TRUE(game.Window().Action("MBoardSel", 0)->isChecked());
  EXPECT_TRUE(game.Window().Action("MStonesSel", 1)->isChecked());
  EXPECT_EQ(game.Window().geometry(), place);
  game.Window().close();
  EXPECT_EQ(StartupGroup(), startup) << "the preferences never touch the rule settings";
}

TEST_F(PreferencesTest, DamagedPreferencesTakeTheirDefaults) {
  const QRect fitted = FittedPlace();
  WritePreferences({{"Effects", "yes"},
                    {"Speech", "2"},
                    {"Music", ""},
                    {"Board", "7"},
                    {"Stones", "-1"},
                    {"WindowLeft", "10"},
                    {"WindowTop", "10"},
                    {"WindowWidth", "12x"},
                    {"WindowHeight", "400"},
                    {"WindowMaximized", "0"}});
  GameWindow game;
  for (int k = 0; k <= 2; ++k) EXPECT_TRUE(game.Window().Action("MSoundSel", k)->isChecked()) << k;
  EXPECT_TRUE(game.Window().Action("MBoardSel", 1)->isChecked());
  EXPECT_TRUE(game.Window().Action("MStonesSel", 1)->isChecked());
  EXPECT_EQ(game.Window().geometry(), fitted) << "a damaged place is no place";
  // Each one the player wrote is named, once, with what it held; the parts of the place that
  // were sound on their own are not.
  ASSERT_EQ(game.told->size(), 1u);
  EXPECT_TRUE(
      game.told->front().endsWith("default:\n\n    Effects=yes\n    Speech=2\n    Music="
                                  "\n    Board=7\n    Stones=-1\n    WindowWidth=12x"))
      << game.told->front().toStdString();
}

TEST_F(PreferencesTest, APlaceOffEveryScreenIsNotUsed) {
  const QRect fitted = FittedPlace();
  WritePreferences({{"WindowLeft", "30000"},
                    {"WindowTop", "30000"},
                    {"WindowWidth", "600"},
                    {"WindowHeight", "400"},
                    {"WindowMaximized", "0"}});
  GameWindow game;
  EXPECT_EQ(game.Window().geometry(), fitted);
}

// ---- The New Game question ----

// Answers the question that New Game opens with a key, and says what it asked.
struct Answer {
  explicit Answer(Qt::Key key) {
    QTimer::singleShot(0, &context, [this, key] { Give(key); });
  }
  void Give(Qt::Key key) {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) {
      // The question may not be up yet, or not be asked at all: look again a little later.
      if (++tries < 50) QTimer::singleShot(10, &context, [this, key] { Give(key); });
      return;
    }
    asked = true;
    text = box->text();
    for (QAbstractButton* button : box->buttons()) buttons << button->text();
    isDefault = box->defaultButton() ? box->defaultButton()->text() : QString();
    QTest::keyClick(box, key);
  }
  QObject context;  // its timers end with it
  bool asked = false;
  int tries = 0;
  QString text, isDefault;
  QStringList buttons;
};

TEST_F(PreferencesTest, NewGameAsksOnlyWhenAGameWouldBeLost) {
  GameWindow game;
  {
    Answer answer(Qt::Key_Escape);
    game.StartHumanGame(3, 5);  // before any game: nothing to lose
    QTest::qWait(50);
    EXPECT_FALSE(answer.asked);
  }
  {
    Answer answer(Qt::Key_Escape);
    game.StartHumanGame(3, 5);  // a game, but no move played yet
    QTest::qWait(50);
    EXPECT_FALSE(answer.asked);
  }
  game.Drag(game.TopHumanStone(2), game.PlaceOf(5));
  ASSERT_EQ(game.Game().View().board(5, 1), 1);
  const int logged = game.Game().View().bufferpos;
  {
    Answer answer(Qt::Key_Escape);
    game.Window().Action("NewGame")->trigger();
    EXPECT_TRUE(answer.asked);
    EXPECT_EQ(answer.text, "Start a new game? The game in progress will be lost.");
    EXPECT_EQ(answer.buttons, QStringList({"New Game", "Cancel"}));
    EXPECT_EQ(answer.isDefault, "New Game");
  }
  EXPECT_EQ(game.Game().View().board(5, 1), 1) << "Cancel keeps the game";
  EXPECT_EQ(game.Game().View().bufferpos, logged);
  {
    Answer answer(Qt::Key_Return);
    game.QueueThrow(6, 5);
    game.QueueThrow(2, 1);
    game.QueueThrow(4, 1);
    game.Window().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&game.Window()));
    QTest::keyClick(&game.Window(), Qt::Key_N, Qt::AltModifier);
    EXPECT_TRUE(answer.asked);
  }
  EXPECT_EQ(game.Game().View().board(5, 1), 0) << "Enter starts the new game";
  EXPECT_EQ(game.Game().View().dice(0) + game.Game().View().dice(1), 5);
}

TEST_F(PreferencesTest, NewGameDoesNotAskOnceTheGameIsWon) {
  GameWindow game;
  game.StartHumanGame(1, 2);
  Form1& f = game.Game();
  // The last stone one row from home; the rest already out.
  f.LayPosition(1, {{26, 14}, {25, 1}});
  game.Drag(game.TopHumanStone(25), game.PlaceOf(26));
  ASSERT_EQ(f.View().winner, 1);
  ASSERT_TRUE(f.View().moveplayed);
  Answer answer(Qt::Key_Escape);
  game.QueueThrow(6, 5);
  game.QueueThrow(2, 1);
  game.QueueThrow(3, 4);
  game.Window().Action("NewGame")->trigger();
  QTest::qWait(50);
  EXPECT_FALSE(answer.asked);
  EXPECT_EQ(f.View().winner, 0) << "the new game has begun";
  EXPECT_EQ(f.View().board(26, 1), 0);
}

}  // namespace
}  // namespace klossa::test
