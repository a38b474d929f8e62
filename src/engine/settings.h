// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The fourteen rule settings, one table for all that is known of each: its member, its key in
// the settings store, its default, the values it may take, and its row in the rules dialog.

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace klossa {

// The fourteen settings under their own names, at their defaults (Backgammon's). The game holds
// them as they are in force; the dialog and the store read and write them through kSettings.
struct RuleSettings {
  int VStart = 1, VNumb = 15, VRow = 0, VOrder = 0, VTrans = 0, VTrik = 0, VExtra = 0;
  int VField = 0, VOut = 0, VEnd = 0, VStuck = 0, VSingle = 0, VTake = 0;
  std::uint8_t VIn = 0;
  bool operator==(const RuleSettings&) const = default;
};

struct SettingInfo {
  const char* key;  // the store key, named like the setting
  int fallback;     // when nothing (or nothing valid) is stored
  int lowest;
  int highest;
  int step;  // 5 for VNumb (5, 10, ... 30), else 1
  // How the setting's member is read and written, whatever its kind (VIn is a byte, the rest
  // are integers).
  int (*get)(const RuleSettings&);
  void (*set)(RuleSettings&, int);
  // Its row in the rules dialog: the list box, its label, and one entry for each value from
  // the lowest up.
  const char* combo;
  const char* label;
  std::array<const char*, 6> entries;  // unused places are null
  int row;                             // from the top of the dialog down
  int width;                           // the list box's width in twips
  bool enabled;                        // whether the player may change it
};

// In the order the settings are read and written, which is not the dialog's.
extern const std::array<SettingInfo, 14> kSettings;

inline constexpr const char* kSettingsSection = "Startup";

// The setting's index in kSettings, or -1.
int SettingIndex(const std::string& name);
bool SettingAllows(const SettingInfo& info, int value);
// Stored text to value: plain decimal digits within the setting's values, else nothing.
std::optional<int> ParseSetting(const SettingInfo& info, const std::string& text);

int GetSetting(const RuleSettings& rules, int index);
void SetSetting(RuleSettings& rules, int index, int value);

}  // namespace klossa
