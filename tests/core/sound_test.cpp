// SPDX-License-Identifier: GPL-3.0-or-later
// Which sounds play, in which order, one at a time; the music; the choice of opponent. PlayWav
// plays the sample named in Sample, so its own tests plant the name.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "../support/planted.h"
#include "fixture.h"

namespace klossa::testing {
namespace {

using Calls = std::vector<std::pair<std::string, long>>;

// One state of the wave device at the moment PlayWav is called, with the sound to be played.
struct PlayCase {
  const char* what;
  const char* sample;
  long busyReads;  // how long the device is still playing the sound before
};

// GoogleTest finds this printer through the namespace of PlayCase, so it has to stay beside the
// type. Without it a failing case would be shown as raw bytes.
void PrintTo(const PlayCase& c, std::ostream* out) {
  *out << c.what << " (" << c.sample << ", busy for " << c.busyReads << " reads)";
}

// The instantiated cases run under the suite name Device/PlayWav, which keeps them apart from the
// plain TEST(PlayWav, ...) tests below that use no fixture class.
class PlayWav : public ::testing::TestWithParam<PlayCase> {};

// Close, name, open and play, in that order; while the device still plays, nothing is sent: the
// window waits a moment at each read of 526 and goes on at the first read that lets it.
TEST_P(PlayWav, ClosesNamesOpensAndPlaysInThatOrder) {
  const PlayCase& c = GetParam();
  ProbedGame game;
  Form1& f = *game.form;
  WaveProbe& probe = game.probe;
  probe.busyReads = c.busyReads;
  Planted(f).Sample = c.sample;
  f.PlayWav();
  const long reads = c.busyReads + 1;
  EXPECT_EQ(probe.calls, (Calls{{"Close", reads},
                                {"file " + std::string(c.sample), reads},
                                {"Open", reads},
                                {"Play", reads}}));
  EXPECT_EQ(game.quiet.host.waits, c.busyReads);
}

// Test names may not contain spaces, and "still playing" has one, so the description goes through
// TestName.
INSTANTIATE_TEST_SUITE_P(Device, PlayWav,
                         ::testing::Values(PlayCase{"idle", "stone.wav", 0},
                                           PlayCase{"still playing", "dicethrw.wav", 5}),
                         [](const auto& info) { return TestName(info.param.what); });

TEST(PlayWav, GivesUpOnADeviceThatNeverFinishes) {
  ProbedGame game;
  Form1& f = *game.form;
  WaveProbe& probe = game.probe;
  probe.busyReads = -1;
  Planted(f).soundwaitlimit = std::chrono::milliseconds(40);  // planted: not eight seconds
  Planted(f).Sample = "stone.wav";
  const auto start = std::chrono::steady_clock::now();
  f.PlayWav();
  const auto took = std::chrono::steady_clock::now() - start;
  EXPECT_GE(took, std::chrono::milliseconds(40));
  EXPECT_LT(took, std::chrono::seconds(5));
  ASSERT_EQ(probe.calls.size(), 4u);
  EXPECT_EQ(probe.calls[0].first, "Close");
  EXPECT_EQ(probe.calls[3].first, "Play");
  EXPECT_GT(probe.calls[0].second, 1);
  EXPECT_GT(game.quiet.host.waits, 0);
}

TEST(PlayWav, TheDefaultPatienceIsEightSeconds) {
  Game game;
  EXPECT_EQ(game.form->View().soundwaitlimit, std::chrono::milliseconds(8000));
}

// ---------------------------------------------------------------------------------------------

TEST(Sounds, ATurnOfTheComputerPlaysEachSoundToItsEnd) {
  ProbedGame game;
  WaveProbe& probe = game.probe;
  probe.busyAfterPlay = 3;  // every sound lasts three reads of the device
  ThreePlayedFromTheInBox(game);
  probe.played.clear();
  probe.calls.clear();
  game.QueueDice({6, 6, 1, 3});  // the computer: a double 6, four moves; the human's next throw
  game.Drop(1, 6);
  EXPECT_EQ(game.quiet.random.Queued(), 0u);
  EXPECT_EQ(probe.Files(),
            (std::vector<std::string>{"stone.wav", "dicethrw.wav", "stone.wav", "stone.wav",
                                      "stone.wav", "stone.wav", "dicethrw.wav"}));
  // Between one "Play" and the next "Close" the device reported 526 three times and then let go.
  // The computer's last stone is heard to its end before the turn is handed on, and the human's
  // throw asks once more.
  long playedAt = -1;
  int sounds = 0;
  for (const auto& [call, reads] : probe.calls) {
    if (call == "Close" && playedAt >= 0) {
      EXPECT_EQ(reads - playedAt, sounds == 6 ? 5 : 4) << "sound " << sounds;
    }
    if (call == "Play") {
      playedAt = reads;
      ++sounds;
    }
  }
  EXPECT_EQ(sounds, 7);
  const std::vector<int> log = game.Log();
  EXPECT_EQ(
      std::vector<int>(log.begin() + 5, log.end()),
      (std::vector<int>{2, 1, 6, 64, 64, 1, 26, 20, 2, 26, 20, 3, 26, 20, 4, 26, 20, 53, 55}));
}

struct RemarkCase {
  const char* what;
  int from, to;  // to 0: beside the dice
  const char* speech;
};

TEST(Sounds, ARefusedDropPlaysItsRemarkAndALegalOneTheStone) {
  // Backgammon with the throw 3 and 5.
  const RemarkCase cases[] = {
      {"a legal drop", 13, 16, "stone.wav"},
      {"off the board", 13, 0, "kvstaboa.wav"},
      {"not thrown", 13, 14, "kvnotthr.wav"},
      {"blocked", 2, 7, "kvblokke.wav"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh game for each case, since the legal drop changes the board and uses up part of the
    // throw.
    Game game;
    Form1& f = *game.form;
    BackgammonThreeAndFive(game);
    // Sounds() hands over what was played since it was last asked. This call therefore also clears
    // the throw away, and the check after the drop sees the remark alone.
    EXPECT_EQ(game.Sounds(), std::vector<std::string>{"dicethrw.wav"});
    if (c.to == 0) {
      // No point of the board lies there, so the drop is given by its coordinates and the index of
      // the stone.
      f.Form_DragDrop(f.FindPiece(1, c.from), 8640 + 384, 3300 + 384);
    } else {
      game.Drop(c.from, c.to);
    }
    EXPECT_EQ(game.Sounds(), std::vector<std::string>{c.speech});
  }
}

TEST(Sounds, ADropOffTheBoardSpeaksWithoutAMoveCheck) {
  Game game;
  Form1& f = *game.form;
  BackgammonThreeAndFive(game);
  game.Drop(2, 6);  // no 4 thrown: an earlier refusal's words
  ASSERT_EQ(f.View().movemessage, kNotThrown);
  game.Sounds();
  f.Form_DragDrop(0, 8640 + 384, 3300 + 384);
  EXPECT_EQ(f.View().Label1.Caption, kStay);
  EXPECT_EQ(f.View().Sample, "kvstaboa.wav");
  EXPECT_EQ(f.View().movemessage, kNotThrown);
  EXPECT_EQ(game.Sounds(), std::vector<std::string>{"kvstaboa.wav"});
}

// ---------------------------------------------------------------------------------------------

TEST(Opponent, TheMenuMovesTheTickAndChoosesTheVoice) {
  Game game;
  Form1& f = *game.form;
  EXPECT_EQ(f.View().oppsel, 0);
  f.MOppSel_Click(0);  // Korvel again
  EXPECT_EQ(f.View().oppsel, 0);
  EXPECT_TRUE(f.View().MOppSel(0).Checked);
  EXPECT_FALSE(f.View().MOppSel(2).Checked);

  f.MOppSel_Click(2);
  EXPECT_EQ(f.View().oppsel, 2);
  EXPECT_FALSE(f.View().MOppSel(0).Checked);
  EXPECT_TRUE(f.View().MOppSel(2).Checked);

  for (int index : {3, -1, 7}) {  // no such entries
    f.MOppSel_Click(index);
    EXPECT_EQ(f.View().oppsel, 2) << index;
    EXPECT_FALSE(f.View().MOppSel(0).Checked) << index;
    EXPECT_TRUE(f.View().MOppSel(2).Checked) << index;
  }

  f.MOppSel_Click(1);  // Marit, whose weights the build's data holds
  EXPECT_EQ(f.View().oppsel, 1);
  EXPECT_TRUE(f.View().MOppSel(1).Checked);
  EXPECT_FALSE(f.View().MOppSel(2).Checked);
}

TEST(Opponent, AVoiceWithoutSpeechIsSilentButTheMessageShows) {
  Game game;
  Form1& f = *game.form;
  BackgammonThreeAndFive(game);
  game.Sounds();
  f.MOppSel_Click(2);
  game.Drop(13, 14);
  EXPECT_EQ(f.View().Label1.Caption, kNotThrown);
  EXPECT_EQ(game.Sounds(), std::vector<std::string>{"tmnotthr.wav"});
  Planted(f).wavnotthrown(2).clear();  // planted: a voice with nothing to say to this
  game.Drop(13, 14);
  EXPECT_EQ(f.View().Label1.Caption, kNotThrown);
  EXPECT_EQ(f.View().Sample, "");
  EXPECT_TRUE(game.Sounds().empty());
  game.Drop(13, 16);
  EXPECT_EQ(game.Sounds(), std::vector<std::string>{"stone.wav"});
  f.MOppSel_Click(0);
  game.Drop(13, 14);
  EXPECT_EQ(game.Sounds(), std::vector<std::string>{"kvnotthr.wav"});
}

using SpeechTable = Table<std::string, Range<0, 3>>;

// Every remark table and Korvel's English name in it.
std::vector<std::pair<const SpeechTable*, std::string>> RemarkTables(const Form1& f) {
  return {
      {&f.View().wavblocked, "kvblokke.wav"},    {&f.View().wavinbox, "kvinbox.wav"},
      {&f.View().wavmaxstones, "kvmaxsto.wav"},  {&f.View().wavfirstout, "kvfirout.wav"},
      {&f.View().wavfirst4, "kvfirst4.wav"},     {&f.View().wavlastfield, "kvlasfie.wav"},
      {&f.View().wavstayon, "kvstaboa.wav"},     {&f.View().wavlowestfirst, "kvlowfir.wav"},
      {&f.View().wavalreadydid, "kvalrdid.wav"}, {&f.View().wavnotthrown, "kvnotthr.wav"},
      {&f.View().wavotherfirst, "kvothfir.wav"}, {&f.View().wavpinned, "kvstoblk.wav"},
      {&f.View().wavtakelast, "kvtaklas.wav"},   {&f.View().wavbarfirst, "kvbarfir.wav"},
  };
}

TEST(Opponent, KorvelsMaritsAndTamsasSpeechTables) {
  Game game;
  for (const auto& [table, file] : RemarkTables(*game.form)) {
    SCOPED_TRACE(file);
    EXPECT_EQ((*table)(0), file);
    EXPECT_EQ((*table)(1), "mr" + file.substr(2));
    EXPECT_EQ((*table)(2), "tm" + file.substr(2));
    EXPECT_EQ((*table)(3), "");
  }
}

// ---------------------------------------------------------------------------------------------
// The remarks in the player's language.

// An opponent's English remark from Korvel's: "kv", "mr" or "tm" and the rest of his name.
std::string EnglishRemark(const std::string& korvels, int opponent) {
  static const char* const kPrefixes[] = {"kv", "mr", "tm"};
  return kPrefixes[opponent] + korvels.substr(2);
}

// The data files with some taken away, as a language recorded only in part would leave them;
// it counts the questions whether a file is there.
class FilesWithout : public DataFiles {
 public:
  FilesWithout(DataFiles& files, std::vector<std::string> missing)
      : files_(files), missing_(std::move(missing)) {}
  std::optional<std::vector<std::uint8_t>> Read(const std::string& name) override {
    return Missing(name) ? std::nullopt : files_.Read(name);
  }
  bool Exists(const std::string& name) override {
    ++asked;
    return !Missing(name) && files_.Exists(name);
  }
  std::string Where() const override { return files_.Where(); }
  int asked = 0;

 private:
  bool Missing(const std::string& name) const {
    return std::find(missing_.begin(), missing_.end(), name) != missing_.end();
  }
  DataFiles& files_;
  std::vector<std::string> missing_;
};

class SpeechLanguage : public ::testing::TestWithParam<const char*> {};

// Every remark of every opponent is one the game ships in the language.
TEST_P(SpeechLanguage, EachOpponentSpeaksTheLanguagesRecordings) {
  const std::string code = GetParam();
  Game game;
  Form1& f = *game.form;
  f.SetSpeechLanguage(code);
  for (const auto& [table, korvels] : RemarkTables(f)) {
    for (int opponent = 0; opponent <= 2; ++opponent) {
      const std::string english = EnglishRemark(korvels, opponent);
      SCOPED_TRACE(english);
      EXPECT_EQ((*table)(opponent), english.substr(0, english.size() - 4) + "." + code + ".wav");
      EXPECT_TRUE(game.quiet.files.Exists((*table)(opponent)));
    }
    EXPECT_EQ((*table)(3), "");
  }
}

// A refused drop is said in the language, by whichever opponent is chosen, and back in English
// once the language is set back.
TEST_P(SpeechLanguage, ARefusalIsSaidInTheLanguage) {
  const std::string code = GetParam();
  Game game;
  Form1& f = *game.form;
  f.SetSpeechLanguage(code);
  BackgammonThreeAndFive(game);
  game.Sounds();
  game.Drop(13, 14);
  EXPECT_EQ(f.View().Label1.Caption, kNotThrown);
  EXPECT_EQ(game.Sounds(), std::vector<std::string>{"kvnotthr." + code + ".wav"});
  f.MOppSel_Click(2);
  game.Drop(13, 14);
  EXPECT_EQ(game.Sounds(), std::vector<std::string>{"tmnotthr." + code + ".wav"});
  f.SetSpeechLanguage("");
  game.Drop(13, 14);
  EXPECT_EQ(game.Sounds(), std::vector<std::string>{"tmnotthr.wav"});
}

INSTANTIATE_TEST_SUITE_P(Remarks, SpeechLanguage, ::testing::Values("de", "nl", "fr"),
                         [](const auto& info) { return std::string(info.param); });

// A remark the language has no file for is said in English, by that opponent alone; the others
// keep the language. Whether a file is there is asked when the language is set, never at a
// refusal.
TEST(SpeechLanguage, ARemarkMissingInTheLanguageIsSaidInEnglish) {
  std::unique_ptr<FilesWithout> files;
  Game game(7, [&files](Platform& services) {
    files = std::make_unique<FilesWithout>(
        *services.Files, std::vector<std::string>{"tmnotthr.nl.wav", "kvblokke.nl.wav"});
    services.Files = files.get();
  });
  Form1& f = *game.form;
  f.SetSpeechLanguage("nl");
  EXPECT_EQ(f.View().wavnotthrown(0), "kvnotthr.nl.wav");
  EXPECT_EQ(f.View().wavnotthrown(1), "mrnotthr.nl.wav");
  EXPECT_EQ(f.View().wavnotthrown(2), "tmnotthr.wav");
  EXPECT_EQ(f.View().wavblocked(0), "kvblokke.wav");
  EXPECT_EQ(f.View().wavblocked(2), "tmblokke.nl.wav");
  const int asked = files->asked;
  BackgammonThreeAndFive(game);
  game.Sounds();
  f.MOppSel_Click(2);
  game.Drop(13, 14);
  EXPECT_EQ(game.Sounds(), std::vector<std::string>{"tmnotthr.wav"});
  f.MOppSel_Click(0);
  game.Drop(2, 7);
  EXPECT_EQ(f.View().Label1.Caption, kBlocked);
  EXPECT_EQ(game.Sounds(), std::vector<std::string>{"kvblokke.wav"});
  game.Drop(13, 14);
  EXPECT_EQ(game.Sounds(), std::vector<std::string>{"kvnotthr.nl.wav"});
  EXPECT_EQ(files->asked, asked);
}

// A language nobody recorded, English asked for by its code and the "C" locale's name all leave
// every remark in English, as the game speaks without a language set.
TEST(SpeechLanguage, ALanguageWithoutRecordingsStaysEnglish) {
  for (const char* code : {"es", "en", "C"}) {
    SCOPED_TRACE(code);
    Game game;
    Form1& f = *game.form;
    f.SetSpeechLanguage(code);
    for (const auto& [table, korvels] : RemarkTables(f)) {
      for (int opponent = 0; opponent <= 2; ++opponent) {
        EXPECT_EQ((*table)(opponent), EnglishRemark(korvels, opponent));
      }
    }
  }
}

// ---------------------------------------------------------------------------------------------

TEST(Music, StartsAtLoadRepeatsAndClosesAtExit) {
  Game game;
  Form1& f = *game.form;
  SilentMedia& music = game.quiet.sequencer;
  EXPECT_EQ(music.fileName, "start.mid");
  EXPECT_EQ(music.commands, (std::vector<std::string>{"Open", "Play"}));
  // Stops the test here if no handler was set, since the next line calls it.
  ASSERT_TRUE(static_cast<bool>(music.done));
  // Calling the handler by hand takes the place of waiting for the piece to finish. The repeat has
  // to seek before it plays, and does not open the file a second time.
  music.done();  // the piece has ended
  EXPECT_EQ(music.commands, (std::vector<std::string>{"Open", "Play", "Seek", "Play"}));
  EXPECT_EQ(music.played, (std::vector<std::string>{"start.mid", "start.mid"}));
  f.Form_Unload();
  EXPECT_EQ(music.commands.back(), "Close");
  EXPECT_TRUE(game.quiet.wave.played.empty());  // no effect at start-up
}

}  // namespace
}  // namespace klossa::testing
