// SPDX-License-Identifier: GPL-3.0-or-later
// The rule settings in the player's INI file, and the game that remembers them.

#include "engine/settings.h"

#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "gamewindow.h"

namespace klossa::test {
namespace {

namespace fs = std::filesystem;

void WriteBytes(const fs::path& file, const std::string& text) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

std::string ReadBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// The names in a folder, whatever they are.
std::set<std::string> Entries(const fs::path& folder) {
  std::set<std::string> names;
  std::error_code ignored;
  for (const auto& entry : fs::directory_iterator(folder, ignored)) {
    names.insert(entry.path().filename().string());
  }
  return names;
}

ino_t Inode(const fs::path& file) {
  struct stat status {};
  return ::stat(file.c_str(), &status) == 0 ? status.st_ino : 0;
}

// Every entry of the settings folder goes before and after each test, whatever it is (a test may
// leave a folder or a link in the file's place, or files beside it).
class SettingsTest : public UiTest {
 protected:
  SettingsTest() { Clean(); }
  ~SettingsTest() override { Clean(); }
  static void Clean() {
    std::error_code ignored;
    std::filesystem::remove_all(std::filesystem::path(SettingsFileBytes()).parent_path(), ignored);
  }
};

// Reads the raw bytes, so the checks see the INI syntax on disk and not a value handed back by a
// store. A file that cannot be opened gives an empty text, on which the contains checks fail.
QString FileText() {
  QFile file(QtSettingsStore().FileName());
  if (!file.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(file.readAll());
}

TEST_F(SettingsTest, TheStoreKeepsTextUnderItsSectionInTheConfigFolder) {
  QtSettingsStore store;
  EXPECT_TRUE(store.FileName().startsWith(qEnvironmentVariable("XDG_CONFIG_HOME")));
  EXPECT_TRUE(store.FileName().endsWith("/Klossa/Klossa.conf"));
  EXPECT_EQ(store.Read("Startup", "VNumb", "15"), "15");  // nothing stored yet
  store.Write("Startup", "VNumb", "30");
  store.Write("Startup", "VStart", "0");
  EXPECT_EQ(QtSettingsStore().Read("Startup", "VNumb", "15"), "15") << "written only by Commit";
  ASSERT_EQ(store.Commit(), "");
  EXPECT_EQ(QtSettingsStore().Read("Startup", "VNumb", "15"), "30");
  const QString text = FileText();
  EXPECT_TRUE(text.contains("[Startup]"));
  EXPECT_TRUE(text.contains("VNumb=30"));
  EXPECT_TRUE(text.contains("VStart=0"));
  // An empty text is a stored value, not a missing one.
  store.Write("Startup", "VRow", "");
  ASSERT_EQ(store.Commit(), "");
  EXPECT_EQ(QtSettingsStore().Read("Startup", "VRow", "1"), "");
}

TEST_F(SettingsTest, ClosingTheWindowWritesEverySetting) {
  {
    GameWindow game;
    game.Window().close();
    EXPECT_EQ(game.sequencer.commands.back(), "Close");  // the music is closed first
  }
  const QString text = FileText();
  // The player changed nothing, so each key must appear with its fallback: a setting VNumb with
  // fallback 15 is looked for as "VNumb=15".
  for (const SettingInfo& info : kSettings) {
    EXPECT_TRUE(text.contains(QString("%1=%2").arg(info.key).arg(info.fallback))) << info.key;
  }
}

TEST_F(SettingsTest, ChoicesMadeWithOkSurviveASecondStart) {
  {
    GameWindow game;
    game.Window().OpenRules();
    Form2* dialog = game.Window().RulesDialog();
    dialog->Combo("CStart")->setCurrentIndex(0);  // Empty
    dialog->Combo("CNumb")->setCurrentIndex(5);   // 30
    dialog->Combo("CExtra")->setCurrentIndex(3);
    dialog->OkButton()->click();
    game.Window().close();
  }
  GameWindow next;
  EXPECT_EQ(next.Game().View().VStart, 0);
  EXPECT_EQ(next.Game().View().VNumb, 30);
  EXPECT_EQ(next.Game().View().VExtra, 3);
  // The board at start-up: all thirty human stones waiting in the in-box, all drawn.
  EXPECT_EQ(next.Game().View().board(1, 1), 30);
  int shown = 0;
  for (int k = 0; k <= 29; ++k) shown += next.Game().View().Image1(k).Visible ? 1 : 0;
  EXPECT_EQ(shown, 30);
  next.Window().OpenRules();
  EXPECT_EQ(next.Window().RulesDialog()->Combo("CNumb")->currentText(), "30");
}

TEST_F(SettingsTest, CancelThenExitStoresTheSettingsInForce) {
  {
    QtSettingsStore store;
    store.Write("Startup", "VRow", "1");
    ASSERT_EQ(store.Commit(), "");
  }
  {
    GameWindow game;
    game.Window().OpenRules();
    game.Window().RulesDialog()->Preset(8)->click();
    game.Window().RulesDialog()->CancelButton()->click();
    game.Window().close();
  }
  QtSettingsStore store;
  // "?" is a marker for a missing key, so an absent setting cannot pass for a stored one.
  EXPECT_EQ(store.Read("Startup", "VRow", "?"), "1");
  // VStart was not written by this test, so finding "1" shows that closing the window stored it.
  EXPECT_EQ(store.Read("Startup", "VStart", "?"), "1");
}

TEST_F(SettingsTest, AHandEditedFileTakesDefaultsWhereItIsWrong) {
  {
    QtSettingsStore store;
    store.Write("Startup", "VNumb", "17");
    store.Write("Startup", "VStart", "-1");
    store.Write("Startup", "VIn", "1");
    store.Write("Startup", "VRow", " 1");
    ASSERT_EQ(store.Commit(), "");
  }
  GameWindow game;
  EXPECT_EQ(game.Game().View().VNumb, 15);
  EXPECT_EQ(game.Game().View().VStart, 1);
  EXPECT_EQ(game.Game().View().VIn, 1);
  EXPECT_EQ(game.Game().View().VRow, 0);
}

fs::path SettingsBytes() {
  return fs::path(SettingsFileBytes());
}

// ---- A file the player wrote by hand ----

struct HandWritten {
  const char* what;
  std::string before;
  std::vector<std::pair<std::string, std::string>> writes;  // "Group/Key", value
  std::string after;
};

std::pair<std::string, std::string> Split(const std::string& name) {
  const std::size_t slash = name.find('/');
  return {name.substr(0, slash), name.substr(slash + 1)};
}

TEST_F(SettingsTest, ASaveChangesOnlyTheGamesOwnKeysWhereTheyStand) {
  const HandWritten cases[] = {
      {"comments, blank lines, other groups and unknown keys around the game's",
       "; my notes\n\n[Other]\nx = 1\n\n[Startup]\n# not mine\nVNumb=25\nMine=yes\nVStart=1\n\n"
       "[Preferences]\nEffects=1\n[Last]\ny=2\n",
       {{"Startup/VNumb", "30"}, {"Preferences/Effects", "0"}},
       "; my notes\n\n[Other]\nx = 1\n\n[Startup]\n# not mine\nVNumb=30\nMine=yes\nVStart=1\n\n"
       "[Preferences]\nEffects=0\n[Last]\ny=2\n"},
      {"a new key goes after the last of its group, before the blank line",
       "[Startup]\nVNumb=25\n\n[Other]\nz=1\n",
       {{"Startup/VRow", "1"}, {"Startup/VIn", "1"}},
       "[Startup]\nVNumb=25\nVRow=1\nVIn=1\n\n[Other]\nz=1\n"},
      {"a new group goes at the end, after a blank line",
       "[Other]\nz=1\n",
       {{"Startup/VNumb", "30"}, {"Preferences/Music", "0"}},
       "[Other]\nz=1\n\n[Startup]\nVNumb=30\n\n[Preferences]\nMusic=0\n"},
      {"the last line has no line break",
       "[Startup]\nVNumb=25",
       {{"Startup/VNumb", "30"}, {"Startup/VRow", "1"}, {"Preferences/Music", "0"}},
       "[Startup]\nVNumb=30\nVRow=1\n\n[Preferences]\nMusic=0\n"},
      {"a last line of another group without its line break",
       "[Other]\nz=1",
       {{"Startup/VNumb", "30"}},
       "[Other]\nz=1\n\n[Startup]\nVNumb=30\n"},
      {"Windows line ends",
       "[Startup]\r\nVNumb=25\r\n\r\n[Other]\r\nz=1\r\n",
       {{"Startup/VNumb", "30"}, {"Startup/VRow", "1"}, {"Preferences/Music", "0"}},
       "[Startup]\r\nVNumb=30\r\nVRow=1\r\n\r\n[Other]\r\nz=1\r\n\r\n[Preferences]\r\nMusic=0\r\n"},
      {"blanks around the key and the value",
       "[Startup]\n  VNumb =  25  \n",
       {{"Startup/VNumb", "30"}},
       "[Startup]\n  VNumb =  30  \n"},
      {"a key written twice: the last one counts and is the one changed",
       "[Startup]\nVNumb=20\nVNumb=25\n",
       {{"Startup/VNumb", "30"}},
       "[Startup]\nVNumb=20\nVNumb=30\n"},
      {"a group written twice: a new key joins the last",
       "[Startup]\nVNumb=25\n[Other]\n[Startup]\nVStart=1\n",
       {{"Startup/VRow", "1"}},
       "[Startup]\nVNumb=25\n[Other]\n[Startup]\nVStart=1\nVRow=1\n"},
      {"a byte-order mark before the first group",
       "\xEF\xBB\xBF[Startup]\nVNumb=25\n",
       {{"Startup/VNumb", "30"}},
       "\xEF\xBB\xBF[Startup]\nVNumb=30\n"},
      {"bytes that are no text in another group",
       "[Junk]\n\xff\xfe=" + std::string("\0\x01\n", 3) + "[Startup]\nVNumb=25\n",
       {{"Startup/VNumb", "30"}},
       "[Junk]\n\xff\xfe=" + std::string("\0\x01\n", 3) + "[Startup]\nVNumb=30\n"},
      {"keys that look like the game's outside its groups",
       "VNumb=5\n[Other]\nVNumb=6\n",
       {{"Startup/VNumb", "30"}},
       "VNumb=5\n[Other]\nVNumb=6\n\n[Startup]\nVNumb=30\n"},
      {"an empty file", "", {{"Startup/VNumb", "30"}}, "[Startup]\nVNumb=30\n"},
      {"values with blanks at their ends, quotes and line breaks are quoted",
       "[Preferences]\nName=x\n",
       {{"Preferences/Name", " a \"b\" "}, {"Preferences/Lines", "1\n2\\"}},
       "[Preferences]\nName=\" a \\\"b\\\" \"\nLines=\"1\\n2\\\\\"\n"},
  };
  for (const HandWritten& c : cases) {
    SCOPED_TRACE(c.what);
    WriteBytes(SettingsBytes(), c.before);
    QtSettingsStore store;
    for (const auto& [name, value] : c.writes) {
      store.Write(Split(name).first, Split(name).second, value);
    }
    ASSERT_EQ(store.Commit(), "");
    EXPECT_EQ(ReadBytes(SettingsBytes()), c.after);
    QtSettingsStore again;
    for (const auto& [name, value] : c.writes) {
      EXPECT_EQ(again.Read(Split(name).first, Split(name).second, "?"), value) << name;
    }
  }
}

// A save that would change nothing leaves the file alone, even when the game writes every key.
TEST_F(SettingsTest, NothingIsWrittenWhenNothingChanged) {
  {
    GameWindow game;
    game.Window().close();
  }
  const std::string before = ReadBytes(SettingsBytes());
  const ino_t inode = Inode(SettingsBytes());
  ASSERT_NE(inode, 0u);
  {
    GameWindow game;
    game.Window().close();
  }
  EXPECT_EQ(Inode(SettingsBytes()), inode) << "the file was written again";
  EXPECT_EQ(ReadBytes(SettingsBytes()), before);
  // Changed and changed back in the same run is no change either.
  QtSettingsStore store;
  store.Write("Startup", "VNumb", "30");
  store.Write("Startup", "VNumb", "15");
  EXPECT_EQ(store.Commit(), "");
  EXPECT_EQ(Inode(SettingsBytes()), inode);
}

// ---- Damaged values ----

struct DamagedFile {
  const char* what;
  std::string text;
  QString named;  // the end of the one message, or empty for none
};

TEST_F(SettingsTest, EachDamagedValueIsNamedOnceAndTakesItsDefault) {
  const DamagedFile cases[] = {
      {"numbers no dialog offers and bytes that are no number",
       "[Startup]\nVNumb=12\nVStart=9\nVRow=\xff\xfe\nVTrik=1\n",
       "default:\n\n    VStart=9\n    VNumb=12\n    VRow=\\xff\\xfe"},
      {"a control character, a digit of another script, a number far too long",
       "[Startup]\nVNumb=3\x01\nVStart=\xd9\xa1\nVRow=" + std::string(3000, '9') + "\n",
       QString::fromUtf8("default:\n\n    VStart=\xd9\xa1\n    VNumb=3\\x01\n    VRow=") +
           QString(40, '9') + QString::fromUtf8("\xe2\x80\xa6")},
      {"every value sound", "[Startup]\nVNumb=30\nVStart=0\n[Other]\nVNumb=12\n", ""},
  };
  for (const DamagedFile& c : cases) {
    SCOPED_TRACE(c.what);
    ClearSettings();
    WriteBytes(SettingsBytes(), c.text);
    {
      GameWindow game;
      if (c.named.isEmpty()) {
        EXPECT_TRUE(game.told->empty()) << game.told->front().toStdString();
      } else {
        ASSERT_EQ(game.told->size(), 1u);
        EXPECT_TRUE(game.told->front().contains(SettingsFilePath()));
        EXPECT_TRUE(game.told->front().endsWith(c.named)) << game.told->front().toStdString();
        EXPECT_EQ(game.Game().View().VNumb, 15);
        EXPECT_EQ(game.Game().View().VStart, 1);
        EXPECT_EQ(game.Game().View().VRow, 0);
      }
      game.Window().close();
    }
    // The defaults took the damaged values' places, so the next start has nothing to tell.
    GameWindow next;
    EXPECT_TRUE(next.told->empty()) << next.told->front().toStdString();
    if (!c.named.isEmpty()) {
      EXPECT_EQ(ReadBytes(SettingsBytes()).substr(0, 35),
                "[Startup]\nVNumb=15\nVStart=1\nVRow=0\n");
    }
  }
}

// ---- A file that cannot be read ----

// What stands in the file's place, to see that it is just as it was.
std::string Snapshot(const fs::path& file) {
  std::error_code ignored;
  if (fs::is_symlink(file)) return "link to " + fs::read_symlink(file).string();
  if (fs::is_directory(file)) {
    std::string listing = "folder:";
    for (const std::string& name : Entries(file)) listing += " " + name;
    return listing;
  }
  struct stat status {};
  ::stat(file.c_str(), &status);
  return "file " + std::to_string(status.st_mode & 07777) + " " + ReadBytes(file);
}

// The player is told at the start, once; the game plays the defaults; the exit writes nothing
// and tells nothing more; whatever stood there stands.
TEST_F(SettingsTest, ASettingsFileThatCannotBeReadIsToldOnceAndNeverWrittenOver) {
  struct Case {
    const char* what;
    std::function<void(const fs::path&)> harm;
    bool permissions;  // only a wall for a player who is not root
  };
  const Case cases[] = {
      {"a folder in the file's place",
       [](const fs::path& f) { WriteBytes(f / "notes", "[Startup]\nVNumb=30\n"); }, false},
      {"a link to itself",
       [](const fs::path& f) {
         fs::create_directories(f.parent_path());
         fs::create_symlink(f.filename(), f);
       },
       false},
      {"a write-only file",
       [](const fs::path& f) {
         WriteBytes(f, "[Startup]\nVNumb=30\n");
         fs::permissions(f, fs::perms::owner_write);
       },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.permissions && ::geteuid() == 0) continue;  // ReadsAndSavesAsThePlayer has them
    std::error_code ignored;
    fs::remove_all(SettingsBytes().parent_path(), ignored);
    c.harm(SettingsBytes());
    const std::string before = Snapshot(SettingsBytes());
    auto told = std::make_shared<std::vector<QString>>();
    {
      GameWindow game;
      told = game.told;
      EXPECT_EQ(game.Game().View().VNumb, 15);
      RuleSettings rules = game.Game().View();
      rules.VNumb = 20;
      game.Game().SetRules(rules);
      game.Window().close();
    }
    ASSERT_EQ(told->size(), 1u);
    EXPECT_TRUE(told->front().contains("default rules this time")) << told->front().toStdString();
    EXPECT_TRUE(told->front().contains("left as it is")) << told->front().toStdString();
    EXPECT_EQ(Snapshot(SettingsBytes()), before);
    EXPECT_EQ(Entries(SettingsBytes().parent_path()), std::set<std::string>{"Klossa.conf"});
  }
}

// Runs `body` as a player who is not root (in a child process that became `nobody` when the
// tests run as root) and hands back what it returned; nullopt when no such player can be had.
std::optional<std::string> AsPlayer(const std::function<std::string()>& body) {
  if (::geteuid() != 0) return body();
  int pipe[2];
  if (::pipe(pipe) != 0) return std::nullopt;
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(pipe[0]);
    const bool dropped = ::setgroups(0, nullptr) == 0 && ::setgid(65534) == 0 &&
                         ::setuid(65534) == 0 && ::geteuid() != 0;
    const std::string answer = dropped ? "+" + body() : "-";
    (void)!::write(pipe[1], answer.data(), answer.size());
    ::_exit(0);
  }
  ::close(pipe[1]);
  std::string answer;
  char block[4096];
  for (ssize_t got; (got = ::read(pipe[0], block, sizeof block)) > 0;) {
    answer.append(block, static_cast<std::size_t>(got));
  }
  ::close(pipe[0]);
  ::waitpid(child, nullptr, 0);
  if (answer.empty() || answer[0] != '+') return std::nullopt;
  return answer.substr(1);
}

// A folder of the player's own under /tmp, with the settings file in it.
class PlayersFolder {
 public:
  PlayersFolder() {
    std::string name = (fs::temp_directory_path() / "klossa-player-XXXXXX").string();
    top_ = ::mkdtemp(name.data()) ? name : "";
  }
  ~PlayersFolder() {
    std::error_code ignored;
    fs::permissions(File().parent_path(), fs::perms::owner_all, fs::perm_options::add, ignored);
    fs::remove_all(top_, ignored);
  }
  PlayersFolder(const PlayersFolder&) = delete;
  PlayersFolder& operator=(const PlayersFolder&) = delete;

  fs::path File() const { return top_ / "Klossa" / "Klossa.conf"; }
  // Everything so far belongs to the player the tests become.
  void HandOver() const {
    if (::geteuid() != 0) return;
    for (const fs::path& path : {top_, File().parent_path(), File()}) {
      if (::lchown(path.c_str(), 65534, 65534) != 0) ADD_FAILURE() << path;
    }
  }

 private:
  fs::path top_;
};

// The permission cases, as the player meets them: the stored rules (when they can be read),
// the reason told at the start, and the save's answer at the exit; the file is untouched by
// every save that cannot or may not happen, and keeps its permissions when it is written.
TEST_F(SettingsTest, ReadsAndSavesAsThePlayer) {
  struct Case {
    const char* what;
    fs::perms file, folder;
    const char* loaded;   // VNumb as read
    const char* problem;  // in the reason told at the start, or ""
    const char* saved;    // in the save's answer, or "" for a save that happens
  };
  using P = fs::perms;
  const P rw = P::owner_read | P::owner_write;
  const P all = P::owner_all;
  const Case cases[] = {
      {"a write-only file", P::owner_write, all, "?", "Permission denied", "could not be read"},
      {"a file without permissions", P::none, all, "?", "Permission denied", "could not be read"},
      {"a folder that cannot be searched", rw, P::owner_read | P::owner_write, "?",
       "Permission denied", "could not be read"},
      {"a read-only file", P::owner_read, all, "25", "", "read-only"},
      {"a read-only folder", rw, P::owner_read | P::owner_exec, "25", "",
       "no new file can be made"},
      {"a file others may read keeps that", rw | P::group_read | P::others_read, all, "25", "", ""},
  };
  const std::string text = "; mine\n[Startup]\nVNumb=25\n";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PlayersFolder folder;
    WriteBytes(folder.File(), text);
    folder.HandOver();
    fs::permissions(folder.File(), c.file);
    fs::permissions(folder.File().parent_path(), c.folder);
    const auto answer = AsPlayer([&] {
      QtSettingsStore store(folder.File().string());
      const std::string loaded = store.Read("Startup", "VNumb", "?");
      store.Write("Startup", "VNumb", "30");
      return loaded + "|" + store.LoadProblem() + "|" + store.Commit();
    });
    if (!answer) GTEST_SKIP() << "no player but root can be had here to meet the permissions";
    SCOPED_TRACE(*answer);
    const std::size_t first = answer->find('|');
    const std::size_t second = answer->find('|', first + 1);
    EXPECT_EQ(answer->substr(0, first), c.loaded);
    const std::string problem = answer->substr(first + 1, second - first - 1);
    const std::string saved = answer->substr(second + 1);
    EXPECT_EQ(problem.empty(), std::string(c.problem).empty());
    EXPECT_NE(problem.find(c.problem), std::string::npos);
    EXPECT_EQ(saved.empty(), std::string(c.saved).empty());
    EXPECT_NE(saved.find(c.saved), std::string::npos);
    fs::permissions(folder.File().parent_path(), P::owner_all, fs::perm_options::add);
    EXPECT_EQ(fs::status(folder.File()).permissions(), c.file);
    EXPECT_EQ(ReadBytes(folder.File()), *c.saved ? text : "; mine\n[Startup]\nVNumb=30\n");
    EXPECT_EQ(Entries(folder.File().parent_path()), std::set<std::string>{"Klossa.conf"});
  }
}

// ---- Folders whose names are not UTF-8 ----

// Environment variables set for one test and put back as they were.
class Environment {
 public:
  ~Environment() {
    for (const auto& [name, value] : saved_) {
      if (value)
        ::setenv(name.c_str(), value->c_str(), 1);
      else
        ::unsetenv(name.c_str());
    }
  }
  void Set(const std::string& name, const std::optional<std::string>& value) {
    if (!saved_.count(name)) {
      const char* old = std::getenv(name.c_str());
      saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
    }
    if (value)
      ::setenv(name.c_str(), value->c_str(), 1);
    else
      ::unsetenv(name.c_str());
  }

 private:
  std::map<std::string, std::optional<std::string>> saved_;
};

TEST_F(SettingsTest, AConfigFolderWhoseNameIsNotUtf8IsUsedUnderItsOwnName) {
  struct Case {
    const char* what;
    const char* home;                // under the test's folder
    std::optional<std::string> xdg;  // the same; nullopt: not set
    const char* config;              // where the settings folder must be
  };
  const Case cases[] = {
      {"a home whose name is not UTF-8", "home-\xe9", std::nullopt, "home-\xe9/.config"},
      {"an empty XDG_CONFIG_HOME counts as none", "home-\xe9", "", "home-\xe9/.config"},
      {"a config folder whose name is not UTF-8", "home", "conf-\xff\xfe", "conf-\xff\xfe"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PlayersFolder top;
    const fs::path base = top.File().parent_path().parent_path();
    Environment environment;
    environment.Set("HOME", (base / c.home).string());
    environment.Set("XDG_CONFIG_HOME", c.xdg ? std::optional<std::string>(
                                                   c.xdg->empty() ? "" : (base / *c.xdg).string())
                                             : std::nullopt);
    const fs::path file = base / c.config / "Klossa" / "Klossa.conf";
    ASSERT_EQ(SettingsFileBytes(), file.string());
    WriteBytes(file, "[Startup]\nVNumb=30\n[Mine]\nkeep=1\n");
    const std::set<std::string> names = Entries(base);
    {
      GameWindow game;
      EXPECT_EQ(game.Game().View().VNumb, 30) << "the stored rules were not read";
      RuleSettings rules = game.Game().View();
      rules.VNumb = 20;
      game.Game().SetRules(rules);
      game.Window().close();
      EXPECT_TRUE(game.told->empty()) << game.told->front().toStdString();
    }
    const std::string after = ReadBytes(file);
    EXPECT_EQ(after.substr(0, 19), "[Startup]\nVNumb=20\n") << after;
    EXPECT_NE(after.find("[Mine]\nkeep=1\n"), std::string::npos) << after;
    EXPECT_EQ(Entries(base), names) << "a folder was made beside the one named";
    EXPECT_EQ(Entries(file.parent_path()), std::set<std::string>{"Klossa.conf"});
  }
}

// ---- What a killed save left ----

// Only the names a save gives its new file (and the ".lock" an earlier version put beside it)
// are taken for strays; anything else in the folder is the player's.
TEST_F(SettingsTest, TheNextSaveRemovesWhatKilledSavesLeftAndNothingElse) {
  const fs::path folder = SettingsBytes().parent_path();
  const std::vector<std::string> strays = {".Klossa.conf-AbC123", ".Klossa.conf-AbC123.lock",
                                           ".Klossa.conf-000000", ".Klossa.conf-zzzzzz.lock"};
  const std::vector<std::string> kept = {".Klossa.conf-AbC12",  ".Klossa.conf-AbC1234",
                                         ".Klossa.conf-AbC12!", ".Klossa.conf-AbC123.bak",
                                         "Klossa.conf-AbC123",  ".Klossa.conf-AbC123.lock.lock",
                                         ".other-AbC123",       "Klossa.conf.old"};
  WriteBytes(SettingsBytes(), "[Startup]\nVNumb=25\n");
  for (const auto& name : strays) WriteBytes(folder / name, "[Startup]\nVNumb=");
  for (const auto& name : kept) WriteBytes(folder / name, "mine");
  fs::create_directories(folder / ".Klossa.conf-Dir123");
  fs::create_symlink("Klossa.conf.old", folder / ".Klossa.conf-Lnk123");
  std::set<std::string> expected(kept.begin(), kept.end());
  expected.insert({"Klossa.conf", ".Klossa.conf-Dir123", ".Klossa.conf-Lnk123"});

  QtSettingsStore unchanged;
  unchanged.Write("Startup", "VNumb", "25");
  ASSERT_EQ(unchanged.Commit(), "");
  EXPECT_EQ(Entries(folder).size(), expected.size() + strays.size()) << "no save, no clearing";

  QtSettingsStore store;
  store.Write("Startup", "VNumb", "30");
  ASSERT_EQ(store.Commit(), "");
  EXPECT_EQ(Entries(folder), expected);
  for (const auto& name : kept) EXPECT_EQ(ReadBytes(folder / name), "mine") << name;
  EXPECT_EQ(QtSettingsStore().Read("Startup", "VNumb", "?"), "30");
}

// A save under way in another copy of the game holds the folder: its new file is not a stray,
// and this save waits its turn, then goes ahead without clearing anything.
TEST_F(SettingsTest, ASaveUnderWayElsewhereKeepsItsNewFile) {
  const fs::path folder = SettingsBytes().parent_path();
  WriteBytes(SettingsBytes(), "[Startup]\nVNumb=25\n");
  WriteBytes(folder / ".Klossa.conf-Liv123", "being written");
  const int other = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  ASSERT_GE(other, 0);
  ASSERT_EQ(::flock(other, LOCK_EX), 0);
  QtSettingsStore store;
  store.Write("Startup", "VNumb", "30");
  EXPECT_EQ(store.Commit(), "");
  ::close(other);
  EXPECT_EQ(ReadBytes(folder / ".Klossa.conf-Liv123"), "being written");
  EXPECT_EQ(ReadBytes(SettingsBytes()), "[Startup]\nVNumb=30\n");
}

}  // namespace
}  // namespace klossa::test
