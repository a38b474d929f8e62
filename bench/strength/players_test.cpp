// SPDX-License-Identifier: GPL-3.0-or-later
// The strength players' search of whole turns: the turns it finds are the game's own (as many as
// GNU Backgammon counts on the opening), each plays out to the board it promises, and the game is
// left exactly as it was, under the bar rule too.

#include "players.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <sstream>
#include <string>

#include "engine/pips.h"

namespace klossa::strength {
namespace {

const char* const kOpeningHuman = "position human 2:2 13:5 18:3 20:5";
const char* const kOpeningComputer = "position computer 25:2 14:5 9:3 7:5";

// A game on the given rules with the human to move on the laid position and throw.
struct Table {
  explicit Table(std::vector<std::string> rules, const std::string& human,
                 const std::string& computer, const std::string& dice)
      : scenario(KLOSSA_STRENGTH_DATA_DIR, 1) {
    scenario.Start();
    lines = std::move(rules);
    for (const char* line : {"dice 6 6", "dice 1 1", "newgame"}) lines.emplace_back(line);
    lines.push_back(human);
    lines.push_back(computer);
    lines.emplace_back("turn 1");
    lines.push_back("throw " + dice);
    for (const std::string& line : lines) Run(line);
  }
  void Run(const std::string& line) { scenario.Execute(line, sink); }
  // The state block but for what the search leaves as its last trial left it, which the
  // human's next command sets anyway: the status line, Undo's menu entry and the sounds heard.
  std::string Shown() {
    std::ostringstream out;
    scenario.Execute("show", out);
    std::istringstream in(out.str());
    std::string kept, line;
    while (std::getline(in, line)) {
      if (line.rfind("status:", 0) == 0 || line.rfind("sounds:", 0) == 0) continue;
      const auto undo = line.find(" undo=");
      if (undo != std::string::npos) line.erase(undo, 7);
      kept += line + "\n";
    }
    return kept;
  }
  cli::Scenario scenario;
  std::vector<std::string> lines;
  std::ostringstream sink;
};

// A turn found, played from the start by its commands, leaves the board it was found with. The
// last drop hands the turn on and the computer answers at once, so that one is checked as the game
// judges it and carried out on the board as the game's one move step does.
void ExpectPlaysOut(const TurnEnd& end, const char* dice) {
  Table replay({}, kOpeningHuman, kOpeningComputer, dice);
  const Form1& f = replay.scenario.Game();
  for (std::size_t i = 0; i + 1 < end.commands.size(); ++i) replay.Run(end.commands[i]);
  int from = 0, to = 0;
  ASSERT_EQ(std::sscanf(end.commands.back().c_str(), "drop %d %d", &from, &to), 2);
  const Form1::DropAnswer answer = f.DropAnswerFor(from, to);
  ASSERT_TRUE(answer.played && answer.entry != 0) << end.commands.back();
  Position board = f.View().board;
  Apply(board, Step{1, from, std::min(answer.d, 26)}, Rules{});
  EXPECT_EQ(board, end.board);
}

struct OpeningCase {
  const char* dice;
  std::size_t turns;  // as gnubg's own move generator counts them
};

class OpeningTurns : public testing::TestWithParam<OpeningCase> {};

TEST_P(OpeningTurns, AreTheGamesOwnAndPlayOutAsFound) {
  Table table({}, kOpeningHuman, kOpeningComputer, GetParam().dice);
  const std::string before = table.Shown();
  const std::vector<TurnEnd> ends = WholeTurns(table.scenario);
  EXPECT_EQ(ends.size(), GetParam().turns);
  EXPECT_EQ(table.Shown(), before) << "the search left the game changed";
  for (const TurnEnd& end : ends) ExpectPlaysOut(end, GetParam().dice);
}

INSTANTIATE_TEST_SUITE_P(Backgammon, OpeningTurns,
                         testing::Values(OpeningCase{"3 1", 16}, OpeningCase{"2 1", 15},
                                         OpeningCase{"6 5", 7}, OpeningCase{"6 6", 11},
                                         OpeningCase{"4 4", 52}));

// Under the bar rule the boxes' slots follow the bar's pile; a search that put back the stones
// but not the slots left the in-box stones where no drop finds them.
TEST(WholeTurns, LeavesTheBoxesDroppableUnderTheBarRule) {
  Table table({"set VStart 0", "set VTrik 2", "set VExtra 3", "set VIn 1"}, "position human 1:15",
              "position computer 26:15", "6 6");
  const std::string before = table.Shown();
  const std::vector<TurnEnd> ends = WholeTurns(table.scenario);
  ASSERT_FALSE(ends.empty());
  EXPECT_EQ(table.Shown(), before);
  EXPECT_NO_THROW(table.Run(ends.front().commands.front()));
}

TEST(RandomPlayer, ChangesTurnWhenNothingCanBePlayed) {
  // The human on the bar against a closed board.
  Table table({}, "position human 1:1 13:5 18:4 20:5",
              "position computer 2:2 3:2 4:2 5:2 6:2 7:3 9:2", "5 5");
  RandomPlayer player(3);
  EXPECT_EQ(player.Next(table.scenario), "change");
}

struct GreedyCase {
  const char* what;
  const char* human;
  const char* dice;
  int pips, blots;  // of the turn it must choose
};

class GreedyChoice : public testing::TestWithParam<GreedyCase> {};

TEST_P(GreedyChoice, LeavesFewestPipsThenFewestBlots) {
  const GreedyCase& c = GetParam();
  Table table({}, c.human, "position computer 2:5 3:5 4:5", c.dice);
  GreedyPlayer player(5);
  const TurnEnd chosen = player.Choose(table.scenario);
  EXPECT_EQ(PipCount(chosen.board, 1), c.pips);
  EXPECT_EQ(Blots(chosen.board, 1), c.blots);
}

INSTANTIATE_TEST_SUITE_P(
    Races, GreedyChoice,
    testing::Values(
        // 6 and 5 bear off the stones on the 3 and the 2 point: three on the 1 point are left.
        GreedyCase{"bear-off", "position human 23:1 24:1 25:3 26:10", "6 5", 3, 0},
        // 4 and 1 on the 5, 5, 3, 1, 1 points: the 4 may not bear off from the 3 while stones
        // stand on the 5, so no turn wastes a pip (10 left), and every one leaves two blots.
        GreedyCase{"no-waste", "position human 21:2 23:1 25:2 26:10", "4 1", 10, 2},
        // Four 2s all count alike: of the turns that play them all, the one with no blot.
        GreedyCase{"safety", "position human 10:2 12:2 20:11", "2 2", 2 * 16 + 2 * 14 + 11 * 6 - 8,
                   0}));
}  // namespace
}  // namespace klossa::strength
