// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What each preset of the rules dialog is expected to make of the rules, for the engine's tests
// of the tables and the game's tests of the dialog's OK.

#include <gtest/gtest.h>

#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "engine/rulesdialog.h"
#include "engine/settings.h"

namespace klossa::testing {

// Choices no preset makes, so a preset that sets nothing is seen to leave them.
inline const RuleChoices kOdd = {2, 4, 1, 2, 2, 2, 3, 1, 1, 1, 1, 1, 1, 1};

// The choices a preset leaves, starting from `from`.
inline RuleChoices AfterPreset(int index, RuleChoices from) {
  ApplyPreset(index, from);
  return from;
}

using Differences = std::map<std::string, int>;  // setting, value

// Lindhaven Klossa's rules where they differ from Backgammon's.
inline const Differences kLindhavenKlossa = {{"VStart", 0}, {"VRow", 1},   {"VTrik", 1},
                                             {"VOrder", 1}, {"VTrans", 1}, {"VExtra", 2},
                                             {"VField", 2}, {"VOut", 1}};

// What makes each game itself, as the settings that differ from Backgammon's.
struct PresetRules {
  int preset;
  Differences differences;
};
inline const std::vector<PresetRules> kPresetRules = {
    {0, {}},
    {1, kLindhavenKlossa},
    {2, {{"VStart", 0}, {"VTake", 1}}},
    {3, {{"VStart", 0}, {"VTrik", 2}, {"VExtra", 3}, {"VIn", 1}}},
    {4, {{"VStart", 3}, {"VTrik", 1}, {"VOrder", 2}, {"VTrans", 1}, {"VExtra", 1}, {"VIn", 1}}},
    {5, {{"VStart", 4}}},
    {6, {{"VStart", 2}, {"VTrans", 2}, {"VSingle", 1}, {"VStuck", 1}}},
    {7, {{"VStart", 2}, {"VSingle", 1}}},
    {8, {{"VStart", 5}}},
};

// Every setting is Backgammon's but for the differences named.
inline void ExpectRules(const RuleSettings& rules, const Differences& differences) {
  for (std::size_t i = 0; i < kSettings.size(); ++i) {
    const auto named = differences.find(kSettings[i].key);
    const int want = named != differences.end() ? named->second : kSettings[i].fallback;
    EXPECT_EQ(GetSetting(rules, static_cast<int>(i)), want) << kSettings[i].key;
  }
}

}  // namespace klossa::testing
