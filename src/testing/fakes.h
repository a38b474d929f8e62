// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Stand-ins for the platform services that remember what they were asked, so a test can tell
// which sounds were played in which order, and whose dice can be set in advance. The tests, the
// benchmarks and the console tool link them; the window never does, and a service nobody needs
// to watch is better left to the game's own quiet one (game/platform.h). The data files are the
// real ones (support/datafiles.h).

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "game/platform.h"
#include "support/datafiles.h"

namespace klossa {

// Never plays; every sound is over at once. Keeps a record of what it was told.
class SilentMedia : public MediaDevice {
 public:
  void SetFileName(const std::string& name) override { fileName = name; }
  void Command(const std::string& command) override;
  int Mode() override { return opened ? kModeStopped : kModeNotOpen; }
  void SetDoneHandler(std::function<void()> handler) override { done = std::move(handler); }

  std::string fileName;
  bool opened = false;
  std::vector<std::string> commands;
  std::vector<std::string> played;  // the file names of every "Play"
  std::function<void()> done;
};

class MemorySettings : public SettingsStore {
 public:
  std::string Read(const std::string& section, const std::string& key,
                   const std::string& fallback) override;
  void Write(const std::string& section, const std::string& key, const std::string& value) override;
  std::map<std::string, std::string> values;  // "section/key"
};

// A seeded generator, with throws that can be set in advance: each queued die comes out of
// DiceThrow as it was given, before the generator is asked again.
class ScriptedRandom : public RandomSource {
 public:
  explicit ScriptedRandom(std::uint64_t seed = 1) : engine_(seed) {}
  void SeedFromClock() override {}  // the seed given at construction stands
  double Next() override;
  void QueueDie(int pips) { queued_.push_back(pips); }
  void Reseed(std::uint64_t seed) { engine_.seed(seed); }
  std::size_t Queued() const { return queued_.size(); }

 private:
  std::mt19937_64 engine_;
  std::deque<int> queued_;
};

class FixedScreen : public Screen {
 public:
  ScreenInfo info;
  ScreenInfo Info() override { return info; }
};

class NullHost : public Host {
 public:
  void RepaintNow() override { ++repaints; }
  void WaitMoment() override { ++waits; }
  long repaints = 0;
  long waits = 0;
};

// Everything a Form1 needs in one place, each service a fake a test can read back.
struct FakePlatform {
  explicit FakePlatform(const std::string& dataDirectory, std::uint64_t seed = 1)
      : files(dataDirectory), random(seed) {}
  Platform Services() {
    return Platform{&wave, &sequencer, &settings, &random, &files, &screen, &host};
  }
  SilentMedia wave, sequencer;
  MemorySettings settings;
  DirectoryFiles files;
  ScriptedRandom random;
  FixedScreen screen;
  NullHost host;
};

}  // namespace klossa
