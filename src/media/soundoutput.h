// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The game's sound as the window sees it: two media devices and the moment the output opens.
// The window program loads it from a module of its own once its first frame is on the screen
// (ui/soundmodule.h), so this header knows nothing of SDL.

#include <chrono>

#include "game/platform.h"

namespace klossa {

class SoundOutput {
 public:
  virtual ~SoundOutput() = default;
  virtual MediaDevice& Wave() = 0;       // MMControl2: effects and speech
  virtual MediaDevice& Sequencer() = 0;  // MMControl1: the music
  // Opens the output and the music (once; later calls do nothing).
  virtual void Start() = 0;
  // Runs pending Done handlers on the caller's thread; returns how soon to call it again.
  virtual std::chrono::milliseconds DeliverNotifications() = 0;
};

// What the module gives the program to find its sound by: klossa_sound_open, called with the
// version it was built as (a module of another build gives nothing), the data directory and the
// soundfont asked for (empty: the system's own). Null when it cannot make one.
extern "C" {
using OpenSoundFunction = SoundOutput* (*)(const char* version, const char* dataDirectory,
                                          const char* soundfont);
}
inline constexpr const char* kOpenSoundSymbol = "klossa_sound_open";

}  // namespace klossa
