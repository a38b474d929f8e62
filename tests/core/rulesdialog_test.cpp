// SPDX-License-Identifier: GPL-3.0-or-later
// The rules dialog's rows, its presets, and how its choices become settings.

#include "rules/rulesdialog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixture.h"
#include "rules/settings.h"

namespace klossa::testing {
namespace {

struct ExpectedRow {
  const char* combo;
  const char* label;
  int top, width;
  bool enabled;
  std::vector<std::string> entries;
  const char* key;  // the setting it edits
};

const ExpectedRow kRows[14] = {
    {"CStart",
     "The board setup at the start of the game:",
     45,
     1995,
     true,
     {"Empty", "Backgammon", "First row", "Russian Backgammon", "Couriersbak", "Nackgammon"},
     "VStart"},
    {"CNumb",
     "The number of stones per player:",
     405,
     615,
     true,
     {"5", "10", "15", "20", "25", "30"},
     "VNumb"},
    {"CRow", "The maximum number of stones on a row:", 765, 1095, true, {"Unlimited", "5"}, "VRow"},
    {"COrder",
     "Wich dice to play first:",
     1125,
     2400,
     false,
     {"Any", "Lowest and upper sides first", "Upper sides first"},
     "VOrder"},
    {"CTrans",
     "What to play when both dices are the same number:",
     1485,
     4080,
     false,
     {"Two times upper sides", "Upper sides and opposite sides",
      "Two times upper sides and two times all higher sides"},
     "VTrans"},
    {"CTrik",
     "Dice combination 1 and 2 (Klossa):",
     1845,
     3525,
     false,
     {"Do not use", "Double 1, double 2, double 5 and  double 6", "2, 1 and one chosen double"},
     "VTrik"},
    {"CIn",
     "You can move stones on the fields when:",
     2205,
     2670,
     false,
     {"Your in-box and bar are empty", "Your bar is empty"},
     "VIn"},
    {"CTake",
     "You can take a stone:",
     2565,
     4065,
     false,
     {"Always", "When you have one or more stones in the last field"},
     "VTake"},
    {"CSingle",
     "When you move to a row with a single opponent stone:",
     2925,
     2715,
     false,
     {"The opponent stone is taken", "The opponent stone is blokked"},
     "VSingle"},
    {"CStuck",
     "When a player can not move:",
     3285,
     3435,
     false,
     {"The remaining moves are lost", "The opponent gets the remaining moves"},
     "VStuck"},
    {"CExtra",
     "When to play an extra turn:",
     3645,
     4395,
     true,
     {"Never", "When the dices are equal or Klossa",
      "When the dices are equal or Klossa, maximum 3 times", "Only when a Klossa is thrown."},
     "VExtra"},
    {"CField",
     "Move stones in the last field:",
     4005,
     4095,
     true,
     {"Always", "Only when there are no stones on the other 3 fields", "Never"},
     "VField"},
    {"COut",
     "A stone can be moved out when it is moved:",
     4365,
     4605,
     true,
     {"In the out-box, or, if not possible, lowest placed stones first", "In the out-box"},
     "VOut"},
    {"CEnd",
     "A player wins when:",
     4725,
     2715,
     false,
     {"All his stones are in the Out-box", "All his stones are on the last row"},
     "VEnd"},
};

TEST(RulesDialog, FourteenRowsFromTheTopDown) {
  const auto& rows = RuleRows();
  for (int i = 0; i < 14; ++i) {
    const RuleRow& row = rows[i];
    const ExpectedRow& want = kRows[i];
    EXPECT_STREQ(row.combo, want.combo) << i;
    EXPECT_STREQ(row.label, want.label) << i;
    EXPECT_EQ(row.top, want.top) << want.combo;
    EXPECT_EQ(row.top, 45 + 360 * i) << want.combo;
    EXPECT_EQ(row.width, want.width) << want.combo;
    EXPECT_EQ(row.enabled, want.enabled) << want.combo;
    EXPECT_EQ(row.entries, want.entries) << want.combo;
    ASSERT_GE(row.setting, 0) << want.combo;
    ASSERT_LT(row.setting, 14) << want.combo;
    EXPECT_STREQ(kSettings[row.setting].key, want.key) << want.combo;
  }
  EXPECT_EQ(kRulesDialogWidth, 9480);
  EXPECT_EQ(kRulesDialogHeight, 6765);
}

TEST(RulesDialog, EverySettingHasOneRowWithAnEntryForEachOfItsValues) {
  std::vector<int> rowsOf(14, 0);
  for (const RuleRow& row : RuleRows()) {
    ++rowsOf[row.setting];
    const SettingInfo& info = kSettings[row.setting];
    const int values = (info.highest - info.lowest) / info.step + 1;
    EXPECT_EQ(static_cast<int>(row.entries.size()), values) << row.combo;
  }
  for (int i = 0; i < 14; ++i) EXPECT_EQ(rowsOf[i], 1) << kSettings[i].key;
}

struct ExpectedButton {
  const char* caption;
  int left, top;
  bool enabled;
};

TEST(RulesDialog, PresetButtons) {
  const ExpectedButton want[9] = {
      {"Backgammon", 45, 6255, true},
      {"Lindhaven Klossa", 1260, 5715, true},
      {"Dutch Klossa", 2475, 5715, false},
      {"Acey Deucey", 45, 5715, false},
      {"Russian Backgammon", 3690, 6255, false},
      {"Couriersbak", 1260, 6255, false},
      {"Gioul", 2475, 6255, false},
      {"Plakato", 3690, 5715, false},
      {"Nackgammon", 4890, 5715, true},
  };
  const auto& buttons = PresetButtons();
  for (int i = 0; i < 9; ++i) {
    EXPECT_EQ(buttons[i].index, i);
    EXPECT_STREQ(buttons[i].caption, want[i].caption) << i;
    EXPECT_EQ(buttons[i].left, want[i].left) << i;
    EXPECT_EQ(buttons[i].top, want[i].top) << i;
    EXPECT_EQ(buttons[i].enabled, want[i].enabled) << i;
  }
}

// Choices no preset makes, so a preset that sets nothing is seen to leave them.
const RuleChoices kOdd = {2, 4, 1, 2, 2, 2, 3, 1, 1, 1, 1, 1, 1, 1};

struct PresetCase {
  int index;
  RuleChoices choices;  // CStart CNumb CRow CTrik COrder CTrans CExtra CField COut CSingle CStuck
                        // CEnd CTake CIn
};

TEST(RulesDialog, PresetsFillEveryBox) {
  const PresetCase cases[] = {
      {0, {1, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {1, {0, 2, 1, 1, 1, 1, 2, 2, 1, 0, 0, 0, 0, 0}},
      {2, {0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0}},
      {3, {0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}},
      {4, {3, 2, 0, 1, 2, 1, 1, 0, 0, 0, 0, 0, 0, 1}},
      {5, {4, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {6, kOdd},  // "Gioul" sets nothing
      {7, kOdd},  // "Plakato" sets nothing
      {8, {5, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {-1, kOdd},
      {9, kOdd},
  };
  for (const PresetCase& c : cases) {
    RuleChoices choices = kOdd;
    ApplyPreset(c.index, choices);
    EXPECT_EQ(choices, c.choices) << "preset " << c.index;
  }
}

TEST(RulesDialog, StonesListIndexAndValue) {
  const int values[6] = {5, 10, 15, 20, 25, 30};
  for (int index = 0; index < 6; ++index) {
    EXPECT_EQ(ListIndexToValue(1, index), values[index]) << index;
    EXPECT_EQ(ValueToListIndex(1, values[index]), index) << index;
  }
  for (int setting : {0, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}) {
    for (int index = 0; index <= 5; ++index) {
      EXPECT_EQ(ListIndexToValue(setting, index), index) << setting;
      EXPECT_EQ(ValueToListIndex(setting, index), index) << setting;
    }
  }
}

// The text each box shows for the settings in force.
std::vector<std::string> Shown(const Form1& f) {
  const RuleChoices choices = ChoicesFromSettings(f);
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
  for (int i = 3; i < 14; ++i) EXPECT_EQ(shown[i], kRows[i].entries[0]) << kRows[i].combo;
  EXPECT_EQ(ChoicesFromSettings(*game.form),
            (RuleChoices{1, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
}

TEST(RulesDialog, PresetThenCancelChangesNoSetting) {
  Game game;
  Form1& f = *game.form;
  RuleChoices dialog = ChoicesFromSettings(f);
  ApplyPreset(1, dialog);
  // Cancel: the choices are dropped. Reopening shows the settings, not the preset.
  EXPECT_EQ(f.VStart, 1);
  EXPECT_EQ(f.VRow, 0);
  EXPECT_EQ(f.VTrik, 0);
  EXPECT_EQ(ChoicesFromSettings(f), (RuleChoices{1, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
}

TEST(RulesDialog, LindhavenKlossaThenOkThenBackgammon) {
  Game game;
  Form1& f = *game.form;
  RuleChoices dialog = ChoicesFromSettings(f);
  ApplyPreset(1, dialog);
  ApplyChoices(f, dialog);  // OK
  EXPECT_EQ(f.VStart, 0);
  EXPECT_EQ(f.VNumb, 15);
  EXPECT_EQ(f.VRow, 1);
  EXPECT_EQ(f.VTrik, 1);
  EXPECT_EQ(f.VOrder, 1);
  EXPECT_EQ(f.VTrans, 1);
  EXPECT_EQ(f.VExtra, 2);
  EXPECT_EQ(f.VField, 2);
  EXPECT_EQ(f.VOut, 1);
  EXPECT_EQ(f.VSingle + f.VStuck + f.VEnd + f.VTake + f.VIn, 0);
  const auto shown = Shown(f);
  EXPECT_EQ(shown[3], "Lowest and upper sides first");
  EXPECT_EQ(shown[4], "Upper sides and opposite sides");
  EXPECT_EQ(shown[5], "Double 1, double 2, double 5 and  double 6");

  dialog = ChoicesFromSettings(f);
  ApplyPreset(0, dialog);
  ApplyChoices(f, dialog);
  EXPECT_EQ(f.VTrik, 0);
  EXPECT_EQ(f.VOrder, 0);
  EXPECT_EQ(f.VTrans, 0);
  EXPECT_EQ(f.VStart, 1);
  EXPECT_EQ(f.VRow, 0);
  EXPECT_EQ(f.VExtra, 0);
}

TEST(RulesDialog, OkWithThirtyStonesAndTheByteSetting) {
  Game game;
  Form1& f = *game.form;
  RuleChoices dialog = ChoicesFromSettings(f);
  dialog[1] = 5;   // CNumb "30"
  dialog[13] = 1;  // CIn "Your bar is empty"
  ApplyChoices(f, dialog);
  EXPECT_EQ(f.VNumb, 30);
  EXPECT_EQ(f.VIn, std::uint8_t{1});
  EXPECT_EQ(Shown(f)[1], "30");
  EXPECT_EQ(Shown(f)[6], "Your bar is empty");
  // The board waits for the next New Game.
  EXPECT_EQ(f.gamestones, 15);
  EXPECT_EQ(f.board(13, 1), 5);
}

TEST(RulesDialog, EveryChoiceRoundTripsThroughTheSettings) {
  Game game;
  Form1& f = *game.form;
  for (const RuleRow& row : RuleRows()) {
    for (int index = 0; index < static_cast<int>(row.entries.size()); ++index) {
      RuleChoices dialog = ChoicesFromSettings(f);
      dialog[row.setting] = index;
      ApplyChoices(f, dialog);
      EXPECT_EQ(GetSetting(f, row.setting), row.setting == 1 ? 5 * index + 5 : index) << row.combo;
      EXPECT_EQ(ChoicesFromSettings(f)[row.setting], index) << row.combo;
    }
  }
}

}  // namespace
}  // namespace klossa::testing
