// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the Google Benchmark programs share: the figure they report beside the mean, and the
// computer's search of one scene.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "setups.h"

namespace klossa::bench {

// Other builds share the machine: beside the mean and median of the repetitions, the best of
// them is the figure least disturbed by the neighbours.
inline double Best(const std::vector<double>& runs) {
  return *std::min_element(runs.begin(), runs.end());
}

// The computer searches the scene's throw, from the scene's own position every time.
inline void Search(benchmark::State& state, const char* name) {
  BenchWindow table;
  Form1& f = *table.form;
  const Scene scene = MakeScene(f, name);
  for (auto _ : state) {
    scene.Restore(f);
    f.MoveStone();
    benchmark::ClobberMemory();
  }
  state.SetLabel(scene.what);
}

}  // namespace klossa::bench
