// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// FluidSynth reads a soundfont's samples with OpenMP, one worker per core unless told. OpenMP's
// count is kept per thread, so each thread that loads or renders says it for itself. The
// library is found by its name: in the window it comes with the sound module, whose libraries
// are not in the program's global scope, where a lookup by symbol alone would miss it.

#include <dlfcn.h>

namespace klossa::media {

inline void SetOpenMpThreads(int count) {
  void* gomp = dlopen("libgomp.so.1", RTLD_NOW | RTLD_NOLOAD);
  if (!gomp) return;
  using SetThreads = void (*)(int);
  if (void* set = dlsym(gomp, "omp_set_num_threads")) reinterpret_cast<SetThreads>(set)(count);
  dlclose(gomp);
}

}  // namespace klossa::media
