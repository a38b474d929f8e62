// SPDX-License-Identifier: GPL-3.0-or-later
// The rules dialog's rows, its presets, and how its choices become settings.

#include "engine/rulesdialog.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "../engine/presets.h"
#include "fixture.h"
#include "engine/settings.h"

namespace klossa::testing {
namespace {

// What the dialog's OK does with the lists it shows.
void PressOK(Form1& f, const RuleChoices& choices) {
  RuleSettings rules = f.View();
  ApplyChoices(rules, choices);
  f.SetRules(rules);
}


TEST(RulesDialog, BackgammonIsTheDefaultGame) {
  Game game;
  EXPECT_EQ(AfterPreset(0, kOdd), ChoicesFromSettings(game.form->View()));
}

// Every setting in force is Backgammon's but for the differences named.
void ExpectRules(const Form1& f, const Differences& differences) {
  testing::ExpectRules(f.View(), differences);
}

// What makes each game itself, as the settings OK leaves that differ from Backgammon's.
TEST(RulesDialog, EachPresetThenOkGivesItsGamesRules) {
  for (const PresetRules& game : kPresetRules) {
    SCOPED_TRACE(PresetButtons()[game.preset].caption);
    Game window;
    Form1& f = *window.form;
    RuleChoices dialog = kOdd;  // whatever the boxes showed before
    ApplyPreset(game.preset, dialog);
    PressOK(f, dialog);
    ExpectRules(f, game.differences);
  }
}

// The text each box shows for the settings in force.
std::vector<std::string> Shown(const Form1& f) {
  const RuleChoices choices = ChoicesFromSettings(f.View());
  std::vector<std::string> shown;
  for (const RuleRow& row : RuleRows()) shown.push_back(row.entries.at(choices[row.setting]));
  return shown;
}

TEST(RulesDialog, OpeningWithTheDefaults) {
  Game game;
  const auto shown = Shown(*game.form);
  EXPECT_EQ(shown[0], "Backgammon");
  EXPECT_EQ(shown[1], "15");
  EXPECT_EQ(shown[2], "Unlimited");
  const RuleChoices choices = ChoicesFromSettings(game.form->View());
  for (int i = 3; i < 14; ++i) EXPECT_EQ(choices[RuleRows()[i].setting], 0) << RuleRows()[i].combo;
  EXPECT_EQ(ChoicesFromSettings(game.form->View()),
            (RuleChoices{1, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
}

TEST(RulesDialog, PresetThenCancelChangesNoSetting) {
  Game game;
  Form1& f = *game.form;
  RuleChoices dialog = ChoicesFromSettings(f.View());
  ApplyPreset(1, dialog);
  // Cancel: the choices are dropped. Reopening shows the settings, not the preset.
  EXPECT_EQ(f.View().VStart, 1);
  EXPECT_EQ(f.View().VRow, 0);
  EXPECT_EQ(f.View().VTrik, 0);
  EXPECT_EQ(ChoicesFromSettings(f.View()), (RuleChoices{1, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
}

TEST(RulesDialog, LindhavenKlossaThenOkThenBackgammon) {
  Game game;
  Form1& f = *game.form;
  RuleChoices dialog = ChoicesFromSettings(f.View());
  ApplyPreset(1, dialog);
  PressOK(f, dialog);  // OK
  // Fifteen stones, and every other rule as Backgammon's.
  ExpectRules(f, kLindhavenKlossa);
  const auto shown = Shown(f);
  EXPECT_EQ(shown[3], "Lowest and upper sides first");
  EXPECT_EQ(shown[4], "Upper sides and opposite sides");
  EXPECT_EQ(shown[5], "Double 1, double 2, double 5 and  double 6");

  dialog = ChoicesFromSettings(f.View());
  ApplyPreset(0, dialog);
  PressOK(f, dialog);
  ExpectRules(f, {});
}

TEST(RulesDialog, OkWithThirtyStonesAndTheByteSetting) {
  Game game;
  Form1& f = *game.form;
  RuleChoices dialog = ChoicesFromSettings(f.View());
  dialog[1] = 5;   // CNumb "30"
  dialog[13] = 1;  // CIn "Your bar is empty"
  PressOK(f, dialog);
  EXPECT_EQ(f.View().VNumb, 30);
  EXPECT_EQ(f.View().VIn, std::uint8_t{1});
  EXPECT_EQ(Shown(f)[1], "30");
  EXPECT_EQ(Shown(f)[6], "Your bar is empty");
  // The board waits for the next New Game.
  EXPECT_EQ(f.View().gamestones, 15);
  EXPECT_EQ(f.View().board(13, 1), 5);
}

TEST(RulesDialog, EveryChoiceRoundTripsThroughTheSettings) {
  Game game;
  Form1& f = *game.form;
  for (const RuleRow& row : RuleRows()) {
    for (int index = 0; index < static_cast<int>(row.entries.size()); ++index) {
      RuleChoices dialog = ChoicesFromSettings(f.View());
      dialog[row.setting] = index;
      PressOK(f, dialog);
      EXPECT_EQ(GetSetting(f.View(), row.setting), row.setting == 1 ? 5 * index + 5 : index)
          << row.combo;
      EXPECT_EQ(ChoicesFromSettings(f.View())[row.setting], index) << row.combo;
    }
  }
}

}  // namespace
}  // namespace klossa::testing
