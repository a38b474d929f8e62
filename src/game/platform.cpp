// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/platform.h"

namespace klossa {

namespace {

// Stands in for absent services with objects that do nothing or give fixed answers. Each accessor
// hands out one shared object as its interface type, and WithQuietFallbacks puts these into the
// null pointers of a Platform. Pointers already set are left as they are.
class QuietMediaDevice final : public MediaDevice {
 public:
  void SetFileName(const std::string&) override {}
  void Command(const std::string&) override {}
  // Since this is not kModePlaying, the mode never holds up the wait loop in PlayWav.
  int Mode() override { return kModeNotOpen; }
  void SetDoneHandler(std::function<void()>) override {}
};

class QuietSettingsStore final : public SettingsStore {
 public:
  std::string Read(const std::string&, const std::string&, const std::string& fallback) override {
    return fallback;
  }
  void Write(const std::string&, const std::string&, const std::string&) override {}
};

class QuietRandomSource final : public RandomSource {
 public:
  void SeedFromClock() override {}
  // DieFromRandom turns 0.0 into int(6 * 0 + 1) = 1, so every die shows 1.
  double Next() override { return 0.0; }
};

class QuietDataFiles final : public DataFiles {
 public:
  std::optional<std::vector<std::uint8_t>> Read(const std::string&) override {
    return std::nullopt;
  }
  bool Exists(const std::string&) override { return false; }
  std::string Where() const override { return "(no data directory)"; }
};

class QuietScreenInfo final : public Screen {
 public:
  ScreenInfo Info() override { return {}; }
};

class QuietWindowHost final : public Host {
 public:
  void RepaintNow() override {}
  void WaitMoment() override {}
};

template <typename Service>
void FillIn(Service*& service, Service& quiet) {
  if (service == nullptr) service = &quiet;
}

}  // namespace

MediaDevice& QuietMedia() {
  // Built on the first call, so a Platform's defaults can use it even during static initialization
  // of another file.
  static QuietMediaDevice device;
  return device;
}

SettingsStore& QuietSettings() {
  static QuietSettingsStore store;
  return store;
}

RandomSource& QuietRandom() {
  static QuietRandomSource random;
  return random;
}

DataFiles& QuietFiles() {
  static QuietDataFiles files;
  return files;
}

Screen& QuietScreen() {
  static QuietScreenInfo screen;
  return screen;
}

Host& QuietHost() {
  static QuietWindowHost host;
  return host;
}

// Works on a copy of the pointers, so the caller's Platform keeps its nulls. The services are not
// copied and must outlive the result.
Platform WithQuietFallbacks(Platform services) {
  FillIn(services.Wave, QuietMedia());
  FillIn(services.Sequencer, QuietMedia());
  FillIn(services.Settings, QuietSettings());
  FillIn(services.Random, QuietRandom());
  FillIn(services.Files, QuietFiles());
  FillIn(services.Display, QuietScreen());
  FillIn(services.Window, QuietHost());
  return services;
}

}  // namespace klossa
