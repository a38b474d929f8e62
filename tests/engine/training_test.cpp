// SPDX-License-Identifier: GPL-3.0-or-later
// Learning works: a few hundred games of self-play make a player that beats a random mover, and a
// training taken up again from its weights file goes on as if it had never stopped.

#include <gtest/gtest.h>

#include <cstdio>

#include "engine/selfplay.h"
#include "engine/td.h"
#include "engine/weights.h"

namespace klossa {
namespace {

// Games against the random mover, each side starting half of them.
Rate AgainstRandom(const Network& network, const RuleSettings& rules, int games,
                   std::uint64_t seed) {
  const Chooser learned = LearnedChooser(rules, network);
  const Chooser random = RandomTurn;
  int wins = 0;
  for (int g = 0; g < games; ++g) {
    std::mt19937_64 rng(seed + static_cast<std::uint64_t>(g));
    wins += PlayGame(rules, 1 + g % 2, learned, random, rng).winner == 1;
  }
  return WinRate(wins, games);
}

TEST(Training, AFewHundredGamesBeatARandomMover) {
  TdSettings settings;
  settings.mixPercent = 0;
  RuleSettings rules = StrategyRules(0);
  rules.VNumb = 10;  // a shorter game, the same skills
  Network network(16);
  network.Randomize(11);
  const Rate before = AgainstRandom(network, rules, 200, 5000);
  for (std::uint64_t game = 0; game < 300; ++game) {
    TrainGame(network, rules, GameSeed(7, 0, game), settings.alpha, settings.lambda);
  }
  const Rate after = AgainstRandom(network, rules, 200, 5000);
  std::printf(
      "against a random mover, 200 games: untrained %.1f %% (%.1f..%.1f), after 300 games"
      " of training %.1f %% (%.1f..%.1f)\n",
      100 * before.share, 100 * before.low, 100 * before.high, 100 * after.share, 100 * after.low,
      100 * after.high);
  // Clearly better than chance, and clearly better than before the training.
  EXPECT_GT(after.low, 0.5);
  EXPECT_GT(after.low, before.high);
}

TEST(Training, ResumedFromItsFileGoesOnAsIfNeverStopped) {
  TdSettings settings;
  settings.mixPercent = 50;  // the mixed rules are drawn from the game's seed as well
  Network whole(8);
  whole.Randomize(3);
  Network halves = whole;
  TrainGames(whole, 4, 99, 0, 6, settings);
  TrainGames(halves, 4, 99, 0, 3, settings);
  std::string error;
  auto back = ReadWeights(WeightsBytes({4, 3, halves}), 4, error);
  ASSERT_TRUE(back) << error;
  TrainGames(back->network, 4, 99, back->games, 6, settings);
  EXPECT_EQ(back->network.Weights(), whole.Weights());
  EXPECT_NE(halves.Weights(), whole.Weights());
}

TEST(Training, MixedRulesStayWithinTheDialogsValues) {
  int mixed = 0;
  for (std::uint64_t g = 0; g < 500; ++g) {
    const RuleSettings rules = TrainingRules(1, GameSeed(1, 1, g), 30);
    for (int i = 0; i < static_cast<int>(kSettings.size()); ++i) {
      ASSERT_TRUE(SettingAllows(kSettings[static_cast<std::size_t>(i)], GetSetting(rules, i)));
    }
    mixed += !(rules == StrategyRules(1));
  }
  EXPECT_GT(mixed, 100);
  EXPECT_LT(mixed, 200);
}

}  // namespace
}  // namespace klossa
