// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The background music: one MIDI piece, rendered once (media/musicrender.h) and played from
// memory through SDL2_mixer's music hook. When the piece ends by itself the game hears of it (its
// Done event) on its own thread, and plays it again; the music itself goes on without a gap, so
// that the game's "Seek" and "Play" in answer carry on the run already sounding.

#include <chrono>
#include <functional>
#include <memory>
#include <set>
#include <string>

#include "game/platform.h"
#include "media/heldmusic.h"

namespace klossa::media {

class RenderedPiece;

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
  // soundfont: the General MIDI instruments the music is rendered with.
  void Start(bool available, std::string soundfont);

  // Runs the Done handler if the piece has ended by itself since the last call. A piece whose
  // length its file tells ends when that time has passed: the synthesizer would report it
  // playing for a grace time longer, and the repeat would start late.
  void DeliverEnd();
  // How soon DeliverEnd should run again: soon while a piece renders (its worker is let go and
  // a failed render told) or an end waits to be told, at the moment the run sounding ends, and
  // otherwise seldom: nothing can end before the game's next command, and that is not missed.
  std::chrono::milliseconds NextLook() const;
  // Stops and frees the piece; must run while the mixer is still open.
  void Release();

 private:
  // The run as the game sees it. Ended: past its end, not yet told; Rewound: told, and "Seek"
  // came while the Done handler ran. In both the next run already sounds, until "Play" takes it
  // on or the handler returns without.
  enum class Run { Stopped, Playing, Ended, Rewound };

  void CarryOut(const std::string& word);
  void Open();
  void Play();
  void Look();  // learns of a failed render and of an end heard
  void Stop();
  void Free();
  void Report(const std::string& name, const std::string& why);

  std::string directory_;
  bool available_;
  std::string soundfont_;
  std::string fileName_;
  bool holding_ = false;
  HeldMusic held_;  // what was asked while holding
  std::unique_ptr<RenderedPiece> piece_;
  std::string pieceName_;
  Run run_ = Run::Stopped;
  unsigned endsTold_ = 0;  // ends of the run sounding that the game knows of
  unsigned endsSeen_ = 0;
  bool endPending_ = false;
  bool delivering_ = false;  // inside the Done handler
  std::set<std::string> reported_;
  std::function<void()> done_;
};

}  // namespace klossa::media
