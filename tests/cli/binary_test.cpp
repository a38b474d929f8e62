// SPDX-License-Identifier: GPL-3.0-or-later
// The real klossa-cli binary: options, exit statuses and what reaches stdout and stderr.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Runs the command-line program through the shell and checks its exit status and both output
// streams. Each test gets its own scratch folder from SetUp, and TearDown removes it. Start writes
// the input there, redirects the streams to files and returns their contents. A second run in the
// same test overwrites those files, which is why Result holds copies of the text.
struct Result {
  int status = -1;
  std::string out;
  std::string err;
};

// A file that cannot be opened reads as empty text.
std::string Slurp(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Inside single quotes the shell takes everything literally except the quote itself, so each one
// closes the string, adds an escaped quote and opens it again: it's becomes 'it'\''s'.
std::string Quote(const std::string& word) {
  std::string quoted = "'";
  for (char ch : word) {
    if (ch == '\'') {
      quoted += "'\\''";
    } else {
      quoted += ch;
    }
  }
  return quoted + "'";
}

class CliBinary : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The process id keeps test processes running side by side out of each other's folders.
    std::string name = std::string("klossa-cli-") + info->name() + "-" + std::to_string(::getpid());
    for (char& ch : name) {
      // Names of parameterised tests contain a slash, which would otherwise be taken as a
      // subfolder.
      if (ch == '/') ch = '_';
    }
    dir_ = fs::temp_directory_path() / name;
    fs::create_directories(dir_);
  }
  void TearDown() override {
    std::error_code error;
    // The overload with an error code does not throw, so a failed clean-up cannot fail the test.
    fs::remove_all(dir_, error);
  }

  fs::path Write(const std::string& name, const std::string& text) {
    const fs::path path = dir_ / name;
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // program starts.
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }

  // Runs the binary with these arguments (already quoted as needed) and `input` on stdin.
  Result Start(const std::string& arguments, const std::string& input = "") {
    // Written even when there is no input, so a run never waits for the terminal.
    const fs::path in = Write("stdin.txt", input);
    const fs::path out = dir_ / "stdout.txt";
    const fs::path err = dir_ / "stderr.txt";
    // A data directory from the environment must not steer the runs.
    const std::string command = "env -u KLOSSA_DATA_DIR " + Quote(KLOSSA_CLI_BINARY) + " " +
                                arguments + " <" + Quote(in) + " >" + Quote(out) + " 2>" +
                                Quote(err);
    const int raw = std::system(command.c_str());
    Result run;
    // std::system returns a wait status, not the exit code: on Linux, exit code 2 arrives as 512.
    // If the shell did not exit normally, the result is -1, which no test expects.
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    run.out = Slurp(out);
    run.err = Slurp(err);
    return run;
  }

  // Already quoted, so it can be joined straight into the arguments.
  static std::string DataDir() { return "--data-dir " + Quote(KLOSSA_TEST_DATA_DIR); }

  fs::path dir_;
};

constexpr const char* kShowEnd = "end\n";

TEST_F(CliBinary, ScriptFileRunsToItsEndWithStatusZero) {
  const fs::path script = Write("game.kls", "# play\nshow\nnewgame\nshow\n");
  const Result run = Start("--seed 3 " + DataDir() + " " + Quote(script));
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "");
  // Searching backwards from position 0 can match only at the start, so this tests for a prefix.
  EXPECT_EQ(run.out.rfind("turn: 0\n", 0), 0u) << run.out;
  // One block per show command, counted by the line that closes it.
  std::size_t blocks = 0;
  for (std::size_t at = run.out.find(kShowEnd); at != std::string::npos;
       at = run.out.find(kShowEnd, at + 1)) {
    ++blocks;
  }
  EXPECT_EQ(blocks, 2u);
}

TEST_F(CliBinary, ReadsStandardInputWithoutAScript) {
  const Result run = Start("--seed 3 " + DataDir(), "set VStart 0\nshow\n");
  EXPECT_EQ(run.status, 0);
  EXPECT_NE(run.out.find("log: -\n"), std::string::npos) << run.out;
}

// The first bad line ends the run at once: what came before has been printed, nothing after.
TEST_F(CliBinary, ErrorGoesToStderrWithItsLineAndStatusTwo) {
  const Result run = Start("--seed 3 " + DataDir(), "show\n\n# next is wrong\nbogus 1 2\nshow\n");
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.err, "error: line 4: unknown command \"bogus\"\n");
  // Equal first and last positions mean at most one block; the next check rules out none at all.
  EXPECT_EQ(run.out.find(kShowEnd), run.out.rfind(kShowEnd)) << "one block only:\n" << run.out;
  EXPECT_NE(run.out.find(kShowEnd), std::string::npos);
}

TEST_F(CliBinary, SameSeedSameRandomGame) {
  const std::string script = "newgame\nbestturn\nbestturn\nshow\n";
  const Result a = Start("--seed 99 " + DataDir(), script);
  const Result b = Start("--seed 99 " + DataDir(), script);
  // Stops here on failure, since two failed runs could also print the same text.
  ASSERT_EQ(a.status, 0) << a.err;
  EXPECT_EQ(a.out, b.out);
}

TEST_F(CliBinary, WithoutSeedItStillPlays) {
  const Result run = Start(DataDir(), "newgame\nbestturn\nshow\n");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("turn: 1\n"), std::string::npos) << run.out;
}

TEST_F(CliBinary, FindsTheBuildsDataWithoutDataDir) {
#ifndef KLOSSA_DATA_FROM_BUILD_TREE
  GTEST_SKIP() << "built without KLOSSA_DATA_FROM_BUILD_TREE, as for a package: the build tree "
                  "is never searched (BuiltForAPackageItNeverReadsTheBuildsData)";
#endif
  const Result run = Start("--seed 1", "show\n");
  EXPECT_EQ(run.status, 0) << run.err;
}

// A package's program in its build folder, before it is installed: the build's data lie right
// there, and still it goes to the installed data only, and says where it looked.
TEST_F(CliBinary, BuiltForAPackageItNeverReadsTheBuildsData) {
#ifdef KLOSSA_DATA_FROM_BUILD_TREE
  GTEST_SKIP() << "a developer's build: it takes the build tree's data";
#else
  ASSERT_TRUE(fs::is_regular_file(fs::path(KLOSSA_TEST_DATA_DIR) / "Table2.dat"));
  if (fs::exists(fs::path(KLOSSA_INSTALL_DATA_DIR) / "Table2.dat")) {
    GTEST_SKIP() << "the game is installed in " << KLOSSA_INSTALL_DATA_DIR;
  }
  const Result run = Start("--seed 1", "show\n");
  EXPECT_NE(run.status, 0) << run.out;
  EXPECT_NE(run.err.find(KLOSSA_INSTALL_DATA_DIR), std::string::npos) << run.err;
  EXPECT_EQ(run.err.find(KLOSSA_TEST_DATA_DIR), std::string::npos) << run.err;
#endif
}

TEST_F(CliBinary, StartupFailureIsStatusOne) {
  // The folder lies inside the fresh scratch folder, where nothing creates it.
  const Result run = Start("--data-dir " + Quote((dir_ / "no-such-dir").string()), "show\n");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err.rfind("error: ", 0), 0u) << run.err;
  EXPECT_NE(run.err.find("Table2.dat"), std::string::npos) << run.err;
  EXPECT_EQ(run.out, "");
}

// A folder named in bytes that are no UTF-8 is named in the message by those bytes, escaped, so
// the terminal shows the name as it is instead of garbling it.
TEST_F(CliBinary, StartupFailureShowsAFolderNameThatIsNotUtf8ByItsBytes) {
  const Result run = Start("--data-dir " + Quote((dir_ / "no-\xe9\xff-dir").string()), "show\n");
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("no-\\xe9\\xff-dir"), std::string::npos) << run.err;
  EXPECT_EQ(run.err.find_first_of("\xe9\xff"), std::string::npos) << run.err;
}

// Without one of Marit's files the console tool still plays Korvel, and choosing her is a
// script error that names the file and why (exit status 2, as every script error).
TEST_F(CliBinary, MaritWithoutHerWeightsIsAScriptErrorNotACrash) {
  const fs::path data = dir_ / "data";
  fs::create_directory(data);
  for (const auto& entry : fs::directory_iterator(KLOSSA_TEST_DATA_DIR)) {
    if (entry.is_regular_file() && entry.path().filename() != "strategy4.klw") {
      fs::copy_file(entry.path(), data / entry.path().filename());
    }
  }
  const std::string dataDir = "--seed 3 --data-dir " + Quote(data);
  const Result korvel = Start(dataDir, "newgame\nbestturn\nshow\n");
  EXPECT_EQ(korvel.status, 0) << korvel.err;
  const Result marit = Start(dataDir, "set oppsel 1\nshow\n");
  EXPECT_EQ(marit.status, 2);
  EXPECT_EQ(marit.err,
            "error: line 1: set: oppsel 1: Marit cannot play: strategy4.klw (Russian "
            "Backgammon): it is missing\n");
  EXPECT_EQ(marit.out, "");
}

// --help and --version answer at once, as the game's do, and run no script.
TEST_F(CliBinary, AnswersHelpAndVersionLikeTheGame) {
  // Both the data folder and the script are unusable, so status 0 with an empty stderr shows that
  // neither got in the way.
  const Result version = Start("--version --data-dir /no/such/dir", "bogus\n");
  EXPECT_EQ(version.status, 0) << version.err;
  EXPECT_EQ(version.out.rfind("klossa-cli (Klossa Medley) " KLOSSA_VERSION "\n", 0), 0u)
      << version.out;
  EXPECT_NE(version.out.find("GNU GPL version 3 or later"), std::string::npos) << version.out;
  EXPECT_EQ(version.err, "");

  const Result help = Start("--help", "bogus\n");
  EXPECT_EQ(help.status, 0) << help.err;
  EXPECT_EQ(help.out.rfind("Usage: klossa-cli [OPTION]... [SCRIPT]\n", 0), 0u) << help.out;
  for (const char* option : {"--seed N", "--data-dir DIR", "--help", "--version"}) {
    EXPECT_NE(help.out.find(option), std::string::npos) << option;
  }
  EXPECT_EQ(help.err, "");
}

struct UsageCase {
  const char* name;
  const char* arguments;
  const char* message;  // part of what stderr says
};
void PrintTo(const UsageCase& c, std::ostream* os) {
  *os << c.arguments;
}

// The locale's variables as a player's desktop sets them, for as long as it lives; the runs
// inherit them. The locales need not be installed: these are the variables the game reads.
class Locale {
 public:
  explicit Locale(const char* locale) {
    for (const char* name : kNames) {
      const char* value = std::getenv(name);
      saved_.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
      if (locale) {
        ::setenv(name, std::string(name) == "LANGUAGE" ? std::string(locale, 2).c_str() : locale,
                 1);
      } else {
        ::unsetenv(name);
      }
    }
  }
  ~Locale() {
    for (const auto& [name, value] : saved_) {
      if (value) {
        ::setenv(name, value->c_str(), 1);
      } else {
        ::unsetenv(name);
      }
    }
  }
  Locale(const Locale&) = delete;
  Locale& operator=(const Locale&) = delete;

 private:
  static constexpr const char* kNames[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
  std::vector<std::pair<const char*, std::optional<std::string>>> saved_;
};

// Its scripts compare texts: the console tool speaks English under every locale, its refusals'
// remarks included, where the window would speak the player's language.
TEST_F(CliBinary, EveryLocaleGetsTheSameBytes) {
  const std::string script =
      "newgame\ndrop 13 14\ndrop 2 7\ndrop 13 off\nset oppsel 2\ndrop 13 14\nset oppsel 1\n"
      "drop 2 7\nshow\n";
  Result english;
  {
    const Locale none(nullptr);
    english = Start("--seed 3 " + DataDir(), script);
  }
  ASSERT_EQ(english.status, 0) << english.err;
  EXPECT_NE(english.out.find("kvnotthr.wav kvblokke.wav kvstaboa.wav tmnotthr.wav mrblokke.wav\n"),
            std::string::npos)
      << english.out;
  for (const char* locale : {"de_DE.UTF-8", "nl_NL.UTF-8", "fr_FR.UTF-8"}) {
    const Locale player(locale);
    const Result run = Start("--seed 3 " + DataDir(), script);
    EXPECT_EQ(run.status, 0) << locale;
    EXPECT_EQ(run.err, english.err) << locale;
    EXPECT_EQ(run.out, english.out) << locale;
  }
}

// Adds only the parameter interface, because TestWithParam would bring in a second copy of the
// Test base class.
class CliUsage : public CliBinary, public ::testing::WithParamInterface<UsageCase> {};

TEST_P(CliUsage, UsageErrorIsStatusTwoAndRunsNothing) {
  const UsageCase& c = GetParam();
  // The scratch folder's path is known only at run time, so the table writes DIR for it.
  const std::string arguments =
      std::string(c.arguments) == "DIR" ? Quote(dir_.string()) : std::string(c.arguments);
  // The input is a valid script, so an empty stdout shows that it was not run.
  const Result run = Start(arguments, "show\n");
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
  EXPECT_EQ(run.out, "");
}

// The two cases without a value put the option last, leaving nothing that could be taken as its
// value. TwoScripts expects the complaint about the number of scripts, not one about reading them.
INSTANTIATE_TEST_SUITE_P(
    Cases, CliUsage,
    ::testing::Values(UsageCase{"UnknownOption", "--fast", "unknown option \"--fast\""},
                      UsageCase{"SeedWithoutValue", "--seed", "--seed needs a value"},
                      UsageCase{"SeedNotANumber", "--seed abc", "--seed needs a whole number"},
                      UsageCase{"DataDirWithoutValue", "--data-dir", "--data-dir needs a value"},
                      UsageCase{"MissingScript", "/no/such/script.kls",
                                "cannot read \"/no/such/script.kls\""},
                      UsageCase{"ScriptIsADirectory", "DIR", "cannot read"},
                      UsageCase{"TwoScripts", "a.kls b.kls", "only one SCRIPT"}),
    [](const ::testing::TestParamInfo<UsageCase>& info) { return std::string(info.param.name); });

}  // namespace
