// SPDX-License-Identifier: GPL-3.0-or-later
#include "media/quietalsa.h"

#include <dlfcn.h>

namespace klossa::media {
namespace {

using ErrorHandler = void (*)(const char* file, int line, const char* function, int err,
                              const char* format, ...);
using SetErrorHandler = int (*)(ErrorHandler handler);

void SayNothing(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

void SilenceAlsaLibraryErrors() {
  // SDL loads ALSA at run time, so the game does not link it either; the handle stays open so
  // the library, and the handler set in it, outlive SDL's own loading and unloading.
  static void* const alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
  if (!alsa) return;
  if (auto set = reinterpret_cast<SetErrorHandler>(dlsym(alsa, "snd_lib_error_set_handler"))) {
    set(SayNothing);
  }
}

}  // namespace klossa::media
