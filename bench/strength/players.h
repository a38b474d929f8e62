// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The players that take the human's side in a strength match, each turning the game as it
// stands into the console tool's own commands (drop, change, double, bestturn), and the search
// of every whole turn the human could play that two of them need.

#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "cli/scenario.h"

namespace klossa::strength {

// One command of the human's, as klossa-cli reads it.
using Command = std::string;

// A turn the human could end up with: the commands that play it and the board it leaves.
struct TurnEnd {
  std::vector<Command> commands;
  Position board;
  bool won = false;  // it bears the last stone off (or ends the game in the human's favour)
};

// Every single-entry drop of the human's that the game allows now, as (from, to); a bear-off
// with a larger die is dropped on the out-box.
std::vector<std::pair<int, int>> SingleDrops(const Form1& f);

// The whole turns the human could play from here to where no entry is left or none can be
// played, each as it ends (transpositions met once). Searched on the game itself and put back
// as it was. Past `budget` real drops only the first drop of each node is followed further, so
// the twelve entries of a double under the rule that adds the higher sides stay affordable.
std::vector<TurnEnd> WholeTurns(cli::Scenario& game, int budget = 4000);

// What a player does next on the human's turn: the command to run.
class Player {
 public:
  virtual ~Player() = default;
  virtual Command Next(cli::Scenario& game) = 0;
};

// "bestturn": the game's own Best Turn, the search of the opponent chosen (or of the classic
// strategy, as the set-up lines ask).
class BestTurnPlayer : public Player {
 public:
  Command Next(cli::Scenario&) override { return "bestturn"; }
};

// A random legal turn: each single move drawn uniformly among the legal ones, until no entry is
// left or none can be played; a chosen double drawn among the six faces.
class RandomPlayer : public Player {
 public:
  explicit RandomPlayer(std::uint64_t seed) : pick_(seed) {}
  Command Next(cli::Scenario& game) override;

 private:
  std::mt19937_64 pick_;
};

// The greedy race player: of all whole turns, the one that leaves the fewest pips to go; ties
// go to the fewest lone stones of its own on the rows (the safest), then at random.
class GreedyPlayer : public Player {
 public:
  explicit GreedyPlayer(std::uint64_t seed) : pick_(seed) {}
  Command Next(cli::Scenario& game) override;
  // The whole turn it plays from here (none when nothing can be played).
  TurnEnd Choose(cli::Scenario& game);

 private:
  std::mt19937_64 pick_;
  std::vector<Command> plan_;  // the rest of the turn chosen
  int planAt_ = 0;             // the log position its next command starts from
};

// The human's lone stones on the rows.
int Blots(const Position& board, int player);

}  // namespace klossa::strength
