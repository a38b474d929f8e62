// SPDX-License-Identifier: GPL-3.0-or-later
// The learned player's pieces timed on one core: every end of a turn, and the choice of a turn at
// no ply and at one, over the turns of self-play games. Each line gives the median and the worst
// turn, so that the figures a player feels are the ones shown.
//
//   klossa_learned_bench [--weights DIR] [--games N] [--plies P] [--seed S]
//                        [--strategy K] [--stones N] [--trans T]

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/lookahead.h"
#include "engine/selfplay.h"
#include "engine/weights.h"

namespace {

using namespace klossa;
using Clock = std::chrono::steady_clock;

struct Options {
  std::string weights;
  int games = 20, plies = 1, strategy = -1, stones = 0, trans = -1;
  std::uint64_t seed = 1;
};

double Ms(Clock::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

void Report(const char* what, std::vector<double> times) {
  if (times.empty()) return;
  std::sort(times.begin(), times.end());
  double sum = 0;
  for (double t : times) sum += t;
  std::printf("  %-22s turns %6zu  median %8.3f ms  mean %8.3f ms  p99 %8.3f ms  worst %8.3f ms\n",
              what, times.size(), times[times.size() / 2], sum / static_cast<double>(times.size()),
              times[times.size() * 99 / 100], times.back());
}

void Measure(const Options& o, int strategy) {
  RuleSettings rules = StrategyRules(strategy);
  if (o.stones > 0) rules.VNumb = o.stones;
  if (o.trans >= 0) rules.VTrans = o.trans;
  Network network(32);
  network.Randomize(1);
  if (!o.weights.empty()) {
    std::string error;
    auto loaded = LoadWeights(o.weights + "/" + WeightsFileName(strategy), strategy, error);
    if (!loaded) {
      std::fprintf(stderr, "%s\n", error.c_str());
      std::exit(1);
    }
    network = loaded->network;
  }
  std::vector<double> ends, zero, one;
  std::size_t most = 0;
  Chooser timed = [&](const Position& position, const TurnQuestion& question, std::mt19937_64&) {
    std::vector<TurnEnd> found;
    auto t0 = Clock::now();
    found = WeighedEnds(position, question, rules, network, kChoiceBeam);
    auto t1 = Clock::now();
    ends.push_back(Ms(t1 - t0));
    most = std::max(most, found.size());
    TurnChoice c = ChooseTurn(position, question, rules, network, 0, found);
    auto t2 = Clock::now();
    zero.push_back(Ms(t2 - t1));
    if (o.plies > 0) {
      c = ChooseTurn(position, question, rules, network, o.plies, found);
      one.push_back(Ms(Clock::now() - t2));
    }
    return found[static_cast<std::size_t>(c.index)];
  };
  // The inputs and the network alone, over the start position.
  const Position start = StartPosition(rules);
  Features features;
  volatile float sink = 0.0f;  // kept, so the loop is not optimised away
  const int evaluations = 100000;
  const auto e0 = Clock::now();
  for (int k = 0; k < evaluations; ++k) {
    Encode(start, 1 + k % 2, rules, features);
    sink = sink + network.Evaluate(features);
  }
  const double perEvaluation = Ms(Clock::now() - e0) * 1000.0 / evaluations;
  for (int g = 0; g < o.games; ++g) {
    std::mt19937_64 rng(o.seed + static_cast<std::uint64_t>(g));
    PlayGame(rules, 1 + g % 2, timed, timed, rng);
  }
  std::printf("%s, %d stones, VTrans %d: %d games, at most %zu ends of a turn\n",
              StrategyName(strategy), rules.VNumb, rules.VTrans, o.games, most);
  std::printf("  inputs and evaluation  %.3f us each\n", perEvaluation);
  Report("the ends weighed", ends);
  Report("choice at 0 ply", zero);
  Report("choice at 1 ply", one);
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string key = argv[i];
    const char* value = argv[i + 1];
    if (key == "--weights")
      o.weights = value;
    else if (key == "--games")
      o.games = std::atoi(value);
    else if (key == "--plies")
      o.plies = std::atoi(value);
    else if (key == "--seed")
      o.seed = std::strtoull(value, nullptr, 10);
    else if (key == "--strategy")
      o.strategy = std::atoi(value);
    else if (key == "--stones")
      o.stones = std::atoi(value);
    else if (key == "--trans")
      o.trans = std::atoi(value);
    else {
      std::fprintf(stderr, "unknown option %s\n", argv[i]);
      return 2;
    }
  }
  for (int s = 0; s < kStrategies; ++s) {
    if (o.strategy < 0 || o.strategy == s) Measure(o, s);
  }
  return 0;
}
