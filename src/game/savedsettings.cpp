// SPDX-License-Identifier: GPL-3.0-or-later
// The rule settings between runs: read at start-up, written at exit.

#include <optional>

#include "engine/settings.h"
#include "game/form1.h"

namespace klossa {

// A hand-edited store can hold anything; a value that is not one of the setting's own choices
// takes the default rather than steering the rules somewhere no dialog could, and the store is
// told, so that the player hears which of their settings did not count.
void Form1::LoadSettings() {
  for (std::size_t i = 0; i < kSettings.size(); ++i) {
    const SettingInfo& info = kSettings[i];
    const std::string text =
        platform.Settings->Read(kSettingsSection, info.key, std::to_string(info.fallback));
    const std::optional<int> value = ParseSetting(info, text);
    if (!value) platform.Settings->Damaged(kSettingsSection, info.key);
    SetSetting(*this, static_cast<int>(i), value.value_or(info.fallback));
  }
}

void Form1::SaveSettings() {
  for (std::size_t i = 0; i < kSettings.size(); ++i) {
    platform.Settings->Write(kSettingsSection, kSettings[i].key,
                             std::to_string(GetSetting(*this, static_cast<int>(i))));
  }
}

}  // namespace klossa
