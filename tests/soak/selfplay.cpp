// SPDX-License-Identifier: GPL-3.0-or-later
// klossa_selfplay: whole games of every preset of the rules dialog, the computer against itself
// (Best Turn plays the human's side), each checked after every turn, and a table per preset of
// who won, how long the games ran and any game that could not end:
//
//   klossa_selfplay [--games N] [--seed S] [--turns T] [--preset I] [--roundtrip]
//
// A game is stranded when it reaches T turns without a winner, when the board stands still for
// a long stretch of turns (nobody can ever move again), when Best Turn is not on offer on the
// human's turn, or when the checks of invariants.h reject the game. --roundtrip also undoes
// every game to its first move and redoes it. The exit status is 1 when any game was stranded.

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/rulesdialog.h"
#include "engine/settings.h"
#include "game/form1.h"
#include "invariants.h"
#include "testing/fakes.h"

namespace klossa::soak {
namespace {

struct Options {
  int games = 50;
  std::uint64_t seed = 1;
  int turns = 3000;
  int preset = -1;  // all
  bool roundTrip = false;
};

// Turns in a row without a stone moved, after which nobody ever will: a throw of any two dice
// comes round in far fewer.
constexpr int kStillTurns = 200;

struct GameResult {
  int winner = 0;  // 0: stranded
  int turns = 0;
  std::string fault;
};

// The board where a game stood still: each side's stones by place, the pins and the bar.
std::string Describe(const Board& board) {
  std::string text;
  for (int player = 1; player <= 2; ++player) {
    text += player == 1 ? "human" : " computer";
    for (int p = 1; p <= 26; ++p) {
      if (board(p, player) != 0)
        text += " " + std::to_string(p) + ":" + std::to_string(board(p, player));
    }
  }
  text += " pinned";
  for (int p = 1; p <= 26; ++p) {
    if (board.pinned(p) != 0)
      text += " " + std::to_string(p) + ":" + std::to_string(int{board.pinned(p)});
  }
  text += " bar " + std::to_string(board.bar(1)) + " " + std::to_string(board.bar(2));
  return text;
}

RuleSettings PresetRules(int index) {
  RuleSettings rules;
  RuleChoices choices = ChoicesFromSettings(rules);
  ApplyPreset(PresetButtons()[static_cast<std::size_t>(index)].index, choices);
  ApplyChoices(rules, choices);
  return rules;
}

GameResult PlayOne(const RuleSettings& rules, std::uint64_t seed, const Options& options) {
  GameResult result;
  FakePlatform quiet(KLOSSA_SOAK_DATA_DIR, seed);
  auto form = std::make_unique<Form1>(quiet.Services());
  Form1& f = *form;
  f.Form_Load();
  f.SetRules(rules);
  f.NewGame_Click();
  const Board start = StartBoard(rules.VStart, rules.VNumb);
  Checker check;
  int still = 0;
  while (f.View().winner == 0) {
    if (auto fault = check(f, start); !fault.empty()) {
      result.fault = "turn " + std::to_string(result.turns) + ": " + fault;
      return result;
    }
    if (result.turns >= options.turns) {
      result.fault = "no winner after " + std::to_string(result.turns) + " turns";
      return result;
    }
    if (!f.View().DoBestTurn.Enabled) {
      result.fault = "Best Turn is not offered on turn " + std::to_string(result.turns) +
                     " (turn " + std::to_string(f.View().turn) + ")";
      return result;
    }
    const Board before = f.View().board;
    f.DoBestTurn_Click();
    ++result.turns;
    still = f.View().board == before ? still + 1 : 0;
    if (still >= kStillTurns) {
      result.fault = "nobody moved for " + std::to_string(still) + " turns up to turn " +
                     std::to_string(result.turns) + "; " + Describe(f.View().board);
      return result;
    }
  }
  if (auto fault = check(f, start); !fault.empty()) {
    result.fault = "after the win: " + fault;
    return result;
  }
  if (options.roundTrip) {
    if (auto fault = RoundTrip(f, start); !fault.empty()) {
      result.fault = "round trip: " + fault;
      return result;
    }
  }
  result.winner = f.View().winner;
  return result;
}

bool RunPreset(int index, const Options& options) {
  const RuleSettings rules = PresetRules(index);
  int wins[3] = {0, 0, 0};
  long turns = 0;
  int fewest = 0, most = 0;
  std::string winners;
  std::vector<std::string> faults;
  for (int g = 0; g < options.games; ++g) {
    const std::uint64_t seed = options.seed * 1000003ULL +
                               static_cast<std::uint64_t>(index) * 10007ULL +
                               static_cast<std::uint64_t>(g);
    const GameResult result = PlayOne(rules, seed, options);
    ++wins[result.winner];
    winners += "-HC"[result.winner];
    turns += result.turns;
    fewest = g == 0 ? result.turns : std::min(fewest, result.turns);
    most = std::max(most, result.turns);
    if (!result.fault.empty()) {
      faults.push_back("game " + std::to_string(g) + " (seed " + std::to_string(seed) +
                       "): " + result.fault);
    }
  }
  std::printf("%-20s games %3d  human %3d  computer %3d  stranded %3d  turns %4d..%-5d avg %6.1f\n",
              PresetButtons()[static_cast<std::size_t>(index)].caption, options.games, wins[1],
              wins[2], wins[0], fewest, most,
              options.games > 0 ? static_cast<double>(turns) / options.games : 0.0);
  std::printf("  winners: %s\n", winners.c_str());
  for (const std::string& fault : faults) std::printf("  stranded: %s\n", fault.c_str());
  std::fflush(stdout);
  return faults.empty();
}

bool ParseOptions(int argc, char** argv, Options& options) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    auto number = [&](auto& into, long long highest) {
      if (i + 1 >= argc) return false;
      char* end = nullptr;
      const long long value = std::strtoll(argv[++i], &end, 10);
      if (*end != '\0' || value < 0 || value > highest) return false;
      into = static_cast<std::remove_reference_t<decltype(into)>>(value);
      return true;
    };
    bool ok = true;
    if (arg == "--games") {
      ok = number(options.games, 1000000);
    } else if (arg == "--seed") {
      ok = number(options.seed, 1LL << 40);
    } else if (arg == "--turns") {
      ok = number(options.turns, 1000000);
    } else if (arg == "--preset") {
      ok = number(options.preset, static_cast<long long>(PresetButtons().size()) - 1);
    } else if (arg == "--roundtrip") {
      options.roundTrip = true;
    } else {
      ok = false;
    }
    if (!ok) {
      std::fprintf(stderr,
                   "usage: klossa_selfplay [--games N] [--seed S] [--turns T] [--preset 0-8] "
                   "[--roundtrip]\n");
      return false;
    }
  }
  return true;
}

}  // namespace
}  // namespace klossa::soak

int main(int argc, char** argv) {
  using namespace klossa::soak;
  Options options;
  if (!ParseOptions(argc, argv, options)) return 2;
  bool whole = true;
  const int presets = static_cast<int>(klossa::PresetButtons().size());
  for (int index = 0; index < presets; ++index) {
    if (options.preset >= 0 && index != options.preset) continue;
    whole = RunPreset(index, options) && whole;
  }
  return whole ? 0 : 1;
}
