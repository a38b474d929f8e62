// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/rulesdialog.h"

#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/settings.h"
#include "engine/translatable.h"

namespace klossa {

// The rows are the settings table's, put in the dialog's order.
const std::array<RuleRow, 14>& RuleRows() {
  static const std::array<RuleRow, 14> rows = [] {
    std::array<RuleRow, 14> made{};
    std::array<bool, 14> filled{};
    for (std::size_t i = 0; i < kSettings.size(); ++i) {
      const SettingInfo& info = kSettings[i];
      const auto at = static_cast<std::size_t>(info.row);
      if (info.row < 0 || at >= made.size() || filled[at]) {
        throw std::logic_error(std::string("the settings table puts two rows or none at ") +
                               info.combo);
      }
      filled[at] = true;
      std::vector<std::string> entries;
      for (const char* entry : info.entries) {
        if (entry != nullptr) entries.emplace_back(entry);
      }
      made[at] = {info.combo, info.label, 45 + 360 * info.row, info.width, info.enabled,
                  std::move(entries), static_cast<int>(i)};
    }
    return made;
  }();
  return rows;
}

const std::array<PresetButton, 9>& PresetButtons() {
  static const std::array<PresetButton, 9> buttons = {{
      {0, KLOSSA_TR_NOOP("Backgammon"), 45, 6255, true},
      {1, KLOSSA_TR_NOOP("Lindhaven Klossa"), 1260, 5715, true},
      {2, KLOSSA_TR_NOOP("Dutch Klossa"), 2475, 5715, true},
      {3, KLOSSA_TR_NOOP("Acey Deucey"), 45, 5715, true},
      {4, KLOSSA_TR_NOOP("Russian Backgammon"), 3690, 6255, true},
      {5, KLOSSA_TR_NOOP("Couriersbak"), 1260, 6255, true},
      {6, KLOSSA_TR_NOOP("Gioul"), 2475, 6255, true},
      {7, KLOSSA_TR_NOOP("Plakato"), 3690, 5715, true},
      {8, KLOSSA_TR_NOOP("Nackgammon"), 4890, 5715, true},
  }};
  return buttons;
}

// A list holds the setting's values from the lowest up, one entry a step.
int ValueToListIndex(int setting, int value) {
  const SettingInfo& info = kSettings[static_cast<std::size_t>(setting)];
  const int offset = value - info.lowest;
  return offset >= 0 ? offset / info.step : -((-offset + info.step - 1) / info.step);
}

int ListIndexToValue(int setting, int index) {
  const SettingInfo& info = kSettings[static_cast<std::size_t>(setting)];
  return info.lowest + info.step * index;
}

RuleChoices ChoicesFromSettings(const RuleSettings& rules) {
  RuleChoices choices{};
  for (int i = 0; i < 14; ++i) choices[i] = ValueToListIndex(i, GetSetting(rules, i));
  return choices;
}

void ApplyChoices(RuleSettings& rules, const RuleChoices& choices) {
  for (int i = 0; i < 14; ++i) SetSetting(rules, i, ListIndexToValue(i, choices[i]));
}

namespace {

// A game's rules as the settings that differ from the defaults (which are Backgammon's).
struct Preset {
  std::vector<std::pair<const char*, int>> settings;  // setting, value
};

// In PresetButtons order; the games without rules of their own change nothing.
const std::array<std::optional<Preset>, 9>& Presets() {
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
      // Acey Deucey plays its own rule of the 1-2: the 1 and the 2, a double of the player's
      // choice, and a turn more.
      Preset{{{"VStart", 0}, {"VTrik", 2}, {"VExtra", 3}, {"VIn", 1}}},  // Acey Deucey
      Preset{{{"VStart", 3},
              {"VTrik", 1},
              {"VOrder", 2},
              {"VTrans", 1},
              {"VExtra", 1},
              {"VIn", 1}}},     // Russian Backgammon
      Preset{{{"VStart", 4}}},  // Couriersbak
      Preset{{{"VStart", 2}, {"VTrans", 2}, {"VSingle", 1}, {"VStuck", 1}}},  // Gioul
      Preset{{{"VStart", 2}, {"VSingle", 1}}},                                // Plakato
      Preset{{{"VStart", 5}}},  // Nackgammon
  }};
  return presets;
}

}  // namespace

void ApplyPreset(int index, RuleChoices& choices) {
  if (index < 0 || index >= static_cast<int>(Presets().size())) return;
  const std::optional<Preset>& preset = Presets()[static_cast<std::size_t>(index)];
  if (!preset) return;
  for (std::size_t i = 0; i < kSettings.size(); ++i) {
    choices[i] = ValueToListIndex(static_cast<int>(i), kSettings[i].fallback);
  }
  for (const auto& [name, value] : preset->settings) {
    const int setting = SettingIndex(name);
    // A misspelt name is a slip in the table above; every preset runs in the tests.
    if (setting < 0) throw std::logic_error(std::string("a preset names no setting ") + name);
    choices[static_cast<std::size_t>(setting)] = ValueToListIndex(setting, value);
  }
}

int PresetOf(const RuleSettings& rules) {
  for (const PresetButton& button : PresetButtons()) {
    RuleChoices choices = ChoicesFromSettings(rules);
    ApplyPreset(button.index, choices);
    RuleSettings preset = rules;
    ApplyChoices(preset, choices);
    preset.VNumb = rules.VNumb;
    if (preset == rules) return button.index;
  }
  return -1;
}

int StrategyOfPreset(int preset) {
  constexpr int kStrategy[] = {0, 1, 2, 3, 4, 5, 7, 6, 0};
  return preset >= 0 && preset <= 8 ? kStrategy[preset] : -1;
}

}  // namespace klossa
