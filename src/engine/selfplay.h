// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Games between two choosers of turns, without a game object: what the trainer learns from and
// what the strength tests measure. The turns are the engine's ends; the game's flow is kept as
// far as a learned player needs it: the layouts, the throws, the chosen double, the extra turns
// and the end of the game. Leftover moves handed to the opponent (VStuck 1) are not played here:
// the entries a side cannot play are lost.

#include <cstdint>
#include <functional>
#include <random>
#include <vector>

#include "engine/layout.h"
#include "engine/lookahead.h"
#include "engine/settings.h"
#include "engine/turns.h"

namespace klossa {


// A chooser: the end of the throw it plays.
using Chooser = std::function<TurnEnd(const Position& position, const TurnQuestion& question,
                                      std::mt19937_64& rng)>;

// A random legal turn among those that play the most entries (of a long list, among those a
// beam of random liking leaves).
int RandomEnd(const std::vector<TurnEnd>& ends, std::mt19937_64& rng);
TurnEnd RandomTurn(const Position& position, const TurnQuestion& question, std::mt19937_64& rng);

struct GameRecord {
  int winner = 0;
  int turns = 0;
};

// One game, `first` to throw first; `seen` (when given) is told every position after a turn
// with the side to move next, and the winner at the end.
struct GameWatcher {
  std::function<void(const Position& position, int toMove)> position;
};
GameRecord PlayGame(const RuleSettings& rules, int first, const Chooser& one, const Chooser& two,
                    std::mt19937_64& rng, const GameWatcher* watcher = nullptr);

// A chooser that plays the network's best end (0-ply, or with the look-ahead).
Chooser LearnedChooser(const RuleSettings& rules, const Network& network, int plies = 0);

// A share of wins and its 95 % interval (Wilson's).
struct Rate {
  double share = 0, low = 0, high = 0;
};
Rate WinRate(int wins, int games);

}  // namespace klossa
