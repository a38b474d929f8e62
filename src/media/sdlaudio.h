// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The game's two media devices on SDL2_mixer. Without a sound card, a MIDI decoder or a
// soundfont the game still plays: the devices go quiet, a single line on stderr says why, and
// nothing ever waits for a sound that is not playing.

#include <chrono>
#include <memory>
#include <string>

#include "game/platform.h"
#include "media/soundoutput.h"

namespace klossa {

namespace media {
class WaveDevice;
class MusicDevice;
}  // namespace media

// One at a time per program: SDL_mixer's audio output and its music stream are global.
class SdlAudio : public SoundOutput {
 public:
  // When the sound output opens: at once, or at Start(), so that the window's first frame does
  // not wait for the audio device and the soundfont.
  enum class Opening { Now, AtStart };

  // Sounds are read from dataDirectory. soundfont names the General MIDI instruments for the
  // music; empty means $SDL_SOUNDFONTS, else the system's own. Never throws.
  SdlAudio(std::string dataDirectory, std::string soundfont, Opening opening = Opening::Now);
  ~SdlAudio() override;
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  MediaDevice& Wave() override;       // MMControl2: effects and speech
  MediaDevice& Sequencer() override;  // MMControl1: the music
  // Opens the output and the music (once; later calls do nothing). Until then the wave device is
  // quiet and the sequencer remembers what it was told, so music asked to play starts now, from
  // its beginning.
  void Start() override;
  // Runs pending Done handlers (the end of the music piece) on the caller's thread: from a timer
  // of the game's thread and from every wait of the game's. Returns how soon to call it again.
  std::chrono::milliseconds DeliverNotifications() override;

 private:
  bool OpenMixer();
  bool MusicReady(const std::string& soundfont);

  std::string dataDirectory_;
  std::string soundfont_;
  std::string musicSoundfont_;  // the one found, that the music is rendered with
  bool started_ = false;
  bool sdlAudio_ = false;  // SDL's audio subsystem is ours to quit
  bool mixer_ = false;     // the mixer's output is open
  std::unique_ptr<media::WaveDevice> wave_;
  std::unique_ptr<media::MusicDevice> music_;
};

}  // namespace klossa
