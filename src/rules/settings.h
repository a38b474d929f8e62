// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The fourteen rule settings, one table for all that is known of each: its member, its key in
// the settings store, its default, the values it may take, and its row in the rules dialog.

#include <array>
#include <optional>
#include <string>

namespace klossa {

class Form1;

struct SettingInfo {
  const char* key;  // the store key, named like the setting
  int fallback;     // when nothing (or nothing valid) is stored
  int lowest;
  int highest;
  int step;  // 5 for VNumb (5, 10, ... 30), else 1
  // How the setting's member of Form1 is read and written, whatever its kind (VIn is a byte,
  // the rest are integers).
  int (*get)(const Form1&);
  void (*set)(Form1&, int);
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

int GetSetting(const Form1& form, int index);
void SetSetting(Form1& form, int index, int value);

}  // namespace klossa
