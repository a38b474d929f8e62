// SPDX-License-Identifier: GPL-3.0-or-later
#include "media/musicdevice.h"

#include <SDL_mixer.h>
#include <fluidsynth.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <utility>

#include "media/midilength.h"
#include "media/musicrender.h"
#include "support/names.h"

namespace klossa::media {

MusicDevice::MusicDevice(std::string directory, bool available)
    : directory_(std::move(directory)), available_(available) {}

void MusicDevice::Start(bool available, std::string soundfont) {
  if (!holding_) return;
  holding_ = false;
  available_ = available;
  soundfont_ = std::move(soundfont);
  if (!available_) return;
  const HeldMusic held = std::exchange(held_, {});
  if (held.Open()) Command("open");
  if (held.Playing()) Command("play");
}

MusicDevice::~MusicDevice() {
  Release();
}

void MusicDevice::Release() {
  if (!available_) return;
  Free();
  available_ = false;
}

void MusicDevice::Command(const std::string& command) {
  const std::string word = CommandWord(command);
  if (holding_) {
    held_.Remember(word);
  } else if (available_) {
    CarryOut(word);
  }
}

void MusicDevice::CarryOut(const std::string& word) {
  if (word == "open") {
    Open();
  } else if (word == "play") {
    Play();
  } else if (word == "seek") {
    // Back to the beginning, stopped, as the old sequencer did; the next "Play" starts afresh.
    // Only the game's answer to an end rewinds a run that has already begun again.
    if (run_ == Run::Ended && delivering_) {
      run_ = Run::Rewound;
    } else {
      Stop();
    }
  } else if (word == "close") {
    Free();
  }
}

void MusicDevice::Report(const std::string& name, const std::string& why) {
  if (reported_.insert(name).second) {
    std::fprintf(stderr, "klossa: music %s in %s cannot be played (%s)\n", name.c_str(),
                 directory_.c_str(), why.c_str());
  }
}

void MusicDevice::Open() {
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
  if (!fluid_is_midifile(file.c_str())) return Report(fileName_, "not a MIDI file");
  int rate = 0, channels = 0;
  Uint16 format = 0;
  if (Mix_QuerySpec(&rate, &format, &channels) == 0) return Report(fileName_, Mix_GetError());
  // Without a length of its own the piece runs to the synthesizer's end, grace time and all.
  const std::optional<double> seconds = MidiFileLength(file);
  try {
    piece_ = std::make_unique<RenderedPiece>(file.string(), soundfont_, seconds,
                                             PcmFormat{rate, format, channels});
  } catch (const std::exception& failure) {
    return Report(fileName_, failure.what());
  }
  pieceName_ = fileName_;
  run_ = Run::Stopped;
  endPending_ = false;
  Mix_HookMusic(RenderedPiece::Hook, piece_.get());
}

void MusicDevice::Play() {
  Look();
  if (!piece_) return;
  switch (run_) {
    case Run::Playing:
      return;
    case Run::Ended:
    case Run::Rewound:
      // The next run has been sounding since the end; it is the one the game asks for.
      run_ = Run::Playing;
      endsTold_ = endsSeen_;
      endPending_ = false;
      return;
    case Run::Stopped:
      // A fresh run: an end not yet delivered belongs to the run before and must not stop this.
      piece_->Play();
      run_ = Run::Playing;
      endsTold_ = endsSeen_ = 0;
      endPending_ = false;
      return;
  }
}

void MusicDevice::Look() {
  if (!piece_) return;
  if (piece_->Status() == RenderedPiece::State::Failed) {
    Report(pieceName_, piece_->Failure());
    Free();
    return;
  }
  if (run_ != Run::Playing) return;
  const unsigned ends = piece_->EndsHeard();
  if (ends > endsTold_) {
    run_ = Run::Ended;
    endsSeen_ = ends;
    endPending_ = true;
  }
}

int MusicDevice::Mode() {
  if (holding_) return held_.Mode();
  Look();
  if (!piece_) return kModeNotOpen;
  return run_ == Run::Playing ? kModePlaying : kModeStopped;
}

void MusicDevice::DeliverEnd() {
  Look();
  if (!piece_) return;
  piece_->Reap();
  if (!endPending_) return;
  endPending_ = false;
  if (done_) {
    delivering_ = true;
    done_();
    delivering_ = false;
  }
  // The game did not take the next run on: it stops here.
  if (piece_ && (run_ == Run::Ended || run_ == Run::Rewound)) Stop();
}

std::chrono::milliseconds MusicDevice::NextLook() const {
  using std::chrono::milliseconds;
  constexpr milliseconds kSoon{50}, kSeldom{1000};
  if (!available_ || holding_ || !piece_) return kSeldom;
  if (endPending_ || piece_->Status() == RenderedPiece::State::Rendering) return kSoon;
  if (run_ != Run::Playing) return kSeldom;
  const std::optional<RenderedPiece::Clock::duration> left = piece_->UntilNextEnd();
  if (!left) return kSoon;
  // A millisecond past the end, so that the end is heard when the look comes.
  const auto look = std::chrono::ceil<milliseconds>(*left) + milliseconds(1);
  return std::clamp(look, milliseconds(1), kSeldom);
}

// A stop the game asked for is no end of the piece, so after New Game closes the music nothing
// starts it again.
void MusicDevice::Stop() {
  if (!piece_) return;
  piece_->Stop();
  run_ = Run::Stopped;
  endPending_ = false;
}

void MusicDevice::Free() {
  if (!piece_) return;
  // Once the hook is off the mixer no longer reads the piece: it swaps hooks between turns.
  Mix_HookMusic(nullptr, nullptr);
  piece_.reset();
  run_ = Run::Stopped;
  endPending_ = false;
}

}  // namespace klossa::media
