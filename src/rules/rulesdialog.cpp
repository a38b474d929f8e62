// SPDX-License-Identifier: GPL-3.0-or-later
#include "rules/rulesdialog.h"

#include <optional>

#include "game/form1.h"
#include "rules/settings.h"

namespace klossa {

// clang-format off
const std::array<RuleRow, 14>& RuleRows() {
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

int ValueToListIndex(int setting, int value) {
  return setting == 1 ? value / 5 - 1 : value;
}

int ListIndexToValue(int setting, int index) {
  return setting == 1 ? 5 * index + 5 : index;
}

RuleChoices ChoicesFromSettings(const Form1& form) {
  RuleChoices choices{};
  for (int i = 0; i < 14; ++i) choices[i] = ValueToListIndex(i, GetSetting(form, i));
  return choices;
}

void ApplyChoices(Form1& form, const RuleChoices& choices) {
  for (int i = 0; i < 14; ++i) SetSetting(form, i, ListIndexToValue(i, choices[i]));
}

void ApplyPreset(int index, RuleChoices& choices) {
  // Columns in kSettings order: CStart CNumb CRow CTrik COrder CTrans CExtra CField COut CSingle
  // CStuck CEnd CTake CIn.
  static const std::array<std::optional<RuleChoices>, 9> presets = {{
      RuleChoices{1, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},  // Backgammon
      RuleChoices{0, 2, 1, 1, 1, 1, 2, 2, 1, 0, 0, 0, 0, 0},  // Lindhaven Klossa
      RuleChoices{0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0},  // Dutch Klossa
      RuleChoices{0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1},  // Acey Deucey
      RuleChoices{3, 2, 0, 1, 2, 1, 1, 0, 0, 0, 0, 0, 0, 1},  // Russian Backgammon
      RuleChoices{4, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},  // Couriersbak
      std::nullopt,                                           // Gioul
      std::nullopt,                                           // Plakato
      RuleChoices{5, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},  // Nackgammon
  }};
  if (index < 0 || index >= static_cast<int>(presets.size())) return;
  if (presets[index]) choices = *presets[index];
}

}  // namespace klossa
