// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The rules dialog without its widgets: its rows, its lists, its preset buttons, and how list
// choices and settings turn into one another. The Qt dialog draws exactly this.

#include <array>
#include <string>
#include <vector>

namespace klossa {

struct RuleSettings;

struct RuleRow {
  const char* combo;  // CStart ... CEnd
  const char* label;
  int top;    // twips, the list box's top; its label stands 45 lower
  int width;  // the list box's width in twips
  bool enabled;
  std::vector<std::string> entries;
  int setting;  // index into kSettings, whose row this is
};

// The fourteen rows from the top of the dialog down.
const std::array<RuleRow, 14>& RuleRows();

struct PresetButton {
  int index;  // RuleSet(index)
  const char* caption;
  int left, top;  // twips
  bool enabled;
};
const std::array<PresetButton, 9>& PresetButtons();

// List indices of the fourteen combos, in kSettings order (CStart, CNumb, CRow, CTrik, COrder,
// CTrans, CExtra, CField, COut, CSingle, CStuck, CEnd, CTake, CIn).
using RuleChoices = std::array<int, 14>;

RuleChoices ChoicesFromSettings(const RuleSettings& rules);
void ApplyChoices(RuleSettings& rules, const RuleChoices& choices);  // what OK does
// Fills the choices from RuleSet(index); the presets that have no row change nothing.
void ApplyPreset(int index, RuleChoices& choices);
// The preset whose rules these are, whatever the number of stones (a game of Backgammon with ten
// stones is Backgammon still), or -1.
int PresetOf(const RuleSettings& rules);
// The entry of the Strategy menu trained for a preset's game: the menu lists Plakato before
// Gioul, and Nackgammon plays Backgammon's.
int StrategyOfPreset(int preset);

int ValueToListIndex(int setting, int value);
int ListIndexToValue(int setting, int index);

inline constexpr int kRulesDialogWidth = 9480;
inline constexpr int kRulesDialogHeight = 6765;

}  // namespace klossa
