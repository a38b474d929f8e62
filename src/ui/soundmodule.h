// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The window's sound, from the sound module (media/soundmodule.cpp) loaded at Start: SDL2,
// SDL2_mixer, FluidSynth and the forty libraries they bring would otherwise be loaded and
// linked before main on every start, several milliseconds before the first frame could come.
// Until then the two devices are stand-ins that hold what the game asks, as the module's own
// devices hold it until their output opens; without the module the game plays silent, said
// once on stderr.

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "game/platform.h"
#include "media/heldmusic.h"

namespace klossa {

class SoundOutput;

class ModuleSound {
 public:
  // modules: where the module may be, the first that loads is taken.
  ModuleSound(std::string dataDirectory, std::string soundfont, std::vector<std::string> modules);
  ~ModuleSound();
  ModuleSound(const ModuleSound&) = delete;
  ModuleSound& operator=(const ModuleSound&) = delete;

  MediaDevice& Wave() { return wave_; }
  MediaDevice& Sequencer() { return music_; }
  // Loads the module and opens the output (once; later calls do nothing).
  void Start();
  std::chrono::milliseconds DeliverNotifications();
  // Whether the module was loaded (false before Start, and when it could not be).
  bool Loaded() const { return output_ != nullptr; }

  // Where the window program looks for its module: beside its own installed place, then (in a
  // developer's build) the build's own, then where it is installed.
  static std::vector<std::string> Places();

 private:
  // Holds what the game asks until the module's device is there, then hands it on.
  class StandIn : public MediaDevice {
   public:
    explicit StandIn(bool music) : music_(music) {}
    void SetFileName(const std::string& name) override;
    void Command(const std::string& command) override;
    int Mode() override;
    long Length() override;
    void SetDoneHandler(std::function<void()> handler) override;
    // From now on every call goes to device, which gets what was held first.
    void HandTo(MediaDevice& device);

   private:
    bool music_;
    MediaDevice* device_ = nullptr;
    std::string fileName_;
    bool named_ = false;
    std::function<void()> done_;
    media::HeldMusic held_;
    bool silent_ = false;  // no module: what was held is let go

    friend class ModuleSound;
  };

  std::string dataDirectory_;
  std::string soundfont_;
  std::vector<std::string> modules_;
  bool started_ = false;
  StandIn wave_{false};
  StandIn music_{true};
  std::unique_ptr<SoundOutput> output_;
};

}  // namespace klossa
