// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A game wired to the real SDL devices: every Play and every cut-off is written down with the
// time it happened, and the window's "wait a moment" really waits and delivers the music's end.

#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "fixture.h"
#include "game/platform.h"
#include "media/sdlaudio.h"
#include "soundfolder.h"

namespace klossa::mediatest {

using Clock = std::chrono::steady_clock;

struct Heard {
  std::string file;
  Clock::time_point at;
  int modeAfter = 0;  // what the device said right after "Play"
};

class RecordingDevice : public MediaDevice {
 public:
  explicit RecordingDevice(MediaDevice& inner) : inner_(inner) {}
  void SetFileName(const std::string& name) override;
  void Command(const std::string& command) override;
  int Mode() override { return inner_.Mode(); }
  long Length() override { return inner_.Length(); }
  void SetDoneHandler(std::function<void()> handler) override;

  std::vector<std::string> commands;
  std::vector<Heard> plays;
  std::vector<Heard> opens;  // heard or not: a silenced effect is opened to learn its length
  std::vector<std::string> cutShort;  // sounds still playing when they were closed
  int dones = 0;

 private:
  MediaDevice& inner_;
  std::string fileName_;
};

class PumpingHost : public Host {
 public:
  explicit PumpingHost(SdlAudio& audio) : audio_(audio) {}
  void RepaintNow() override {}
  void WaitMoment() override;
  long waits = 0;

 private:
  SdlAudio& audio_;
};

// Sets an environment variable for the life of the object and puts the old value back.
class ScopedEnvironment {
 public:
  ScopedEnvironment(const char* name, const char* value);
  ~ScopedEnvironment();

 private:
  std::string name_;
  std::optional<std::string> old_;
};

// The core's game fixture, its Form1 rebuilt on the recorded SDL devices and loaded again.
struct SoundGame {
  explicit SoundGame(const std::string& soundDirectory);
  // Lets the music play on for a while, delivering its end as the window would.
  void Pump(std::chrono::milliseconds time);

  SdlAudio audio;
  RecordingDevice wave;
  RecordingDevice sequencer;
  PumpingHost host;
  klossa::testing::Game game;
};

}  // namespace klossa::mediatest
