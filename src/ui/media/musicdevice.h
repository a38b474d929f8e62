// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The background music: one MIDI piece through SDL2_mixer's music stream. When the piece ends
// by itself the game hears of it (its Done event) on its own thread, and plays it again.

#include <chrono>
#include <functional>
#include <optional>
#include <set>
#include <string>

#include "game/platform.h"

typedef struct _Mix_Music Mix_Music;

namespace klossa::media {

class MusicDevice : public MediaDevice {
 public:
  // available false: no mixer, no MIDI decoder or no instruments; every command does nothing.
  // One device at a time listens for the end of the music: the mixer has a single hook.
  MusicDevice(std::string directory, bool available);
  ~MusicDevice() override;
  MusicDevice(const MusicDevice&) = delete;
  MusicDevice& operator=(const MusicDevice&) = delete;

  void SetFileName(const std::string& name) override { fileName_ = name; }
  void Command(const std::string& command) override;
  int Mode() override;
  void SetDoneHandler(std::function<void()> handler) override { done_ = std::move(handler); }

  // Until Start, remember what the game asks (a piece opened, playing) instead of doing it.
  void Hold() { holding_ = true; }
  // The mixer is ready (available) or will never be; carries out what was asked while holding.
  void Start(bool available);

  // Runs the Done handler if the piece has ended by itself since the last call. A piece whose
  // length its file tells ends when that time has passed since "Play": the synthesizer would
  // report it playing for a grace time longer, and the repeat would start late.
  void DeliverEnd();
  // Stops and frees the piece; must run while the mixer is still open.
  void Release();

 private:
  using Clock = std::chrono::steady_clock;

  void Remember(const std::string& word);  // a command given while holding
  void CarryOut(const std::string& word);
  void Stop();
  void Free();

  std::string directory_;
  bool available_;
  std::string fileName_;
  bool holding_ = false;
  bool heldOpen_ = false, heldPlaying_ = false;  // what was asked while holding
  Mix_Music* music_ = nullptr;
  std::optional<Clock::duration> length_;    // of the open piece, when its file tells
  std::optional<Clock::time_point> endsAt_;  // while it plays from the start
  std::set<std::string> reported_;
  std::function<void()> done_;
};

}  // namespace klossa::media
