// SPDX-License-Identifier: GPL-3.0-or-later
// klossa_script_fuzz: random scripts for the console tool's interpreter, for a few seconds. Most
// lines are well-formed commands with values near and beyond their limits, played in any order
// (positions laid mid-game, Undo and Redo across them, rules changed between moves, pins, the
// bar, the leftover moves and the chosen double switched on at the start of about half the
// scripts, a 1-2 thrown and its double chosen); the rest is junk: stray bytes, long words, CRLF
// ends, byte-order marks. A script may fail with a script error, never abort, and the board's
// counts must stay counts.
//
//   klossa_script_fuzz [--seconds S] [--seed N]
//
// A fault prints the seed and the script that led to it, so `--seed N` repeats it.

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "cli/scenario.h"

namespace {

using Random = std::mt19937_64;

int Pick(Random& random, int lo, int hi) {
  return std::uniform_int_distribution<int>(lo, hi)(random);
}

// Mostly in range, sometimes just outside it, now and then no number at all.
std::string Value(Random& random, int lo, int hi) {
  switch (Pick(random, 0, 19)) {
    case 0:
      return std::to_string(lo - 1);
    case 1:
      return std::to_string(hi + 1);
    case 2:
      return "x";
    case 3:
      return "99999999999999999999";
    default:
      return std::to_string(Pick(random, lo, hi));
  }
}

std::string Junk(Random& random) {
  std::string text;
  const int length = Pick(random, 0, 60);
  for (int i = 0; i < length; ++i)
    text += static_cast<char>(Pick(random, 0, 255) == 10 ? ' ' : Pick(random, 1, 255));
  return text;
}

std::string Position(Random& random, int stones) {
  std::string line = Pick(random, 0, 1) ? "position human" : "position computer";
  std::vector<int> counts(27, 0);
  for (int left = stones; left > 0;) {
    const int n = Pick(random, 1, left);
    counts[static_cast<std::size_t>(Pick(random, 1, 26))] += n;
    left -= n;
  }
  if (Pick(random, 0, 9) == 0) counts[static_cast<std::size_t>(Pick(random, 1, 26))] += 1;
  for (int p = 1; p <= 26; ++p) {
    if (counts[static_cast<std::size_t>(p)] > 0) {
      line += " " + std::to_string(p) + ":" + std::to_string(counts[static_cast<std::size_t>(p)]);
    }
  }
  return line;
}

std::string Line(Random& random, int stones) {
  static const char* const kSettings[] = {"VStart", "VNumb",  "VRow",   "VTrik", "VOrder",
                                          "VTrans", "VExtra", "VField", "VOut",  "VSingle",
                                          "VStuck", "VEnd",   "VTake",  "VIn",   "oppsel"};
  std::string line;
  switch (Pick(random, 0, 17)) {
    case 0:
      line = "newgame";
      break;
    case 1:
      line = "dice " + Value(random, 1, 6) + " " + Value(random, 1, 6);
      break;
    case 2:
      line = "throw " + Value(random, 1, 6) + " " + Value(random, 1, 6);
      break;
    case 3:
    case 4:
      line = "drop " + Value(random, 1, 26) + " " +
             (Pick(random, 0, 9) == 0 ? std::string("off") : Value(random, 1, 26));
      break;
    case 5:
      line = "change";
      break;
    case 6:
      line = Pick(random, 0, 1) ? "bestturn" : "bestmove";
      break;
    case 7:
    case 8:
      line = "undo";
      break;
    case 9:
      line = "redo";
      break;
    case 10:
      line = Position(random, stones);
      break;
    case 11:
      line = "turn " + Value(random, 1, 2);
      break;
    case 12:
      line = std::string("set ") + kSettings[Pick(random, 0, 14)] + " " +
             (Pick(random, 0, 1) ? std::to_string(5 * Pick(random, 1, 6)) : Value(random, 0, 5));
      break;
    case 13:
      line = "show";
      break;
    case 14:
      line = Junk(random);
      break;
    case 15:  // the 1-2, whose double is then chosen under VTrik 2
      line = Pick(random, 0, 1) ? "dice 1 2" : "throw 2 1";
      break;
    case 16:
      line = "double " + Value(random, 1, 6);
      break;
    default:
      line = "# a comment";
      break;
  }
  if (Pick(random, 0, 15) == 0) line += "\r";
  return line;
}

// The rules of pinning, taking from the last field, the bar, the leftover moves and the chosen
// double, each switched on for about half the scripts before the first line.
std::vector<std::string> NewRules(Random& random) {
  std::vector<std::string> lines;
  for (const char* rule : {"VSingle 1", "VTake 1", "VIn 1", "VStuck 1", "VTrik 2"}) {
    if (Pick(random, 0, 1) == 1) lines.push_back(std::string("set ") + rule);
  }
  if (!lines.empty()) lines.emplace_back("newgame");
  return lines;
}

// Counts that went below nothing or beyond every stone are the first sign of a log replayed
// onto the wrong board; so are more stones on the bar than in the in-box they stand in, and a
// pin anywhere but on a row. (A pin may outlive its stone: `turn` hands a turn over that the log
// knows nothing of, and Undo then takes a move back with the other side's stones, as the
// console tool's manual says.)
std::string Broken(klossa::Form1& form) {
  const auto& board = form.View().board;
  for (int player = 1; player <= 2; ++player) {
    for (int p = 1; p <= 26; ++p) {
      const int n = board(p, player);
      if (n < 0 || n > 30) {
        return "player " + std::to_string(player) + " has " + std::to_string(n) +
               " stones on position " + std::to_string(p);
      }
    }
    const int inbox = player == 1 ? 1 : 26;
    if (board.bar(player) < 0 || board.bar(player) > board(inbox, player)) {
      return "player " + std::to_string(player) + " has " + std::to_string(board.bar(player)) +
             " stones on the bar of " + std::to_string(board(inbox, player)) + " in the in-box";
    }
  }
  for (int p = 1; p <= 26; ++p) {
    const int owner = board.pinned(p);
    if (owner == 0) continue;
    if (owner > 2 || p == 1 || p == 26) {
      return "a stone of player " + std::to_string(owner) + " is pinned on " + std::to_string(p);
    }
  }
  return {};
}

int Fuzz(std::uint64_t seed, double seconds) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  long scripts = 0, lines = 0, errors = 0;
  Random random(seed);
  std::ostringstream sink;
  while (std::chrono::steady_clock::now() < until) {
    const std::uint64_t scriptSeed = random();
    Random script(scriptSeed);
    klossa::cli::Scenario scenario(KLOSSA_FUZZ_DATA_DIR, scriptSeed);
    scenario.Start();
    std::string played;
    // Written ahead of each line: a bounds fault or a sanitizer ends the process at once.
    const std::string header = "script_fuzz: seed " + std::to_string(scriptSeed) + " of --seed " +
                               std::to_string(seed) + "\n";
    const std::vector<std::string> rules = NewRules(script);
    const int length = Pick(script, 5, 60);
    for (int i = 0; i < length + static_cast<int>(rules.size()); ++i) {
      const std::string line = i < static_cast<int>(rules.size())
                                   ? rules[static_cast<std::size_t>(i)]
                                   : Line(script, scenario.Game().View().VNumb);
      played += line + "\n";
      ++lines;
      try {
        if (Pick(script, 0, 4) == 0) {
          // The same line through the script reader, byte-order mark and all.
          std::istringstream in((i == 0 ? "\xEF\xBB\xBF" : "") + line + "\n");
          std::ostringstream err;
          scenario.Run(in, sink, err);
        } else {
          scenario.Execute(line, sink);
        }
      } catch (const klossa::cli::ScriptError&) {
        ++errors;
      }
      sink.str("");
      if (const std::string fault = Broken(scenario.Game()); !fault.empty()) {
        std::fprintf(stderr, "%s%s after:\n%s", header.c_str(), fault.c_str(), played.c_str());
        return 1;
      }
    }
    ++scripts;
  }
  std::printf("script_fuzz: %ld scripts, %ld lines (%ld script errors), seed %llu\n", scripts,
              lines, errors, static_cast<unsigned long long>(seed));
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  double seconds = 3;
  std::uint64_t seed =
      static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
  for (int i = 1; i + 1 < argc; i += 2) {
    if (std::strcmp(argv[i], "--seconds") == 0) seconds = std::atof(argv[i + 1]);
    if (std::strcmp(argv[i], "--seed") == 0) seed = std::strtoull(argv[i + 1], nullptr, 10);
  }
  std::printf("script_fuzz: --seed %llu\n", static_cast<unsigned long long>(seed));
  std::fflush(stdout);
  return Fuzz(seed, seconds);
}
