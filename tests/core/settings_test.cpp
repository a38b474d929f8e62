// SPDX-License-Identifier: GPL-3.0-or-later
// The rule settings between runs: what is read, what is written, and what a damaged store gives.

#include "engine/settings.h"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "fixture.h"

namespace klossa::testing {
namespace {

// A setting is known by its place in this list: entry i here, in kDefaults, in Settings(), in the
// engine's kSettings and in the tables of the tests below is the same setting. The order is also
// the one in which reads and writes are expected, so a setting moved or added here has to move in
// all of them together.
const char* const kKeys[14] = {"VStart", "VNumb", "VRow",    "VTrik",  "VOrder", "VTrans", "VExtra",
                               "VField", "VOut",  "VSingle", "VStuck", "VEnd",   "VTake",  "VIn"};
// Two defaults are not 0, VStart at 1 and VNumb at 15, so a setting that was merely zeroed shows
// up in those two places.
constexpr int kDefaults[14] = {1, 15, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};

// The fourteen settings of a form, in store order.
std::vector<int> Settings(const Form1& f) {
  // VIn is a byte and widens to int here, so that all fourteen compare as plain numbers.
  return {f.View().VStart, f.View().VNumb,  f.View().VRow,   f.View().VTrik, f.View().VOrder,
          f.View().VTrans, f.View().VExtra, f.View().VField, f.View().VOut,  f.View().VSingle,
          f.View().VStuck, f.View().VEnd,   f.View().VTake,  f.View().VIn};
}
// Kept as a vector so that a test can compare a whole form at once, which also catches a bad value
// spilling into a neighbouring setting.
const std::vector<int> kDefaultSettings(std::begin(kDefaults), std::end(kDefaults));

// Remembers every read and write, in order.
class RecordingStore : public SettingsStore {
 public:
  // The text is the fallback for a read, the new value for a write and the stored text for a
  // damaged entry. Equality covers all three fields, so a test can state the exact calls it
  // expects.
  struct Call {
    std::string section, key, text;
    bool operator==(const Call&) const = default;
  };
  // The fallback is recorded even when a stored value is returned. Values are found by key alone,
  // so two sections using the same key name would share one entry.
  std::string Read(const std::string& section, const std::string& key,
                   const std::string& fallback) override {
    reads.push_back({section, key, fallback});
    const auto found = values.find(key);
    return found == values.end() ? fallback : found->second;
  }
  void Write(const std::string& section, const std::string& key,
             const std::string& value) override {
    // The hook runs before the write is recorded, so it sees the world as it stood when the write
    // arrived. It is tested first because calling an empty std::function throws.
    if (onWrite) onWrite();
    writes.push_back({section, key, value});
    values[key] = value;
  }
  void Damaged(const std::string& section, const std::string& key) override {
    // The count comes first because values[key] on an absent key would insert an empty text, which
    // a later Read would return in place of its fallback.
    damaged.push_back({section, key, values.count(key) ? values[key] : "(not stored)"});
  }
  std::map<std::string, std::string> values;
  std::vector<Call> reads, writes, damaged;
  std::function<void()> onWrite;
};

// The calls of one section; the player's preferences have a section of their own beside them.
std::vector<RecordingStore::Call> In(const std::vector<RecordingStore::Call>& calls,
                                     const std::string& section) {
  std::vector<RecordingStore::Call> found;
  for (const auto& call : calls) {
    if (call.section == section) found.push_back(call);
  }
  return found;
}

// A form loading from the given store entries (key -> text).
struct Loaded {
  explicit Loaded(std::initializer_list<std::pair<std::string, std::string>> entries)
      : quiet(KLOSSA_TEST_DATA_DIR) {
    // The entries must be in place before Form_Load, which reads the settings and lays out the
    // first board from them.
    for (auto& [key, text] : entries) store.values[key] = text;
    Platform services = quiet.Services();
    services.Settings = &store;
    form = std::make_unique<Form1>(services);
    form->Form_Load();
  }
  // The form is declared last and so destroyed first, while the store its services point to still
  // exists.
  FakePlatform quiet;
  RecordingStore store;
  std::unique_ptr<Form1> form;

  // Loads again from a store holding only this key.
  std::vector<int> LoadOnly(const std::string& key, const std::string& text) {
    // Entries of an earlier call would otherwise still count. The form itself is reused, so
    // LoadSettings must also reset each setting whose key is now absent.
    store.values.clear();
    store.values[key] = text;
    form->LoadSettings();
    return Settings(*form);
  }
};

TEST(Settings, EmptyStoreGivesTheDefaults) {
  Loaded loaded({});
  EXPECT_EQ(Settings(*loaded.form), kDefaultSettings);
  // Start-up lays out the default layout with fifteen stones.
  EXPECT_EQ(loaded.form->View().board(2, 1), 2);
  EXPECT_EQ(loaded.form->View().board(13, 1), 5);
  // The in-box is empty in this layout; with VStart 0 it would hold every stone.
  EXPECT_EQ(loaded.form->View().board(1, 1), 0);
}

TEST(Settings, EveryKeyIsReadOnceInOrderWithItsDefault) {
  Loaded loaded({});
  const auto reads = In(loaded.store.reads, "Startup");
  ASSERT_EQ(reads.size(), 14u);
  // The two sections together account for all the reads, so a read under a third section name
  // fails here.
  EXPECT_EQ(reads.size() + In(loaded.store.reads, "Preferences").size(), loaded.store.reads.size());
  for (int i = 0; i < 14; ++i) {
    EXPECT_EQ(reads[i], (RecordingStore::Call{"Startup", kKeys[i], std::to_string(kDefaults[i])}))
        << i;
  }
}

TEST(Settings, StoredSettingsShapeTheFirstBoard) {
  // VStart 0 puts all the stones in the in-boxes, row 1 for the human and row 26 for the computer,
  // so both settings show on the board.
  Loaded loaded({{"VStart", "0"}, {"VNumb", "30"}});
  const Form1& f = *loaded.form;
  EXPECT_EQ(f.View().VStart, 0);
  EXPECT_EQ(f.View().VNumb, 30);
  EXPECT_EQ(f.View().board(1, 1), 30);
  EXPECT_EQ(f.View().board(26, 2), 30);
  EXPECT_EQ(f.View().gamestones, 30);
}

TEST(Settings, EveryValueADialogCanChooseIsReadBack) {
  // The values of each setting, and one with a leading zero, which is still plain digits.
  const std::vector<std::vector<std::string>> values = {
      {"0", "1", "2", "3", "4", "5"},
      {"5", "10", "15", "20", "25", "30"},
      {"0", "1"},
      {"0", "1", "2"},
      {"0", "1", "2"},
      {"0", "1", "2"},
      {"0", "1", "2", "3"},
      {"0", "1", "2"},
      {"0", "1"},
      {"0", "1"},
      {"0", "1"},
      {"0", "1"},
      {"0", "1"},
      {"0", "1"},
  };
  for (int i = 0; i < 14; ++i) {
    for (const std::string& text : values[i]) {
      const std::optional<int> value = ParseSetting(kSettings[i], text);
      // Fatal on failure, because the next line dereferences the optional.
      ASSERT_TRUE(value.has_value()) << kKeys[i] << " " << text;
      EXPECT_EQ(*value, std::stoi(text)) << kKeys[i] << " " << text;
    }
  }
  // The leading zero does not mean octal, which would give 16.
  EXPECT_EQ(ParseSetting(kSettings[1], "020"), std::optional<int>(20));
  Loaded loaded({{"VStart", "4"}, {"VNumb", "25"}, {"VExtra", "3"}, {"VIn", "1"}});
  EXPECT_EQ(Settings(*loaded.form), (std::vector<int>{4, 25, 0, 0, 0, 0, 3, 0, 0, 0, 0, 0, 0, 1}));
}

TEST(Settings, DamagedValuesTakeTheDefault) {
  // For each key, a value it may take other than its default: anything that a lenient reading
  // would turn into that value has to come out as the default instead.
  const char* const valid[14] = {"2", "20", "1", "1", "1", "1", "1",
                                 "1", "1",  "1", "1", "1", "1", "1"};
  Loaded loaded({});
  for (int i = 0; i < 14; ++i) {
    const std::string v = valid[i];
    // For VStart v is 2, and 4294967296 + 2 cut to 32 bits is 2 again. The number ending in 551617
    // is 2^64 + 1, which wraps to 1 in 64 bits.
    std::vector<std::string> bad = {
        "",
        " ",
        "abc",
        "-" + v,
        "+" + v,
        " " + v,
        v + " ",
        "\t" + v,
        v + "\n",
        v + ".0",
        v + ",0",
        v + "abc",
        "0x" + v,
        v + "e0",
        "- " + v,
        "--" + v,
        v + "-",
        "\xd9\xa1",
        // Huge numbers that wrap around to the value in 32 or 64 bits.
        std::to_string(4294967296LL + std::stoll(v)),
        std::to_string(2147483648LL + std::stoll(v)),
        "18446744073709551617",
        "99999999999999999999999999",
        "1000000" + v,
    };
    for (const std::string& text : bad) {
      EXPECT_FALSE(ParseSetting(kSettings[i], text).has_value())
          << kKeys[i] << " \"" << text << "\"";
      // The parser's refusal has to reach the form as well, with the other thirteen settings at
      // their defaults too.
      EXPECT_EQ(loaded.LoadOnly(kKeys[i], text), kDefaultSettings)
          << kKeys[i] << " \"" << text << "\"";
    }
  }
}

// The store hears of each stored value that took its default, so the player can be told which.
TEST(Settings, EachDamagedValueIsNamedToTheStoreOnce) {
  using Call = RecordingStore::Call;
  struct Case {
    const char* why;
    std::initializer_list<std::pair<std::string, std::string>> stored;
    std::vector<Call> named;
  };
  // Names come in the order the keys are read, not the order stored: VStart precedes VNumb in the
  // third case although VNumb is listed first. VTrik 1 is valid there and goes unnamed, as does a
  // key that is simply absent.
  const Case cases[] = {
      {"nothing stored", {}, {}},
      {"every value sound", {{"VNumb", "30"}, {"VStart", "0"}, {"VIn", "1"}}, {}},
      {"numbers no dialog offers and bytes that are no number",
       {{"VNumb", "12"}, {"VStart", "9"}, {"VRow", "\xff\xfe"}, {"VTrik", "1"}},
       {{"Startup", "VStart", "9"}, {"Startup", "VNumb", "12"}, {"Startup", "VRow", "\xff\xfe"}}},
      {"a number a byte would wrap", {{"VIn", "257"}}, {{"Startup", "VIn", "257"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    // A new form and store for each case, so no report carries over from the one before.
    Loaded loaded(c.stored);
    EXPECT_EQ(In(loaded.store.damaged, "Startup"), c.named);
  }
}

TEST(Settings, OutOfRangeValuesTakeTheDefault) {
  // These are all well-formed numbers. VNumb goes in steps of five from 5 to 30, so 12 is refused
  // though it lies between the ends.
  const std::vector<std::pair<const char*, std::vector<const char*>>> cases = {
      {"VStart", {"6", "7", "10", "255"}},
      {"VNumb", {"0", "1", "4", "6", "12", "14", "16", "31", "35", "45", "100"}},
      {"VRow", {"2", "5"}},
      {"VTrik", {"3", "9"}},
      {"VOrder", {"3"}},
      {"VTrans", {"3", "4"}},
      {"VExtra", {"4", "5"}},
      {"VField", {"3"}},
      {"VOut", {"2"}},
      {"VSingle", {"2"}},
      {"VStuck", {"2"}},
      {"VEnd", {"2"}},
      {"VTake", {"2"}},
      {"VIn", {"2", "256", "257"}},  // a byte would wrap 256 and 257 to 0 and 1
  };
  Loaded loaded({});
  for (const auto& [key, texts] : cases) {
    for (const char* text : texts) {
      EXPECT_EQ(loaded.LoadOnly(key, text), kDefaultSettings) << key << " " << text;
    }
  }
}

TEST(Settings, PartialStoreKeepsWhatIsThereAndDefaultsTheRest) {
  Loaded loaded({{"VNumb", "10"}, {"VOrder", "2"}, {"VOut", "1"}, {"VTake", "junk"}});
  // VTake's junk costs only VTake its value; places 1, 4 and 8 keep the stored 10, 2 and 1.
  EXPECT_EQ(Settings(*loaded.form), (std::vector<int>{1, 10, 0, 0, 2, 0, 0, 0, 1, 0, 0, 0, 0, 0}));
}

TEST(Settings, InBoxRuleIsHeldAsAByte) {
  // Fails the build if the type changes. A byte cannot hold 256 or 257, so the range has to be
  // checked before the value is stored.
  static_assert(std::is_same_v<decltype(Form1State::VIn), std::uint8_t>);
  Loaded loaded({{"VIn", "1"}});
  EXPECT_EQ(loaded.form->View().VIn, std::uint8_t{1});
}

TEST(Settings, SavingWritesEveryKeyAsDecimalTextInOrder) {
  Loaded loaded({});
  Form1& f = *loaded.form;
  // Each value is one its setting allows, and all but VStuck differ from the default, so writing
  // the defaults by mistake would show.
  const int values[14] = {5, 30, 1, 2, 1, 2, 3, 2, 1, 1, 0, 1, 1, 1};
  RuleSettings rules = f.View();
  for (int i = 0; i < 14; ++i) SetSetting(rules, i, values[i]);
  f.SetRules(rules);
  f.SaveSettings();
  // This counts every section since the form was built, so loading must write nothing and
  // SaveSettings must leave the preferences alone.
  ASSERT_EQ(loaded.store.writes.size(), 14u);
  for (int i = 0; i < 14; ++i) {
    EXPECT_EQ(loaded.store.writes[i],
              (RecordingStore::Call{"Startup", kKeys[i], std::to_string(values[i])}))
        << i;
  }
  // And they come back as they were.
  Loaded again({});
  // The second form has already loaded the defaults, so a match can come only from the copied
  // texts.
  for (auto& [key, text] : loaded.store.values) again.store.values[key] = text;
  again.form->LoadSettings();
  EXPECT_EQ(Settings(*again.form), Settings(f));
}

TEST(Settings, ClosingTheWindowStopsTheMusicThenStoresTheSettings) {
  Loaded loaded({});
  Form1& f = *loaded.form;
  RuleSettings rules = f.View();
  rules.VStart = 0;
  rules.VNumb = 30;
  f.SetRules(rules);
  bool musicClosed = false;
  // The order has to be observed from inside a write, since after Form_Unload returns both have
  // happened. Each write sets the flag anew, so the last one decides.
  loaded.store.onWrite = [&] {
    const auto& commands = loaded.quiet.sequencer.commands;
    musicClosed = !commands.empty() && commands.back() == "Close";
  };
  f.Form_Unload();
  EXPECT_TRUE(musicClosed);
  // Only the rule settings are counted, as closing may store preferences too.
  ASSERT_EQ(In(loaded.store.writes, "Startup").size(), 14u);
  EXPECT_EQ(loaded.store.values["VStart"], "0");
  EXPECT_EQ(loaded.store.values["VNumb"], "30");
  // The next run starts from them.
  Loaded next({{"VStart", "0"}, {"VNumb", "30"}});
  EXPECT_EQ(next.form->View().board(26, 2), 30);
}

TEST(Settings, WithoutAStoreTheDefaultsStand) {
  FakePlatform quiet(KLOSSA_TEST_DATA_DIR);
  Platform services = quiet.Services();
  services.Settings = nullptr;
  Form1 form(services);
  RuleSettings rules = form.View();
  // Moved off the default of 15, so the check shows that LoadSettings puts the defaults back
  // rather than leaving things as they are.
  rules.VNumb = 25;
  form.SetRules(rules);
  form.LoadSettings();
  EXPECT_EQ(Settings(form), kDefaultSettings);
  form.SaveSettings();  // nowhere to write, and no harm done
}

}  // namespace
}  // namespace klossa::testing
