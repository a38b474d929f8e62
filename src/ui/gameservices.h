// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The services the game's window runs on: its settings file, the clock's dice, the data folder,
// the screen, and SDL's sound when the window build has it (else silence). The game and its
// start-up probe both start the window on these, so the probe times what a player waits for.
// Only programs that link the media library include this.

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "game/platform.h"
#include "support/datafiles.h"
#include "ui/clockrandom.h"
#include "ui/commandline.h"
#include "ui/mainwindow.h"
#include "ui/qtscreen.h"
#include "ui/qtsettingsstore.h"

#ifdef KLOSSA_HAVE_SDL
#include "ui/soundmodule.h"
#endif

namespace klossa {

// The devices for effects and music.
class GameMedia {
 public:
  GameMedia(const Options& options, const std::string& dataDirectory) {
#ifdef KLOSSA_HAVE_SDL
    std::string soundfont = options.soundfont;
    if (soundfont.empty()) {
      if (const char* env = std::getenv("SDL_SOUNDFONTS"); env) soundfont = env;
    }
    // The sound module, its output and the soundfont come once the window shows its first
    // frame.
    audio_ = std::make_unique<ModuleSound>(dataDirectory, soundfont, ModuleSound::Places());
    wave_ = &audio_->Wave();
    sequencer_ = &audio_->Sequencer();
#else
    (void)options;
    (void)dataDirectory;
#endif
  }
  GameMedia(const GameMedia&) = delete;
  GameMedia& operator=(const GameMedia&) = delete;

  MediaDevice& Wave() {
    return *wave_;
  }
  MediaDevice& Sequencer() {
    return *sequencer_;
  }
  void Start() {
#ifdef KLOSSA_HAVE_SDL
    audio_->Start();
#endif
  }
  std::function<std::chrono::milliseconds()> Notifications() {
#ifdef KLOSSA_HAVE_SDL
    return [this] { return audio_->DeliverNotifications(); };
#else
    return {};
#endif
  }

 private:
#ifdef KLOSSA_HAVE_SDL
  std::unique_ptr<ModuleSound> audio_;
#endif
  MediaDevice* wave_ = &QuietMedia();
  MediaDevice* sequencer_ = &QuietMedia();
};

// The window's services, kept as long as the window.
struct GameServices {
  GameServices(const Options& options, const std::string& directory)
      : dataDirectory(directory),
        random(options.seed),
        files(directory),
        media(options, directory) {}

  GameSetup Setup(const Options& options) {
    GameSetup setup;
    setup.services.Wave = &media.Wave();
    setup.services.Sequencer = &media.Sequencer();
    setup.services.Settings = &settings;
    setup.services.Random = &random;
    setup.services.Files = &files;
    setup.services.Display = &screen;
    setup.dataDirectory = dataDirectory;
    setup.settingsFile = settings.FileName().toStdString();
    setup.media = media.Notifications();
    setup.manualInWindow = options.manualInWindow;
    setup.settingsProblem = settings.LoadProblem();
    if (!options.screenshot.empty()) {
      // Nobody is there to close a message box in an unattended run.
      setup.tell = [](const QString& text, bool) {
        std::fprintf(stderr, "klossa: %s\n", text.toLocal8Bit().constData());
      };
    }
    return setup;
  }

  std::string dataDirectory;
  QtSettingsStore settings;
  ClockRandom random;
  DirectoryFiles files;
  QtScreen screen;
  GameMedia media;
};

}  // namespace klossa
