// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The fourteen rule settings: their keys in the settings store, their defaults and the values
// each may take.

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
};

// In the order the settings are read, written and filled into the rules dialog.
inline constexpr std::array<SettingInfo, 14> kSettings = {{
    {"VStart", 1, 0, 5, 1},
    {"VNumb", 15, 5, 30, 5},
    {"VRow", 0, 0, 1, 1},
    {"VTrik", 0, 0, 2, 1},
    {"VOrder", 0, 0, 2, 1},
    {"VTrans", 0, 0, 2, 1},
    {"VExtra", 0, 0, 3, 1},
    {"VField", 0, 0, 2, 1},
    {"VOut", 0, 0, 1, 1},
    {"VSingle", 0, 0, 1, 1},
    {"VStuck", 0, 0, 1, 1},
    {"VEnd", 0, 0, 1, 1},
    {"VTake", 0, 0, 1, 1},
    {"VIn", 0, 0, 1, 1},
}};

inline constexpr const char* kSettingsSection = "Startup";

// The setting's index in kSettings, or -1.
int SettingIndex(const std::string& name);
bool SettingAllows(const SettingInfo& info, int value);
// Stored text to value: plain decimal digits within the setting's values, else nothing.
std::optional<int> ParseSetting(const SettingInfo& info, const std::string& text);

int GetSetting(const Form1& form, int index);
void SetSetting(Form1& form, int index, int value);

}  // namespace klossa
