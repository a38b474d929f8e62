// SPDX-License-Identifier: GPL-3.0-or-later
#include "rules/rulesdialog.h"

#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "game/form1.h"
#include "rules/settings.h"

namespace klossa {

// clang-format off
const std::array<RuleRow, 14>& RuleRows() {
  // The rows stand in the dialog's own order, which differs from the order of kSettings, so each
  // row ends with its setting's index there: COrder is the fourth row but carries 4, CTrik the
  // sixth but carries 3. The order of the texts matters too, since entry n of a list stands for
  // the setting's lowest value plus n steps.
  static const std::array<RuleRow, 14> rows = {{
      {"CStart", "The board setup at the start of the game:", 45, 1995, true,
       {"Empty", "Backgammon", "First row", "Russian Backgammon", "Couriersbak", "Nackgammon"}, 0},
      {"CNumb", "The number of stones per player:", 405, 615, true,
       {"5", "10", "15", "20", "25", "30"}, 1},
      {"CRow", "The maximum number of stones on a row:", 765, 1095, true, {"Unlimited", "5"}, 2},
      {"COrder", "Wich dice to play first:", 1125, 2400, false,
       {"Any", "Lowest and upper sides first", "Upper sides first"}, 4},
      {"CTrans", "What to play when both dices are the same number:", 1485, 4080, false,
       {"Two times upper sides", "Upper sides and opposite sides",
        "Two times upper sides and two times all higher sides"},
       5},
      {"CTrik", "Dice combination 1 and 2 (Klossa):", 1845, 3525, false,
       {"Do not use", "Double 1, double 2, double 5 and  double 6", "2, 1 and one chosen double"},
       3},
      {"CIn", "You can move stones on the fields when:", 2205, 2670, false,
       {"Your in-box and bar are empty", "Your bar is empty"}, 13},
      {"CTake", "You can take a stone:", 2565, 4065, false,
       {"Always", "When you have one or more stones in the last field"}, 12},
      {"CSingle", "When you move to a row with a single opponent stone:", 2925, 2715, false,
       {"The opponent stone is taken", "The opponent stone is blokked"}, 9},
      {"CStuck", "When a player can not move:", 3285, 3435, false,
       {"The remaining moves are lost", "The opponent gets the remaining moves"}, 10},
      {"CExtra", "When to play an extra turn:", 3645, 4395, true,
       {"Never", "When the dices are equal or Klossa",
        "When the dices are equal or Klossa, maximum 3 times", "Only when a Klossa is thrown."},
       6},
      {"CField", "Move stones in the last field:", 4005, 4095, true,
       {"Always", "Only when there are no stones on the other 3 fields", "Never"}, 7},
      {"COut", "A stone can be moved out when it is moved:", 4365, 4605, true,
       {"In the out-box, or, if not possible, lowest placed stones first", "In the out-box"}, 8},
      {"CEnd", "A player wins when:", 4725, 2715, false,
       {"All his stones are in the Out-box", "All his stones are on the last row"}, 11},
  }};
  return rows;
}
// clang-format on

const std::array<PresetButton, 9>& PresetButtons() {
  // The first number of a button is its game's place in Presets(), so the two tables have to be
  // reordered together.
  static const std::array<PresetButton, 9> buttons = {{
      {0, "Backgammon", 45, 6255, true},
      {1, "Lindhaven Klossa", 1260, 5715, true},
      {2, "Dutch Klossa", 2475, 5715, false},
      {3, "Acey Deucey", 45, 5715, false},
      {4, "Russian Backgammon", 3690, 6255, false},
      {5, "Couriersbak", 1260, 6255, false},
      {6, "Gioul", 2475, 6255, false},
      {7, "Plakato", 3690, 5715, false},
      {8, "Nackgammon", 4890, 5715, true},
  }};
  return buttons;
}

// A list holds the setting's values from the lowest up, one entry a step.
int ValueToListIndex(int setting, int value) {
  // The index is not checked here, so it must lie within kSettings.
  const SettingInfo& info = kSettings[static_cast<std::size_t>(setting)];
  const int offset = value - info.lowest;
  // Rounds down on both sides of zero. With lowest 5 and step 5, 17 gives 12 / 5 = 2, and 3 gives
  // -((2 + 4) / 5) = -1. Plain division would turn that last offset, -2, into 0 and pass a value
  // below the range off as the first entry.
  return offset >= 0 ? offset / info.step : -((-offset + info.step - 1) / info.step);
}

// Undoes ValueToListIndex for values that lie on a step; one between steps comes back as the step
// below it, as 17 becomes entry 2 and then 15 with lowest 5 and step 5.
int ListIndexToValue(int setting, int index) {
  const SettingInfo& info = kSettings[static_cast<std::size_t>(setting)];
  return info.lowest + info.step * index;
}

// The choices are indexed as kSettings is, not by the row's place in the dialog.
RuleChoices ChoicesFromSettings(const Form1& form) {
  RuleChoices choices{};
  for (int i = 0; i < 14; ++i) choices[i] = ValueToListIndex(i, GetSetting(form, i));
  return choices;
}

// Writes straight into the form's members without a check by SettingAllows, so each choice should
// be an entry its list really has. The settings store is untouched until SaveSettings runs.
void ApplyChoices(Form1& form, const RuleChoices& choices) {
  for (int i = 0; i < 14; ++i) SetSetting(form, i, ListIndexToValue(i, choices[i]));
}

namespace {

// A game's rules as the settings that differ from the defaults (which are Backgammon's).
struct Preset {
  // The values are those of the setting itself, not list indexes; ApplyPreset converts them.
  std::vector<std::pair<const char*, int>> settings;  // setting, value
};

// In PresetButtons order; the games without rules of their own change nothing.
const std::array<std::optional<Preset>, 9>& Presets() {
  // An empty Preset and nullopt differ: the first puts every setting back to its default, the
  // second leaves the choices as they were.
  static const std::array<std::optional<Preset>, 9> presets = {{
      Preset{},  // Backgammon
      Preset{{{"VStart", 0},
              {"VRow", 1},
              {"VTrik", 1},
              {"VOrder", 1},
              {"VTrans", 1},
              {"VExtra", 2},
              {"VField", 2},
              {"VOut", 1}}},                  // Lindhaven Klossa
      Preset{{{"VStart", 0}, {"VTake", 1}}},  // Dutch Klossa
      Preset{{{"VStart", 0}, {"VIn", 1}}},    // Acey Deucey
      Preset{{{"VStart", 3},
              {"VTrik", 1},
              {"VOrder", 2},
              {"VTrans", 1},
              {"VExtra", 1},
              {"VIn", 1}}},     // Russian Backgammon
      Preset{{{"VStart", 4}}},  // Couriersbak
      std::nullopt,             // Gioul
      std::nullopt,             // Plakato
      Preset{{{"VStart", 5}}},  // Nackgammon
  }};
  return presets;
}

}  // namespace

// Changes only the choices passed in; the form keeps its rules until ApplyChoices is called.
void ApplyPreset(int index, RuleChoices& choices) {
  if (index < 0 || index >= static_cast<int>(Presets().size())) return;
  const std::optional<Preset>& preset = Presets()[static_cast<std::size_t>(index)];
  if (!preset) return;
  // Defaults go in first, so the result does not depend on what was chosen before. Dutch Klossa,
  // for one, then sets VStart to 0 and VTake to 1 and keeps the default for the other twelve.
  for (std::size_t i = 0; i < kSettings.size(); ++i) {
    choices[i] = ValueToListIndex(static_cast<int>(i), kSettings[i].fallback);
  }
  for (const auto& [name, value] : preset->settings) {
    // SettingIndex gives -1 for an unknown name, which has to be caught before the cast below
    // makes a huge index of it. By then the choices already hold the defaults and any earlier
    // pairs.
    const int setting = SettingIndex(name);
    // A misspelt name is a slip in the table above; every preset runs in the tests.
    if (setting < 0) throw std::logic_error(std::string("a preset names no setting ") + name);
    choices[static_cast<std::size_t>(setting)] = ValueToListIndex(setting, value);
  }
}

}  // namespace klossa
