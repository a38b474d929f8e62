// SPDX-License-Identifier: GPL-3.0-or-later
// The hint, the winner and the tally as scripts see them.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "cli/scenario.h"
#include "fixture.h"

namespace klossa::cli {
namespace {

TEST(ScenarioBestMove, PrintsWhatBestTurnThenPlaysAndLeavesTheGame) {
  Session session;
  std::vector<std::string> shows;
  ASSERT_TRUE(session.RunToShows(
      kHumanBeginsWith35 + "show\nbestmove\nshow\n" + kComputer62ThenHuman41 + "bestturn\nshow\n",
      3, shows));
  // The hint is printed between the first two blocks.
  const std::string hint = Line(shows[1], "bestmove");
  ASSERT_EQ(hint.rfind("bestmove: 1>", 0), 0u) << hint;
  // The two blocks around the hint differ in the status line alone.
  EXPECT_TRUE(Holds(shows[1], {"status: Marked: what Best Turn would play\n"}));
  const std::string before = Without(shows[0], {"status"});
  std::string after = Without(shows[1], {"status", "bestmove"});
  after.replace(after.find("sounds: -"), 9, "sounds: dicethrw.wav");
  EXPECT_EQ(after, before);

  // Best Turn plays those moves: the log's first two records after the throw.
  const std::string log = Line(shows[2], "log");
  std::istringstream bytes(log.substr(5));
  int b[11] = {};
  for (int& v : b) bytes >> v;
  std::ostringstream played;
  played << "bestmove: " << b[3] << '>' << b[4] << ' ' << b[6] << '>' << b[7];
  EXPECT_EQ(hint, played.str());
}

// With no move possible the hint names none, and the status line says why.
TEST(ScenarioBestMove, SaysWhenNoMoveIsPossible) {
  const Outcome run = RunScript(
      "position human 1:15\n"
      "position computer 2:2 3:2 4:2 5:2 6:2 7:2 26:3\n"
      "turn 1\nthrow 3 5\nbestmove\nshow\n");
  ASSERT_EQ(run.status, kExitOk) << run.err;
  EXPECT_TRUE(Holds(run.out, {"bestmove: -\n"}));
  EXPECT_EQ(Line(run.out, "status"), "status: No move possible");
}

TEST(ScenarioWinner, TheLinesFollowTheGameAndTheTallyCrossesNewGames) {
  const Outcome run = RunScript(
      "position human 24:1 26:14\nposition computer 3:1 1:14\nturn 1\nthrow 2 6\n"
      "drop 24 26\nshow\nundo\nshow\nredo\nshow\n" +
      kStartThrows35 + "show\n");
  ASSERT_EQ(run.status, kExitOk) << run.err;
  EXPECT_EQ(Values(run.out, "winner"), "1,0,1,0,");
  EXPECT_EQ(Values(run.out, "wins"), "1 0,0 0,1 0,1 0,");
  EXPECT_EQ(Values(run.out, "sounds"), "dicethrw.wav stone.wav win.wav,-,-,dicethrw.wav,");
}

// The human's 6 bears off the last stone: the game is won with the 2 still to play.
const std::string kHumanWins =
    "position human 24:1 26:14\nposition computer 3:1 1:14\nturn 1\nthrow 2 6\ndrop 24 26\n";

TEST(ScenarioWinner, TheWinStopsTheBoardAndUndoResumesIt) {
  const Outcome run = RunScript(kHumanWins + "show\nundo\nshow\nredo\nshow\n");
  ASSERT_EQ(run.status, kExitOk) << run.err;
  EXPECT_EQ(Values(run.out, "menu"),
            "change=0 bestturn=0 undo=1 redo=0,change=1 bestturn=1 undo=0 redo=1,"
            "change=0 bestturn=0 undo=1 redo=0,");
  // No turn change and no throw after the win: the log ends with the winning move.
  EXPECT_EQ(Values(run.out, "log"), "54 58 2 24 26,54 58,54 58 2 24 26,");
  EXPECT_EQ(Values(run.out, "turn"), "1,1,1,");
}

TEST(ScenarioWinner, PlayAfterTheWinIsAScriptError) {
  for (const char* command : {"drop 3 5", "change", "bestturn", "bestmove"}) {
    const Outcome run = RunScript(kHumanWins + command + "\nshow\n");
    EXPECT_EQ(run.status, kExitScript) << command;
    const std::string word = std::string(command).substr(0, std::string(command).find(' '));
    EXPECT_EQ(run.err, "error: line 6: " + word +
                           ": the game is won (winner 1); undo takes the winning move back, "
                           "newgame starts the next\n")
        << command;
    EXPECT_EQ(run.out, "") << command;
  }
  // After newgame the next game plays.
  const Outcome next = RunScript(kHumanWins + kStartThrows35 + "show\n");
  EXPECT_EQ(next.status, kExitOk) << next.err;
  EXPECT_EQ(Line(next.out, "winner"), "winner: 0");
  EXPECT_EQ(Line(next.out, "menu"), "menu: change=1 bestturn=1 undo=0 redo=0");
}

TEST(ScenarioWinner, TamsaVoicesEveryKindOfRefusal) {
  // Blocked, then not thrown, then off the board, each in her words.
  const Outcome run = RunScript("set oppsel 2\n" + kStartThrows35 +
                                "show\n"
                                "drop 2 7\nshow\ndrop 13 14\nshow\ndrop 13 off\nshow\n");
  ASSERT_EQ(run.status, kExitOk) << run.err;
  EXPECT_EQ(Values(run.out, "sounds"), "dicethrw.wav,tmblokke.wav,tmnotthr.wav,tmstaboa.wav,");
}

}  // namespace
}  // namespace klossa::cli
