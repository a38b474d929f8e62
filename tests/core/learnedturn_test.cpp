// SPDX-License-Identifier: GPL-3.0-or-later
// Marit's turn played through the game: the end her strategy chooses is played move by move as
// the classic line is (the markers, the log, the sounds, the winner), under every rule, and Undo
// and Redo walk through it. Her strategy here is a plain greedy chooser, so the test is of the
// playing, not of the choosing.

#include <gtest/gtest.h>

#include <limits>
#include <random>
#include <string>

#include "../support/planted.h"
#include "engine/pips.h"
#include "fixture.h"
#include "invariants.h"

namespace klossa::testing {
namespace {

// The end that plays the most entries and leaves the mover the fewest pips to go.
int Greedy(const Position& position, const TurnQuestion& question, std::vector<TurnEnd>& ends) {
  ends = TurnEnds(position, question);
  const int mover = question.mover;
  int best = -1;
  long bestScore = std::numeric_limits<long>::min();
  for (std::size_t i = 0; i < ends.size(); ++i) {
    const long score = 1000L * ends[i].played - PipCount(ends[i].position, mover);
    if (score > bestScore) {
      bestScore = score;
      best = static_cast<int>(i);
    }
  }
  return best;
}

// Planted: Marit with a chooser of the test's, as a loaded strategy would set her up.
void MaritPlays(Form1& f) {
  Planted(f).maritready = true;
  Planted(f).oppsel = 1;
  Planted(f).turnchooser = Greedy;
}

TEST(LearnedTurn, PlaysWholeGamesUnderEveryRuleWithALogThatReplays) {
  std::mt19937 rng(2027);
  int won = 0;
  for (int game_no = 0; game_no < 8; ++game_no) {
    Game game(500 + static_cast<std::uint64_t>(game_no));
    Form1& f = *game.form;
    RuleSettings rules = f.View();
    auto pick = [&rng](int hi) { return static_cast<int>(rng() % static_cast<unsigned>(hi + 1)); };
    rules.VStart = pick(5);
    rules.VNumb = 5;  // few stones: the ends of a twelve-entry throw stay few
    rules.VOrder = pick(2);
    rules.VTrans = pick(2);
    rules.VTrik = pick(2);
    rules.VExtra = pick(3);
    rules.VField = pick(1);
    rules.VSingle = pick(1);
    rules.VTake = pick(1);
    rules.VIn = static_cast<std::uint8_t>(pick(1));
    rules.VStuck = pick(1);
    f.SetRules(rules);
    f.SetAutoPass(false);
    MaritPlays(f);
    f.NewGame_Click();
    const Board start = soak::StartBoard(rules.VStart, rules.VNumb);
    const std::string what = "game " + std::to_string(game_no);
    for (int t = 0; t < 400 && f.View().winner == 0; ++t) {
      f.DoBestTurn_Click();
      ASSERT_EQ(soak::CheckLog(f, start), "") << what << " turn " << t;
    }
    won += f.View().winner != 0 ? 1 : 0;
    // Undo walks back through every move Marit played, to the first board.
    for (int i = 0; i < 5000 && f.View().MUndo.Enabled; ++i) f.MUndo_Click();
    EXPECT_TRUE(f.View().board == start) << what;
  }
  EXPECT_EQ(won, 8) << "every game ends with a winner";
}

TEST(LearnedTurn, TheClassicStrategyPlaysForKorvelAndForAHintOfTheClassic) {
  Game game;
  Form1& f = *game.form;
  MaritPlays(f);
  EXPECT_TRUE(f.LearnedPlays() || f.View().turn != 2);
  Planted(f).oppsel = 0;
  EXPECT_FALSE(f.LearnedPlays()) << "Korvel plays the classic strategy";
  Planted(f).oppsel = 1;
  game.SetTurn(1);
  f.SetHintOpponent(false);
  EXPECT_FALSE(f.LearnedPlays()) << "Best Turn plays the classic strategy when asked to";
  f.SetHintOpponent(true);
  EXPECT_TRUE(f.LearnedPlays());
}

}  // namespace
}  // namespace klossa::testing
