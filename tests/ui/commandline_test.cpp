// SPDX-License-Identifier: GPL-3.0-or-later
// The klossa command line: the parser on its own, and the program run as a player would.

#include "ui/commandline.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdlib>
#include <string>

#include "testdata.h"

namespace klossa::test {
namespace {

TEST(CommandLine, ParsesEveryOption) {
  struct Case {
    std::vector<std::string> args;
    bool qtFirst;
    std::string error;  // the start of the reason, or empty when accepted
  };
  const Case cases[] = {
      {{}, false, ""},
      {{"--data-dir", "/d", "--screenshot", "s.png", "--new-game", "--seed", "42"}, false, ""},
      {{"--data-dir=/d", "--seed=0", "--soundfont=/f.sf2", "--manual-in-window"}, false, ""},
      {{"--seed", "18446744073709551615"}, false, ""},
      {{"--seed", "18446744073709551616"}, false, "--seed needs"},
      {{"--seed", "-1"}, false, "--seed needs"},
      {{"--seed", "12x"}, false, "--seed needs"},
      {{"--seed"}, false, "option --seed needs a value"},
      {{"--data-dir="}, false, "option --data-dir needs a value"},
      {{"--new-game=1"}, false, "option --new-game takes no value"},
      {{"--bogus"}, false, "unknown option --bogus"},
      {{"-platform", "--new-game"}, true, ""},  // Qt's own, left to QApplication
      {{"-fancy-qt-plugin-flag"}, true, ""},
      {{"-fancy-qt-plugin-flag"}, false, "unknown option -fancy-qt-plugin-flag"},
      {{"-platform"}, true, "option -platform needs a value"},
      {{"-style"}, false, "option -style needs a value"},
      {{"--bogus"}, true, "unknown option --bogus"},
      {{"stray"}, true, "unknown option stray"},
  };
  for (const Case& c : cases) {
    std::string joined;
    for (const auto& a : c.args) joined += a + " ";
    SCOPED_TRACE(joined);
    const ParsedOptions parsed = ParseOptions(c.args, c.qtFirst);
    if (c.error.empty()) {
      EXPECT_EQ(parsed.error, "");
    } else {
      EXPECT_EQ(parsed.error.rfind(c.error, 0), 0u) << parsed.error;
    }
  }
  const Options o =
      ParseOptions({"--data-dir", "/d", "--screenshot", "s.png", "--new-game", "--seed", "42"},
                   false)
          .options;
  EXPECT_EQ(o.dataDirectory, "/d");
  EXPECT_EQ(o.screenshot, "s.png");
  EXPECT_TRUE(o.newGame);
  ASSERT_TRUE(o.seed.has_value());
  EXPECT_EQ(*o.seed, 42u);
  EXPECT_EQ(ParseOptions({"--soundfont=/f.sf2"}, false).options.soundfont, "/f.sf2");
}

// Qt's options keep their values, in both parses: before QApplication, and after it, when Qt
// has left those of another platform (-display under offscreen) in place.
TEST(CommandLine, HandsQtItsOptionsWithTheirValues) {
  const std::vector<std::string> qtOptions[] = {
      {"-platform", "offscreen"},
      {"-style", "fusion"},
      {"-style=fusion"},
      {"-display", ":7"},
      {"-geometry", "800x600+10+10"},
      {"-qwindowgeometry", "800x600"},
      {"-qwindowtitle", "Klossa"},
      {"-stylesheet", "a.qss"},
      {"-platformtheme", "gtk3"},
      {"-reverse"},
      {"-session", "abc"},
      {"-name", "klossa"},
      {"--platform", "offscreen"},
      {"--style", "fusion"},
      {"--style=fusion"},
      {"--reverse"},
  };
  for (const auto& qt : qtOptions) {
    for (const bool beforeQt : {true, false}) {
      std::vector<std::string> args = qt;
      args.insert(args.end(), {"--seed", "7", "--new-game"});
      SCOPED_TRACE(qt.front() + (beforeQt ? " before Qt" : " after Qt"));
      const ParsedOptions parsed = ParseOptions(args, beforeQt);
      EXPECT_EQ(parsed.error, "");
      EXPECT_EQ(parsed.options.seed, std::optional<std::uint64_t>(7));
      EXPECT_TRUE(parsed.options.newGame);
    }
  }
  EXPECT_EQ(ParseOptions({"-platform", "offscreen"}, true).options.qtPlatform, "offscreen");
  EXPECT_EQ(ParseOptions({"--platform", "vnc"}, true).options.qtPlatform, "vnc");
  // Qt takes no other option with "=", so what it leaves is refused after it.
  EXPECT_EQ(ParseOptions({"--platform=offscreen"}, false).error,
            "unknown option --platform=offscreen");
  // The value is Qt's even when it looks like one of ours.
  EXPECT_EQ(ParseOptions({"-qwindowtitle", "--bogus"}, false).error, "");
  EXPECT_FALSE(ParseOptions({"-style", "--new-game"}, false).options.newGame);
}

ProgramRun Klossa(const QStringList& args) {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("QT_QPA_PLATFORM", "offscreen");
  return RunGame(args, env);
}

TEST(Program, AnswersVersionAndHelp) {
  const ProgramRun version = Klossa({"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_TRUE(version.out.startsWith("klossa (Klossa Medley) 0.42\n")) << version.out.toStdString();
  EXPECT_TRUE(version.out.contains("GNU GPL version 3 or later")) << version.out.toStdString();
  const ProgramRun help = Klossa({"--help"});
  EXPECT_EQ(help.status, 0);
  for (const char* option : {"--data-dir", "--screenshot", "--new-game", "--seed", "--soundfont"}) {
    EXPECT_TRUE(help.out.contains(option)) << option;
  }
}

// An answer that reached nobody is no success.
TEST(Program, HelpAndVersionThatCannotBeWrittenFail) {
  for (const char* run :
       {"--help >/dev/full", "--version >/dev/full", "--help >&-", "--version >&-"}) {
    SCOPED_TRACE(run);
    const std::string command = std::string("QT_QPA_PLATFORM=offscreen '") + KLOSSA_EXECUTABLE +
                                "' " + run + " 2>/dev/null";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
  }
}

// As a player types them: Qt's options with their values, the game's own after them.
TEST(Program, TakesQtsOptionsWithTheirValues) {
  QTemporaryDir dir;
  const QString file = QDir(dir.path()).filePath("shot.png");
  const ProgramRun run =
      Klossa({"-platform", "offscreen", "-style", "fusion", "-display", ":99", "-qwindowgeometry",
              "900x700", "--data-dir", BuildDataDirectory(), "--seed", "5", "--screenshot", file});
  ASSERT_EQ(run.status, 0) << run.err.toStdString();
  EXPECT_FALSE(QImage(file).isNull());
}

TEST(Program, RefusesAnUnknownOption) {
  const ProgramRun run = Klossa({"--no-such-thing"});
  EXPECT_EQ(run.status, 2);
  EXPECT_TRUE(run.err.contains("unknown option --no-such-thing")) << run.err.toStdString();
}

TEST(Program, SavesAScreenshotOfAGameInProgress) {
  QTemporaryDir dir;
  const QString file = QDir(dir.path()).filePath("shot.png");
  // Seed 2 lets the human begin, so the picture is taken without waiting out a computer turn.
  const ProgramRun run = Klossa(
      {"--data-dir", BuildDataDirectory(), "--screenshot", file, "--new-game", "--seed", "2"});
  ASSERT_EQ(run.status, 0) << run.err.toStdString();
  const QImage shot(file);
  ASSERT_FALSE(shot.isNull());
  // The window with its menu bar, the board in the design's proportions below it.
  EXPECT_GT(shot.width(), 600);
  EXPECT_NEAR(double(shot.width()) / shot.height(), 9480.0 / 6510.0, 0.12);
}

// A screenshot run's window is sized for the picture; the player's next start must open where
// the last real one closed, with the settings it left, and no file appears where there was none.
TEST(Program, AScreenshotRunSavesNothing) {
  const QByteArray kept =
      "[Preferences]\nWindowLeft=40\nWindowTop=30\nWindowWidth=1111\nWindowHeight=777\n"
      "WindowMaximized=0\nBoard=2\n\n[Startup]\nVNumb=30\n";
  const QStringList runs[] = {
      {"-platform", "offscreen", "--screenshot", "SHOT"},
      {"--screenshot", "SHOT", "--new-game", "--seed", "2", "-qwindowgeometry", "640x480+5+5"},
      {"--scene", "rules", "--screenshot", "SHOT"},
  };
  for (const QStringList& args : runs) {
    for (const bool fileThere : {true, false}) {
      SCOPED_TRACE(args.join(' ').toStdString() + (fileThere ? ", with a file" : ", no file"));
      QTemporaryDir config;
      const QString file = config.filePath("Klossa/Klossa.conf");
      if (fileThere) {
        QDir(config.path()).mkpath("Klossa");
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(kept);
      }
      QStringList withShot = args;
      withShot.replaceInStrings("SHOT", config.filePath("shot.png"));
      QProcess process;
      QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
      env.insert("QT_QPA_PLATFORM", "offscreen");
      env.insert("XDG_CONFIG_HOME", config.path());
      process.setProcessEnvironment(env);
      process.start(KLOSSA_EXECUTABLE, QStringList{"--data-dir", BuildDataDirectory()} + withShot);
      ASSERT_TRUE(process.waitForFinished(60000));
      EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
      EXPECT_FALSE(QImage(config.filePath("shot.png")).isNull());
      if (fileThere) {
        QFile in(file);
        ASSERT_TRUE(in.open(QIODevice::ReadOnly));
        EXPECT_EQ(in.readAll(), kept);
      } else {
        EXPECT_FALSE(QFile::exists(file));
      }
      EXPECT_EQ(QDir(config.filePath("Klossa"))
                    .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                fileThere ? QStringList{"Klossa.conf"} : QStringList{});
    }
  }
}

TEST(Program, StopsWithAMessageWhenTheOrderTablesAreMissing) {
  QTemporaryDir empty;
  QTemporaryDir dir;
  const QString file = QDir(dir.path()).filePath("shot.png");
  const ProgramRun run = Klossa({"--data-dir", empty.path(), "--screenshot", file});
  EXPECT_EQ(run.status, 1);
  EXPECT_TRUE(run.err.contains("Table2.dat")) << run.err.toStdString();
  EXPECT_TRUE(run.err.contains(empty.path())) << run.err.toStdString();
  EXPECT_FALSE(QFile::exists(file));
}

}  // namespace
}  // namespace klossa::test
