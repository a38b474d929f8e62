// SPDX-License-Identifier: GPL-3.0-or-later
// The window's files, damaged: the settings file in every bad shape it can take on a real
// disk (the game plays with the defaults and says so, a failed save leaves the old file whole
// and is told), pictures missing or broken (drawn plain, listed once), and the program started
// without a display or with file names that are not UTF-8.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QImage>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QThread>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>

#include "engine/settings.h"
#include "gamewindow.h"
#include "testdata.h"

namespace klossa::test {
namespace {

namespace fs = std::filesystem;

fs::path SettingsPath() {
  return fs::path(SettingsFilePath().toStdString());
}

void WriteText(const fs::path& file, const std::string& text) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

std::string ReadText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Every entry of the settings folder goes, whatever it is (a test may leave a folder or a link
// in the file's place).
class HostileFiles : public UiTest {
 protected:
  HostileFiles() { Clean(); }
  ~HostileFiles() override { Clean(); }
  static void Clean() {
    std::error_code ignored;
    fs::remove_all(SettingsPath().parent_path(), ignored);
  }
};

// ---- The settings file at start-up ----

struct StartDamage {
  const char* what;
  std::function<void(const fs::path& file)> harm;
  const char* told;  // in the one message, or "" for no message
};

TEST_F(HostileFiles, ASettingsFileThatCannotBeReadIsToldOnceAndTheDefaultsPlay) {
  const StartDamage cases[] = {
      {"a folder in the file's place", [](const fs::path& f) { fs::create_directories(f); },
       "it is a folder, not a file"},
      {"a link to itself",
       [](const fs::path& f) {
         fs::create_directories(f.parent_path());
         fs::create_symlink(f, f);
       },
       "Too many levels of symbolic links"},
      {"a dangling link is a first start",
       [](const fs::path& f) {
         fs::create_directories(f.parent_path());
         fs::create_symlink(f.parent_path() / "gone.conf", f);
       },
       ""},
      {"binary junk",
       [](const fs::path& f) { WriteText(f, std::string("\0\xff\x01[[[=\n\n", 10)); }, ""},
      {"junk in the rules' own group, each named",
       [](const fs::path& f) { WriteText(f, "[Startup]\nVNumb=\"\\x\nVStart=@Variant(\n"); },
       "default:\n\n    VStart=@Variant(\n    VNumb=\"\\x"},
  };
  for (const StartDamage& c : cases) {
    SCOPED_TRACE(c.what);
    Clean();
    c.harm(SettingsPath());
    GameWindow game;
    for (std::size_t i = 0; i < kSettings.size(); ++i) {
      EXPECT_EQ(GetSetting(game.Game().View(), static_cast<int>(i)), kSettings[i].fallback);
    }
    const std::string expected = c.told;
    if (expected.empty()) {
      EXPECT_TRUE(game.told->empty()) << game.told->front().toStdString();
    } else {
      ASSERT_EQ(game.told->size(), 1u);
      EXPECT_TRUE(game.told->front().contains(SettingsFilePath()))
          << game.told->front().toStdString();
      EXPECT_TRUE(game.told->front().contains(QString::fromStdString(expected)))
          << game.told->front().toStdString();
    }
  }
}

// ---- Saving at exit ----

struct SaveDamage {
  const char* what;
  std::function<void(const fs::path& file)> harm;
  const char* reason;
};

// The player changes the rules and quits: a save that cannot happen is told, naming the file and
// the reason, before the window goes, and whatever was there stays as it was.
TEST_F(HostileFiles, ASaveThatFailsIsToldAndLeavesTheOldFileWhole) {
  const std::string old = "[Startup]\nVNumb=25\nVStart=3\n";
  const SaveDamage cases[] = {
      {"the settings folder is a file",
       [](const fs::path& f) { WriteText(f.parent_path().parent_path() / "Klossa", "x"); },
       "cannot be made"},
      {"a link into a folder that is a file",
       [](const fs::path& f) {
         WriteText(f.parent_path() / "plain", "x");
         fs::create_symlink(f.parent_path() / "plain" / "Klossa.conf", f);
       },
       "cannot be made"},
      {"the new file cannot be written out (a full disk)",
       [&old](const fs::path& f) { WriteText(f, old); }, "cannot be written"},
  };
  for (const SaveDamage& c : cases) {
    SCOPED_TRACE(c.what);
    Clean();
    c.harm(SettingsPath());
    const std::string before = fs::is_regular_file(SettingsPath()) ? ReadText(SettingsPath()) : "";
    auto told = std::make_shared<std::vector<QString>>();
    {
      GameWindow game;
      told = game.told;
      game.told->clear();
      RuleSettings rules = game.Game().View();
      rules.VNumb = 5;  // the rules dialog's OK, in short
      game.Game().SetRules(rules);
      // A tiny file size limit stands in for a full disk: the first write beyond it fails.
      rlimit saved{};
      const bool full = std::string(c.what).find("full disk") != std::string::npos;
      if (full) {
        ::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &saved);
        rlimit tiny = saved;
        tiny.rlim_cur = 8;
        setrlimit(RLIMIT_FSIZE, &tiny);
      }
      game.Window().close();
      if (full) setrlimit(RLIMIT_FSIZE, &saved);
    }
    ASSERT_EQ(told->size(), 1u);
    const std::string message = told->front().toStdString();
    EXPECT_NE(message.find(SettingsFilePath().toStdString()), std::string::npos) << message;
    EXPECT_NE(message.find(c.reason), std::string::npos) << message;
    if (!before.empty()) {
      EXPECT_EQ(ReadText(SettingsPath()), before);
    }
    // Nothing half-written is left beside it.
    std::error_code ignored;
    for (const auto& entry : fs::directory_iterator(SettingsPath().parent_path(), ignored)) {
      EXPECT_EQ(entry.path().filename().string().find(".Klossa.conf-"), std::string::npos)
          << entry.path();
    }
  }
}

// Permissions are only a wall for a player who is not root.
TEST_F(HostileFiles, AReadOnlyFileOrFolderIsToldAndKept) {
  if (::geteuid() == 0) GTEST_SKIP() << "root writes read-only files all the same";
  struct Case {
    const char* what;
    fs::path locked;
    const char* reason;
  };
  const Case cases[] = {
      {"a read-only file", SettingsPath(), "read-only"},
      {"a read-only folder", SettingsPath().parent_path(), "no new file can be made"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Clean();
    WriteText(SettingsPath(), "[Startup]\nVNumb=25\n");
    fs::permissions(c.locked, fs::perms::owner_write, fs::perm_options::remove);
    auto told = std::make_shared<std::vector<QString>>();
    {
      GameWindow game;
      told = game.told;
      RuleSettings rules = game.Game().View();
      rules.VNumb = 5;
      game.Game().SetRules(rules);
      game.Window().close();
    }
    fs::permissions(c.locked, fs::perms::owner_write, fs::perm_options::add);
    ASSERT_EQ(told->size(), 1u);
    EXPECT_TRUE(told->front().contains(c.reason)) << told->front().toStdString();
    EXPECT_EQ(ReadText(SettingsPath()), "[Startup]\nVNumb=25\n");
  }
}

TEST_F(HostileFiles, AFileWithoutReadPermissionIsToldAtStart) {
  if (::geteuid() == 0) GTEST_SKIP() << "root reads it all the same";
  WriteText(SettingsPath(), "[Startup]\nVNumb=25\n");
  fs::permissions(SettingsPath(), fs::perms::none);
  {
    GameWindow game;
    EXPECT_EQ(game.Game().View().VNumb, 15);
    ASSERT_EQ(game.told->size(), 1u);
    EXPECT_TRUE(game.told->front().contains("Permission denied"))
        << game.told->front().toStdString();
    game.told->clear();
  }
  fs::permissions(SettingsPath(), fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(HostileFiles, ALinkedSettingsFileIsWrittenWhereItPoints) {
  const fs::path target = SettingsPath().parent_path() / "dotfiles" / "klossa.conf";
  fs::create_directories(target.parent_path());
  fs::create_symlink(target, SettingsPath());  // dangling until the first save
  {
    GameWindow game;
    RuleSettings rules = game.Game().View();
    rules.VNumb = 20;
    game.Game().SetRules(rules);
    game.Window().close();
    EXPECT_TRUE(game.told->empty());
  }
  EXPECT_TRUE(fs::is_symlink(SettingsPath()));
  EXPECT_NE(ReadText(target).find("VNumb=20"), std::string::npos) << ReadText(target);
}

// A hand-edited file many megabytes long: only the game's own groups are read and changed, so the
// exit is quick, and every other byte of the file comes back as it was.
TEST_F(HostileFiles, AHugeFileNeverMakesTheExitSlow) {
  std::string text = "[Startup]\nVNumb=25\n[Preferences]\nTheme=felt\n[Junk]\n";
  text.reserve(16u << 20);
  char line[32];
  for (int i = 0; text.size() < (16u << 20); ++i) {
    text.append(line, static_cast<std::size_t>(std::snprintf(line, sizeof line, "key%d=value\n", i)));
  }
  WriteText(SettingsPath(), text);
  QElapsedTimer clock;
  {
    GameWindow game;
    EXPECT_EQ(game.Game().View().VNumb, 25);
    RuleSettings rules = game.Game().View();
    rules.VNumb = 10;
    game.Game().SetRules(rules);
    clock.start();
    game.Window().close();
  }
  EXPECT_LT(clock.elapsed(), 1000);
  const std::string after = ReadText(SettingsPath());
  EXPECT_EQ(after.substr(0, 19), "[Startup]\nVNumb=10\n");
  EXPECT_NE(after.find("Theme=felt"), std::string::npos);
  const std::size_t junk = after.find("\n[Junk]\n");
  ASSERT_NE(junk, std::string::npos);
  EXPECT_TRUE(after.compare(junk, std::string::npos, text, text.find("\n[Junk]\n")) == 0)
      << "the junk group lost or changed";
}

// The writer killed at random moments of one save after another: each time the file holds one
// whole set of settings, the old or the new, never a mix, and the next save leaves nothing of
// the killed one behind.
TEST_F(HostileFiles, AKillDuringTheSaveLeavesTheOldSettingsOrTheNew) {
  const QString path = SettingsFilePath();
  auto save = [&path](int round) {
    QtSettingsStore store(path.toStdString());
    for (const SettingInfo& info : kSettings) {
      store.Write("Startup", info.key, std::to_string(round));
    }
    store.Write("Preferences", "Round", std::to_string(round));
    return store.Commit();
  };
  ASSERT_EQ(save(0), "");
  auto strays = [] {
    int found = 0;
    for (const auto& entry : fs::directory_iterator(SettingsPath().parent_path())) {
      found += entry.path().filename().string().rfind(".Klossa.conf-", 0) == 0 ? 1 : 0;
    }
    return found;
  };
  int left = 0;  // runs whose kill left a new file behind
  std::mt19937 pick(3);
  for (int run = 0; run < 40; ++run) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      for (int round = 1;; ++round) save(round % 2 ? 1 : 2);
    }
    ::usleep(2000 + pick() % 20000);
    ::kill(child, SIGKILL);
    // A signal to this process (a timer's) can cut the wait short while the killed writer is
    // still finishing the call it was in; only its end is the end of its save.
    int status = 0;
    pid_t waited = -1;
    do {
      waited = ::waitpid(child, &status, 0);
    } while (waited < 0 && errno == EINTR);
    ASSERT_EQ(waited, child) << "run " << run;
    QSettings file(path, QSettings::IniFormat);
    const QString first = file.value("Preferences/Round").toString();
    ASSERT_FALSE(first.isEmpty()) << "run " << run;
    for (const SettingInfo& info : kSettings) {
      EXPECT_EQ(file.value(QString("Startup/") + info.key).toString(), first)
          << "run " << run << ", " << info.key;
    }
    left += strays() > 0 ? 1 : 0;
    // A round of its own, so the save has something to change: a save that finds the file
    // saying it all already touches nothing, the killed one's leavings included (when the
    // writer died before its first save was in, the file still says the last run's round).
    ASSERT_EQ(save(100 + run), "");
    EXPECT_EQ(strays(), 0) << "run " << run;
  }
  std::printf("%d of 40 kills left a new file behind, each removed by the next save\n", left);
}

// ---- Pictures ----

// What is left of each file: nothing, junk, its first bytes, or its first half.
constexpr qint64 kGone = -1, kJunk = -2, kHalf = -3;

struct PictureDamage {
  const char* what;
  std::vector<const char*> files;
  qint64 left;  // kGone, kJunk, kHalf or a number of bytes
};

void Damage(const QString& file, qint64 left) {
  QFile picture(file);
  if (left == kGone) {
    picture.remove();
    return;
  }
  ASSERT_TRUE(picture.open(QIODevice::ReadWrite));
  if (left == kJunk) {
    picture.resize(0);
    picture.write("not a picture at all");
  } else {
    picture.resize(left == kHalf ? picture.size() / 2 : std::min(left, picture.size() - 1));
  }
}

TEST_F(HostileFiles, MissingOrBrokenPicturesAreDrawnPlainAndListedOnce) {
  const PictureDamage cases[] = {
      {"stones gone", {"mrmsth8.ico", "mrmstc8.ico"}, kGone},
      {"stones broken", {"mrmsth8.ico", "mrmstc8.ico"}, kJunk},
      {"dice gone", {"dice3.ico", "dices5.bmp"}, kGone},
      {"board broken", {"mrmbrd16.bmp"}, kJunk},
      // A picture cut short still decodes as far as it goes: a black board, half a die.
      {"board cut to 60 bytes", {"mrmbrd16.bmp"}, 60},
      {"board cut to its first 100,000 bytes", {"mrmbrd16.bmp"}, 100000},
      {"board cut inside its header", {"mrmbrd16.bmp"}, 20},
      {"dice cut in half", {"dice3.ico", "dices5.bmp"}, kHalf},
      {"stones cut in half", {"mrmsth8.ico", "mrmstc8.ico"}, kHalf},
  };
  for (const PictureDamage& c : cases) {
    SCOPED_TRACE(c.what);
    QTemporaryDir dir;
    for (const QString& name : QDir(TestData::Shared().Directory()).entryList(QDir::Files)) {
      QFile::copy(QDir(TestData::Shared().Directory()).filePath(name),
                  QDir(dir.path()).filePath(name));
    }
    for (const char* name : c.files) Damage(QDir(dir.path()).filePath(name), c.left);
    GameWindow game(dir.path());
    ASSERT_EQ(game.told->size(), 1u);
    const QString message = game.told->front();
    for (const char* name : c.files) EXPECT_TRUE(message.contains(name)) << message.toStdString();
    EXPECT_TRUE(message.contains(dir.path())) << message.toStdString();

    // Every stone still shows in its side's colour, the board's rows still show, and a throw's
    // dice are drawn.
    game.StartHumanGame(3, 5);
    const QImage image = game.Grab();
    for (int k = 0; k < game.Game().View().VNumb; ++k) {
      EXPECT_TRUE(
          Near(image.pixelColor(game.CentreOf(game.Game().View().Image1(k))), kHumanColour, 40))
          << "human stone " << k;
      EXPECT_TRUE(
          Near(image.pixelColor(game.CentreOf(game.Game().View().Image2(k))), kComputerColour, 40))
          << "computer stone " << k;
    }
    for (const int top : {2760, 3360}) {
      const QColor die = image.pixelColor(game.Pixel(8910 + 60, top + 60));
      EXPECT_TRUE(Near(die, kDiceColour) || die.lightness() > 200)
          << "the large die at " << top << " shows, not " << die.name().toStdString();
    }
    // Told once: more moves and repaints say nothing new.
    game.Window().Action("MStonesSel", 1)->trigger();
    game.Grab();
    EXPECT_EQ(game.told->size(), 1u);
  }
}

// The check of a picture's length against its header takes nothing whole for cut: the game's own
// pictures of every kind (24-bit and palette boards, small dice, icons) load as they are, and
// with bytes to spare after them.
TEST(PictureHeaders, WholePicturesLoadWithOrWithoutBytesToSpare) {
  QTemporaryDir dir;
  const QStringList names = {"mrmbrd16.bmp", "mrmbrd8.bmp", "dices5.bmp", "dice3.ico",
                             "mrmsth8.ico"};
  for (const QString& name : names) {
    const QString file = QDir(dir.path()).filePath(name);
    ASSERT_TRUE(QFile::copy(QDir(BuildDataDirectory()).filePath(name), file)) << name.toStdString();
  }
  for (const bool spare : {false, true}) {
    SCOPED_TRACE(spare ? "with bytes to spare" : "as they are");
    if (spare) {
      for (const QString& name : names) {
        QFile file(QDir(dir.path()).filePath(name));
        ASSERT_TRUE(file.open(QIODevice::Append));
        file.write(QByteArray(100, '\x55'));
      }
    }
    PictureCache pictures(dir.path());
    for (const QString& name : names) {
      EXPECT_FALSE(pictures.Original(name.toStdString()).isNull()) << name.toStdString();
    }
    EXPECT_TRUE(pictures.TakeMissing().empty());
  }
}

// ---- The program itself ----

QProcessEnvironment WithoutDisplay() {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) env.remove(name);
  return env;
}

TEST(HostileStart, WithoutADisplayItSaysSoInOneLine) {
  for (const char* platform : {"", "xcb", "wayland"}) {
    SCOPED_TRACE(platform);
    QProcessEnvironment env = WithoutDisplay();
    if (*platform) env.insert("QT_QPA_PLATFORM", platform);
    const ProgramRun run = RunGame({"--data-dir", BuildDataDirectory()}, env);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err.count('\n'), 1) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains("no display")) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains("-platform offscreen --screenshot")) << run.err.toStdString();
  }
}

// An X display number nobody serves on this machine.
QString FreeXDisplay() {
  for (int n = 90;; ++n) {
    if (!QFileInfo::exists(QString("/tmp/.X11-unix/X%1").arg(n)) &&
        !QFileInfo::exists(QString("/tmp/.X%1-lock").arg(n))) {
      return QString(":%1").arg(n);
    }
  }
}

struct DisplayDamage {
  const char* what;
  QStringList args;
  std::vector<std::pair<const char*, QString>> env;
  QString told;  // in the one line
};

// Qt on a display it cannot open stops with an abort and a word about reinstalling; the game
// says what is wrong in its own one line and ends with status 1.
TEST(HostileStart, ADisplayThatCannotBeOpenedIsToldInOneLine) {
  const QString none = FreeXDisplay();
  const DisplayDamage cases[] = {
      {"no server on DISPLAY", {}, {{"DISPLAY", none}}, "\"" + none + "\" cannot be opened"},
      {"DISPLAY that is no display", {}, {{"DISPLAY", "zz:zz"}}, "\"zz:zz\" cannot be opened"},
      {"no server on -display", {"-display", none}, {}, "\"" + none + "\" cannot be opened"},
      {"-display over a DISPLAY", {"-display", none}, {{"DISPLAY", "zz:zz"}}, none},
      {"an unknown -platform", {"-platform", "bogus"}, {}, "no platform \"bogus\""},
      {"an unknown QT_QPA_PLATFORM", {}, {{"QT_QPA_PLATFORM", "bogus"}}, "no platform \"bogus\""},
      {"a list of unknown platforms",
       {},
       {{"QT_QPA_PLATFORM", "bogus;xcb"}, {"DISPLAY", none}},
       "no platform \"bogus\""},
  };
  for (const DisplayDamage& c : cases) {
    SCOPED_TRACE(c.what);
    QProcessEnvironment env = WithoutDisplay();
    for (const auto& [name, value] : c.env) env.insert(name, value);
    const ProgramRun run = RunGame(QStringList{"--data-dir", BuildDataDirectory()} + c.args, env);
    EXPECT_EQ(run.status, 1) << run.err.toStdString();
    EXPECT_EQ(run.err.count('\n'), 1) << run.err.toStdString();
    EXPECT_TRUE(run.err.startsWith("klossa: there is no display")) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(c.told)) << run.err.toStdString();
    EXPECT_FALSE(run.err.contains("einstall")) << run.err.toStdString();
  }
}

// The game started with -display on an X server of its own (with the server's own options),
// without DISPLAY, to take a screenshot; the server ends with it.
void ScreenshotOnOwnServer(const QStringList& serverOptions) {
  // X servers started at the same moment trip over one another as they try the display numbers
  // in turn (one can take away another's socket), so this test's runs on one machine (other
  // builds' suites) start theirs one at a time; the server picks a free display itself and
  // names it once it takes connections.
  QLockFile turn(QDir::temp().filePath("klossa-tests-xserver.lock"));
  ASSERT_TRUE(turn.tryLock(60000)) << "another run held the X server's turn for a minute";
  QProcess server;
  server.start("Xvfb", QStringList{"-displayfd", "1"} + serverOptions +
                           QStringList{"-screen", "0", "1024x768x24", "-nolisten", "tcp"});
  if (!server.waitForStarted(5000)) GTEST_SKIP() << "no Xvfb here";
  QByteArray named;
  for (int i = 0; i < 200 && !named.contains('\n'); ++i) {
    server.waitForReadyRead(100);
    named += server.readAllStandardOutput();
  }
  ASSERT_TRUE(named.contains('\n')) << "Xvfb named no display";
  QTemporaryDir dir;
  const QString shot = QDir(dir.path()).filePath("shot.png");
  const ProgramRun run = RunGame({"-display", ":" + QString::fromLatin1(named.trimmed()),
                                  "--data-dir", BuildDataDirectory(), "--screenshot", shot},
                                 WithoutDisplay());
  server.terminate();
  server.waitForFinished();
  EXPECT_EQ(run.status, 0) << run.err.toStdString();
  EXPECT_FALSE(QImage(shot).isNull());
}

// -display is handed to Qt, as --help says, with or without DISPLAY.
TEST(HostileStart, TheDisplayOptionIsHonouredWithoutDisplaySet) {
  ScreenshotOnOwnServer({});
}

// An X server resets itself when its last client leaves, and refuses connections meanwhile;
// one started with -terminate ends instead, which makes the moment certain. The game's own look
// at the display must not be that last client before Qt has connected.
TEST(HostileStart, TheLookAtTheDisplayLeavesNoMomentWithoutAClient) {
  ScreenshotOnOwnServer({"-terminate"});
}

TEST(HostileStart, APlatformThatNeedsNoDisplayIsLetThrough) {
  QTemporaryDir dir;
  const QString shot = QDir(dir.path()).filePath("shot.png");
  QProcessEnvironment env = WithoutDisplay();
  env.insert("QT_QPA_PLATFORM", "offscreen");
  const ProgramRun run = RunGame({"--data-dir", BuildDataDirectory(), "--screenshot", shot}, env);
  EXPECT_EQ(run.status, 0) << run.err.toStdString();
  EXPECT_TRUE(QFile::exists(shot));
}

// Names the shell passes as bytes that are not UTF-8: the data folder's pictures load and the
// screenshot lands under its very name; one that cannot be written is an error.
TEST(HostileStart, FileNamesThatAreNotUtf8) {
  QTemporaryDir top;
  const std::string base = top.path().toStdString();
  const std::string data = base + "/data-\xe9\xff";
  fs::create_directories(data);
  for (const auto& entry : fs::directory_iterator(BuildDataDirectory().toStdString())) {
    if (entry.is_regular_file())
      fs::copy_file(entry.path(), fs::path(data) / entry.path().filename());
  }
  PictureCache pictures(data);
  EXPECT_FALSE(pictures.Original("dice1.ico").isNull());
  EXPECT_TRUE(pictures.TakeMissing().empty());

  // QProcess takes its arguments as text; the shell passes the bytes as they are.
  const std::string shot = base + "/shot-\xe9\xff.png";
  const std::string program = KLOSSA_EXECUTABLE;
  auto run = [&](const std::string& picture) {
    const std::string command = "QT_QPA_PLATFORM=offscreen '" + program + "' --data-dir '" + data +
                                "' --screenshot '" + picture + "' 2>" + base + "/err";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  };
  EXPECT_EQ(run(shot), 0) << ReadText(base + "/err");
  EXPECT_TRUE(fs::is_regular_file(shot));
  EXPECT_EQ(ReadText(base + "/err").find("picture"), std::string::npos) << ReadText(base + "/err");
  EXPECT_NE(run(base + "/no-such-folder/shot.png"), 0);
  EXPECT_NE(ReadText(base + "/err").find("cannot write the screenshot"), std::string::npos);
}

}  // namespace
}  // namespace klossa::test
