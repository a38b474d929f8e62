// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// FluidSynth reads a soundfont's samples with OpenMP, one worker per core unless told. OpenMP's
// count is kept per thread, so each thread that loads or renders says it for itself. The
// library is found by its name: in the window it comes with the sound module, whose libraries
// are not in the program's global scope, where a lookup by symbol alone would miss it.

#include <dlfcn.h>

#include <cstdlib>

namespace klossa::media {

// What OpenMP reads once, as it is loaded: one worker, and one that sleeps when idle rather than
// spinning. Set before the synthesizer's libraries come in; never over the player's own.
inline void SetOpenMpEnvironment() {
  setenv("OMP_NUM_THREADS", "1", 0);
  setenv("OMP_WAIT_POLICY", "PASSIVE", 0);
}

inline void SetOpenMpThreads(int count) {
  void* gomp = dlopen("libgomp.so.1", RTLD_NOW | RTLD_NOLOAD);
  if (!gomp) return;
  using SetThreads = void (*)(int);
  if (void* set = dlsym(gomp, "omp_set_num_threads")) reinterpret_cast<SetThreads>(set)(count);
  dlclose(gomp);
}

}  // namespace klossa::media
