// SPDX-License-Identifier: GPL-3.0-or-later
// The rules dialog's rows and presets as tables, and how its choices become settings, with no
// window and no game around them.

#include "engine/rulesdialog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/settings.h"
#include "presets.h"

namespace klossa::testing {
namespace {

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

// Every rule plays, so the player may choose every one.
TEST(RulesDialog, EveryRuleIsOffered) {
  for (const RuleRow& row : RuleRows()) EXPECT_TRUE(row.enabled) << row.combo;
  for (const PresetButton& button : PresetButtons()) EXPECT_TRUE(button.enabled) << button.caption;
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

// A game named after a board setup starts from it; Gioul and Plakato from the first row, the
// other games from the empty board.
TEST(RulesDialog, PresetsStartFromTheSetupOfTheirName) {
  const RuleRow& start = RuleRows()[0];
  ASSERT_STREQ(start.combo, "CStart");
  for (const PresetButton& button : PresetButtons()) {
    SCOPED_TRACE(button.caption);
    const RuleChoices choices = AfterPreset(button.index, kOdd);
    if (choices == kOdd) continue;
    const auto named = std::find(start.entries.begin(), start.entries.end(), button.caption);
    const std::string caption = button.caption;
    const bool firstRow = caption == "Gioul" || caption == "Plakato";
    EXPECT_EQ(start.entries[choices[0]],
              named != start.entries.end() ? *named : firstRow ? "First row" : "Empty");
  }
}

// Every game has rules of its own; a button beyond the nine does nothing.
TEST(RulesDialog, EveryPresetChangesTheBoxesAndNoneOutOfRangeDoes) {
  for (const PresetButton& button : PresetButtons()) {
    EXPECT_NE(AfterPreset(button.index, kOdd), kOdd) << button.caption;
  }
  EXPECT_EQ(AfterPreset(-1, kOdd), kOdd);
  EXPECT_EQ(AfterPreset(9, kOdd), kOdd);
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

// Settings held apart from any game: they start as Backgammon's, which is the first preset.
TEST(RulesDialog, BackgammonIsTheDefaultRuleSettings) {
  EXPECT_EQ(AfterPreset(0, kOdd), ChoicesFromSettings(RuleSettings{}));
  EXPECT_EQ(ChoicesFromSettings(RuleSettings{}),
            (RuleChoices{1, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
}

// What OK leaves after each preset, whatever the boxes and the settings were before.
TEST(RulesDialog, EachPresetThenOkGivesItsGamesRulesWithoutAGame) {
  for (const PresetRules& game : kPresetRules) {
    SCOPED_TRACE(PresetButtons()[static_cast<std::size_t>(game.preset)].caption);
    RuleSettings rules;
    ApplyChoices(rules, kOdd);
    RuleChoices dialog = kOdd;
    ApplyPreset(game.preset, dialog);
    ApplyChoices(rules, dialog);
    ExpectRules(rules, game.differences);
  }
}

// Each entry of each box, chosen alone, sets its own member to its value and no other, and
// reads back as the same entry.
TEST(RulesDialog, EveryChoiceSetsItsOwnMemberAndReadsBack) {
  for (const RuleRow& row : RuleRows()) {
    for (int index = 0; index < static_cast<int>(row.entries.size()); ++index) {
      SCOPED_TRACE(std::string(row.combo) + " entry " + std::to_string(index));
      RuleSettings rules;
      RuleChoices dialog = ChoicesFromSettings(rules);
      dialog[static_cast<std::size_t>(row.setting)] = index;
      ApplyChoices(rules, dialog);
      const int value = row.setting == 1 ? 5 * index + 5 : index;
      EXPECT_EQ(GetSetting(rules, row.setting), value);
      for (int other = 0; other < 14; ++other) {
        if (other != row.setting) {
          EXPECT_EQ(GetSetting(rules, other), kSettings[static_cast<std::size_t>(other)].fallback)
              << kSettings[static_cast<std::size_t>(other)].key;
        }
      }
      EXPECT_EQ(ChoicesFromSettings(rules), dialog);
    }
  }
  RuleSettings rules;
  RuleChoices dialog = ChoicesFromSettings(rules);
  dialog[13] = 1;  // CIn "Your bar is empty"
  ApplyChoices(rules, dialog);
  EXPECT_EQ(rules.VIn, std::uint8_t{1});
}

}  // namespace
// The rules of each named game are known as that game whatever the number of stones, and give
// the strategy trained for it; one setting changed makes them no named game.
TEST(RulesDialog, PresetOfTheRulesAndItsStrategy) {
  const int strategyOf[] = {0, 1, 2, 3, 4, 5, 7, 6, 0};  // the menu lists Plakato before Gioul
  for (const PresetButton& button : PresetButtons()) {
    SCOPED_TRACE(button.caption);
    RuleSettings rules;
    RuleChoices choices = kOdd;
    ApplyPreset(button.index, choices);
    ApplyChoices(rules, choices);
    // Backgammon and Nackgammon differ only in their layout, so each names itself.
    EXPECT_EQ(PresetOf(rules), button.index);
    rules.VNumb = 10;
    EXPECT_EQ(PresetOf(rules), button.index) << "with ten stones";
    EXPECT_EQ(StrategyOfPreset(button.index), strategyOf[button.index]);
    rules.VRow = 1 - rules.VRow;
    EXPECT_EQ(PresetOf(rules), -1) << "with another row limit";
  }
  EXPECT_EQ(StrategyOfPreset(-1), -1);
  EXPECT_EQ(StrategyOfPreset(9), -1);
}

}  // namespace klossa::testing
