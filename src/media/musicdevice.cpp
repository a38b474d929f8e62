// SPDX-License-Identifier: GPL-3.0-or-later
#include "media/musicdevice.h"

#include <SDL_mixer.h>

#include <atomic>
#include <cstdio>
#include <filesystem>

#include "media/midilength.h"
#include "support/names.h"

namespace klossa::media {
namespace {

// Set on SDL's audio thread, read on the game's. The hook takes no argument, hence one flag for
// the one music stream the mixer has.
std::atomic<bool> pieceEnded{false};

void OnMusicFinished() {
  pieceEnded.store(true);
}

}  // namespace

MusicDevice::MusicDevice(std::string directory, bool available)
    : directory_(std::move(directory)), available_(available) {
  if (available_) Mix_HookMusicFinished(OnMusicFinished);
}

void MusicDevice::Start(bool available) {
  if (!holding_) return;
  holding_ = false;
  available_ = available;
  if (!available_) return;
  Mix_HookMusicFinished(OnMusicFinished);
  if (heldOpen_) Command("open");
  if (heldPlaying_) Command("play");
  heldOpen_ = heldPlaying_ = false;
}

void MusicDevice::Remember(const std::string& word) {
  if (word == "open") {
    heldOpen_ = true;
    heldPlaying_ = false;
  } else if (word == "play") {
    heldPlaying_ = heldOpen_;
  } else if (word == "seek") {
    heldPlaying_ = false;
  } else if (word == "close") {
    heldOpen_ = heldPlaying_ = false;
  }
}

MusicDevice::~MusicDevice() {
  Release();
}

void MusicDevice::Release() {
  if (!available_) return;
  Free();
  Mix_HookMusicFinished(nullptr);
  pieceEnded.store(false);
  available_ = false;
}

void MusicDevice::Command(const std::string& command) {
  const std::string word = CommandWord(command);
  if (holding_) {
    Remember(word);
  } else if (available_) {
    CarryOut(word);
  }
}

void MusicDevice::CarryOut(const std::string& word) {
  if (word == "open") {
    Free();
    if (!IsBareName(fileName_) || directory_.empty()) return;
    const std::filesystem::path file = std::filesystem::path(directory_) / fileName_;
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) {
      if (reported_.insert(fileName_).second) {
        std::fprintf(stderr, "klossa: music %s not found in %s\n", fileName_.c_str(),
                     directory_.c_str());
      }
      return;
    }
    music_ = Mix_LoadMUS(file.c_str());
    if (!music_) {
      if (reported_.insert(fileName_).second) {
        std::fprintf(stderr, "klossa: music %s in %s cannot be played (%s)\n", fileName_.c_str(),
                     directory_.c_str(), Mix_GetError());
      }
      return;
    }
    // Without a length of its own the piece runs to the mixer's end, grace time and all.
    if (const std::optional<double> seconds = MidiFileLength(file)) {
      length_ =
          std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(*seconds));
    }
  } else if (word == "play") {
    if (!music_ || Mix_PlayingMusic()) return;
    // A fresh run: an end not yet delivered belongs to the run before and must not stop this one.
    pieceEnded.store(false);
    // Once through; the game starts it again when it hears the end.
    if (Mix_PlayMusic(music_, 1) == 0 && length_) endsAt_ = Clock::now() + *length_;
  } else if (word == "seek") {
    // Back to the beginning, stopped, as the old sequencer did; the next "Play" starts afresh.
    Stop();
  } else if (word == "close") {
    Free();
  }
}

int MusicDevice::Mode() {
  if (holding_) return !heldOpen_ ? kModeNotOpen : heldPlaying_ ? kModePlaying : kModeStopped;
  if (!music_) return kModeNotOpen;
  return Mix_PlayingMusic() ? kModePlaying : kModeStopped;
}

void MusicDevice::DeliverEnd() {
  if (endsAt_ && Clock::now() >= *endsAt_) {
    endsAt_.reset();
    if (music_ && Mix_PlayingMusic()) {
      // The halt runs the mixer's end hook, which Stop forgets: this end is told once, here.
      Stop();
      pieceEnded.store(true);
    }
  }
  if (!pieceEnded.exchange(false)) return;
  endsAt_.reset();
  if (music_ && !Mix_PlayingMusic() && done_) done_();
}

// The mixer calls the end hook for a halt too; a stop the game asked for is no end of the piece,
// so after New Game closes the music nothing starts it again.
void MusicDevice::Stop() {
  if (!music_) return;
  Mix_HaltMusic();
  pieceEnded.store(false);
  endsAt_.reset();
}

void MusicDevice::Free() {
  if (!music_) return;
  Stop();
  Mix_FreeMusic(music_);
  music_ = nullptr;
  length_.reset();
  pieceEnded.store(false);
}

}  // namespace klossa::media
