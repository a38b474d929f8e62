// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/td.h"

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "engine/selfplay.h"

namespace klossa {

// Trains a network by letting it play both sides. For each game number, TrainGames derives a seed,
// draws the rules, works out the step size and has TrainGame play. The weights change in place
// during play, as the watcher reports positions, while traces start from zero in each game.
std::uint64_t GameSeed(std::uint64_t seed, int strategy, std::uint64_t game) {
  // SplitMix64 over the three: neighbouring games get unrelated streams.
  std::uint64_t z = seed * 0x9e3779b97f4a7c15ull +
                    static_cast<std::uint64_t>(strategy) * 0xbf58476d1ce4e5b9ull +
                    game * 0x94d049bb133111ebull;
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
  return z ^ (z >> 31);
}

RuleSettings TrainingRules(int strategy, std::uint64_t gameSeed, int mixPercent) {
  RuleSettings rules = StrategyRules(strategy);
  // The xor gives the rules a different stream from the one TrainGame starts from the same game
  // seed.
  std::mt19937_64 rng(gameSeed ^ 0x5bd1e995ull);
  // The draw is 0 to 99: at 30, draws 0 to 29 go on to a mix and the rest keep the strategy's
  // rules.
  if (static_cast<int>(rng() % 100) >= mixPercent) return rules;
  rules.VNumb = 5 * (1 + static_cast<int>(rng() % 6));
  // One or two other settings changed, the layout among them; VEnd stays, as no preset changes it.
  const int changes = 1 + static_cast<int>(rng() % 2);
  for (int c = 0; c < changes; ++c) {
    const int setting = static_cast<int>(rng() % kSettings.size());
    const SettingInfo& info = kSettings[static_cast<std::size_t>(setting)];
    // A skipped draw still uses up one of the changes.
    if (std::string(info.key) == "VNumb" || std::string(info.key) == "VEnd") continue;
    const int values = (info.highest - info.lowest) / info.step + 1;
    SetSetting(rules, setting, info.lowest + info.step * static_cast<int>(rng() % values));
  }
  return rules;
}

// With alpha 0.1 the step is 0.06 at game 500000 and stays at 0.02 from game 1000000 on.
float StepOf(const TdSettings& settings, std::uint64_t game) {
  const float done = std::min(1.0f, static_cast<float>(game) / 1.0e6f);
  return settings.alpha * (1.0f - 0.8f * done);
}

int TrainGame(Network& network, const RuleSettings& rules, std::uint64_t gameSeed, float alpha,
              float lambda) {
  std::vector<float>& w = network.Weights();
  std::vector<float> trace(w.size(), 0.0f), gradient;
  bool started = false;
  float previous = 0.0f;  // the last position's chance for the human's side (player 1)
  Features features;
  // The value of the position before the turn, for player 1, and its gradient into the traces.
  auto step = [&](float target) {
    const float delta = target - previous;
    for (std::size_t i = 0; i < w.size(); ++i) w[i] += alpha * delta * trace[i];
  };
  GameWatcher watcher;
  watcher.position = [&](const Position& position, int toMove) {
    Encode(position, toMove, rules, features);
    const float v = network.Evaluate(features);
    // The network's value is for the side to move, so 0.7 with player 2 to move counts as 0.3 for
    // player 1.
    const float now = toMove == 1 ? v : 1.0f - v;
    // Must come before the new gradient joins the trace: the error belongs to the earlier
    // positions. The first position has none before it.
    if (started) step(now);
    network.Gradient(features, gradient);
    const float sign = toMove == 1 ? 1.0f : -1.0f;
    // The sign turns the gradient to player 1's view, as the value was. At lambda 0.7, a gradient
    // from two positions back weighs 0.49.
    for (std::size_t i = 0; i < w.size(); ++i) trace[i] = lambda * trace[i] + sign * gradient[i];
    previous = now;
    started = true;
  };
  std::mt19937_64 rng(gameSeed);
  const Chooser learned = LearnedChooser(rules, network);
  const int first = 1 + static_cast<int>(rng() % 2);
  const GameRecord record = PlayGame(rules, first, learned, learned, rng, &watcher);
  // The result takes the place of a next value, closing the chain of updates.
  if (started) step(record.winner == 1 ? 1.0f : 0.0f);
  return record.winner;
}

void TrainGames(Network& network, int strategy, std::uint64_t seed, std::uint64_t from,
                std::uint64_t to, const TdSettings& settings) {
  // Seeds and steps depend on the absolute game number, so 0 to 500 followed by 500 to 1000 uses
  // the same ones as 0 to 1000.
  for (std::uint64_t game = from; game < to; ++game) {
    const std::uint64_t gameSeed = GameSeed(seed, strategy, game);
    const RuleSettings rules = TrainingRules(strategy, gameSeed, settings.mixPercent);
    TrainGame(network, rules, gameSeed, StepOf(settings, game), settings.lambda);
  }
}

}  // namespace klossa
