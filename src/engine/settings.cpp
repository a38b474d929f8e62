// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/settings.h"

#include <array>
#include <type_traits>

#include "engine/translatable.h"

namespace klossa {

// Builds the settings table at compile time and answers lookups, checks and accesses through it.
// Each row joins a setting's key, range and dialog texts to two functions that reach its member in
// RuleSettings, so callers can handle a setting by index alone. The functions fit together as a
// path: SettingIndex finds the row, ParseSetting turns text into a value that row allows, and
// SetSetting writes it. SetSetting checks nothing itself, so the checks have to come before it.
int SettingIndex(const std::string& name) {
  for (std::size_t i = 0; i < kSettings.size(); ++i) {
    if (name == kSettings[i].key) return static_cast<int>(i);
  }
  return -1;
}

// Steps are counted from the lowest value, not from zero. For VNumb (5 to 30 by 5), 20 passes
// since 15 % 5 is 0, and 12 fails since 7 % 5 is 2. The range test comes first, so the remainder
// is never taken of a negative number.
bool SettingAllows(const SettingInfo& info, int value) {
  return value >= info.lowest && value <= info.highest && (value - info.lowest) % info.step == 0;
}

std::optional<int> ParseSetting(const SettingInfo& info, const std::string& text) {
  // Six digits make at most 999999, so the sum below cannot overflow an int. Leading zeros count
  // towards the six. Empty text is refused here because it would otherwise come out as 0, a valid
  // value for many settings.
  if (text.empty() || text.size() > 6) return std::nullopt;
  int value = 0;
  for (char ch : text) {
    // A sign or a space is refused like a letter, so "-1" and " 5" both give nothing.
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

// The member is a template argument, so the lambdas capture nothing and convert to the plain
// function pointers a table row holds.
template <auto Member>
constexpr SettingMember MemberOf() {
  return {[](const RuleSettings& rules) { return static_cast<int>(rules.*Member); },
          [](RuleSettings& rules, int value) {
            using Kind = std::remove_reference_t<decltype(rules.*Member)>;
            // Casts to the member's own type. VIn keeps just the low eight bits, so a value must
            // be within range before it gets here.
            rules.*Member = static_cast<Kind>(value);
          }};
}

// Filled by position: {15, 5, 30, 5} means default 15, lowest 5, highest 30, step 5.
struct Values {
  int fallback, lowest, highest, step;
};

// The row is independent of the place in kSettings: VTrik comes fourth in the table but has row 5.
// The rows run from 0 to 13, each used once.
struct DialogRow {
  int row;
  int width;
  bool enabled;
};

constexpr SettingInfo Setting(const char* key, SettingMember member, Values values,
                              const char* combo, const char* label,
                              std::array<const char*, 6> entries, DialogRow row) {
  // Must follow the field order of SettingInfo. The four values are all ints, so two of them
  // swapped would still compile.
  return {key,        values.fallback, values.lowest, values.highest,
          values.step, member.get,     member.set,    combo,
          label,      entries,         row.row,       row.width,
          row.enabled};
}

}  // namespace

// clang-format off
constexpr std::array<SettingInfo, 14> kSettings = {{
    Setting("VStart", MemberOf<&RuleSettings::VStart>(), {1, 0, 5, 1},
            "CStart", KLOSSA_TR_NOOP("The board setup at the start of the game:"),
            {KLOSSA_TR_NOOP("Empty"), KLOSSA_TR_NOOP("Backgammon"), KLOSSA_TR_NOOP("First row"), KLOSSA_TR_NOOP("Russian Backgammon"), KLOSSA_TR_NOOP("Couriersbak"), KLOSSA_TR_NOOP("Nackgammon")},
            {0, 1995, true}),
    Setting("VNumb", MemberOf<&RuleSettings::VNumb>(), {15, 5, 30, 5},
            "CNumb", KLOSSA_TR_NOOP("The number of stones per player:"),
            {"5", "10", "15", "20", "25", "30"},
            {1, 615, true}),
    Setting("VRow", MemberOf<&RuleSettings::VRow>(), {0, 0, 1, 1},
            "CRow", KLOSSA_TR_NOOP("The maximum number of stones on a row:"),
            {KLOSSA_TR_NOOP("Unlimited"), "5"},
            {2, 1095, true}),
    Setting("VTrik", MemberOf<&RuleSettings::VTrik>(), {0, 0, 2, 1},
            "CTrik", KLOSSA_TR_NOOP("Dice combination 1 and 2 (Klossa):"),
            {KLOSSA_TR_NOOP("Do not use"), KLOSSA_TR_NOOP("Double 1, double 2, double 5 and  double 6"), KLOSSA_TR_NOOP("2, 1 and one chosen double")},
            {5, 3525, true}),
    Setting("VOrder", MemberOf<&RuleSettings::VOrder>(), {0, 0, 2, 1},
            "COrder", KLOSSA_TR_NOOP("Wich dice to play first:"),
            {KLOSSA_TR_NOOP("Any"), KLOSSA_TR_NOOP("Lowest and upper sides first"), KLOSSA_TR_NOOP("Upper sides first")},
            {3, 2400, true}),
    Setting("VTrans", MemberOf<&RuleSettings::VTrans>(), {0, 0, 2, 1},
            "CTrans", KLOSSA_TR_NOOP("What to play when both dices are the same number:"),
            {KLOSSA_TR_NOOP("Two times upper sides"), KLOSSA_TR_NOOP("Upper sides and opposite sides"),
             KLOSSA_TR_NOOP("Two times upper sides and two times all higher sides")},
            {4, 4080, true}),
    Setting("VExtra", MemberOf<&RuleSettings::VExtra>(), {0, 0, 3, 1},
            "CExtra", KLOSSA_TR_NOOP("When to play an extra turn:"),
            {KLOSSA_TR_NOOP("Never"), KLOSSA_TR_NOOP("When the dices are equal or Klossa"),
             KLOSSA_TR_NOOP("When the dices are equal or Klossa, maximum 3 times"), KLOSSA_TR_NOOP("Only when a Klossa is thrown.")},
            {10, 4395, true}),
    Setting("VField", MemberOf<&RuleSettings::VField>(), {0, 0, 2, 1},
            "CField", KLOSSA_TR_NOOP("Move stones in the last field:"),
            {KLOSSA_TR_NOOP("Always"), KLOSSA_TR_NOOP("Only when there are no stones on the other 3 fields"), KLOSSA_TR_NOOP("Never")},
            {11, 4095, true}),
    Setting("VOut", MemberOf<&RuleSettings::VOut>(), {0, 0, 1, 1},
            "COut", KLOSSA_TR_NOOP("A stone can be moved out when it is moved:"),
            {KLOSSA_TR_NOOP("In the out-box, or, if not possible, lowest placed stones first"), KLOSSA_TR_NOOP("In the out-box")},
            {12, 4605, true}),
    Setting("VSingle", MemberOf<&RuleSettings::VSingle>(), {0, 0, 1, 1},
            "CSingle", KLOSSA_TR_NOOP("When you move to a row with a single opponent stone:"),
            {KLOSSA_TR_NOOP("The opponent stone is taken"), KLOSSA_TR_NOOP("The opponent stone is blokked")},
            {8, 2715, true}),
    Setting("VStuck", MemberOf<&RuleSettings::VStuck>(), {0, 0, 1, 1},
            "CStuck", KLOSSA_TR_NOOP("When a player can not move:"),
            {KLOSSA_TR_NOOP("The remaining moves are lost"), KLOSSA_TR_NOOP("The opponent gets the remaining moves")},
            {9, 3435, true}),
    Setting("VEnd", MemberOf<&RuleSettings::VEnd>(), {0, 0, 1, 1},
            "CEnd", KLOSSA_TR_NOOP("A player wins when:"),
            {KLOSSA_TR_NOOP("All his stones are in the Out-box"), KLOSSA_TR_NOOP("All his stones are on the last row")},
            {13, 2715, true}),
    Setting("VTake", MemberOf<&RuleSettings::VTake>(), {0, 0, 1, 1},
            "CTake", KLOSSA_TR_NOOP("You can take a stone:"),
            {KLOSSA_TR_NOOP("Always"), KLOSSA_TR_NOOP("When you have one or more stones in the last field")},
            {7, 4065, true}),
    Setting("VIn", MemberOf<&RuleSettings::VIn>(), {0, 0, 1, 1},
            "CIn", KLOSSA_TR_NOOP("You can move stones on the fields when:"),
            {KLOSSA_TR_NOOP("Your in-box and bar are empty"), KLOSSA_TR_NOOP("Your bar is empty")},
            {6, 2670, true}),
}};
// clang-format on

namespace {

// Runs inside the static_assert below, so a mismatched row stops the build. VRow has (1 - 0) / 1 +
// 1 = 2 values, so places 0 and 1 need a text and places 2 to 5 must be null.
constexpr bool EveryValueHasOneEntry() {
  for (const SettingInfo& info : kSettings) {
    const int values = (info.highest - info.lowest) / info.step + 1;
    for (int i = 0; i < static_cast<int>(info.entries.size()); ++i) {
      // Compares two truths, which catches a missing text as well as one too many.
      if ((info.entries[static_cast<std::size_t>(i)] != nullptr) != (i < values)) return false;
    }
  }
  return true;
}
static_assert(EveryValueHasOneEntry(), "a setting's list needs one entry for each of its values");

}  // namespace

// The index must be a row of kSettings; a -1 from SettingIndex has to be caught by the caller.
int GetSetting(const RuleSettings& rules, int index) {
  return kSettings[static_cast<std::size_t>(index)].get(rules);
}

void SetSetting(RuleSettings& rules, int index, int value) {
  kSettings[static_cast<std::size_t>(index)].set(rules, value);
}

}  // namespace klossa
