// SPDX-License-Identifier: GPL-3.0-or-later
// klossa_strength: matches between the computer and a player on the human's side, run through the
// console tool's own interpreter (every move is a klossa-cli command), so a recorded game replays
// in klossa-cli exactly.
//
//   klossa_strength match --preset N --human bestturn|random|greedy [--games G] [--first G0]
//                         [--seed S] [--setup LINE]... [--scripts DIR] [--per-game]
//   klossa_strength decisions [--preset N] [--human ...] [--games G] [--seed S] [--setup LINE]...
//   klossa_strength turns FILE
//
// Game g is klossa-cli --seed S*100000+g on the preset's set lines, then the --setup lines (the
// opponent and its strategy: "set oppsel 2"), then the start throws: the human begins the even
// games, the computer the odd ones. `decisions` prints every turn of the computer's as a JSON
// line (the boards before and after, the dice, the moves); `turns` every whole turn the game
// allows the human on hand-made positions.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/movelog.h"
#include "engine/rulesdialog.h"
#include "engine/settings.h"
#include "engine/walk.h"
#include "players.h"

namespace klossa::strength {
namespace {

struct Options {
  std::string mode;
  int preset = 0;
  std::string human = "random";
  int games = 1000;
  int first = 0;
  std::uint64_t seed = 1;
  std::vector<std::string> setup;
  std::string scripts;
  std::string file;
  bool perGame = false;
  int maxCommands = 20000;
  std::string dataDir = KLOSSA_STRENGTH_DATA_DIR;
};

[[noreturn]] void Usage(const std::string& why) {
  std::cerr << "klossa_strength: " << why
            << "\nusage: klossa_strength match|decisions --preset N --human "
               "bestturn|random|greedy [--games G] [--first G0] [--seed S] [--setup LINE]... "
               "[--scripts DIR] [--per-game]\n       klossa_strength turns FILE\n";
  std::exit(2);
}

long long WholeNumber(const std::string& option, const std::string& text) {
  if (text.empty() || text.size() > 15 ||
      text.find_first_not_of("0123456789") != std::string::npos) {
    Usage(option + " needs a whole number, not '" + text + "'");
  }
  return std::stoll(text);
}

Options Parse(int argc, char** argv) {
  Options o;
  if (argc < 2) Usage("no mode");
  o.mode = argv[1];
  long long seed = 1;
  long long preset = 0, games = o.games, first = 0, maxCommands = o.maxCommands;
  // The options that take a number or a word, and where each goes.
  const std::vector<std::pair<std::string, long long*>> counts = {{"--preset", &preset},
                                                                  {"--games", &games},
                                                                  {"--first", &first},
                                                                  {"--max-commands", &maxCommands},
                                                                  {"--seed", &seed}};
  const std::vector<std::pair<std::string, std::string*>> words = {
      {"--human", &o.human}, {"--scripts", &o.scripts}, {"--data-dir", &o.dataDir}};
  for (int i = 2; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool hasValue = i + 1 < argc;
    auto number =
        std::find_if(counts.begin(), counts.end(), [&](auto& c) { return c.first == arg; });
    auto word = std::find_if(words.begin(), words.end(), [&](auto& w) { return w.first == arg; });
    if ((number != counts.end() || word != words.end() || arg == "--setup") && !hasValue) {
      Usage(arg + " needs a value");
    }
    if (number != counts.end()) {
      *number->second = WholeNumber(arg, argv[++i]);
    } else if (word != words.end()) {
      *word->second = argv[++i];
    } else if (arg == "--setup") {
      o.setup.emplace_back(argv[++i]);
    } else if (arg == "--per-game") {
      o.perGame = true;
    } else if (o.mode == "turns" && o.file.empty()) {
      o.file = arg;
    } else {
      Usage("unknown argument " + arg);
    }
  }
  if (preset >= static_cast<long long>(PresetButtons().size())) Usage("no such preset");
  if (maxCommands < 1 || games > 1000000000 || first > 1000000000) Usage("a count out of range");
  o.preset = static_cast<int>(preset);
  o.games = static_cast<int>(games);
  o.first = static_cast<int>(first);
  o.maxCommands = static_cast<int>(maxCommands);
  o.seed = static_cast<std::uint64_t>(seed);
  return o;
}

// The rules of a preset as the console tool's set lines, every setting named.
std::vector<std::string> PresetLines(int preset) {
  RuleChoices choices = ChoicesFromSettings(RuleSettings{});
  ApplyPreset(preset, choices);
  std::vector<std::string> lines;
  for (std::size_t i = 0; i < kSettings.size(); ++i) {
    const int value = ListIndexToValue(static_cast<int>(i), choices[i]);
    lines.push_back(std::string("set ") + kSettings[i].key + " " + std::to_string(value));
  }
  return lines;
}

std::unique_ptr<Player> MakePlayer(const std::string& name, std::uint64_t seed) {
  if (name == "bestturn") return std::make_unique<BestTurnPlayer>();
  if (name == "random") return std::make_unique<RandomPlayer>(seed);
  if (name == "greedy") return std::make_unique<GreedyPlayer>(seed);
  Usage("no player " + name);
}

std::string Counts(const Position& board, int player) {
  std::string text = "[";
  for (int p = 1; p <= 26; ++p) text += (p > 1 ? "," : "") + std::to_string(board(p, player));
  return text + "]";
}

// One game as klossa-cli would play it, the lines it ran kept for a script.
class Game {
 public:
  Game(const Options& o, int g)
      : seed_(o.seed * 100000 + static_cast<std::uint64_t>(g)),
        scenario_(o.dataDir, seed_),
        player_(MakePlayer(o.human, seed_ ^ 0x9e3779b97f4a7c15ULL)),
        humanStarts_(g % 2 == 0) {
    scenario_.Start();
    for (const std::string& line : PresetLines(o.preset)) Run(line);
    for (const std::string& line : o.setup) Run(line);
    Run(humanStarts_ ? "dice 6 6" : "dice 1 1");
    Run(humanStarts_ ? "dice 1 1" : "dice 6 6");
  }

  void Run(const std::string& line) {
    lines_.push_back(line);
    try {
      const auto start = std::chrono::steady_clock::now();
      scenario_.Execute(line, sink_);
      lastRun_ = std::chrono::steady_clock::now() - start;
    } catch (const cli::ScriptError& e) {
      // The game so far, for klossa-cli to show where the player went wrong.
      const std::string kept = "/tmp/klossa-strength-" + std::to_string(seed_) + ".kls";
      Save(kept);
      throw std::runtime_error("seed " + std::to_string(seed_) + ", line " +
                               std::to_string(lines_.size()) + ": " + e.what() +
                               " (the script so far: " + kept + ")");
    }
    sink_.str("");
  }

  // Plays to the end, or to `limit` commands of the human's; calls `after` with the log
  // position and board each command (newgame the first, from `start`) began on. Returns the
  // winner (0 when unfinished).
  template <typename After>
  int Play(int limit, const Position& start, After after) {
    Run("newgame");
    Form1& f = scenario_.Game();
    after(0, start);
    for (int n = 0; n < limit && f.View().winner == 0; ++n) {
      const int at = f.View().bufferpos;
      const Position before = f.View().board;
      Run(player_->Next(scenario_));
      after(at, before);
    }
    return f.View().winner;
  }

  void Save(const std::string& path) const {
    std::ofstream out(path);
    out << "# klossa-cli --seed " << seed_ << " " << path << "\n";
    for (const std::string& line : lines_) out << line << "\n";
    out << "show\n";
    // What the match saw, for a replay in klossa-cli to be checked against.
    const Form1State& v = const_cast<cli::Scenario&>(scenario_).Game().View();
    out << "# winner: " << v.winner << "\n# log:";
    for (int at = 0; at < v.bufferpos; ++at) out << " " << static_cast<int>(v.movebuffer(at));
    out << "\n";
  }

  cli::Scenario& Scenario() { return scenario_; }
  // How long the last line took to run.
  double LastRunMs() const { return std::chrono::duration<double, std::milli>(lastRun_).count(); }
  bool HumanStarts() const { return humanStarts_; }
  std::uint64_t Seed() const { return seed_; }

 private:
  std::uint64_t seed_;
  cli::Scenario scenario_;
  std::unique_ptr<Player> player_;
  bool humanStarts_;
  std::vector<std::string> lines_;
  std::ostringstream sink_;
  std::chrono::steady_clock::duration lastRun_{};
};

int Match(const Options& o) {
  int won[3] = {0, 0, 0};          // unfinished, human, computer
  int wonStarting[3] = {0, 0, 0};  // the same for the games the computer began
  int started = 0;
  for (int g = o.first; g < o.first + o.games; ++g) {
    Game game(o, g);
    const int winner = game.Play(o.maxCommands, Position{}, [](int, const Position&) {});
    ++won[winner];
    if (!game.HumanStarts()) {
      ++started;
      ++wonStarting[winner];
    }
    if (!o.scripts.empty()) game.Save(o.scripts + "/game-" + std::to_string(g) + ".kls");
    if (o.perGame) {
      std::printf("game %d seed %llu starts %s winner %d\n", g,
                  static_cast<unsigned long long>(game.Seed()),
                  game.HumanStarts() ? "human" : "computer", winner);
    }
  }
  std::printf(
      "{\"preset\": %d, \"name\": \"%s\", \"human\": \"%s\", \"first\": %d, \"games\": %d, "
      "\"computer\": %d, \"human_wins\": %d, \"unfinished\": %d, \"computer_started\": %d, "
      "\"computer_when_it_started\": %d, \"seed\": %llu}\n",
      o.preset, PresetButtons()[static_cast<std::size_t>(o.preset)].caption, o.human.c_str(),
      o.first, o.games, won[2], won[1], won[0], started, wonStarting[2],
      static_cast<unsigned long long>(o.seed));
  return 0;
}

// The computer's turns among the log's records from `at` on, replayed on the board from
// `before`: each printed as a JSON line.
class DecisionWalk {
 public:
  DecisionWalk(const Form1State& v, int game) : v_(v), game_(game) {
    rules_.out = v.VOut;
    rules_.row = v.VRow;
    rules_.field = v.VField;
    rules_.single = v.VSingle;
    rules_.take = v.VTake;
    rules_.in = v.VIn;
  }

  void Walk(int at, Position board) {
    int mover = 1;
    while (at < v_.bufferpos) {
      if (IsThrowByte(v_.movebuffer(at))) {
        Close(board);
        const LoggedThrow thrown = ReadThrow(v_.movebuffer, at);
        mover = thrown.player;
        if (thrown.player == 2 && !thrown.leftover && thrown.chosen == 0) {
          open_ = true;
          dice_ = {thrown.die0, thrown.die1};
          before_ = board;
          moves_.clear();
        }
        at += kThrowRecordSize;
        continue;
      }
      const LoggedMove move = ReadMove(v_.movebuffer, at);
      Replayed(board, Step{mover, move.from, move.to}, move.captured, move.fromBar, rules_);
      if (open_) moves_.emplace_back(move.from, move.to);
      at += kMoveRecordSize;
    }
    Close(board);
    if (!(board == v_.board)) throw std::logic_error("the log walk lost the board");
  }

 private:
  void Close(const Position& after) {
    if (!open_) return;
    open_ = false;
    std::string moves = "[";
    for (std::size_t i = 0; i < moves_.size(); ++i) {
      moves += (i ? ",[" : "[") + std::to_string(moves_[i].first) + "," +
               std::to_string(moves_[i].second) + "]";
    }
    moves += "]";
    std::printf(
        "{\"game\": %d, \"dice\": [%d,%d], \"human\": %s, \"computer\": %s, \"moves\": %s, "
        "\"human_after\": %s, \"computer_after\": %s}\n",
        game_, dice_.first, dice_.second, Counts(before_, 1).c_str(), Counts(before_, 2).c_str(),
        moves.c_str(), Counts(after, 1).c_str(), Counts(after, 2).c_str());
  }

  const Form1State& v_;
  int game_;
  Rules rules_;
  bool open_ = false;
  std::pair<int, int> dice_;
  Position before_;
  std::vector<std::pair<int, int>> moves_;
};

int Decisions(const Options& o) {
  // The layout a new game lays, as a game the human begins shows it before any move.
  Game probe(o, 0);
  probe.Run("newgame");
  const Position layout = probe.Scenario().Game().View().board;
  for (int g = o.first; g < o.first + o.games; ++g) {
    Game game(o, g);
    const Form1State& v = game.Scenario().Game().View();
    game.Play(o.maxCommands, layout,
              [&](int at, const Position& before) { DecisionWalk(v, g).Walk(at, before); });
  }
  return 0;
}

// How many turns of the computer's own throw the log's records from `at` on hold (not the
// leftover moves handed over, nor a chosen double, which belong to a turn already counted).
int ComputerThrows(const Form1State& v, int at) {
  int thrown = 0;
  while (at < v.bufferpos) {
    if (IsThrowByte(v.movebuffer(at))) {
      const LoggedThrow t = ReadThrow(v.movebuffer, at);
      thrown += t.player == 2 && !t.leftover && t.chosen == 0 ? 1 : 0;
      at += kThrowRecordSize;
    } else {
      at += kMoveRecordSize;
    }
  }
  return thrown;
}

// The computer's turns timed as the console tool plays them: each command of the human's side
// that handed the throw over and got it back with one turn of the computer's in between. A
// command that held two (an extra turn) is counted apart, not timed.
int Times(const Options& o) {
  std::vector<double> times;
  int doubled = 0;
  for (int g = o.first; g < o.first + o.games; ++g) {
    Game game(o, g);
    const Form1State& v = game.Scenario().Game().View();
    game.Play(o.maxCommands, Position{}, [&](int at, const Position&) {
      const int thrown = ComputerThrows(v, at);
      if (thrown == 1) times.push_back(game.LastRunMs());
      doubled += thrown > 1 ? 1 : 0;
    });
  }
  std::sort(times.begin(), times.end());
  auto at = [&](double share) {
    return times.empty() ? 0.0 : times[std::min(times.size() - 1, static_cast<std::size_t>(share * static_cast<double>(times.size())))];
  };
  std::string setup;
  for (const std::string& line : o.setup) setup += (setup.empty() ? "" : "; ") + line;
  std::printf(
      "{\"preset\": %d, \"name\": \"%s\", \"setup\": \"%s\", \"games\": %d, \"turns\": %zu, "
      "\"median_ms\": %.3f, \"p99_ms\": %.3f, \"worst_ms\": %.3f, \"with_extra_turns\": %d}\n",
      o.preset, PresetButtons()[static_cast<std::size_t>(o.preset)].caption, setup.c_str(),
      o.games, times.size(), at(0.5), at(0.99), times.empty() ? 0.0 : times.back(), doubled);
  return 0;
}

std::vector<std::string> Split(const std::string& text, char by) {
  std::vector<std::string> parts;
  std::stringstream in(text);
  std::string part;
  while (std::getline(in, part, by)) parts.push_back(part);
  return parts;
}

// Each line: NAME ; human P:N ... ; computer P:N ... ; A B (the human's throw), on the
// Backgammon preset.
int Turns(const Options& o) {
  std::ifstream in(o.file);
  if (!in) Usage("cannot read " + o.file);
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    const std::vector<std::string> parts = Split(line, ';');
    if (parts.size() != 4) Usage("a position line needs four parts: " + line);
    Options game = o;
    game.human = "bestturn";
    Game played(game, 0);
    played.Run("newgame");
    played.Run("position" + parts[1]);
    played.Run("position" + parts[2]);
    played.Run("turn 1");
    played.Run("throw" + parts[3]);
    std::vector<TurnEnd> ends = WholeTurns(played.Scenario(), 1 << 30);
    const Position& board = played.Scenario().Game().View().board;
    std::printf("{\"name\": \"%s\", \"human\": %s, \"computer\": %s, \"dice\": \"%s\", \"ends\": [",
                parts[0].c_str(), Counts(board, 1).c_str(), Counts(board, 2).c_str(),
                parts[3].c_str());
    for (std::size_t i = 0; i < ends.size(); ++i) {
      std::string commands;
      for (const Command& c : ends[i].commands) commands += (commands.empty() ? "" : ", ") + c;
      std::printf("%s{\"human\": %s, \"computer\": %s, \"commands\": \"%s\"}", i ? ", " : "",
                  Counts(ends[i].board, 1).c_str(), Counts(ends[i].board, 2).c_str(),
                  commands.c_str());
    }
    std::printf("]}\n");
  }
  return 0;
}

}  // namespace
}  // namespace klossa::strength

int main(int argc, char** argv) {
  using namespace klossa::strength;
  try {
    const Options o = Parse(argc, argv);
    if (o.mode == "match") return Match(o);
    if (o.mode == "decisions") return Decisions(o);
    if (o.mode == "turns") return Turns(o);
    if (o.mode == "times") return Times(o);
    Usage("no mode " + o.mode);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "klossa_strength: %s\n", e.what());
    return 1;
  }
}
