// SPDX-License-Identifier: GPL-3.0-or-later
// klossa_startup_probe: the game's window started the way the game starts it (the same window,
// settings store, screen, sound and data look-up), timed from main() and from QApplication to its
// first painted frame, then opens the sound as the game does after that frame and says how long
// that took; then it quits. Run it under QT_QPA_PLATFORM=offscreen. When
// KLOSSA_SPAWN_NS holds the CLOCK_REALTIME nanoseconds at which the caller started the process,
// the time from there is printed too, so the loading of the program and its libraries counts.

#include <sys/resource.h>

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "support/datafiles.h"
#include "ui/firstframe.h"
#include "ui/gameservices.h"
#include "ui/mainwindow.h"

namespace {

double RealtimeMs() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

double PeakResidentMb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

}  // namespace

int main(int argc, char** argv) {
  const double mainMs = RealtimeMs();
  QApplication app(argc, argv);
  QApplication::setApplicationName("Klossa Medley");
  QApplication::setOrganizationName("Klossa");
  const double appMs = RealtimeMs();

  // As a player starts it: no options, the usual data look-up.
  const klossa::Options options;
  klossa::GameServices services(options, klossa::FindDataDirectory(""));
  klossa::MainWindow window(services.Setup(options));
  try {
    window.Load();
  } catch (const klossa::StartupError& error) {
    std::fprintf(stderr, "klossa_startup_probe: %s\n", error.what());
    return 1;
  }
  // As the game does: the first frame, then the sound (and the music it was asked for).
  klossa::AfterFirstFrame(window.Board(), [&] {
    const double frameMs = RealtimeMs();
    std::printf("first frame: %.1f ms after main(), %.1f ms after QApplication", frameMs - mainMs,
                frameMs - appMs);
    if (const char* spawn = std::getenv("KLOSSA_SPAWN_NS"); spawn && *spawn) {
      std::printf(", %.1f ms after the process was started",
                  frameMs - std::strtod(spawn, nullptr) / 1e6);
    }
    std::printf("; peak resident %.1f MB\n", PeakResidentMb());
    services.media.Start();
    const bool playing = services.media.Sequencer().Mode() == klossa::MediaDevice::kModePlaying;
    std::printf("sound open: %.1f ms after the first frame, music %s; peak resident %.1f MB\n",
                RealtimeMs() - frameMs, playing ? "playing" : "silent", PeakResidentMb());
    std::fflush(stdout);
    app.quit();
  });
  window.show();
  return app.exec();
}
