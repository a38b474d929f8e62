// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the game asks of the music before the sound output opens: a piece opened, and playing.
// The music device remembers it while it holds, and the window program while its sound module
// is still to be loaded; either carries it out once the output is there.

#include <string>

#include "game/platform.h"

namespace klossa::media {

class HeldMusic {
 public:
  // word: a command as CommandWord gives it.
  void Remember(const std::string& word) {
    if (word == "open") {
      open_ = true;
      playing_ = false;
    } else if (word == "play") {
      playing_ = open_;
    } else if (word == "seek") {
      playing_ = false;
    } else if (word == "close") {
      open_ = playing_ = false;
    }
  }
  bool Open() const { return open_; }
  bool Playing() const { return playing_; }
  // As the device would say it, had it carried everything out.
  int Mode() const {
    if (!open_) return MediaDevice::kModeNotOpen;
    return playing_ ? MediaDevice::kModePlaying : MediaDevice::kModeStopped;
  }

 private:
  bool open_ = false;
  bool playing_ = false;
};

}  // namespace klossa::media
