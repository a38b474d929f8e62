// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Learning by playing oneself: temporal-difference learning with eligibility traces, TD(lambda),
// the network choosing both sides' turns and moving every position's value towards the next's
// and the last towards the game's result. Each game is drawn from its own seed, made from the
// training's seed, the strategy and the game's number, so a training stopped and taken up again
// from its weights file goes on exactly as if it had never stopped.

#include <cstdint>

#include "engine/learned.h"
#include "engine/settings.h"

namespace klossa {

struct TdSettings {
  float alpha = 0.1f;  // the step at the start; it falls to a fifth over the first million games
  float lambda = 0.7f;
  int mixPercent = 30;  // games under rules drawn near the strategy's, so that any mix is met
};

// The seed of one game of a training.
std::uint64_t GameSeed(std::uint64_t seed, int strategy, std::uint64_t game);

// The rules of one game: the strategy's, or now and then a mix near them (another stone count,
// one or two settings changed).
RuleSettings TrainingRules(int strategy, std::uint64_t gameSeed, int mixPercent);

// The step of game `game`.
float StepOf(const TdSettings& settings, std::uint64_t game);

// One game of training; the winner.
int TrainGame(Network& network, const RuleSettings& rules, std::uint64_t gameSeed, float alpha,
              float lambda);

// Games `from` up to `to` (not included) of the strategy's training.
void TrainGames(Network& network, int strategy, std::uint64_t seed, std::uint64_t from,
                std::uint64_t to, const TdSettings& settings);

}  // namespace klossa
