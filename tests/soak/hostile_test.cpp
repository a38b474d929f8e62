// SPDX-License-Identifier: GPL-3.0-or-later
// Hostile and unusual inputs, each played through a stretch of the game with every invariant
// checked after every step: a settings store full of junk, a data directory that is damaged or
// holds nothing but the order tables, no sound device or one that never stops, the rules changed
// between moves, a log far past its first size, the longest move lists, the smallest and largest
// stone counts in every layout.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "cli/scenario.h"
#include "game/form1.h"
#include "engine/movelog.h"
#include "invariants.h"
#include "player.h"
#include "engine/rulesdialog.h"
#include "engine/settings.h"
#include "../support/planted.h"
#include "testing/fakes.h"

namespace klossa::soak {
namespace {

namespace fs = std::filesystem;

const fs::path kData = KLOSSA_SOAK_DATA_DIR;

// A copy of the build's data directory (or only some of its files) that a test may damage.
class DataCopy {
 public:
  explicit DataCopy(const std::vector<std::string>& only = {}) {
    static int serial = 0;
    path_ = fs::temp_directory_path() /
            ("klossa-hostile-" + std::to_string(::getpid()) + "-" + std::to_string(++serial));
    fs::create_directories(path_);
    for (const auto& entry : fs::directory_iterator(kData)) {
      if (!entry.is_regular_file()) continue;
      const std::string name = entry.path().filename().string();
      if (!only.empty() && std::find(only.begin(), only.end(), name) == only.end()) continue;
      fs::copy_file(entry.path(), path_ / name);
    }
  }
  ~DataCopy() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

// A window on quiet services, loaded, with a random player for it.
struct Session {
  explicit Session(const std::string& data = kData.string(), std::uint64_t seed = 11)
      : quiet(data, seed) {}
  void Open(const Platform& services) {
    form = std::make_unique<Form1>(services);
    form->Form_Load();
    player = std::make_unique<RandomPlayer>(*form, seed);
  }
  void Open() { Open(quiet.Services()); }

  FakePlatform quiet;
  std::uint64_t seed = 23;
  std::unique_ptr<Form1> form;
  std::unique_ptr<RandomPlayer> player;
};

// A step of the player must leave the game whole; the report shows the steps that led there.
#define ASSERT_WHOLE(step, player)              \
  do {                                          \
    const std::string fault_ = (step);          \
    ASSERT_EQ(fault_, "") << (player).Recent(); \
  } while (false)

// ---- The settings store ----

// Notes each damaged key the game names, as a store does: only those it holds.
class NotingSettings : public MemorySettings {
 public:
  void Damaged(const std::string& section, const std::string& key) override {
    if (values.count(section + "/" + key)) noted.push_back(section + "/" + key);
  }
  std::vector<std::string> noted;
};

// For every key, values no dialog could have written. The key takes its default and is named as
// damaged, every other key keeps its stored value, the game plays, and closing the window writes
// plain decimals back.
class HostileStore : public ::testing::TestWithParam<int> {};

TEST_P(HostileStore, JunkInOneKeyTakesItsDefaultAndLosesNoOtherSetting) {
  // A valid value other than the default for every key, so a lost setting shows.
  const int others[14] = {4, 25, 1, 1, 2, 2, 2, 1, 1, 1, 1, 1, 1, 1};
  const std::size_t key = static_cast<std::size_t>(GetParam());
  const SettingInfo& info = kSettings[key];
  std::vector<std::string> values = {"",
                                     "junk",
                                     "-1",
                                     "+1",
                                     " 1",
                                     "1 ",
                                     "1.5",
                                     "0x1",
                                     "\xff\xfe",
                                     "4294967297",
                                     "\n",
                                     std::to_string(info.highest + info.step),
                                     std::to_string(info.lowest - info.step)};
  if (info.step > 1) values.push_back(std::to_string(info.lowest + 1));
  for (const std::string& text : values) {
    SCOPED_TRACE(std::string(info.key) + " = \"" + text + "\"");
    Session session;
    NotingSettings store;
    for (std::size_t i = 0; i < kSettings.size(); ++i) {
      store.Write(kSettingsSection, kSettings[i].key, i == key ? text : std::to_string(others[i]));
    }
    Platform services = session.quiet.Services();
    services.Settings = &store;
    ASSERT_NO_THROW(session.Open(services));
    Form1& f = *session.form;
    for (std::size_t i = 0; i < kSettings.size(); ++i) {
      EXPECT_EQ(GetSetting(f.View(), static_cast<int>(i)), i == key ? info.fallback : others[i])
          << kSettings[i].key;
    }
    EXPECT_EQ(store.noted,
              std::vector<std::string>{std::string(kSettingsSection) + "/" + info.key});
    ASSERT_WHOLE(session.player->NewGame(), *session.player);
    ASSERT_WHOLE(session.player->Steps(6), *session.player);
    f.Form_Unload();
    for (std::size_t i = 0; i < kSettings.size(); ++i) {
      EXPECT_EQ(store.Read(kSettingsSection, kSettings[i].key, "?"),
                std::to_string(i == key ? info.fallback : others[i]))
          << kSettings[i].key;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(EveryKey, HostileStore, ::testing::Range(0, 14),
                         [](const auto& info) { return std::string(kSettings[info.param].key); });

TEST(HostileStoreAll, JunkInEveryKeyAtOnceGivesTheDefaultGame) {
  Session session;
  NotingSettings store;
  for (const SettingInfo& info : kSettings) {
    store.Write(kSettingsSection, info.key, std::string(3000, '9') + "\x01junk");
  }
  Platform services = session.quiet.Services();
  services.Settings = &store;
  ASSERT_NO_THROW(session.Open(services));
  for (std::size_t i = 0; i < kSettings.size(); ++i) {
    EXPECT_EQ(GetSetting(session.form->View(), static_cast<int>(i)), kSettings[i].fallback);
  }
  EXPECT_EQ(store.noted.size(), kSettings.size()) << "each named once";
  ASSERT_WHOLE(session.player->NewGame(), *session.player);
  ASSERT_WHOLE(session.player->Steps(40), *session.player);
  ASSERT_WHOLE(session.player->Finish(), *session.player);
}

// ---- The data directory ----

struct Damage {
  const char* what;
  const char* file;  // the file the message must name
  void (*harm)(const fs::path& dir);
};

// What a broken installation can look like beyond a bad table file: the tables' own tests
// cover missing, short and scrambled files.
TEST(HostileData, BrokenDirectoriesStopStartUpNamingTheFileAndTheDirectory) {
  const Damage cases[] = {
      {"the data directory is gone", "Table2.dat", [](const fs::path& d) { fs::remove_all(d); }},
      {"Table2.dat is a directory", "Table2.dat",
       [](const fs::path& d) {
         fs::remove(d / "Table2.dat");
         fs::create_directory(d / "Table2.dat");
       }},
      {"Table3.dat is a directory", "Table3.dat",
       [](const fs::path& d) {
         fs::remove(d / "Table3.dat");
         fs::create_directory(d / "Table3.dat");
       }},
      {"Table3.dat holds Table2.dat", "Table3.dat",
       [](const fs::path& d) {
         fs::copy_file(d / "Table2.dat", d / "Table3.dat", fs::copy_options::overwrite_existing);
       }},
      {"the tables are swapped", "Table2.dat",
       [](const fs::path& d) {
         fs::rename(d / "Table2.dat", d / "swap");
         fs::rename(d / "Table3.dat", d / "Table2.dat");
         fs::rename(d / "swap", d / "Table3.dat");
       }},
      {"Table3.dat is a dangling link", "Table3.dat",
       [](const fs::path& d) {
         fs::remove(d / "Table3.dat");
         fs::create_symlink(d / "nowhere.dat", d / "Table3.dat");
       }},
  };
  for (const Damage& c : cases) {
    SCOPED_TRACE(c.what);
    DataCopy dir({"Table2.dat", "Table3.dat"});
    c.harm(dir.path());
    FakePlatform quiet(dir.path().string());
    Form1 form(quiet.Services());
    try {
      form.Form_Load();
      ADD_FAILURE() << "start-up went on";
    } catch (const StartupError& error) {
      const std::string message = error.what();
      EXPECT_NE(message.find(std::string("\"") + c.file + "\""), std::string::npos) << message;
      EXPECT_NE(message.find(dir.path().string()), std::string::npos) << message;
    } catch (const std::exception& error) {
      // Anything else escapes the window's and the console tool's start-up and ends the program.
      ADD_FAILURE() << "start-up threw \"" << error.what() << "\" instead of naming the file";
    }
  }
}

// Pictures, sounds, music and the manual are the window's business; without any of them the
// game itself starts and plays.
TEST(HostileData, NothingButTheOrderTablesIsEnoughToPlay) {
  DataCopy dir({"Table2.dat", "Table3.dat"});
  ASSERT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 2);
  Session session(dir.path().string());
  ASSERT_NO_THROW(session.Open());
  ASSERT_WHOLE(session.player->NewGame(), *session.player);
  ASSERT_WHOLE(session.player->Steps(150), *session.player);
  ASSERT_WHOLE(session.player->Finish(), *session.player);
  EXPECT_FALSE(session.quiet.wave.played.empty()) << "the sounds were asked for all the same";
}

// ---- Sound devices ----

TEST(HostileDevices, NoDevicesNoStoreNoScreenNoWindow) {
  Session session;
  Platform bare;
  bare.Random = &session.quiet.random;
  bare.Files = &session.quiet.files;
  ASSERT_NO_THROW(session.Open(bare));
  ASSERT_WHOLE(session.player->NewGame(), *session.player);
  ASSERT_WHOLE(session.player->Steps(150), *session.player);
  ASSERT_WHOLE(session.player->Finish(), *session.player);
}

// A device that says it is playing for ever: every sound waits its limit, and the game goes on.
class EndlessMedia : public SilentMedia {
 public:
  int Mode() override { return kModePlaying; }
};

TEST(HostileDevices, AWaveDeviceThatNeverFinishesSlowsButNeverStopsTheGame) {
  Session session;
  EndlessMedia wave;
  Platform services = session.quiet.Services();
  services.Wave = &wave;
  ASSERT_NO_THROW(session.Open(services));
  Planted(*session.form).soundwaitlimit = std::chrono::milliseconds(1);  // planted: not 8 s
  ASSERT_WHOLE(session.player->NewGame(), *session.player);
  ASSERT_WHOLE(session.player->Steps(25), *session.player);
  EXPECT_GT(session.quiet.host.waits, 0) << "the game waited on the device";
}

// ---- The rules dialog during play ----

// The dialog is modeless: the rules change between any two moves, and Undo and Redo then walk
// back through turns thrown under other rules. The stones must stay whole and the whole log
// must still lead back to the start and forward again.
TEST(HostileRules, ChangedBetweenMovesAllGameLong) {
  Session session;
  session.Open();
  Form1& f = *session.form;
  RandomPlayer& player = *session.player;
  player.check = &CheckStonesOnly;
  std::mt19937 pick(5);
  ASSERT_WHOLE(player.NewGame(), player);
  for (int round = 0; round < 60; ++round) {
    RuleChoices choices = ChoicesFromSettings(f.View());
    for (std::size_t row = 0; row < RuleRows().size(); ++row) {
      const RuleRow& r = RuleRows()[row];
      if (!r.enabled || pick() % 3 != 0) continue;
      choices[static_cast<std::size_t>(r.setting)] = static_cast<int>(pick() % r.entries.size());
    }
    RuleSettings rules = f.View();  // the dialog's OK
    ApplyChoices(rules, choices);
    f.SetRules(rules);
    ASSERT_WHOLE(player.Steps(6), player);
  }
  ASSERT_WHOLE(player.Finish(), player);
}

// ---- The move log ----

// The human passes until the log is well past its first size while the computer runs home, then
// plays its own stones home: moves are written far beyond the first 10001 bytes, and Undo still
// walks back to the first move of the game and Redo forward to the last.
TEST(HostileLog, MovesFarPastTheFirstSizeUndoneToTheFirstAndRedone) {
  Session session;
  session.Open();
  Form1& f = *session.form;
  RuleSettings rules = f.View();
  rules.VNumb = 30;
  f.SetRules(rules);
  // The human holds every row the computer enters on, so the computer's thirty stones wait in its
  // in-box and its turns are throws alone while the human passes, until the log is past its first
  // size; then the human plays home from the first rows, past the computer once the rows open.
  // The window is fresh, so the log starts here.
  f.LayPosition(2, {{26, 30}});
  f.LayPosition(1, {{20, 2}, {21, 2}, {22, 2}, {23, 2}, {24, 2}, {25, 2},
                    {2, 3}, {3, 3}, {4, 3}, {5, 3}, {6, 3}, {7, 3}});
  const Board start = f.View().board;
  f.SetTurn(1);
  f.ForcedTurnThrow(3, 5);
  while (f.View().bufferpos < 12000) {
    ASSERT_TRUE(f.View().MChange.Enabled);
    f.MChange_Click();
  }
  ASSERT_EQ(f.View().board(26, 2), 30) << "the computer entered through the human's rows";
  for (int turn = 0; turn < 400 && f.View().winner == 0; ++turn) {
    if (f.View().DoBestTurn.Enabled) f.DoBestTurn_Click();
  }
  EXPECT_EQ(f.View().winner, 1);
  EXPECT_EQ(f.View().board(26, 1), 30);
  int lastMove = -1, moves = 0;
  for (int at = 0; at < f.View().bufferpos;
       at += IsThrowByte(f.View().movebuffer(at)) ? kThrowRecordSize : kMoveRecordSize) {
    if (!IsThrowByte(f.View().movebuffer(at))) {
      lastMove = at;
      ++moves;
    }
  }
  EXPECT_GT(lastMove, MoveLog::kInitialSize + 1000);
  EXPECT_GT(moves, 100);
  ASSERT_EQ(CheckAll(f, start), "");
  // Every move taken back gives the laid position, every move brought back the finished one.
  const Board finished = f.View().board;
  for (int k = 0; k <= moves && f.View().MUndo.Enabled; ++k) f.MUndo_Click();
  EXPECT_EQ(f.View().board, start);
  EXPECT_EQ(f.View().winner, 0);
  for (int k = 0; k <= moves && f.View().MRedo.Enabled; ++k) f.MRedo_Click();
  EXPECT_EQ(f.View().board, finished);
  EXPECT_EQ(f.View().winner, 1);
  EXPECT_EQ(CheckAll(f, start), "");
}

// ---- The longest move lists ----

// A double 1 or 2 under the rule that adds the higher sides gives 12 or 10 moves, more than the
// eight places of the dice orders: single drops, drops over several dice, a refusal, Best Turn
// for the rest, then the turn taken back and replayed.
struct LongList {
  int pips;
  int entries;
};

void PrintTo(const LongList& c, std::ostream* out) {
  *out << "double " << c.pips << ", " << c.entries << " entries";
}

class LongLists : public ::testing::TestWithParam<LongList> {};

TEST_P(LongLists, PlayedByDropsBestTurnUndoAndRedo) {
  const LongList c = GetParam();
  Session session;
  session.Open();
  Form1& f = *session.form;
  RuleSettings rules = f.View();
  rules.VTrans = 2;
  rules.VStart = 1;
  rules.VNumb = 15;
  f.SetRules(rules);
  // The computer has borne off all but one stone, which waits in its in-box, so every landing of
  // the human's is open and nobody has won; the human's stones stand on the first rows, far from
  // home. The window is fresh, so the log starts here.
  f.LayPosition(2, {{1, 14}, {26, 1}});
  f.LayPosition(1, {{2, 3}, {3, 3}, {4, 3}, {5, 3}, {6, 3}});
  ASSERT_EQ(f.View().bufferend, 0);
  f.SetTurn(1);
  f.ForcedTurnThrow(c.pips, c.pips);
  ASSERT_EQ(f.View().movesnum, c.entries);
  const Board start = f.View().board;

  // The stone on top of `from`, dropped on the first slot of `to`.
  auto drop = [&](int from, int to) {
    const int k = f.FindPiece(1, from);
    ASSERT_GE(k, 0);
    f.Form_DragDrop(k, f.View().slotpos(1, 0, to, 1) + 384, f.View().slotpos(2, 0, to, 1) + 384);
    ASSERT_EQ(CheckAll(f, start), "") << "after the drop from " << from << " to " << to;
  };
  drop(2, 8);  // a 6
  EXPECT_EQ(f.View().donemoves, 1);
  drop(2, 8);  // the other 6
  EXPECT_EQ(f.View().donemoves, 2);
  drop(3, 9);  // no 6 left: the label says so and nothing moves, or dice adding up to 6 play
  const int afterThird = f.View().donemoves;
  EXPECT_TRUE(afterThird == 2 || afterThird >= 4) << afterThird;
  drop(4, 4 + 2 * c.pips + 5);  // further than any one die: several play, landing on the way
  EXPECT_GE(f.View().donemoves, afterThird + 2);
  const int dropped = f.View().donemoves;
  ASSERT_LT(dropped, c.entries);

  RandomPlayer& player = *session.player;
  f.DoBestTurn_Click();  // the search plays every entry left
  ASSERT_EQ(CheckAll(f, start), "");
  int played = 0;
  for (int at = kThrowRecordSize; at < f.View().bufferpos && !IsThrowByte(f.View().movebuffer(at));
       at += kMoveRecordSize)
    ++played;
  EXPECT_EQ(played, c.entries) << "every move of the throw was played and logged";

  // Back to the throw, one move at a time, and forward again.
  ASSERT_EQ(RoundTrip(f, start), "") << player.Recent();
  EXPECT_EQ(f.View().board(1, 1) + f.View().board(26, 1), 0);
}

INSTANTIATE_TEST_SUITE_P(DoubleOneAndTwo, LongLists,
                         ::testing::Values(LongList{1, 12}, LongList{2, 10}), [](const auto& info) {
                           return "Double" + std::to_string(info.param.pips);
                         });

// ---- The smallest and the largest games in every layout ----

struct Layout {
  int vstart;
  int vnumb;
};

void PrintTo(const Layout& c, std::ostream* out) {
  *out << "VStart " << c.vstart << ", VNumb " << c.vnumb;
}

class Layouts : public ::testing::TestWithParam<Layout> {};

TEST_P(Layouts, PlayedWithEveryCheck) {
  const Layout c = GetParam();
  Session session;
  session.seed = 100 + c.vstart * 31 + c.vnumb;
  session.Open();
  Form1& f = *session.form;
  RuleSettings rules = f.View();
  rules.VStart = c.vstart;
  rules.VNumb = c.vnumb;
  f.SetRules(rules);
  ASSERT_WHOLE(session.player->NewGame(), *session.player);
  for (int p : {1, 2}) {
    int total = 0;
    for (int q = 1; q <= 26; ++q) total += session.player->Start()(q, p);
    EXPECT_EQ(total, c.vnumb) << "player " << p;
  }
  ASSERT_WHOLE(session.player->Steps(120), *session.player);
  ASSERT_WHOLE(session.player->Finish(), *session.player);
}

std::vector<Layout> EveryLayoutAtFiveAndThirty() {
  std::vector<Layout> cases;
  for (int vstart = 0; vstart <= 5; ++vstart) {
    for (int vnumb : {5, 30}) cases.push_back({vstart, vnumb});
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(FiveAndThirty, Layouts, ::testing::ValuesIn(EveryLayoutAtFiveAndThirty()),
                         [](const auto& info) {
                           return "Start" + std::to_string(info.param.vstart) + "With" +
                                  std::to_string(info.param.vnumb);
                         });

// ---- The step-by-step checker ----

// The soak's checker resumes the log's replay where it left off; it must still see a bad record
// written since the last check at once, and one rewritten behind bufferpos at its next full
// replay.
struct CheckedSession {
  explicit CheckedSession(long fullEvery) : checker(fullEvery) {
    session.Open();
    session.player->check = [this](const Form1& f, const Board& start) {
      return checker(f, start);
    };
  }
  // The first and the last move record before bufferpos, or -1.
  int FirstMove() const { return Moves().empty() ? -1 : Moves().front(); }
  int LastMove() const { return Moves().empty() ? -1 : Moves().back(); }
  std::vector<int> Moves() const {
    const Form1& f = *session.form;
    std::vector<int> moves;
    for (int at = 0; at < f.View().bufferpos;) {
      const bool isThrow = IsThrowByte(f.View().movebuffer(at));
      if (!isThrow) moves.push_back(at);
      at += isThrow ? kThrowRecordSize : kMoveRecordSize;
    }
    return moves;
  }
  Session session;
  Checker checker;
};

TEST(Checker, SeesABadRecordWrittenSinceTheLastCheck) {
  CheckedSession c(1000);
  Form1& f = *c.session.form;
  ASSERT_WHOLE(c.session.player->NewGame(), *c.session.player);
  ASSERT_WHOLE(c.session.player->Steps(20), *c.session.player);
  const int checked = f.View().bufferpos;
  // Played without the player, so that the checker has not seen these records yet.
  for (int turn = 0; turn < 10 && c.LastMove() < checked; ++turn) f.DoBestTurn_Click();
  const int last = c.LastMove();
  ASSERT_GE(last, checked) << "ten Best Turns without a move";
  Planted(f).movebuffer(last + 1) = 0;  // the move now leaves from no position
  EXPECT_NE(c.checker(f, c.session.player->Start()), "");
  EXPECT_NE(CheckAll(f, c.session.player->Start()), "");
}

TEST(Checker, SeesARecordRewrittenBehindBufferposAtTheNextFullReplay) {
  const long fullEvery = 8;
  CheckedSession c(fullEvery);
  Form1& f = *c.session.form;
  ASSERT_WHOLE(c.session.player->NewGame(), *c.session.player);
  ASSERT_WHOLE(c.session.player->Steps(60), *c.session.player);
  const int early = c.FirstMove();
  ASSERT_GE(early, 0);
  ASSERT_LT(early + 3, f.View().bufferpos - 40) << "the game should be well past its first move";
  Planted(f).movebuffer(early + 1) = 0;
  EXPECT_NE(CheckAll(f, c.session.player->Start()), "");
  std::string fault;
  for (long i = 0; i < fullEvery && fault.empty(); ++i) {
    fault = c.checker(f, c.session.player->Start());
  }
  EXPECT_NE(fault, "") << "no full replay in " << fullEvery << " checks";
}

// New Game writes a new log over the last game's in one handler: a replay resumed at one of the
// old game's throws would read the old game's moves as this one's.
TEST(Checker, ReplaysANewGamesLogAfresh) {
  CheckedSession c(1000);
  for (int game = 0; game < 40; ++game) {
    ASSERT_WHOLE(c.session.player->NewGame(), *c.session.player);
    ASSERT_WHOLE(c.session.player->Steps(6), *c.session.player);
  }
  EXPECT_EQ(CheckAll(*c.session.form, c.session.player->Start()), "");
}

// Two games alike to the byte, the second under rules that put a taken stone on the bar: a
// replay resumed at a throw the first game's checks noted would miss that stone, and take the
// second game's move from the bar for a fault.
TEST(Checker, ResumesNoReplayMadeUnderOtherRules) {
  Checker checker(1000);
  for (const char* bar : {"0", "1"}) {
    SCOPED_TRACE(std::string("VIn ") + bar);
    cli::Scenario game(kData.string(), 5);
    game.Start();
    std::ostringstream out;
    for (const std::string& line :
         {std::string("set VIn ") + bar, std::string("set VStart 0"), std::string("dice 6 6"),
          std::string("dice 1 1"), std::string("dice 3 5"), std::string("newgame"),
          std::string("position human 4:14 5:1"), std::string("position computer 26:14 8:1")}) {
      game.Execute(line, out);
    }
    const Board start = game.Game().View().board;
    // The 3 takes the computer's lone stone; the 5 ends the turn, and the computer answers.
    game.Execute("dice 2 3", out);
    game.Execute("dice 1 2", out);
    game.Execute("drop 5 8", out);
    if (*bar == '0') {
      EXPECT_EQ(checker(game.Game(), start), "");
    }
    game.Execute("drop 4 9", out);
    ASSERT_EQ(CheckAll(game.Game(), start), "");
    EXPECT_EQ(checker(game.Game(), start), "");
  }
}

// ---- The console tool's scripts ----

struct HostileScript {
  const char* what;
  std::string script;
  int status;
  std::string said;     // on stderr ("" for nothing)
  const char* printed;  // on stdout, when it matters
};

void PrintTo(const HostileScript& c, std::ostream* out) {
  *out << c.what;
}

class HostileScripts : public ::testing::TestWithParam<HostileScript> {};

// A script is never more than a message and a status: no abort, no endless memory, no message
// as long as the input, and no invisible byte that makes a bad word look like a good one.
TEST_P(HostileScripts, GiveAClearMessageOrRun) {
  const HostileScript& c = GetParam();
  std::istringstream in(c.script);
  std::ostringstream out, err;
  const int status =
      cli::RunCommandLine({"--seed", "81", "--data-dir", kData.string()}, in, out, err);
  EXPECT_EQ(status, c.status) << err.str();
  if (c.said.empty()) {
    EXPECT_EQ(err.str(), "");
  } else {
    EXPECT_NE(err.str().find(c.said), std::string::npos) << err.str();
    EXPECT_LT(err.str().size(), 200u) << "one readable line";
  }
  EXPECT_NE(out.str().find(c.printed), std::string::npos) << out.str();
}

const std::string kRedoAfterPosition =
    "set VStart 0\ndice 6 6\ndice 1 1\ndice 3 5\nnewgame\ndrop 1 4\nundo\nposition human "
    "7:15\nredo\n";

INSTANTIATE_TEST_SUITE_P(
    Damaged, HostileScripts,
    ::testing::Values(
        HostileScript{"UndoOntoALaidPosition",
                      "newgame\nposition computer 20:0 19:11 23:4\nundo\nbestturn\n", 2,
                      "error: line 3: undo: the move log no longer describes the board", ""},
        HostileScript{"RedoOntoALaidPosition", kRedoAfterPosition, 2,
                      "error: line 9: redo: the move log no longer describes the board", ""},
        HostileScript{"PositionItselfStillWorks",
                      "newgame\nposition computer 20:0 19:11 23:4\nshow\n", 0, "",
                      "computer: 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 11 0 0 0 4 0 0 0"},
        HostileScript{"CrlfLineEnds", "set VNumb 20\r\nnewgame\r\nshow\r\n", 0, "", "turn: "},
        HostileScript{"AByteOrderMark", "\xEF\xBB\xBFshow\n", 0, "", "turn: 0"},
        // Two scripts joined: the second one's mark would hide in its first word.
        HostileScript{"AByteOrderMarkOnlyAtTheStart", "show\n\xEF\xBB\xBFshow\n", 2,
                      "error: line 2: a byte-order mark (\\xef\\xbb\\xbf) may only stand at the "
                      "start of the script",
                      "turn: 0"},
        HostileScript{"AByteOrderMarkAfterBlanks", "\t \xEF\xBB\xBF# a comment\n", 2,
                      "error: line 1: a byte-order mark", ""},
        HostileScript{"AByteOrderMarkInAWordIsShown", "sh\xEF\xBB\xBFow\n", 2,
                      "unknown command \"sh\\xef\\xbb\\xbfow\"", ""},
        HostileScript{"ALineOfExactlyTheBound", "show" + std::string(4092, ' ') + "\n", 0, "",
                      "end"},
        HostileScript{"ALineBeyondTheBound", "show" + std::string(4093, ' ') + "\n", 2,
                      "error: line 1: the line is longer than 4096 bytes", ""},
        // The bound counts the line without its end, whichever end it has.
        HostileScript{"ACommentOfTheBoundEndingInCrlf",
                      "#" + std::string(4095, 'x') + "\r\nshow\r\n", 0, "", "end"},
        HostileScript{"ALineOfTheBoundEndingInACarriageReturnAlone",
                      "show" + std::string(4092, ' ') + "\r", 0, "", "end"},
        HostileScript{"ACommentBeyondTheBoundEndingInCrlf", "#" + std::string(4096, 'x') + "\r\n",
                      2, "error: line 1: the line is longer than 4096 bytes", ""},
        HostileScript{"ACarriageReturnAtTheBoundInsideALine",
                      "#" + std::string(4095, 'x') + "\rx\n", 2,
                      "error: line 1: the line is longer than 4096 bytes", ""},
        HostileScript{"NoLineEndAtAll", std::string(100000, '\0'), 2,
                      "error: line 1: the line is longer than 4096 bytes", ""},
        HostileScript{"AHugeNumber", "dice 1 " + std::string(4000, '9') + "\n", 2,
                      "dice: B \"9999999999999999999999999999999999999999...\" is not a number",
                      ""},
        HostileScript{"ControlBytesShown", "sh\x01ow\n", 2, "unknown command \"sh\\x01ow\"", ""},
        // Bytes that are no UTF-8 are shown as bytes; a well-formed character as it is.
        HostileScript{"ALatin1ByteShown", "sh\xe9ow\n", 2, "unknown command \"sh\\xe9ow\"", ""},
        HostileScript{"AStrayContinuationByteShown", "set V\x80Numb 5\n", 2,
                      "unknown setting \"V\\x80Numb\"", ""},
        HostileScript{"AnOverlongSlashShown", "dice 1 \xC0\xAF\n", 2,
                      "dice: B \"\\xc0\\xaf\" is not a number", ""},
        HostileScript{"ASurrogateShown", "turn \xED\xA0\x80\n", 2,
                      "turn: P \"\\xed\\xa0\\x80\" is not a number", ""},
        HostileScript{"ACutCharacterAtTheEndShown", "show\xE2\x82\n", 2,
                      "unknown command \"show\\xe2\\x82\"", ""},
        HostileScript{"AControlCharacterOfUtf8Shown", "sh\xC2\x85ow\n", 2,
                      "unknown command \"sh\\xc2\\x85ow\"", ""},
        HostileScript{"AWellFormedCharacterKept", "sh\xC3\xA9ow\n", 2,
                      "unknown command \"sh\xC3\xA9ow\"", ""},
        HostileScript{"ACutWordKeepsItsCharactersWhole",
                      "set " + std::string(39, 'a') + "\xC3\xA9zz 1\n", 2,
                      "unknown setting \"" + std::string(39, 'a') + "...\"", ""}),
    [](const auto& info) { return std::string(info.param.what); });

// What only the real program meets: standard input and output that are not files.
struct HostileStream {
  const char* what;
  const char* redirection;  // for the shell
  int status;
  const char* said;
};

TEST(HostileStreams, ReadingOrWritingThatFailsIsNeverASuccess) {
  const HostileStream cases[] = {
      {"a folder as the script", "< /", 3, "cannot read the script"},
      {"endless zeros as the script", "< /dev/zero", 2, "longer than 4096 bytes"},
      {"a full disk for the output", "<<< show > /dev/full", 3, "cannot write the output"},
      {"a closed output", "<<< show >&-", 3, "cannot write the output"},
      {"a script file that is a folder", "/", 2, "cannot read"},
      {"the help to a full disk", "--help > /dev/full", 3, "cannot write the output"},
      {"the version to a closed output", "--version >&-", 3, "cannot write the output"},
  };
  const fs::path said =
      fs::temp_directory_path() / ("klossa-hostile-said-" + std::to_string(::getpid()));
  for (const HostileStream& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string command = std::string("bash -c \"'") + KLOSSA_CLI_BINARY + "' --data-dir '" +
                                kData.string() + "' " + c.redirection + "\" 2>" + said.string();
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), c.status);
    std::ifstream in(said);
    const std::string text{std::istreambuf_iterator<char>(in), {}};
    EXPECT_NE(text.find(c.said), std::string::npos) << text;
    EXPECT_LT(text.size(), 200u) << text;
  }
  fs::remove(said);
}

}  // namespace
}  // namespace klossa::soak
