#pragma once
// The background music: one MIDI piece through SDL2_mixer's music stream. When the piece ends
// by itself the game hears of it (its Done event) on its own thread, and plays it again.

#include <functional>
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

  // Runs the Done handler if the piece has ended by itself since the last call.
  void DeliverEnd();
  // Stops and frees the piece; must run while the mixer is still open.
  void Release();

 private:
  void Stop();
  void Free();

  std::string directory_;
  bool available_;
  std::string fileName_;
  Mix_Music* music_ = nullptr;
  std::set<std::string> reported_;
  std::function<void()> done_;
};

}  // namespace klossa::media
