// SPDX-License-Identifier: GPL-3.0-or-later
// The hint, the winner and the tally as scripts see them.

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "cli/scenario.h"

namespace klossa::cli {
namespace {

struct Outcome {
  int status = -1;
  std::string out;
  std::string err;
};

Outcome RunScript(const std::string& script) {
  Scenario scenario(KLOSSA_TEST_DATA_DIR, 7);
  scenario.Start();
  std::istringstream in(script);
  std::ostringstream out, err;
  const int status = scenario.Run(in, out, err);
  return {status, out.str(), err.str()};
}

std::string Line(const std::string& out, const std::string& key, bool last = true) {
  const std::size_t at = last ? out.rfind(key + ": ") : out.find(key + ": ");
  if (at == std::string::npos) return "(no " + key + ")";
  return out.substr(at, out.find('\n', at) - at);
}

// The human begins on the "Empty" layout with 3 and 5.
constexpr const char* kHumanBegins35 =
    "set VStart 0\n"
    "dice 6 6\n"
    "dice 1 1\n"
    "dice 3 5\n"
    "newgame\n";

TEST(ScenarioBestMove, PrintsWhatBestTurnThenPlaysAndLeavesTheGame) {
  const Outcome run = RunScript(std::string(kHumanBegins35) +
                                "show\nbestmove\nshow\n"
                                "dice 6 2\ndice 4 1\nbestturn\nshow\n");
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string hint = Line(run.out, "bestmove");
  ASSERT_EQ(hint.rfind("bestmove: 1>", 0), 0u) << hint;
  // The two blocks around the hint differ in the status line alone.
  const std::size_t first = run.out.find("turn: ");
  const std::size_t second = run.out.find("turn: ", run.out.find("bestmove: "));
  std::string before = run.out.substr(first, run.out.find("end\n", first) + 4 - first);
  std::string after = run.out.substr(second, run.out.find("end\n", second) + 4 - second);
  EXPECT_NE(after.find("status: Marked: what Best Turn would play\n"), std::string::npos) << after;
  before.erase(before.find("status: "),
               before.find('\n', before.find("status: ")) - before.find("status: "));
  after.erase(after.find("status: "),
              after.find('\n', after.find("status: ")) - after.find("status: "));
  after.replace(after.find("sounds: -"), 9, "sounds: dicethrw.wav");
  EXPECT_EQ(after, before);

  // Best Turn plays those moves: the log's first two records after the throw.
  const std::string log = Line(run.out, "log");
  std::istringstream bytes(log.substr(5));
  int b[11] = {};
  for (int& v : b) bytes >> v;
  std::ostringstream played;
  played << "bestmove: " << b[3] << '>' << b[4] << ' ' << b[6] << '>' << b[7];
  EXPECT_EQ(hint, played.str());
}

TEST(ScenarioBestMove, NoMoveAndDisabled) {
  Outcome run = RunScript("bestmove\n");
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.err, "error: line 1: bestmove: \"Best Move\" is disabled\n");

  run = RunScript(
      "position human 1:15\n"
      "position computer 2:2 3:2 4:2 5:2 6:2 7:2 26:3\n"
      "turn 1\nthrow 3 5\nbestmove\nshow\n");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("bestmove: -\n"), std::string::npos) << run.out;
  EXPECT_EQ(Line(run.out, "status"), "status: No move possible");

  run = RunScript("bestmove extra\n");
  EXPECT_EQ(run.status, 2);
}

TEST(ScenarioWinner, TheLinesFollowTheGameAndTheTallyCrossesNewGames) {
  const Outcome run = RunScript(
      "position human 24:1 26:14\nposition computer 3:1 1:14\nturn 1\nthrow 2 6\n"
      "drop 24 26\nshow\nundo\nshow\nredo\nshow\n"
      "dice 6 6\ndice 1 1\ndice 3 5\nnewgame\nshow\n");
  ASSERT_EQ(run.status, 0) << run.err;
  std::istringstream blocks(run.out);
  std::string line, winners, tallies, sounds;
  while (std::getline(blocks, line)) {
    if (line.rfind("winner: ", 0) == 0) winners += line.substr(8) + ",";
    if (line.rfind("wins: ", 0) == 0) tallies += line.substr(6) + ",";
    if (line.rfind("sounds: ", 0) == 0) sounds += line.substr(8) + ",";
  }
  EXPECT_EQ(winners, "1,0,1,0,");
  EXPECT_EQ(tallies, "1 0,0 0,1 0,1 0,");
  EXPECT_EQ(sounds, "dicethrw.wav stone.wav win.wav,-,-,dicethrw.wav,");
}

TEST(ScenarioWinner, TamsaVoicesEveryKindOfRefusal) {
  // Blocked, then not thrown, then off the board, each in her words.
  const Outcome run = RunScript(
      "set oppsel 2\ndice 6 6\ndice 1 1\ndice 3 5\nnewgame\nshow\n"
      "drop 2 7\nshow\ndrop 13 14\nshow\ndrop 13 off\nshow\n");
  ASSERT_EQ(run.status, 0) << run.err;
  std::istringstream blocks(run.out);
  std::string line, sounds;
  while (std::getline(blocks, line)) {
    if (line.rfind("sounds: ", 0) == 0) sounds += line.substr(8) + ",";
  }
  EXPECT_EQ(sounds, "dicethrw.wav,tmblokke.wav,tmnotthr.wav,tmstaboa.wav,");
}

}  // namespace
}  // namespace klossa::cli
