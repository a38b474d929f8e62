// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the game needs from the machine it runs on, as small interfaces. The window build gives
// Qt and SDL versions, the tests and the console tool fakes that remember what they were asked
// (testing/fakes.h), and whatever nobody gives is one of the quiet services below.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace klossa {

// Shaped like the old media control: a file name, commands by word, a mode that reads 526 while
// a sound plays, and a notification when a piece ends.
class MediaDevice {
 public:
  static constexpr int kModePlaying = 526;
  static constexpr int kModeStopped = 525;
  static constexpr int kModeNotOpen = 524;

  virtual ~MediaDevice() = default;
  virtual void SetFileName(const std::string& name) = 0;
  // "Open", "Play", "Seek", "Close" (any case). A command that cannot be carried out (no file,
  // no device) does nothing; the game goes on without the sound.
  virtual void Command(const std::string& command) = 0;
  virtual int Mode() = 0;
  // The open sound's length in milliseconds, like the media control's Length; 0 when nothing is
  // open or the device cannot tell.
  virtual long Length() { return 0; }
  // Called, on the game's own thread and between events, when a piece that was playing ends.
  virtual void SetDoneHandler(std::function<void()> handler) = 0;
};

// A stored value the game could not use: its section, its key and the text the store held.
struct DamagedSetting {
  std::string section, key, text;
  bool operator==(const DamagedSetting&) const = default;
};

// The per-user settings store: application "Klossa", text values by section and key.
class SettingsStore {
 public:
  virtual ~SettingsStore() = default;
  virtual std::string Read(const std::string& section, const std::string& key,
                           const std::string& fallback) = 0;
  virtual void Write(const std::string& section, const std::string& key,
                     const std::string& value) = 0;
  // A store kept in a file holds what was written in memory until Commit puts every key written
  // since the last commit on disk in one piece: the file then holds all of them or, when that
  // fails, none and its old contents. Returns the reason it failed, or "" when it did not.
  virtual std::string Commit() { return {}; }
  // The game found the stored text of a key unusable and plays with the key's default instead.
  // A store that holds the key keeps a note of it for the player; one that does not hold it
  // ignores the call, as a missing key is a first start, not damage.
  virtual void Damaged(const std::string& /*section*/, const std::string& /*key*/) {}
  // The notes kept so far, each key once, in the order they came; each is handed out only once.
  virtual std::vector<DamagedSetting> TakeDamaged() { return {}; }
};

class RandomSource {
 public:
  virtual ~RandomSource() = default;
  virtual void SeedFromClock() = 0;
  virtual double Next() = 0;  // uniform in [0, 1)
};

// A die reads its pips off the number's sixth of [0, 1); a scripted throw hands out the middle
// of the sixth it wants.
constexpr int DieFromRandom(double r) {
  return static_cast<int>(6 * r + 1);
}
constexpr double RandomForDie(int pips) {
  return (pips - 0.5) / 6.0;
}

class DataFiles {
 public:
  virtual ~DataFiles() = default;
  // The whole file, or nothing when it is missing or unreadable.
  virtual std::optional<std::vector<std::uint8_t>> Read(const std::string& name) = 0;
  // Whether the file is there, without reading it all.
  virtual bool Exists(const std::string& name) { return Read(name).has_value(); }
  // Where files are looked up, for messages.
  virtual std::string Where() const = 0;
};

struct ScreenInfo {
  int WidthTwips = 1920 * 15;
  int HeightTwips = 1080 * 15;
  int BitsPerPixel = 24;
  int Planes = 1;
};

class Screen {
 public:
  virtual ~Screen() = default;
  virtual ScreenInfo Info() = 0;
};

// The window's side of a handler that runs for a while: draw what changed now, and let a moment
// pass (painting and timers go on, the player's input waits).
class Host {
 public:
  virtual ~Host() = default;
  virtual void RepaintNow() = 0;
  virtual void WaitMoment() = 0;
};

// The quiet services (game/platform.cpp): what a Platform holds where nobody gave it a real one,
// so the game never has to ask whether a service is there. The device is never open and plays
// nothing, the store gives back each fallback and keeps nothing, every throw reads 0, there are
// no data files, the screen is the default ScreenInfo and the host does nothing. They keep no
// state, so one of each serves every game.
MediaDevice& QuietMedia();
SettingsStore& QuietSettings();
RandomSource& QuietRandom();
DataFiles& QuietFiles();
Screen& QuietScreen();
Host& QuietHost();

struct Platform {
  MediaDevice* Wave = &QuietMedia();       // MMControl2, effects and speech
  MediaDevice* Sequencer = &QuietMedia();  // MMControl1, the music
  SettingsStore* Settings = &QuietSettings();
  RandomSource* Random = &QuietRandom();
  DataFiles* Files = &QuietFiles();
  Screen* Display = &QuietScreen();
  Host* Window = &QuietHost();
};

// The same services, each one left null replaced by its quiet stand-in.
Platform WithQuietFallbacks(Platform services);

}  // namespace klossa
