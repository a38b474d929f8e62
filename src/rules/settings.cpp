// SPDX-License-Identifier: GPL-3.0-or-later
#include "rules/settings.h"

#include <array>
#include <type_traits>

#include "game/form1.h"

namespace klossa {

// Holds the table of rule settings and moves their values between a Form1 and the settings store.
// Each table row carries a pair of functions that read and write one Form1 member, so loading,
// saving and the dialog's code can go through the settings by index without naming members.
// Loading takes text from the store through ParseSetting and SettingAllows before SetSetting puts
// it in the form; saving goes back through GetSetting. A row's position is the setting's index, so
// code that keeps values by index depends on the table's order.
int SettingIndex(const std::string& name) {
  for (std::size_t i = 0; i < kSettings.size(); ++i) {
    if (name == kSettings[i].key) return static_cast<int>(i);
  }
  return -1;
}

// The values start at lowest and go up by step, so the remainder is taken from lowest, not from
// zero. For VNumb (5 to 30 by 5), 20 passes because 15 % 5 is 0, and 12 fails because 7 % 5 is 2.
// The step must not be zero.
bool SettingAllows(const SettingInfo& info, int value) {
  return value >= info.lowest && value <= info.highest && (value - info.lowest) % info.step == 0;
}

std::optional<int> ParseSetting(const SettingInfo& info, const std::string& text) {
  // Six digits reach 999999 at most, so the sum below cannot overflow an int.
  if (text.empty() || text.size() > 6) return std::nullopt;
  int value = 0;
  for (char ch : text) {
    // A sign or a space fails here too, while leading zeros pass: "015" gives 15.
    if (ch < '0' || ch > '9') return std::nullopt;
    value = value * 10 + (ch - '0');
  }
  if (!SettingAllows(info, value)) return std::nullopt;
  return value;
}

namespace {

// How to read and write a setting's member, whatever its kind (VIn is a byte, the rest are
// integers).
struct SettingMember {
  int (*get)(const Form1&);
  void (*set)(Form1&, int);
};

// Makes the two accessors for one member. The member is a template argument, so the lambdas
// capture nothing and can turn into plain function pointers.
template <auto Member>
constexpr SettingMember MemberOf() {
  return {[](const Form1& form) { return static_cast<int>(form.*Member); },
          [](Form1& form, int value) {
            using Kind = std::remove_reference_t<decltype(form.*Member)>;
            // The cast brings the int to the member's own type. A value too big for a byte member
            // would be cut short without notice, so it has to be checked before it gets here.
            form.*Member = static_cast<Kind>(value);
          }};
}

// In kSettings order.
constexpr std::array<SettingMember, kSettings.size()> kMembers = {
    MemberOf<&Form1::VStart>(),  MemberOf<&Form1::VNumb>(),  MemberOf<&Form1::VRow>(),
    MemberOf<&Form1::VTrik>(),   MemberOf<&Form1::VOrder>(), MemberOf<&Form1::VTrans>(),
    MemberOf<&Form1::VExtra>(),  MemberOf<&Form1::VField>(), MemberOf<&Form1::VOut>(),
    MemberOf<&Form1::VSingle>(), MemberOf<&Form1::VStuck>(), MemberOf<&Form1::VEnd>(),
    MemberOf<&Form1::VTake>(),   MemberOf<&Form1::VIn>(),
};

}  // namespace

int GetSetting(const Form1& form, int index) {
  return kMembers[static_cast<std::size_t>(index)].get(form);
}

void SetSetting(Form1& form, int index, int value) {
  kMembers[static_cast<std::size_t>(index)].set(form, value);
}

// A hand-edited store can hold anything; a value that is not one of the setting's own choices
// takes the default rather than steering the rules somewhere no dialog could.
void Form1::LoadSettings() {
  for (std::size_t i = 0; i < kSettings.size(); ++i) {
    const SettingInfo& info = kSettings[i];
    // A missing key gives the default as text, which then goes through the same parsing as a
    // stored value.
    const std::string text =
        platform.Settings->Read(kSettingsSection, info.key, std::to_string(info.fallback));
    const int value = ParseSetting(info, text).value_or(info.fallback);
    SetSetting(*this, static_cast<int>(i), value);
  }
}

// Every setting is written, those still at their default too, as plain decimal text that
// ParseSetting can read back.
void Form1::SaveSettings() {
  for (std::size_t i = 0; i < kSettings.size(); ++i) {
    platform.Settings->Write(kSettingsSection, kSettings[i].key,
                             std::to_string(GetSetting(*this, static_cast<int>(i))));
  }
}

}  // namespace klossa
