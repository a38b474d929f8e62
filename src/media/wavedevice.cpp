// SPDX-License-Identifier: GPL-3.0-or-later
#include "media/wavedevice.h"

#include <SDL_mixer.h>

#include <cstdio>
#include <filesystem>

#include "support/names.h"

namespace klossa::media {

// Plays one decoded sound at a time through SDL_mixer, driven by text commands. An "open" passes
// the file name set beforehand to Load, whose cache owns the chunks; open_ only borrows one, and
// playing, Mode and Length all work from it. Release drops that pointer together with the cache.
void WaveDevice::ChunkFree::operator()(Mix_Chunk* chunk) const {
  Mix_FreeChunk(chunk);
}

WaveDevice::WaveDevice(std::string directory, int channel)
    : directory_(std::move(directory)), channel_(channel) {}

WaveDevice::~WaveDevice() {
  Release();
}

void WaveDevice::Release() {
  // The mixer takes -1 to mean all channels, so a negative channel_ must not reach it.
  if (channel_ >= 0) Mix_HaltChannel(channel_);
  open_ = nullptr;
  cache_.clear();
  channel_ = -1;
}

void WaveDevice::Command(const std::string& command) {
  if (channel_ < 0) return;
  const std::string word = CommandWord(command);
  if (word == "open") {
    Mix_HaltChannel(channel_);
    open_ = Load(fileName_);
  } else if (word == "play") {
    // Returns at once; the caller asks Mode() to learn when the sound is over.
    if (open_) Mix_PlayChannel(channel_, open_, 0);
  } else if (word == "seek") {
    // The sound stays open, so the next "play" starts it from the beginning.
    if (open_) Mix_HaltChannel(channel_);
  } else if (word == "close") {
    Mix_HaltChannel(channel_);
    open_ = nullptr;
  }
}

int WaveDevice::Mode() {
  if (!open_) return kModeNotOpen;
  return Mix_Playing(channel_) ? kModePlaying : kModeStopped;
}

// The open sound's length as the mixer will play it, from its decoded bytes.
long WaveDevice::Length() {
  if (!open_) return 0;
  int frequency = 0;
  int channels = 0;
  Uint16 format = 0;
  if (Mix_QuerySpec(&frequency, &format, &channels) == 0 || frequency <= 0 || channels <= 0) {
    return 0;
  }
  const long frameBytes = static_cast<long>(SDL_AUDIO_BITSIZE(format) / 8) * channels;
  if (frameBytes <= 0) return 0;
  // Milliseconds: 88200 bytes of 16-bit stereo are 22050 frames, at 44100 Hz 500 ms. Dividing by
  // the frame size first keeps the product smaller.
  return static_cast<long>(open_->alen) / frameBytes * 1000 / frequency;
}

Mix_Chunk* WaveDevice::Load(const std::string& name) {
  if (!IsBareName(name) || directory_.empty()) return nullptr;
  if (const auto known = cache_.find(name); known != cache_.end()) return known->second.get();

  const std::filesystem::path file = std::filesystem::path(directory_) / name;
  std::unique_ptr<Mix_Chunk, ChunkFree> chunk;
  std::error_code error;
  // With the error argument a failed lookup returns false instead of throwing.
  if (!std::filesystem::is_regular_file(file, error)) {
    std::fprintf(stderr, "klossa: sound %s not found in %s\n", name.c_str(), directory_.c_str());
  } else {
    chunk.reset(Mix_LoadWAV(file.c_str()));
    if (!chunk) {
      std::fprintf(stderr, "klossa: sound %s in %s cannot be played (%s)\n", name.c_str(),
                   directory_.c_str(), Mix_GetError());
    }
  }
  // Map entries never move, so the pointer stays valid until Release clears the cache.
  return cache_.emplace(name, std::move(chunk)).first->second.get();
}

}  // namespace klossa::media
