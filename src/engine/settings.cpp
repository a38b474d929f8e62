// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/settings.h"

#include <array>
#include <type_traits>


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

struct SettingMember {
  int (*get)(const RuleSettings&);
  void (*set)(RuleSettings&, int);
};

template <auto Member>
constexpr SettingMember MemberOf() {
  return {[](const RuleSettings& rules) { return static_cast<int>(rules.*Member); },
          [](RuleSettings& rules, int value) {
            using Kind = std::remove_reference_t<decltype(rules.*Member)>;
            rules.*Member = static_cast<Kind>(value);
          }};
}

struct Values {
  int fallback, lowest, highest, step;
};

struct DialogRow {
  int row;
  int width;
  bool enabled;
};

constexpr SettingInfo Setting(const char* key, SettingMember member, Values values,
                              const char* combo, const char* label,
                              std::array<const char*, 6> entries, DialogRow row) {
  return {key,        values.fallback, values.lowest, values.highest,
          values.step, member.get,     member.set,    combo,
          label,      entries,         row.row,       row.width,
          row.enabled};
}

}  // namespace

// clang-format off
constexpr std::array<SettingInfo, 14> kSettings = {{
    Setting("VStart", MemberOf<&RuleSettings::VStart>(), {1, 0, 5, 1},
            "CStart", "The board setup at the start of the game:",
            {"Empty", "Backgammon", "First row", "Russian Backgammon", "Couriersbak", "Nackgammon"},
            {0, 1995, true}),
    Setting("VNumb", MemberOf<&RuleSettings::VNumb>(), {15, 5, 30, 5},
            "CNumb", "The number of stones per player:",
            {"5", "10", "15", "20", "25", "30"},
            {1, 615, true}),
    Setting("VRow", MemberOf<&RuleSettings::VRow>(), {0, 0, 1, 1},
            "CRow", "The maximum number of stones on a row:",
            {"Unlimited", "5"},
            {2, 1095, true}),
    Setting("VTrik", MemberOf<&RuleSettings::VTrik>(), {0, 0, 2, 1},
            "CTrik", "Dice combination 1 and 2 (Klossa):",
            {"Do not use", "Double 1, double 2, double 5 and  double 6", "2, 1 and one chosen double"},
            {5, 3525, true}),
    Setting("VOrder", MemberOf<&RuleSettings::VOrder>(), {0, 0, 2, 1},
            "COrder", "Wich dice to play first:",
            {"Any", "Lowest and upper sides first", "Upper sides first"},
            {3, 2400, true}),
    Setting("VTrans", MemberOf<&RuleSettings::VTrans>(), {0, 0, 2, 1},
            "CTrans", "What to play when both dices are the same number:",
            {"Two times upper sides", "Upper sides and opposite sides",
             "Two times upper sides and two times all higher sides"},
            {4, 4080, true}),
    Setting("VExtra", MemberOf<&RuleSettings::VExtra>(), {0, 0, 3, 1},
            "CExtra", "When to play an extra turn:",
            {"Never", "When the dices are equal or Klossa",
             "When the dices are equal or Klossa, maximum 3 times", "Only when a Klossa is thrown."},
            {10, 4395, true}),
    Setting("VField", MemberOf<&RuleSettings::VField>(), {0, 0, 2, 1},
            "CField", "Move stones in the last field:",
            {"Always", "Only when there are no stones on the other 3 fields", "Never"},
            {11, 4095, true}),
    Setting("VOut", MemberOf<&RuleSettings::VOut>(), {0, 0, 1, 1},
            "COut", "A stone can be moved out when it is moved:",
            {"In the out-box, or, if not possible, lowest placed stones first", "In the out-box"},
            {12, 4605, true}),
    Setting("VSingle", MemberOf<&RuleSettings::VSingle>(), {0, 0, 1, 1},
            "CSingle", "When you move to a row with a single opponent stone:",
            {"The opponent stone is taken", "The opponent stone is blokked"},
            {8, 2715, true}),
    Setting("VStuck", MemberOf<&RuleSettings::VStuck>(), {0, 0, 1, 1},
            "CStuck", "When a player can not move:",
            {"The remaining moves are lost", "The opponent gets the remaining moves"},
            {9, 3435, true}),
    Setting("VEnd", MemberOf<&RuleSettings::VEnd>(), {0, 0, 1, 1},
            "CEnd", "A player wins when:",
            {"All his stones are in the Out-box", "All his stones are on the last row"},
            {13, 2715, true}),
    Setting("VTake", MemberOf<&RuleSettings::VTake>(), {0, 0, 1, 1},
            "CTake", "You can take a stone:",
            {"Always", "When you have one or more stones in the last field"},
            {7, 4065, true}),
    Setting("VIn", MemberOf<&RuleSettings::VIn>(), {0, 0, 1, 1},
            "CIn", "You can move stones on the fields when:",
            {"Your in-box and bar are empty", "Your bar is empty"},
            {6, 2670, true}),
}};
// clang-format on

namespace {

constexpr bool EveryValueHasOneEntry() {
  for (const SettingInfo& info : kSettings) {
    const int values = (info.highest - info.lowest) / info.step + 1;
    for (int i = 0; i < static_cast<int>(info.entries.size()); ++i) {
      if ((info.entries[static_cast<std::size_t>(i)] != nullptr) != (i < values)) return false;
    }
  }
  return true;
}
static_assert(EveryValueHasOneEntry(), "a setting's list needs one entry for each of its values");

}  // namespace

int GetSetting(const RuleSettings& rules, int index) {
  return kSettings[static_cast<std::size_t>(index)].get(rules);
}

void SetSetting(RuleSettings& rules, int index, int value) {
  kSettings[static_cast<std::size_t>(index)].set(rules, value);
}

}  // namespace klossa
