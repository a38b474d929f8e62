// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/preferences.h"

namespace klossa {

std::optional<bool> ParseSwitch(const std::string& text) {
  if (text == "1") return true;
  if (text == "0") return false;
  return std::nullopt;
}

std::optional<int> ParseWhole(const std::string& text, int lowest, int highest) {
  const bool negative = !text.empty() && text[0] == '-';
  const std::string digits = negative ? text.substr(1) : text;
  if (digits.empty() || digits.size() > 6) return std::nullopt;
  int value = 0;
  for (char ch : digits) {
    if (ch < '0' || ch > '9') return std::nullopt;
    value = value * 10 + (ch - '0');
  }
  if (negative) value = -value;
  if (value < lowest || value > highest) return std::nullopt;
  return value;
}

namespace {

// Generous bounds: a window on any monitor of a large desktop, never one too small to use.
constexpr int kFarthest = 100000;
constexpr int kSmallest = 100;

}  // namespace

std::optional<WindowPlace> ParseWindowPlace(const std::string& left, const std::string& top,
                                            const std::string& width, const std::string& height,
                                            const std::string& maximized) {
  const auto x = ParseWhole(left, -kFarthest, kFarthest);
  const auto y = ParseWhole(top, -kFarthest, kFarthest);
  const auto w = ParseWhole(width, kSmallest, kFarthest);
  const auto h = ParseWhole(height, kSmallest, kFarthest);
  const auto m = ParseSwitch(maximized);
  if (!x || !y || !w || !h || !m) return std::nullopt;
  return WindowPlace{*x, *y, *w, *h, *m};
}

namespace {

const char* const kSoundKeys[] = {"Effects", "Speech", "Music"};

bool PicturesExist(DataFiles* files, std::initializer_list<const std::string*> names) {
  for (const std::string* name : names) {
    if (name->empty() || !files->Exists(*name)) return false;
  }
  return true;
}

}  // namespace

// Only the window draws them; the game itself plays the same either way.
void Form1::MRowNum_Click() {
  rownumbers = !rownumbers;
  MRowNum.Checked = rownumbers;
}

// Read after the rule settings and before the music starts. A value that is missing or not one
// the game could have written keeps its default, as a damaged rule setting does, and the store
// hears of a damaged one (a missing key is no news to it); a theme whose pictures are not there
// leaves the one chosen by the screen's colours.
void Form1::LoadPreferences() {
  SettingsStore* store = platform.Settings;
  auto read = [&](const char* key) { return store->Read(kPreferencesSection, key, ""); };
  // The value, or nothing and a note to the store.
  auto checked = [&](const char* key, auto value) {
    if (!value) store->Damaged(kPreferencesSection, key);
    return value;
  };
  auto readSwitch = [&](const char* key) { return checked(key, ParseSwitch(read(key))); };
  for (int k = 0; k <= 2; ++k) {
    MSoundSel(k).Checked = readSwitch(kSoundKeys[k]).value_or(true);
  }
  soundeffects = MSoundSel(0).Checked;
  soundspeech = MSoundSel(1).Checked;
  soundmusic = MSoundSel(2).Checked;
  rownumbers = readSwitch("RowNumbers").value_or(false);
  MRowNum.Checked = rownumbers;
  SetAutoPass(readSwitch("AutoPass").value_or(true));
  // Marit stays unchosen while her strategy cannot play (the menu says why).
  if (const auto strategy = checked("Strategy", ParseWhole(read("Strategy"), 0, 7))) {
    stratsel = *strategy;
  }
  if (const auto opponent = checked("Opponent", ParseWhole(read("Opponent"), 0, 2))) {
    if (MOppSel(*opponent).Enabled) {
      MOppSel_Click(*opponent);
    } else {
      keptopponent = *opponent;
    }
  }
  ShowStrategies();

  if (const auto theme = checked("Board", ParseWhole(read("Board"), 0, 2))) {
    if (MBoardSel(*theme).Enabled && PicturesExist(platform.Files, {&boardpics(*theme)})) {
      MBoardSel_Click(*theme);
    }
  }
  if (const auto theme = checked("Stones", ParseWhole(read("Stones"), 0, 2))) {
    if (MStonesSel(*theme).Enabled &&
        PicturesExist(platform.Files, {&stonepics1(*theme), &stonepics2(*theme)})) {
      MStonesSel_Click(*theme);
    }
  }
  const auto place = ParseWindowPlace(read("WindowLeft"), read("WindowTop"), read("WindowWidth"),
                                      read("WindowHeight"), read("WindowMaximized"));
  windowplace = place.value_or(WindowPlace{});
  if (!place) {
    // Only the parts that are wrong on their own; a place with a part missing is simply unused.
    checked("WindowLeft", ParseWhole(read("WindowLeft"), -kFarthest, kFarthest));
    checked("WindowTop", ParseWhole(read("WindowTop"), -kFarthest, kFarthest));
    checked("WindowWidth", ParseWhole(read("WindowWidth"), kSmallest, kFarthest));
    checked("WindowHeight", ParseWhole(read("WindowHeight"), kSmallest, kFarthest));
    checked("WindowMaximized", ParseSwitch(read("WindowMaximized")));
  }
}

// Written with the rule settings at exit.
void Form1::SavePreferences() {
  SettingsStore* store = platform.Settings;
  auto write = [&](const char* key, int value) {
    store->Write(kPreferencesSection, key, std::to_string(value));
  };
  for (int k = 0; k <= 2; ++k) write(kSoundKeys[k], MSoundSel(k).Checked ? 1 : 0);
  write("RowNumbers", rownumbers ? 1 : 0);
  write("AutoPass", MAutoPass.Checked ? 1 : 0);
  write("Opponent", keptopponent >= 0 ? keptopponent : oppsel);
  write("Strategy", stratsel);
  for (int k = 0; k <= 2; ++k) {
    if (MBoardSel(k).Checked) write("Board", k);
    if (MStonesSel(k).Checked) write("Stones", k);
  }
  if (windowplace.Width > 0) {
    write("WindowLeft", windowplace.Left);
    write("WindowTop", windowplace.Top);
    write("WindowWidth", windowplace.Width);
    write("WindowHeight", windowplace.Height);
    write("WindowMaximized", windowplace.Maximized ? 1 : 0);
  }
}

void Form1::SetAutoPass(bool on) {
  MAutoPass.Checked = on;
  autopass = on;
}

// Turned on in the human's turn with no move, it passes at once, as the turn's start would have.
void Form1::MAutoPass_Click() {
  SetAutoPass(!MAutoPass.Checked);
  if (autopass && turn == 1 && MChange.Enabled) {
    StonesDisable();
    PassWhenStuck();
    StonesEnable();
  }
}

}  // namespace klossa
