// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/soundmodule.h"

#include <dlfcn.h>

#include <cstdio>
#include <filesystem>
#include <utility>

#include "media/openmp.h"
#include "media/soundoutput.h"
#include "support/names.h"

namespace klossa {

void ModuleSound::StandIn::SetFileName(const std::string& name) {
  fileName_ = name;
  named_ = true;
  if (device_) device_->SetFileName(name);
}

void ModuleSound::StandIn::Command(const std::string& command) {
  if (device_) {
    device_->Command(command);
  } else if (music_ && !silent_) {
    held_.Remember(CommandWord(command));
  }
}

int ModuleSound::StandIn::Mode() {
  if (device_) return device_->Mode();
  return music_ && !silent_ ? held_.Mode() : kModeNotOpen;
}

long ModuleSound::StandIn::Length() {
  return device_ ? device_->Length() : 0;
}

void ModuleSound::StandIn::SetDoneHandler(std::function<void()> handler) {
  if (device_) {
    device_->SetDoneHandler(std::move(handler));
  } else {
    done_ = std::move(handler);
  }
}

void ModuleSound::StandIn::HandTo(MediaDevice& device) {
  if (named_) device.SetFileName(fileName_);
  if (done_) device.SetDoneHandler(std::exchange(done_, {}));
  // The module's music device holds too until its output opens: told the same, it carries out
  // the same.
  if (held_.Open()) device.Command("open");
  if (held_.Playing()) device.Command("play");
  held_ = {};
  device_ = &device;
}

ModuleSound::ModuleSound(std::string dataDirectory, std::string soundfont,
                         std::vector<std::string> modules)
    : dataDirectory_(std::move(dataDirectory)),
      soundfont_(std::move(soundfont)),
      modules_(std::move(modules)) {}

// The output goes before the stand-ins that hand it their calls; the module itself stays
// loaded, as the libraries it brought may have left handlers behind for the program's exit.
ModuleSound::~ModuleSound() = default;

void ModuleSound::Start() {
  if (started_) return;
  started_ = true;
  // The synthesizer's OpenMP reads its environment as the module brings it in.
  media::SetOpenMpEnvironment();
  std::string why = "it is not installed";
  for (const std::string& place : modules_) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(place, error)) continue;
    void* module = dlopen(place.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module) {
      const char* said = dlerror();
      why = said ? said : "it cannot be loaded";
      continue;
    }
    auto* open = reinterpret_cast<OpenSoundFunction>(dlsym(module, kOpenSoundSymbol));
    SoundOutput* output =
        open ? open(KLOSSA_VERSION, dataDirectory_.c_str(), soundfont_.c_str()) : nullptr;
    if (!output) {
      why = place + " is not this build's";
      continue;
    }
    output_.reset(output);
    wave_.HandTo(output_->Wave());
    music_.HandTo(output_->Sequencer());
    output_->Start();
    return;
  }
  std::fprintf(stderr, "klossa: no sound module (%s); playing without sound\n", why.c_str());
  wave_.silent_ = music_.silent_ = true;
  wave_.held_ = music_.held_ = {};
}

std::chrono::milliseconds ModuleSound::DeliverNotifications() {
  // Nothing can end while nothing plays; the game's next command is not missed.
  return output_ ? output_->DeliverNotifications() : std::chrono::milliseconds(1000);
}

std::vector<std::string> ModuleSound::Places() {
  std::vector<std::string> places;
  std::error_code error;
  const auto program = std::filesystem::read_symlink("/proc/self/exe", error);
  if (!error) {
    places.push_back(
        (program.parent_path().parent_path() / KLOSSA_SOUND_MODULE_SUBDIR / "klossa-sound.so")
            .string());
  }
#ifdef KLOSSA_DATA_FROM_BUILD_TREE
  places.emplace_back(KLOSSA_SOUND_MODULE_BUILD);
#endif
  places.emplace_back(KLOSSA_SOUND_MODULE_INSTALLED);
  return places;
}

}  // namespace klossa
