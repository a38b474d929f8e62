// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Effects and speech: one sound at a time on a mixer channel of its own, so "is it still
// playing" has a plain answer the game can wait on.

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "game/platform.h"

struct Mix_Chunk;

namespace klossa::media {

class WaveDevice : public MediaDevice {
 public:
  // channel < 0: there is no mixer, every command does nothing.
  WaveDevice(std::string directory, int channel);
  ~WaveDevice() override;
  WaveDevice(const WaveDevice&) = delete;
  WaveDevice& operator=(const WaveDevice&) = delete;

  void SetFileName(const std::string& name) override { fileName_ = name; }
  void Command(const std::string& command) override;
  int Mode() override;
  long Length() override;
  // The game listens only for the end of the music; a wave's end has nothing to say.
  void SetDoneHandler(std::function<void()> handler) override { done_ = std::move(handler); }

  // The mixer is open now: sounds go to channel from here on.
  void Start(int channel) { channel_ = channel; }
  // Halts and frees every sound; must run while the mixer is still open.
  void Release();

 private:
  struct ChunkFree {
    void operator()(Mix_Chunk* chunk) const;
  };
  Mix_Chunk* Load(const std::string& name);

  std::string directory_;
  int channel_;
  std::string fileName_;
  Mix_Chunk* open_ = nullptr;
  // Decoded once per name, since the game closes and reopens the device for every sound. A
  // name that could not be read stays here as null, so it is reported once and never retried.
  std::map<std::string, std::unique_ptr<Mix_Chunk, ChunkFree>> cache_;
  std::function<void()> done_;
};

}  // namespace klossa::media
