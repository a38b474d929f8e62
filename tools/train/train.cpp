// SPDX-License-Identifier: GPL-3.0-or-later
// klossa-train: teaches the learned player by self-play, one thread for each strategy.
//
//   klossa-train --out DIR [--games N] [--seed S] [--strategies 0,1,...] [--hidden H]
//                [--checkpoint N] [--alpha A] [--lambda L] [--mix PERCENT] [--fresh]
//
// Every strategy's weights are DIR/strategyK.klw. A file already there is taken up again from
// the games it holds (unless --fresh), so a stopped run goes on where it stopped and ends with
// the same weights as a run that never stopped; the files are written every --checkpoint games.
// A line a checkpoint tells the games, the time and the share won against a random mover.

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/selfplay.h"
#include "engine/td.h"
#include "engine/weights.h"

namespace {

using namespace klossa;

struct Options {
  std::string out;
  std::uint64_t games = 100000, seed = 1, checkpoint = 2000;
  std::vector<int> strategies = {0, 1, 2, 3, 4, 5, 6, 7};
  int hidden = 32, mix = 30, probe = 200;
  float alpha = 0.1f, lambda = 0.7f;
  bool fresh = false;
};

std::mutex printing;

void Say(const std::string& line) {
  std::lock_guard<std::mutex> lock(printing);
  std::fputs(line.c_str(), stdout);
  std::fflush(stdout);
}

// The share won against a random mover, the strategy's own rules, starts alternating.
Rate Probe(const Network& network, int strategy, int games, std::uint64_t seed) {
  const RuleSettings rules = StrategyRules(strategy);
  const Chooser learned = LearnedChooser(rules, network);
  int wins = 0;
  for (int g = 0; g < games; ++g) {
    std::mt19937_64 rng(GameSeed(seed ^ 0xabcdefull, strategy, static_cast<std::uint64_t>(g)));
    wins += PlayGame(rules, 1 + g % 2, learned, RandomTurn, rng).winner == 1;
  }
  return WinRate(wins, games);
}

bool Train(const Options& o, int strategy) {
  const std::string path = o.out + "/" + WeightsFileName(strategy);
  StrategyWeights w;
  w.strategy = strategy;
  std::string error;
  if (!o.fresh && std::filesystem::exists(path)) {
    auto loaded = LoadWeights(path, strategy, error);
    if (!loaded) {
      Say(error + "; not training " + StrategyName(strategy) + " (use --fresh to start anew)\n");
      return false;
    }
    w = *loaded;
  } else {
    w.network = Network(o.hidden);
    w.network.Randomize(GameSeed(o.seed, strategy, ~0ull));
  }
  TdSettings settings;
  settings.alpha = o.alpha;
  settings.lambda = o.lambda;
  settings.mixPercent = o.mix;
  const auto start = std::chrono::steady_clock::now();
  while (w.games < o.games) {
    const std::uint64_t to = std::min(o.games, (w.games / o.checkpoint + 1) * o.checkpoint);
    TrainGames(w.network, strategy, o.seed, w.games, to, settings);
    w.games = to;
    if (!SaveWeights(path, w, error)) {
      Say(error + "\n");
      return false;
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::ostringstream line;
    line << StrategyName(strategy) << ": " << w.games << " games, " << static_cast<int>(seconds)
         << " s";
    if (o.probe > 0) {
      const Rate r = Probe(w.network, strategy, o.probe, o.seed);
      char text[96];
      std::snprintf(text, sizeof text, ", against a random mover %.1f %% (%.1f..%.1f)",
                    100 * r.share, 100 * r.low, 100 * r.high);
      line << text;
    }
    Say(line.str() + "\n");
  }
  return true;
}

std::vector<int> ParseList(const std::string& text) {
  std::vector<int> list;
  std::stringstream in(text);
  for (std::string item; std::getline(in, item, ',');) list.push_back(std::atoi(item.c_str()));
  return list;
}

bool Parse(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    const std::string key = argv[i];
    if (key == "--fresh") {
      o.fresh = true;
      continue;
    }
    if (i + 1 >= argc) return false;
    const std::string value = argv[++i];
    if (key == "--out")
      o.out = value;
    else if (key == "--games")
      o.games = std::strtoull(value.c_str(), nullptr, 10);
    else if (key == "--seed")
      o.seed = std::strtoull(value.c_str(), nullptr, 10);
    else if (key == "--checkpoint")
      o.checkpoint = std::strtoull(value.c_str(), nullptr, 10);
    else if (key == "--strategies")
      o.strategies = ParseList(value);
    else if (key == "--hidden")
      o.hidden = std::atoi(value.c_str());
    else if (key == "--mix")
      o.mix = std::atoi(value.c_str());
    else if (key == "--probe")
      o.probe = std::atoi(value.c_str());
    else if (key == "--alpha")
      o.alpha = std::strtof(value.c_str(), nullptr);
    else if (key == "--lambda")
      o.lambda = std::strtof(value.c_str(), nullptr);
    else
      return false;
  }
  if (o.out.empty() || o.checkpoint == 0 || o.hidden < 1 || o.hidden > Network::kMostHidden) {
    return false;
  }
  for (int s : o.strategies) {
    if (s < 0 || s >= kStrategies) return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  if (!Parse(argc, argv, o)) {
    std::fprintf(stderr,
                 "usage: klossa-train --out DIR [--games N] [--seed S] [--strategies 0,1,...]\n"
                 "       [--hidden H] [--checkpoint N] [--alpha A] [--lambda L] [--mix PERCENT]\n"
                 "       [--probe GAMES] [--fresh]\n");
    return 2;
  }
  std::filesystem::create_directories(o.out);
  std::atomic<bool> ok = true;
  std::vector<std::thread> threads;
  for (int s : o.strategies) {
    threads.emplace_back([&o, &ok, s] {
      if (!Train(o, s)) ok = false;
    });
  }
  for (std::thread& t : threads) t.join();
  return ok ? 0 : 1;
}
