// SPDX-License-Identifier: GPL-3.0-or-later
// The player's preferences: the sound switches and what each silences, the themes and the
// window's place kept in [Preferences], and what a damaged store gives. Where a switch is tried
// on one sound, PlayWav is handed that sample (planted).

#include "game/preferences.h"

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "fixture.h"
#include "support/datafiles.h"
#include "../support/planted.h"

namespace klossa::testing {
namespace {

// ParseSwitch takes exactly "0" or "1", while ParseWhole takes a signed whole number within the
// bounds it is given. "01" shows the difference: it is the number 1 but no switch. Blanks, a plus
// sign and an exponent are refused by both.
TEST(Preferences, OnlyWhatTheGameWritesIsRead) {
  struct Case {
    const char* text;
    std::optional<bool> switched;
    std::optional<int> whole;  // within -100..100
  };
  // An empty optional means the text is refused. "101" is one past the upper bound, and
  // "99999999999" does not fit a 32-bit int, so it has to be refused and not wrapped into some
  // number that happens to be in range.
  const Case cases[] = {
      {"1", true, 1},
      {"0", false, 0},
      {"-7", std::nullopt, -7},
      {"", std::nullopt, {}},
      {"yes", std::nullopt, {}},
      {" 1", std::nullopt, {}},
      {"1 ", std::nullopt, {}},
      {"01", std::nullopt, 1},
      {"+1", std::nullopt, {}},
      {"--1", std::nullopt, {}},
      {"-", std::nullopt, {}},
      {"101", std::nullopt, {}},
      {"1e2", std::nullopt, {}},
      {"99999999999", std::nullopt, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Optionals are compared whole, so a refused text cannot pass for a stored false or 0.
    EXPECT_EQ(ParseSwitch(c.text), c.switched);
    EXPECT_EQ(ParseWhole(c.text, -100, 100), c.whole);
  }
}

TEST(Preferences, AWindowPlaceIsWholeOrNothing) {
  // The texts come in the order left, top, width, height, maximized. A negative left is a sound
  // place, as on a screen standing to the left of the main one.
  const auto good = ParseWindowPlace("-1200", "40", "900", "640", "1");
  ASSERT_TRUE(good);
  EXPECT_EQ(good->Left, -1200);
  EXPECT_EQ(good->Top, 40);
  EXPECT_EQ(good->Width, 900);
  EXPECT_EQ(good->Height, 640);
  EXPECT_TRUE(good->Maximized);
  // The other four texts are good here, so the width of 99 alone makes the whole place be refused.
  // The cases below do the same with a missing number, a wrong switch and trailing letters.
  EXPECT_FALSE(ParseWindowPlace("10", "10", "99", "640", "0")) << "too small to use";
  EXPECT_FALSE(ParseWindowPlace("10", "", "900", "640", "0"));
  EXPECT_FALSE(ParseWindowPlace("10", "10", "900", "640", "yes"));
  EXPECT_FALSE(ParseWindowPlace("10", "10", "900x", "640", "0"));
}

// The order tables from the real data folder; the pictures only those named.
class Shelf : public DataFiles {
 public:
  explicit Shelf(std::set<std::string> pictures) : pictures_(std::move(pictures)) {}
  // A name in replaced wins over the data folder, even when it maps to no bytes: that empty
  // optional is handed back as a missing file. A name that is not in the map is read from the
  // folder as usual.
  std::optional<std::vector<std::uint8_t>> Read(const std::string& name) override {
    if (const auto it = replaced.find(name); it != replaced.end()) return it->second;
    return tables_.Read(name);
  }
  // Files that read otherwise than the build's: other bytes, or none (missing).
  std::map<std::string, std::optional<std::vector<std::uint8_t>>> replaced;
  // Answers from the picture names alone. A file that Read would deliver, from replaced or from
  // the folder, still counts as absent here unless it is named in pictures_.
  bool Exists(const std::string& name) override { return pictures_.count(name) > 0; }
  std::string Where() const override { return tables_.Where(); }

 private:
  DirectoryFiles tables_{KLOSSA_TEST_DATA_DIR};
  std::set<std::string> pictures_;
};

const std::set<std::string> kEveryPicture = {
    "fltbrd4.bmp", "fltsth4.ico", "fltstc4.ico", "mrmbrd16.bmp", "mrmsth8.ico", "mrmstc8.ico",
    "mrmbrd8.bmp", "mrmsth4.ico", "mrmstc4.ico", "wodbrd8.bmp",  "wodsth8.ico", "wodstc8.ico"};

// Starts a form on a given set of stored preferences, pictures and screen depth, and leaves it
// loaded. The platform services point into quiet and shelf, so form is declared last: members are
// destroyed in reverse order, and the form goes while both are still there.
struct Stored {
  Stored(std::map<std::string, std::string> preferences,
         std::set<std::string> pictures = kEveryPicture, int bits = 24, int planes = 1)
      : quiet(KLOSSA_TEST_DATA_DIR), shelf(std::move(pictures)) {
    // Settings are held under "section/key". They and the screen's depth are filled in before the
    // form is made and loaded, since the tests look at what loading made of them.
    for (auto& [key, text] : preferences) quiet.settings.values["Preferences/" + key] = text;
    quiet.screen.info.BitsPerPixel = bits;
    quiet.screen.info.Planes = planes;
    Platform services = quiet.Services();
    // Just the files are exchanged. The settings, screen and sequencer stay those of quiet, where
    // a test can look at them afterwards.
    services.Files = &shelf;
    form = std::make_unique<Form1>(services);
    form->Form_Load();
  }
  // Gives the first ticked entry, or -1 when none is ticked, which matches no theme a case
  // expects. A second tick further on would go unnoticed.
  int Ticked(const ControlArray<MenuEntry, 0, 2>& entries) const {
    for (int k = 0; k <= 2; ++k) {
      if (entries(k).Checked) return k;
    }
    return -1;
  }
  FakePlatform quiet;
  Shelf shelf;
  std::unique_ptr<Form1> form;
};

// Board and stones are judged apart, so one can fall back while the other keeps its stored theme.
// A stone theme needs both of its pictures: with fltsth4.ico alone, stored stones 0 become 1.
TEST(Preferences, StoredThemesAreUsedWhenTheirPicturesAreThere) {
  struct Case {
    const char* why;
    std::map<std::string, std::string> stored;
    std::set<std::string> pictures;
    int bits, planes;
    int board, stones;
  };
  // On 24 bits the fallback is theme 1, and it is taken even where the shelf denies its pictures,
  // as in the case of wood without its own. With 4 bits on one plane, 2^4 = 16 colours, theme 1
  // itself gives way to theme 0.
  const Case cases[] = {
      {"nothing stored", {}, kEveryPicture, 24, 1, 1, 1},
      {"felt for both", {{"Board", "0"}, {"Stones", "0"}}, kEveryPicture, 24, 1, 0, 0},
      {"each its own", {{"Board", "0"}, {"Stones", "1"}}, kEveryPicture, 24, 1, 0, 1},
      {"the board's picture is missing",
       {{"Board", "0"}, {"Stones", "0"}},
       {"fltsth4.ico", "fltstc4.ico"},
       24,
       1,
       1,
       0},
      {"one stone picture is missing", {{"Stones", "0"}}, {"fltsth4.ico"}, 24, 1, 1, 1},
      {"wood", {{"Board", "2"}, {"Stones", "2"}}, kEveryPicture, 24, 1, 2, 2},
      {"wood without its pictures",
       {{"Board", "2"}, {"Stones", "2"}},
       {"fltbrd4.bmp", "fltsth4.ico", "fltstc4.ico"},
       24,
       1,
       1,
       1},
      {"stone has no pictures on 16 colours",
       {{"Board", "1"}, {"Stones", "1"}},
       kEveryPicture,
       4,
       1,
       0,
       0},
      {"damaged", {{"Board", "x"}, {"Stones", "3"}}, kEveryPicture, 24, 1, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    Stored s(c.stored, c.pictures, c.bits, c.planes);
    EXPECT_EQ(s.Ticked(s.form->View().MBoardSel), c.board);
    EXPECT_EQ(s.Ticked(s.form->View().MStonesSel), c.stones);
    // The tick alone would not show that the theme reached the window, so the board's picture and
    // one image from each of the two stone arrays are compared with the theme's own.
    EXPECT_EQ(s.form->View().Picture, s.form->View().boardpics(c.board));
    EXPECT_EQ(s.form->View().Image1(0).Picture, s.form->View().stonepics1(c.stones));
    EXPECT_EQ(s.form->View().Image2(29).Picture, s.form->View().stonepics2(c.stones));
  }
}

// A sound switch that cannot be read counts as on: "maybe" leaves the music playing. Row numbers
// go the other way and stay off on such a text.
TEST(Preferences, SoundSwitchesAreReadAndDamagedOnesAreOn) {
  Stored s({{"Effects", "0"}, {"Speech", "1"}, {"Music", "maybe"}});
  EXPECT_FALSE(s.form->View().soundeffects);
  EXPECT_FALSE(s.form->View().MSoundSel(0).Checked);
  EXPECT_TRUE(s.form->View().soundspeech);
  EXPECT_TRUE(s.form->View().soundmusic);
  EXPECT_TRUE(s.form->View().MSoundSel(2).Checked);
}

// Off unless the game itself wrote "1"; the menu's tick follows, and the choice is kept at exit.
TEST(Preferences, RowNumbersAreOffUnlessStoredOnAndKeptAsChosen) {
  // A null text means that the key is not stored at all, which is a different case from a key
  // holding an unreadable text.
  const struct {
    const char* stored;
    bool on;
  } cases[] = {{nullptr, false}, {"0", false}, {"1", true}, {"yes", false}, {"2", false}};
  for (const auto& c : cases) {
    std::map<std::string, std::string> stored;
    if (c.stored) stored["RowNumbers"] = c.stored;
    Stored s(stored);
    // A std::string must not be made from a null pointer, so the case without a key gets a name of
    // its own for the messages.
    const std::string what = c.stored ? c.stored : "(none)";
    EXPECT_EQ(s.form->View().rownumbers, c.on) << what;
    EXPECT_EQ(s.form->View().MRowNum.Checked, c.on) << what;
    s.form->MRowNum_Click();
    EXPECT_EQ(s.form->View().rownumbers, !c.on) << what;
    EXPECT_EQ(s.form->View().MRowNum.Checked, !c.on) << what;
    s.form->Form_Unload();
    // One click has turned the loaded state round, so a form that started on writes "0" and one
    // that started off writes "1". The unreadable "yes" and "2" are thereby replaced by a proper
    // switch.
    EXPECT_EQ(s.quiet.settings.values["Preferences/RowNumbers"], c.on ? "0" : "1") << what;
  }
}

// Starts from an empty store, so each click turns a default round: effects, music and automatic
// passing go from on to off. Speech and the stones are left alone and must still be written with
// their defaults.
TEST(Preferences, WrittenAtExitBesideTheRulesAndReadBack) {
  Stored s({});
  Form1& f = *s.form;
  f.MSoundSel_Click(0);
  f.MSoundSel_Click(2);
  f.MBoardSel_Click(0);
  f.MAutoPass_Click();
  f.SetWindowPlace({-30, 25, 1000, 700, true});
  f.Form_Unload();
  std::map<std::string, std::string> preferences;
  int startup = 0;
  for (const auto& [key, value] : s.quiet.settings.values) {
    // rfind with position 0 can match at the very start only, so this tests for a prefix.
    // "Preferences/" has 12 characters, and substr(12) leaves the bare key, the form that Stored
    // expects.
    if (key.rfind("Preferences/", 0) == 0) preferences[key.substr(12)] = value;
    if (key.rfind("Startup/", 0) == 0) ++startup;
  }
  EXPECT_EQ(startup, 14);
  // The whole map is compared, so a key that is written in addition fails the test just as a
  // missing one does. A new preference has to be entered here.
  EXPECT_EQ(preferences, (std::map<std::string, std::string>{{"Effects", "0"},
                                                             {"Speech", "1"},
                                                             {"Music", "0"},
                                                             {"AutoPass", "0"},
                                                             {"Board", "0"},
                                                             {"Stones", "1"},
                                                             {"RowNumbers", "0"},
                                                             {"Opponent", "0"},
                                                             {"Strategy", "0"},
                                                             {"WindowLeft", "-30"},
                                                             {"WindowTop", "25"},
                                                             {"WindowWidth", "1000"},
                                                             {"WindowHeight", "700"},
                                                             {"WindowMaximized", "1"}}));
  // What the first form wrote goes unchanged into a second one, so the keys and texts of writing
  // and reading are held to each other.
  Stored next(preferences);
  EXPECT_FALSE(next.form->View().soundeffects);
  EXPECT_TRUE(next.form->View().soundspeech);
  EXPECT_FALSE(next.form->View().soundmusic);
  EXPECT_FALSE(next.form->View().autopass);
  EXPECT_FALSE(next.form->View().MAutoPass.Checked);
  EXPECT_EQ(next.Ticked(next.form->View().MBoardSel), 0);
  EXPECT_EQ(next.form->View().windowplace.Left, -30);
  EXPECT_TRUE(next.form->View().windowplace.Maximized);
}

// Notes each damaged key the game names, as a store does: only those it holds.
class NotingSettings : public MemorySettings {
 public:
  // The filter matters for a place with parts missing: a key that the game names but the store
  // does not hold is not noted, so absence does not count as damage.
  void Damaged(const std::string& section, const std::string& key) override {
    if (values.count(section + "/" + key)) noted.push_back(key);
  }
  // Bare keys in the order the game names them. The test compares them as a list, so the expected
  // names follow that order and not the alphabetical one of the stored map.
  std::vector<std::string> noted;
};

TEST(Preferences, EachDamagedPreferenceIsNamedToTheStore) {
  struct Case {
    const char* why;
    std::map<std::string, std::string> stored;
    std::vector<std::string> named;
    // Cases that leave the pictures out get all of them, so a theme is then judged by its stored
    // text alone.
    std::set<std::string> pictures = kEveryPicture;
  };
  const std::map<std::string, std::string> place = {{"WindowLeft", "10"},
                                                    {"WindowTop", "10"},
                                                    {"WindowWidth", "900"},
                                                    {"WindowHeight", "400"},
                                                    {"WindowMaximized", "0"}};
  // Works on a copy, so each case differs from the sound place in one key and the next case starts
  // from the sound place again.
  auto placeWith = [&place](const std::string& key, const std::string& text) {
    auto changed = place;
    changed[key] = text;
    return changed;
  };
  // A width of "5" is a whole number but too small, and it alone is named although the entire
  // place goes unused. A stored theme "2" without its pictures is still a sound value and is not
  // named.
  const Case cases[] = {
      {"nothing stored", {}, {}},
      {"everything sound", placeWith("WindowMaximized", "1"), {}},
      {"switches that are no switch",
       {{"Effects", "maybe"},
        {"Speech", "1"},
        {"Music", ""},
        {"RowNumbers", "2"},
        {"AutoPass", "yes"}},
       {"Effects", "Music", "RowNumbers", "AutoPass"}},
      {"themes that are none", {{"Board", "3"}, {"Stones", "x"}}, {"Board", "Stones"}},
      {"a sound theme whose pictures are missing is no damage",
       {{"Board", "2"}, {"Stones", "2"}},
       {},
       {"fltbrd4.bmp", "fltsth4.ico", "fltstc4.ico"}},
      {"one part of the place", placeWith("WindowWidth", "5"), {"WindowWidth"}},
      {"the place's switch", placeWith("WindowMaximized", "2"), {"WindowMaximized"}},
      {"a place with parts missing is unused, not damaged", {{"WindowLeft", "10"}}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    FakePlatform quiet(KLOSSA_TEST_DATA_DIR);
    Shelf shelf(c.pictures);
    NotingSettings store;
    for (const auto& [key, text] : c.stored) store.values["Preferences/" + key] = text;
    Platform services = quiet.Services();
    // The form reads from store in place of quiet.settings, so the preferences have to be put into
    // store.
    services.Settings = &store;
    services.Files = &shelf;
    Form1 form(services);
    form.Form_Load();
    EXPECT_EQ(store.noted, c.named);
  }
}

// ---- What each switch silences ----

struct Heard : WithProbe {
  // The probe comes from the base class, which is constructed before the member game. Its address
  // is therefore good when game's constructor is given the function that installs it.
  Heard() : game(7, [this](Platform& services) { services.Wave = &probe; }) {
    probe.Watch(game.form.get());
  }
  Game game;
};

// A switched-off effect must not hold up the move or the remark that follows. The list of files is
// compared whole, so a dice or stone sound before the remark would show.
TEST(SoundSwitches, EffectsOffSilencesTheDiceAndStonesButNotTheRemarks) {
  Heard h;
  Form1& f = *h.game.form;
  f.MSoundSel_Click(0);
  ASSERT_FALSE(f.View().soundeffects);
  BackgammonThreeAndFive(h.game);
  h.game.Drop(2, 5);    // plays the 3
  h.game.Drop(13, 14);  // not thrown: Korvel says so
  EXPECT_EQ(h.probe.Files(), (std::vector<std::string>{"kvnotthr.wav"}));
  // The stone did arrive on 5, so the missing stone sound comes from the switch and not from a
  // refused drop.
  EXPECT_EQ(f.View().board(5, 1), 1);
  for (const char* tune : {"win.wav", "lose.wav"}) {  // the end of a game is an effect too
    Planted(f).Sample = tune;
    f.PlayWav();
  }
  EXPECT_EQ(h.probe.Files().size(), 1u);
}

// The refused drop comes first and the good one after it. The remark still appears as text in
// Label1, and the refused drop adds no stone sound of its own.
TEST(SoundSwitches, SpeechOffSilencesTheRemarksButNotTheEffects) {
  Heard h;
  Form1& f = *h.game.form;
  f.MSoundSel_Click(1);
  BackgammonThreeAndFive(h.game);
  h.game.Drop(13, 14);
  EXPECT_EQ(f.View().Label1.Caption, kNotThrown);
  h.game.Drop(2, 5);
  EXPECT_EQ(h.probe.Files(), (std::vector<std::string>{"dicethrw.wav", "stone.wav"}));
}

TEST(SoundSwitches, UntickingStopsTheSoundInProgressOfThatKindOnly) {
  Heard h;
  Form1& f = *h.game.form;
  Planted(f).Sample = "stone.wav";
  f.PlayWav();
  h.probe.busyReads = -1;  // still playing
  // Forgets the calls that started the sound, so whatever is found below was caused by the
  // switches.
  h.probe.calls.clear();
  f.MSoundSel_Click(1);  // speech off: the stone plays on
  EXPECT_TRUE(h.probe.calls.empty());
  f.MSoundSel_Click(0);  // effects off: it stops
  ASSERT_EQ(h.probe.calls.size(), 1u);
  EXPECT_EQ(h.probe.calls[0].first, "Close");
}

TEST(SoundSwitches, MusicOffStopsItAndOnBringsItBackOnlyBeforeTheFirstGame) {
  Game game;
  Form1& f = *game.form;
  auto& music = game.quiet.sequencer;
  ASSERT_EQ(music.played, (std::vector<std::string>{"start.mid"}));
  f.MSoundSel_Click(2);
  EXPECT_EQ(music.commands.back(), "Close");
  EXPECT_FALSE(music.opened);
  // Stopping a piece can be followed by its end being reported. With the music off, that report
  // must not be taken as the cue to play it again.
  f.MMControl1_Done();  // a late end of the piece does not start it again
  EXPECT_EQ(music.played.size(), 1u);
  f.MSoundSel_Click(2);
  EXPECT_EQ(music.played, (std::vector<std::string>{"start.mid", "start.mid"}));

  game.QueueDice({6, 6, 1, 1});
  f.NewGame_Click();
  // Off and on again, as before the game. This time the count must stay at the two plays from
  // before New Game.
  f.MSoundSel_Click(2);
  f.MSoundSel_Click(2);
  EXPECT_EQ(music.played.size(), 2u) << "after New Game the music is over for this run";
}

// Unlike switching off during a run, which closes a piece already begun, a stored "0" must keep
// the piece from being started at all.
TEST(SoundSwitches, MusicSwitchedOffLastTimeNeverStarts) {
  Stored s(std::map<std::string, std::string>{{"Music", "0"}});
  EXPECT_TRUE(s.quiet.sequencer.played.empty());
}

// A device whose every sound lasts a while, as the real one tells.
class TimedProbe : public WaveProbe {
 public:
  long Length() override { return fileName == "stone.wav" ? 60 : 20; }
};

// A silenced effect still takes up its length, so the pace of the game is the same with effects
// off. The wait falls at the start of the next sound: the three stones account for the three gaps
// of 60 ms, and the 20 ms of the dice are not waited for, as nothing follows.
TEST(SoundSwitches, SilencedEffectsKeepTheirTime) {
  TimedProbe probe;
  Game game(7, [&](Platform& services) { services.Wave = &probe; });
  Form1& f = *game.form;
  f.MSoundSel_Click(0);
  const auto start = std::chrono::steady_clock::now();
  std::vector<std::chrono::steady_clock::duration> at;
  for (const char* sample : {"stone.wav", "stone.wav", "stone.wav", "dicethrw.wav"}) {
    Planted(f).Sample = sample;
    f.PlayWav();
    at.push_back(std::chrono::steady_clock::now() - start);
  }
  EXPECT_TRUE(probe.played.empty()) << "nothing heard";
  // Each waits out the one before: 0, 60, 120 and 180 ms after the first began.
  for (std::size_t i = 1; i < at.size(); ++i) {
    // The 58 leaves 2 ms of play below the 60 for the clocks. There is no upper bound, so a slow
    // machine does not fail the test.
    EXPECT_GE(at[i] - at[i - 1], std::chrono::milliseconds(58)) << i;
  }
  EXPECT_GT(game.quiet.host.waits, 0);
}

}  // namespace
// The opponent and Marit's strategy are kept, and the Strategy menu is hers alone: for Korvel
// and Tamsa it shows the one classic strategy.
TEST(Preferences, OpponentAndStrategyKept) {
  Stored s(std::map<std::string, std::string>{{"Opponent", "1"}, {"Strategy", "3"}});
  Form1& f = *s.form;
  // Without this the checks below would mislead: if a strategy file were refused, the opponent
  // would fall back to 0. The message then shows the reason.
  ASSERT_TRUE(f.View().maritready) << f.View().strategyproblem;
  EXPECT_EQ(f.View().oppsel, 1);
  EXPECT_EQ(f.View().stratsel, 3);
  for (int k = 0; k <= 7; ++k) {
    EXPECT_TRUE(f.View().MStratSel(k).Enabled) << k;
    EXPECT_EQ(f.View().MStratSel(k).Checked, k == 3) << k;
  }
  f.MOppSel_Click(2);
  EXPECT_EQ(f.View().oppsel, 2);
  for (int k = 0; k <= 7; ++k) {
    // The menu ticks entry 0 for Tamsa while stratsel keeps Marit's 3. The tick shows what the
    // present opponent plays, and stratsel is what gets stored at exit.
    EXPECT_EQ(f.View().MStratSel(k).Enabled, k == 0) << k;
    EXPECT_EQ(f.View().MStratSel(k).Checked, k == 0) << k;
  }
  f.MStratSel_Click(5);
  EXPECT_EQ(f.View().stratsel, 3) << "Tamsa's menu chooses nothing";
  f.Form_Unload();
  EXPECT_EQ(s.quiet.settings.values["Preferences/Opponent"], "2");
  EXPECT_EQ(s.quiet.settings.values["Preferences/Strategy"], "3");
}

// Any one of her files missing or refused keeps Marit out of the menu, even when she was the
// opponent kept; the reason names the file, for the player's message.
TEST(Preferences, MaritStaysOutWithoutEveryStrategy) {
  DirectoryFiles build(KLOSSA_TEST_DATA_DIR);
  std::vector<std::uint8_t> flipped = build.Read("strategy5.klw").value();
  // Turns a single bit and leaves the length as it was, so the file has to be refused for its
  // contents.
  flipped[100] ^= 0x10;
  struct Case {
    const char* file;
    std::optional<std::vector<std::uint8_t>> bytes;
    const char* reason;
  };
  // No bytes at all and an empty list of bytes are told apart, as missing and as empty. The third
  // case puts the intact strategy 0 under the name of strategy 1, so it is refused for the game it
  // was trained for and not as damaged.
  const Case cases[] = {
      {"strategy3.klw", std::nullopt, "strategy3.klw (Acey Deucey): it is missing"},
      {"strategy5.klw", flipped, "strategy5.klw (Couriersbak): it is damaged"},
      {"strategy1.klw", build.Read("strategy0.klw"),
       "strategy1.klw (Lindhaven Klossa): it was trained for Backgammon"},
      {"strategy7.klw", std::vector<std::uint8_t>{}, "strategy7.klw (Gioul): it is empty"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    FakePlatform quiet(KLOSSA_TEST_DATA_DIR);
    quiet.settings.values["Preferences/Opponent"] = "1";
    Shelf shelf(kEveryPicture);
    shelf.replaced[c.file] = c.bytes;
    Platform services = quiet.Services();
    services.Files = &shelf;
    Form1 f(services);
    f.Form_Load();
    EXPECT_FALSE(f.View().maritready);
    EXPECT_FALSE(f.View().MOppSel(1).Enabled);
    EXPECT_EQ(f.View().oppsel, 0) << "an opponent that cannot play is not chosen";
    // Compares the beginning only, as the message may go on after the reason.
    EXPECT_EQ(f.View().strategyproblem.rfind(c.reason, 0), 0u) << f.View().strategyproblem;
    // Calling the handler directly passes by the disabled menu entry, so the handler itself has to
    // refuse Marit. This refused click must not count as a choice either, or the kept opponent
    // below would change.
    f.MOppSel_Click(1);
    EXPECT_EQ(f.View().oppsel, 0);
    // Her place in the preferences waits for a run that has her files ...
    f.Form_Unload();
    EXPECT_EQ(quiet.settings.values["Preferences/Opponent"], "1");
    // ... unless the player chooses another opponent meanwhile.
    f.MOppSel_Click(2);
    f.Form_Unload();
    EXPECT_EQ(quiet.settings.values["Preferences/Opponent"], "2");
  }
}

// OK with the rules of a named game ticks the strategy trained for it.
TEST(Preferences, RulesOfANamedGameChooseItsStrategy) {
  // The same rules object is carried on from step to step, so each call adds to the differences
  // already set. The second one has VStart 2, VSingle 1, VTrans 2 and VStuck 1 together.
  Stored s({});
  Form1& f = *s.form;
  RuleSettings rules;
  rules.VStart = 2;
  rules.VSingle = 1;  // Plakato
  f.SetRules(rules);
  EXPECT_EQ(f.View().stratsel, 6);
  rules.VTrans = 2;
  rules.VStuck = 1;  // Gioul
  f.SetRules(rules);
  EXPECT_EQ(f.View().stratsel, 7);
  rules.VRow = 1;  // no named game: the strategy stays
  f.SetRules(rules);
  EXPECT_EQ(f.View().stratsel, 7);
  // Going to 0 here is a match with the default rules, not a fallback, since rules that match no
  // named game would have left 7 in place.
  f.SetRules(RuleSettings{});
  EXPECT_EQ(f.View().stratsel, 0);
}

}  // namespace klossa::testing
