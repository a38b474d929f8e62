// SPDX-License-Identifier: GPL-3.0-or-later
// The settings table over RuleSettings alone: each entry's member, its values and how stored
// text becomes a value.

#include "engine/settings.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace klossa {
namespace {

// The members by name, in the order the settings are read and written.
std::vector<int> Members(const RuleSettings& r) {
  return {r.VStart, r.VNumb, r.VRow,    r.VTrik,  r.VOrder, r.VTrans, r.VExtra,
          r.VField, r.VOut,  r.VSingle, r.VStuck, r.VEnd,   r.VTake,  r.VIn};
}
const char* const kKeys[14] = {"VStart", "VNumb", "VRow",    "VTrik",  "VOrder", "VTrans", "VExtra",
                               "VField", "VOut",  "VSingle", "VStuck", "VEnd",   "VTake",  "VIn"};

TEST(SettingsTable, EachEntryIsTheMemberOfItsName) {
  for (int i = 0; i < 14; ++i) {
    SCOPED_TRACE(kKeys[i]);
    EXPECT_STREQ(kSettings[static_cast<std::size_t>(i)].key, kKeys[i]);
    EXPECT_EQ(SettingIndex(kKeys[i]), i);
    // Its highest value is never its default, so the member it writes is seen to change.
    const int value = kSettings[static_cast<std::size_t>(i)].highest;
    RuleSettings rules;
    SetSetting(rules, i, value);
    std::vector<int> expected = Members(RuleSettings{});
    expected[static_cast<std::size_t>(i)] = value;
    EXPECT_EQ(Members(rules), expected);
    EXPECT_EQ(GetSetting(rules, i), value);
  }
}

TEST(SettingsTable, TheStoresFallbacksAreTheDefaults) {
  const RuleSettings defaults;
  for (int i = 0; i < 14; ++i) {
    EXPECT_EQ(GetSetting(defaults, i), kSettings[static_cast<std::size_t>(i)].fallback) << kKeys[i];
    EXPECT_TRUE(SettingAllows(kSettings[static_cast<std::size_t>(i)],
                              kSettings[static_cast<std::size_t>(i)].fallback))
        << kKeys[i];
  }
}

TEST(SettingsTable, NamesThatAreNoSetting) {
  for (const char* name :
       {"", "V", "vstart", "VSTART", "VStart ", " VStart", "CStart", "VIn2", "Startup"}) {
    EXPECT_EQ(SettingIndex(name), -1) << '"' << name << '"';
  }
}

// Each setting's values: all of its range for most, every fifth for the stone count.
TEST(SettingsTable, TheValuesEachSettingAllows) {
  struct Case {
    const char* key;
    std::vector<int> allowed, refused;
  };
  const Case cases[] = {
      {"VStart", {0, 1, 2, 3, 4, 5}, {-1, 6, 255}},
      {"VNumb", {5, 10, 15, 20, 25, 30}, {0, 4, 6, 14, 16, 29, 31, 35, -5}},
      {"VRow", {0, 1}, {-1, 2, 5}},
      {"VTrik", {0, 1, 2}, {-1, 3}},
      {"VOrder", {0, 1, 2}, {3}},
      {"VTrans", {0, 1, 2}, {3, 4}},
      {"VExtra", {0, 1, 2, 3}, {4}},
      {"VField", {0, 1, 2}, {3}},
      {"VOut", {0, 1}, {2}},
      {"VSingle", {0, 1}, {2}},
      {"VStuck", {0, 1}, {2}},
      {"VEnd", {0, 1}, {2}},
      {"VTake", {0, 1}, {2}},
      {"VIn", {0, 1}, {-1, 2, 256, 257}},
  };
  for (const Case& c : cases) {
    const int index = SettingIndex(c.key);
    ASSERT_GE(index, 0) << c.key;
    const SettingInfo& info = kSettings[static_cast<std::size_t>(index)];
    for (int value : c.allowed) EXPECT_TRUE(SettingAllows(info, value)) << c.key << " " << value;
    for (int value : c.refused) EXPECT_FALSE(SettingAllows(info, value)) << c.key << " " << value;
  }
}

// Stored text is plain decimal digits of an allowed value, or nothing at all.
TEST(SettingsTable, StoredTextToValue) {
  struct Case {
    const char* key;
    const char* text;
    std::optional<int> value;
  };
  const Case cases[] = {
      {"VNumb", "15", 15},
      {"VNumb", "30", 30},
      {"VNumb", "020", 20},
      {"VNumb", "18446744073709551621", std::nullopt},  // 5 once wrapped in 64 bits
      {"VNumb", "16", std::nullopt},
      {"VNumb", "35", std::nullopt},
      {"VNumb", "", std::nullopt},
      {"VNumb", "15 ", std::nullopt},
      {"VNumb", " 15", std::nullopt},
      {"VNumb", "+15", std::nullopt},
      {"VNumb", "-15", std::nullopt},
      {"VNumb", "1.5e1", std::nullopt},
      {"VNumb", "0x0f", std::nullopt},
      {"VStart", "5", 5},
      {"VStart", "0", 0},
      {"VStart", "6", std::nullopt},
      {"VIn", "1", 1},
      {"VIn", "257", std::nullopt},  // a byte would hold it as 1
      {"VIn", "4294967297", std::nullopt},
      {"VExtra", "3", 3},
      {"VExtra", "3\n", std::nullopt},
  };
  for (const Case& c : cases) {
    const SettingInfo& info = kSettings[static_cast<std::size_t>(SettingIndex(c.key))];
    EXPECT_EQ(ParseSetting(info, c.text), c.value) << c.key << " \"" << c.text << "\"";
  }
}

}  // namespace
}  // namespace klossa
