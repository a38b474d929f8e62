// SPDX-License-Identifier: GPL-3.0-or-later
#include "rules/settings.h"

#include "game/form1.h"

namespace klossa {

int SettingIndex(const std::string& name) {
  for (std::size_t i = 0; i < kSettings.size(); ++i) {
    if (name == kSettings[i].key) return static_cast<int>(i);
  }
  return -1;
}

bool SettingAllows(const SettingInfo& info, int value) {
  return value >= info.lowest && value <= info.highest && (value - info.lowest) % info.step == 0;
}

std::optional<int> ParseSetting(const SettingInfo& info, const std::string& text) {
  if (text.empty() || text.size() > 6) return std::nullopt;
  int value = 0;
  for (char ch : text) {
    if (ch < '0' || ch > '9') return std::nullopt;
    value = value * 10 + (ch - '0');
  }
  if (!SettingAllows(info, value)) return std::nullopt;
  return value;
}

namespace {

// The settings in kSettings order. VIn is a byte, the rest are integers.
template <typename F>
auto IntSetting(F& form, int index) -> decltype(&form.VStart) {
  decltype(&form.VStart)
      const members[] = {&form.VStart, &form.VNumb,  &form.VRow,   &form.VTrik, &form.VOrder,
                         &form.VTrans, &form.VExtra, &form.VField, &form.VOut,  &form.VSingle,
                         &form.VStuck, &form.VEnd,   &form.VTake,  nullptr};
  return members[index];
}

}  // namespace

int GetSetting(const Form1& form, int index) {
  if (index == 13) return form.VIn;
  return *IntSetting(form, index);
}

void SetSetting(Form1& form, int index, int value) {
  if (index == 13) {
    form.VIn = static_cast<std::uint8_t>(value);
  } else {
    *IntSetting(form, index) = value;
  }
}

// A hand-edited store can hold anything; a value that is not one of the setting's own choices
// takes the default rather than steering the rules somewhere no dialog could.
void Form1::LoadSettings() {
  for (std::size_t i = 0; i < kSettings.size(); ++i) {
    const SettingInfo& info = kSettings[i];
    int value = info.fallback;
    if (platform.Settings) {
      const std::string text =
          platform.Settings->Read(kSettingsSection, info.key, std::to_string(info.fallback));
      value = ParseSetting(info, text).value_or(info.fallback);
    }
    SetSetting(*this, static_cast<int>(i), value);
  }
}

void Form1::SaveSettings() {
  if (!platform.Settings) return;
  for (std::size_t i = 0; i < kSettings.size(); ++i) {
    platform.Settings->Write(kSettingsSection, kSettings[i].key,
                             std::to_string(GetSetting(*this, static_cast<int>(i))));
  }
}

}  // namespace klossa
