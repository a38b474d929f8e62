// SPDX-License-Identifier: GPL-3.0-or-later
// Timings of the computer's search, the human's costliest drops and whole turns of self-play.

#include "engine/movelog.h"
#include "measure.h"

namespace klossa::bench {
namespace {

// Putting the scene back is part of every iteration below; this is what it costs alone.
void RestoreOnly(benchmark::State& state) {
  BenchWindow table;
  Form1& f = *table.form;
  const Scene scene = MakeScene(f, "plain");
  for (auto _ : state) {
    scene.Restore(f);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(RestoreOnly)->ComputeStatistics("best", Best);

BENCHMARK_CAPTURE(Search, opening_plain, "opening-plain")->ComputeStatistics("best", Best);
BENCHMARK_CAPTURE(Search, plain, "plain")->ComputeStatistics("best", Best);
BENCHMARK_CAPTURE(Search, double, "double")->ComputeStatistics("best", Best);
BENCHMARK_CAPTURE(Search, klossa, "klossa")->ComputeStatistics("best", Best);
BENCHMARK_CAPTURE(Search, klossa_passes, "klossa-passes")->ComputeStatistics("best", Best);
BENCHMARK_CAPTURE(Search, klossa_crowded, "klossa-crowded")->ComputeStatistics("best", Best);

void Drop(benchmark::State& state, const char* name) {
  BenchWindow table;
  Form1& f = *table.form;
  const Scene scene = MakeScene(f, name);
  const DropPoint drop = DropOf(f, name);
  for (auto _ : state) {
    scene.Restore(f);
    f.Form_DragDrop(drop.stone, drop.x, drop.y);
    benchmark::ClobberMemory();
  }
  state.SetLabel(scene.what);
}
BENCHMARK_CAPTURE(Drop, unmatched, "drop-unmatched")->ComputeStatistics("best", Best);
BENCHMARK_CAPTURE(Drop, refused, "drop-refused")->ComputeStatistics("best", Best);
BENCHMARK_CAPTURE(Drop, long_refused, "drop-long")->ComputeStatistics("best", Best);

// Best Turn over and over: the human's throw searched, then the computer's turns, each a turn of
// the computer's search. A game is started afresh once a side has borne everything off, so only
// real turns are counted.
void SelfPlay(benchmark::State& state, int vtrik, int vtrans) {
  BenchWindow table(2024);
  Form1& f = *table.form;
  RuleSettings rules = f.View();
  rules.VTrik = vtrik;
  rules.VTrans = vtrans;
  f.SetRules(rules);
  f.NewGame_Click();
  const Form1State& v = f.View();
  std::int64_t turns = 0;
  for (auto _ : state) {
    const int from = v.bufferpos;
    f.DoBestTurn_Click();
    // Every throw recorded is one turn searched: the computer's now, the human's next time.
    for (int at = from; at < v.bufferpos;) {
      if (IsThrowByte(v.movebuffer(at))) {
        ++turns;
        at += kThrowRecordSize;
      } else {
        at += kMoveRecordSize;
      }
    }
    if (v.winner != 0) {
      state.PauseTiming();
      f.NewGame_Click();
      state.ResumeTiming();
    }
  }
  state.SetItemsProcessed(turns);  // reported as items per second: turns per second
}
BENCHMARK_CAPTURE(SelfPlay, default_rules, 0, 0)->ComputeStatistics("best", Best);
BENCHMARK_CAPTURE(SelfPlay, klossa_rules, 1, 1)->ComputeStatistics("best", Best);

}  // namespace
}  // namespace klossa::bench

BENCHMARK_MAIN();
