// SPDX-License-Identifier: GPL-3.0-or-later
// klossa_search_once: one scene of the benchmarks, searched (or dropped on) once, for an
// instruction count that does not drift with the machine's load:
//
//   valgrind --tool=callgrind --collect-atstart=no klossa_search_once plain
//
// Only the search itself is collected. Without valgrind it prints the moves the search chose.
//
//   klossa_search_once --fingerprint [games] [--expect HEX]
//
// plays self-play games under rules drawn at random and prints a checksum of every log byte:
// a change that makes the search faster must leave it as it was. With --expect it fails (exit
// status 1) when the checksum is another.

#include <valgrind/callgrind.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include "engine/settings.h"
#include "setups.h"

namespace klossa::bench {
namespace {

int RunScene(const std::string& name, int times) {
  BenchWindow table;
  Form1& f = *table.form;
  const Scene scene = MakeScene(f, name);
  const bool drop = name.rfind("drop", 0) == 0;
  const DropPoint point = drop ? DropOf(f, name) : DropPoint{};
  for (int i = 0; i < times; ++i) {
    scene.Restore(f);
    CALLGRIND_TOGGLE_COLLECT;
    if (drop) {
      f.Form_DragDrop(point.stone, point.x, point.y);
    } else {
      f.MoveStone();
    }
    CALLGRIND_TOGGLE_COLLECT;
  }
  std::printf("%s, %d time%s: %s\n  moves:", name.c_str(), times, times == 1 ? "" : "s",
              scene.what.c_str());
  const Form1State& v = f.View();
  for (int at = scene.snapshot.bufferpos; at < v.bufferpos; at += 3) {
    std::printf(" (%d %d %d)", v.movebuffer(at), v.movebuffer(at + 1), v.movebuffer(at + 2));
  }
  std::printf("\n  status: %s\n", v.Label1.Caption.c_str());
  return 0;
}

int Fingerprint(int games, const std::string& expected) {
  std::uint64_t hash = 1469598103934665603ULL;  // FNV-1a over every byte of every log
  long turns = 0;
  for (int g = 0; g < games; ++g) {
    BenchWindow table(static_cast<std::uint64_t>(1000 + g));
    Form1& f = *table.form;
    std::mt19937 pick(static_cast<unsigned>(g));
    RuleSettings rules = f.View();
    for (std::size_t i = 0; i < kSettings.size(); ++i) {
      const SettingInfo& info = kSettings[i];
      const int choices = (info.highest - info.lowest) / info.step + 1;
      SetSetting(
          rules, static_cast<int>(i),
          info.lowest + info.step * static_cast<int>(pick() % static_cast<unsigned>(choices)));
    }
    // The fingerprint keeps to the rules it has always measured: the rules of pinning, taking,
    // the bar and the leftover moves, and the chosen double of the Klossa, came later and are
    // drawn (so the draws stay as they were) but played as they stood then, which was as 0.
    rules.VSingle = rules.VTake = rules.VStuck = 0;
    rules.VIn = 0;
    if (rules.VTrik == 2) rules.VTrik = 0;
    f.SetRules(rules);
    f.NewGame_Click();
    for (int t = 0; t < 200; ++t) {
      f.DoBestTurn_Click();
      ++turns;
    }
    const Form1State& v = f.View();
    for (int at = 0; at < v.bufferpos; ++at) hash = (hash ^ v.movebuffer(at)) * 1099511628211ULL;
  }
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
  std::printf("fingerprint of %d games, %ld Best Turns: %s\n", games, turns, hex);
  if (!expected.empty() && expected != hex) {
    std::fprintf(stderr,
                 "klossa_search_once: the search chose other moves: fingerprint %s, expected %s\n",
                 hex, expected.c_str());
    return 1;
  }
  return 0;
}

}  // namespace
}  // namespace klossa::bench

int main(int argc, char** argv) {
  const std::string what = argc > 1 ? argv[1] : "";
  if (what == "--fingerprint") {
    int games = 200;
    std::string expected;
    for (int i = 2; i < argc; ++i) {
      const std::string arg = argv[i];
      if (arg == "--expect" && i + 1 < argc) {
        expected = argv[++i];
      } else if (!arg.empty() && arg.find_first_not_of("0123456789") == std::string::npos) {
        games = std::atoi(arg.c_str());
      } else {
        std::fprintf(stderr, "klossa_search_once: unknown argument '%s'\n", arg.c_str());
        return 2;
      }
    }
    return klossa::bench::Fingerprint(games, expected);
  }
  for (const auto& name : klossa::bench::SceneNames()) {
    if (name == what) return klossa::bench::RunScene(name, argc > 2 ? std::atoi(argv[2]) : 1);
  }
  std::fprintf(stderr,
               "usage: klossa_search_once SCENE [times] | --fingerprint [games] [--expect HEX]\n"
               "scenes:");
  for (const auto& name : klossa::bench::SceneNames()) std::fprintf(stderr, " %s", name.c_str());
  std::fprintf(stderr, "\n");
  return 2;
}
