// SPDX-License-Identifier: GPL-3.0-or-later
// The sound module's one entry point. The window program loads the module (and with it SDL2,
// SDL2_mixer, FluidSynth and the forty libraries they bring) only once its first frame is on
// the screen: linked in, they cost every start several milliseconds before main.

#include <cstring>
#include <exception>
#include <new>

#include "media/sdlaudio.h"

extern "C" __attribute__((visibility("default"))) klossa::SoundOutput* klossa_sound_open(
    const char* version, const char* dataDirectory, const char* soundfont) {
  // The program and its module come from one build; one from another may lay out the game's
  // classes otherwise.
  if (!version || !dataDirectory || !soundfont || std::strcmp(version, KLOSSA_VERSION) != 0) {
    return nullptr;
  }
  try {
    return new klossa::SdlAudio(dataDirectory, soundfont, klossa::SdlAudio::Opening::AtStart);
  } catch (const std::exception&) {
    return nullptr;
  }
}
