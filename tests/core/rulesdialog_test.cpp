// SPDX-License-Identifier: GPL-3.0-or-later
// The rules dialog's rows, its presets, and how its choices become settings.

#include "engine/rulesdialog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "fixture.h"
#include "engine/settings.h"

namespace klossa::testing {
namespace {

// What the dialog's OK does with the lists it shows.
void PressOK(Form1& f, const RuleChoices& choices) {
  RuleSettings rules = f.View();
  ApplyChoices(rules, choices);
  f.SetRules(rules);
}

// The rows themselves are the dialog's data; what must hold of any such table is tested here.
TEST(RulesDialog, RowsStandOneBelowTheOtherInsideTheDialog) {
  const auto& rows = RuleRows();
  for (int i = 0; i < 14; ++i) {
    const RuleRow& row = rows[i];
    SCOPED_TRACE(row.combo);
    EXPECT_EQ(row.top, 45 + 360 * i);
    EXPECT_GT(row.width, 0);
    EXPECT_LT(row.width, kRulesDialogWidth);
    EXPECT_LT(row.top + 360, kRulesDialogHeight);
    const std::string label = row.label;
    ASSERT_FALSE(label.empty());
    EXPECT_EQ(label.back(), ':');
  }
}

// Each box edits the setting of its own name: CStart edits VStart, CNumb VNumb, and so on.
TEST(RulesDialog, EachBoxEditsTheSettingOfItsName) {
  for (const RuleRow& row : RuleRows()) {
    SCOPED_TRACE(row.combo);
    ASSERT_GE(row.setting, 0);
    ASSERT_LT(row.setting, 14);
    const std::string combo = row.combo;
    const std::string key = kSettings[row.setting].key;
    EXPECT_EQ(combo.front(), 'C');
    EXPECT_EQ(key.front(), 'V');
    EXPECT_EQ(combo.substr(1), key.substr(1));
  }
}

TEST(RulesDialog, EntriesAreDistinctAndTheStoneCountsReadAsTheirValues) {
  for (const RuleRow& row : RuleRows()) {
    SCOPED_TRACE(row.combo);
    std::set<std::string> seen;
    for (const std::string& entry : row.entries) {
      EXPECT_FALSE(entry.empty());
      EXPECT_TRUE(seen.insert(entry).second) << "twice: " << entry;
    }
    if (row.setting == 1) {
      for (int i = 0; i < static_cast<int>(row.entries.size()); ++i) {
        EXPECT_EQ(row.entries[i], std::to_string(ListIndexToValue(1, i)));
      }
    }
  }
}

TEST(RulesDialog, OnlyTheRulesThePlayerMayChooseAreOffered) {
  std::set<std::string> enabled;
  for (const RuleRow& row : RuleRows()) {
    if (row.enabled) enabled.insert(row.combo);
  }
  EXPECT_EQ(enabled,
            (std::set<std::string>{"CStart", "CNumb", "CRow", "CExtra", "CField", "COut"}));
}

TEST(RulesDialog, EverySettingHasOneRowWithAnEntryForEachOfItsValues) {
  std::vector<int> rowsOf(14, 0);
  for (const RuleRow& row : RuleRows()) {
    ++rowsOf[row.setting];
    const SettingInfo& info = kSettings[row.setting];
    const int values = (info.highest - info.lowest) / info.step + 1;
    EXPECT_EQ(static_cast<int>(row.entries.size()), values) << row.combo;
  }
  for (int i = 0; i < 14; ++i) EXPECT_EQ(rowsOf[i], 1) << kSettings[i].key;
}

// The manual quotes every list entry, in the dialog's own spelling, and names every row by its
// label; a text changed in the dialog alone would leave the player reading of something else.
std::string ManualText() {
  std::ifstream file(KLOSSA_TEST_DATA_DIR "/klossa.html", std::ios::binary);
  EXPECT_TRUE(file.good()) << "the manual is missing";
  std::ostringstream read;
  read << file.rdbuf();
  std::string text = read.str();
  // A line break in the source is one space to the reader, as is &nbsp;.
  const std::pair<std::string, std::string> kSpelled[] = {
      {"\n", " "}, {"&nbsp;", " "}, {"&ldquo;", "\u201c"}, {"&rdquo;", "\u201d"}, {"&amp;", "&"}};
  for (const auto& [from, to] : kSpelled) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at)) {
      text.replace(at, from.size(), to);
      at += to.size();
    }
  }
  return text;
}

TEST(RulesDialog, EveryLabelAndEntryIsTheOneTheManualQuotes) {
  const std::string manual = ManualText();
  ASSERT_FALSE(manual.empty());
  for (const RuleRow& row : RuleRows()) {
    SCOPED_TRACE(row.combo);
    EXPECT_NE(manual.find(row.label), std::string::npos) << row.label;
    for (const std::string& entry : row.entries) {
      EXPECT_NE(manual.find("\u201c" + entry + "\u201d"), std::string::npos) << entry;
    }
  }
}

// Choices no preset makes, so a preset that sets nothing is seen to leave them.
const RuleChoices kOdd = {2, 4, 1, 2, 2, 2, 3, 1, 1, 1, 1, 1, 1, 1};

// The choices a preset leaves, starting from `from`.
RuleChoices AfterPreset(int index, RuleChoices from) {
  ApplyPreset(index, from);
  return from;
}

TEST(RulesDialog, PresetButtonsAreInOrderAndInsideTheDialogEachInAPlaceOfItsOwn) {
  const auto& buttons = PresetButtons();
  std::set<std::string> captions;
  std::set<std::pair<int, int>> places;
  for (int i = 0; i < 9; ++i) {
    const PresetButton& button = buttons[i];
    SCOPED_TRACE(button.caption);
    EXPECT_EQ(button.index, i);
    EXPECT_TRUE(captions.insert(button.caption).second);
    EXPECT_TRUE(places.insert({button.left, button.top}).second);
    EXPECT_GE(button.left, 0);
    EXPECT_LT(button.left, kRulesDialogWidth);
    // Below the last row of boxes.
    EXPECT_GT(button.top, RuleRows().back().top + 360);
    EXPECT_LT(button.top, kRulesDialogHeight);
  }
}

// A preset sets every box, whatever the boxes showed before, to an entry the box has.
TEST(RulesDialog, PresetsFillEveryBoxWithOneOfItsEntries) {
  const RuleChoices zeros{};
  for (const PresetButton& button : PresetButtons()) {
    SCOPED_TRACE(button.caption);
    const RuleChoices fromOdd = AfterPreset(button.index, kOdd);
    if (fromOdd == kOdd) continue;  // a preset without a rule of its own
    EXPECT_EQ(AfterPreset(button.index, zeros), fromOdd) << "a box kept what it showed";
    for (const RuleRow& row : RuleRows()) {
      EXPECT_GE(fromOdd[row.setting], 0) << row.combo;
      EXPECT_LT(fromOdd[row.setting], static_cast<int>(row.entries.size())) << row.combo;
    }
    EXPECT_EQ(RuleRows()[1].entries[fromOdd[1]], "15") << "every game is played with 15 stones";
  }
}

// A game named after a board setup starts from it; the other games start from the empty board.
TEST(RulesDialog, PresetsStartFromTheSetupOfTheirName) {
  const RuleRow& start = RuleRows()[0];
  ASSERT_STREQ(start.combo, "CStart");
  for (const PresetButton& button : PresetButtons()) {
    SCOPED_TRACE(button.caption);
    const RuleChoices choices = AfterPreset(button.index, kOdd);
    if (choices == kOdd) continue;
    const auto named = std::find(start.entries.begin(), start.entries.end(), button.caption);
    EXPECT_EQ(start.entries[choices[0]], named != start.entries.end() ? *named : "Empty");
  }
}

TEST(RulesDialog, BackgammonIsTheDefaultGame) {
  Game game;
  EXPECT_EQ(AfterPreset(0, kOdd), ChoicesFromSettings(game.form->View()));
}

// Only a button that changes something is offered; the two games without rules of their own
// (Gioul and Plakato) are among those not offered.
TEST(RulesDialog, EveryOfferedPresetChangesTheBoxesAndTheOthersDoNothingOutOfRange) {
  int withoutRules = 0;
  for (const PresetButton& button : PresetButtons()) {
    SCOPED_TRACE(button.caption);
    const bool changes = AfterPreset(button.index, kOdd) != kOdd;
    if (button.enabled) {
      EXPECT_TRUE(changes);
    }
    if (!changes) ++withoutRules;
  }
  EXPECT_EQ(withoutRules, 2);
  EXPECT_EQ(AfterPreset(-1, kOdd), kOdd);
  EXPECT_EQ(AfterPreset(9, kOdd), kOdd);
}

using Differences = std::map<std::string, int>;  // setting, value

// Lindhaven Klossa's rules where they differ from Backgammon's.
const Differences kLindhavenKlossa = {{"VStart", 0}, {"VRow", 1},   {"VTrik", 1},  {"VOrder", 1},
                                      {"VTrans", 1}, {"VExtra", 2}, {"VField", 2}, {"VOut", 1}};

// Every setting in force is Backgammon's but for the differences named.
void ExpectRules(const Form1& f, const Differences& differences) {
  for (std::size_t i = 0; i < kSettings.size(); ++i) {
    const auto named = differences.find(kSettings[i].key);
    const int want = named != differences.end() ? named->second : kSettings[i].fallback;
    EXPECT_EQ(GetSetting(f.View(), static_cast<int>(i)), want) << kSettings[i].key;
  }
}

// What makes each game itself, as the settings OK leaves that differ from Backgammon's.
TEST(RulesDialog, EachPresetThenOkGivesItsGamesRules) {
  struct GameRules {
    int preset;
    Differences differences;
  };
  const GameRules games[] = {
      {0, {}},
      {1, kLindhavenKlossa},
      {2, {{"VStart", 0}, {"VTake", 1}}},
      {3, {{"VStart", 0}, {"VIn", 1}}},
      {4, {{"VStart", 3}, {"VTrik", 1}, {"VOrder", 2}, {"VTrans", 1}, {"VExtra", 1}, {"VIn", 1}}},
      {5, {{"VStart", 4}}},
      {8, {{"VStart", 5}}},
  };
  for (const GameRules& game : games) {
    SCOPED_TRACE(PresetButtons()[game.preset].caption);
    Game window;
    Form1& f = *window.form;
    RuleChoices dialog = kOdd;  // whatever the boxes showed before
    ApplyPreset(game.preset, dialog);
    PressOK(f, dialog);
    ExpectRules(f, game.differences);
  }
}

TEST(RulesDialog, StonesListIndexAndValue) {
  const int values[6] = {5, 10, 15, 20, 25, 30};
  for (int index = 0; index < 6; ++index) {
    EXPECT_EQ(ListIndexToValue(1, index), values[index]) << index;
    EXPECT_EQ(ValueToListIndex(1, values[index]), index) << index;
  }
  for (int setting : {0, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}) {
    for (int index = 0; index <= 5; ++index) {
      EXPECT_EQ(ListIndexToValue(setting, index), index) << setting;
      EXPECT_EQ(ValueToListIndex(setting, index), index) << setting;
    }
  }
}

// The text each box shows for the settings in force.
std::vector<std::string> Shown(const Form1& f) {
  const RuleChoices choices = ChoicesFromSettings(f.View());
  std::vector<std::string> shown;
  for (const RuleRow& row : RuleRows()) shown.push_back(row.entries.at(choices[row.setting]));
  return shown;
}

TEST(RulesDialog, OpeningWithTheDefaults) {
  Game game;
  const auto shown = Shown(*game.form);
  EXPECT_EQ(shown[0], "Backgammon");
  EXPECT_EQ(shown[1], "15");
  EXPECT_EQ(shown[2], "Unlimited");
  const RuleChoices choices = ChoicesFromSettings(game.form->View());
  for (int i = 3; i < 14; ++i) EXPECT_EQ(choices[RuleRows()[i].setting], 0) << RuleRows()[i].combo;
  EXPECT_EQ(ChoicesFromSettings(game.form->View()),
            (RuleChoices{1, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
}

TEST(RulesDialog, PresetThenCancelChangesNoSetting) {
  Game game;
  Form1& f = *game.form;
  RuleChoices dialog = ChoicesFromSettings(f.View());
  ApplyPreset(1, dialog);
  // Cancel: the choices are dropped. Reopening shows the settings, not the preset.
  EXPECT_EQ(f.View().VStart, 1);
  EXPECT_EQ(f.View().VRow, 0);
  EXPECT_EQ(f.View().VTrik, 0);
  EXPECT_EQ(ChoicesFromSettings(f.View()), (RuleChoices{1, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
}

TEST(RulesDialog, LindhavenKlossaThenOkThenBackgammon) {
  Game game;
  Form1& f = *game.form;
  RuleChoices dialog = ChoicesFromSettings(f.View());
  ApplyPreset(1, dialog);
  PressOK(f, dialog);  // OK
  // Fifteen stones, and every other rule as Backgammon's.
  ExpectRules(f, kLindhavenKlossa);
  const auto shown = Shown(f);
  EXPECT_EQ(shown[3], "Lowest and upper sides first");
  EXPECT_EQ(shown[4], "Upper sides and opposite sides");
  EXPECT_EQ(shown[5], "Double 1, double 2, double 5 and  double 6");

  dialog = ChoicesFromSettings(f.View());
  ApplyPreset(0, dialog);
  PressOK(f, dialog);
  ExpectRules(f, {});
}

TEST(RulesDialog, OkWithThirtyStonesAndTheByteSetting) {
  Game game;
  Form1& f = *game.form;
  RuleChoices dialog = ChoicesFromSettings(f.View());
  dialog[1] = 5;   // CNumb "30"
  dialog[13] = 1;  // CIn "Your bar is empty"
  PressOK(f, dialog);
  EXPECT_EQ(f.View().VNumb, 30);
  EXPECT_EQ(f.View().VIn, std::uint8_t{1});
  EXPECT_EQ(Shown(f)[1], "30");
  EXPECT_EQ(Shown(f)[6], "Your bar is empty");
  // The board waits for the next New Game.
  EXPECT_EQ(f.View().gamestones, 15);
  EXPECT_EQ(f.View().board(13, 1), 5);
}

TEST(RulesDialog, EveryChoiceRoundTripsThroughTheSettings) {
  Game game;
  Form1& f = *game.form;
  for (const RuleRow& row : RuleRows()) {
    for (int index = 0; index < static_cast<int>(row.entries.size()); ++index) {
      RuleChoices dialog = ChoicesFromSettings(f.View());
      dialog[row.setting] = index;
      PressOK(f, dialog);
      EXPECT_EQ(GetSetting(f.View(), row.setting), row.setting == 1 ? 5 * index + 5 : index)
          << row.combo;
      EXPECT_EQ(ChoicesFromSettings(f.View())[row.setting], index) << row.combo;
    }
  }
}

}  // namespace
}  // namespace klossa::testing
