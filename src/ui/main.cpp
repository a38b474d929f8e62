// SPDX-License-Identifier: GPL-3.0-or-later
// klossa: the game in its window.

#include <QApplication>
#include <QBuffer>
#include <QMessageBox>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "support/datafiles.h"
#include "support/version.h"
#include "ui/commandline.h"
#include "ui/firstframe.h"
#include "ui/gameservices.h"
#include "ui/mainwindow.h"
#include "ui/scenes.h"

namespace {

std::vector<std::string> Arguments(int argc, char** argv) {
  return std::vector<std::string>(argv + 1, argv + argc);
}

// Qt without a display aborts with a message about reinstalling; say what is really wrong first.
// A platform named with -platform or QT_QPA_PLATFORM that needs no display (offscreen, vnc ...)
// is let through.
bool DisplayMissing(int argc, char** argv) {
  std::string platform;
  if (const char* env = std::getenv("QT_QPA_PLATFORM")) platform = env;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    for (const std::string option : {"-platform", "--platform"}) {
      if (arg == option && i + 1 < argc) platform = argv[i + 1];
      if (arg.rfind(option + "=", 0) == 0) platform = arg.substr(option.size() + 1);
    }
  }
  auto set = [](const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
  };
  const std::string kind = platform.substr(0, platform.find(':'));  // "xcb:option=..." too
  if (kind.empty()) return !set("DISPLAY") && !set("WAYLAND_DISPLAY");
  if (kind == "xcb") return !set("DISPLAY");
  if (kind.rfind("wayland", 0) == 0) return !set("WAYLAND_DISPLAY");
  return false;
}

// The picture goes to the very name given, bytes and all, whatever the locale makes of them.
bool WriteScreenshot(const QImage& image, const std::string& name, const char* format = "PNG") {
  QByteArray png;
  QBuffer buffer(&png);
  if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, format)) return false;
  std::ofstream file(std::filesystem::path(name), std::ios::binary | std::ios::trunc);
  file.write(png.constData(), png.size());
  file.close();
  return static_cast<bool>(file);
}

int Refuse(const std::string& error) {
  std::fprintf(stderr, "klossa: %s\nTry 'klossa --help'.\n", error.c_str());
  return 2;
}

// --help and --version answer without a display; other mistakes are caught here too, before Qt
// needs one. The exit status when the run ends here.
std::optional<int> AnswerWithoutWindow(int argc, char** argv) {
  const klossa::ParsedOptions early = klossa::ParseOptions(Arguments(argc, argv), true);
  if (!early.error.empty()) return Refuse(early.error);
  if (early.options.help) {
    std::fputs(klossa::UsageText().c_str(), stdout);
    return 0;
  }
  if (early.options.version) {
    std::fputs(klossa::VersionText("klossa").c_str(), stdout);
    return 0;
  }
  if (DisplayMissing(argc, argv)) {
    std::fputs(
        "klossa: there is no display to open the window on (DISPLAY and WAYLAND_DISPLAY "
        "are not set); start it from a desktop session, or use -platform offscreen "
        "--screenshot FILE for a picture of the window\n",
        stderr);
    return 1;
  }
  return std::nullopt;
}

// False when the game cannot start; the reason is told.
bool Load(klossa::MainWindow& window, const klossa::Options& options) {
  try {
    window.Load();
  } catch (const klossa::StartupError& error) {
    std::fprintf(stderr, "klossa: %s\n", error.what());
    // A screenshot run is unattended: nobody would close the message box.
    if (options.screenshot.empty()) {
      QMessageBox::critical(nullptr, "Klossa Medley", QString::fromUtf8(error.what()));
    }
    return false;
  }
  return true;
}

// A picture of the manual staged and saved; false, with the reason told, when it could not be.
bool SaveScene(klossa::MainWindow& window, const klossa::Options& options) {
  std::string error;
  const QImage picture = klossa::StageScene(window, options.scene, error);
  // The manual's photographs of the board are JPEG, smaller by far; everything else PNG.
  const std::string& name = options.screenshot;
  const bool jpeg = name.size() > 4 && name.compare(name.size() - 4, 4, ".jpg") == 0;
  if (!picture.isNull() && WriteScreenshot(picture, name, jpeg ? "JPEG" : "PNG")) return true;
  if (error.empty()) error = "cannot write the screenshot " + options.screenshot;
  std::fprintf(stderr, "klossa: %s\n", error.c_str());
  return false;
}

// The start-up script: New Game first, if asked for, and the screenshot only after it (and any
// computer turn in it) is over. status becomes 1 when a picture cannot be saved.
void RunStartupScript(klossa::MainWindow& window, const klossa::Options& options, int& status) {
  if (!options.scene.empty()) {
    if (!SaveScene(window, options)) status = 1;
    window.close();
    return;
  }
  if (options.newGame) window.Run([&window] { window.Game().NewGame_Click(); });
  if (options.screenshot.empty()) return;
  // Long enough for the window to be laid out and painted, on Xvfb as on a desktop.
  QTimer::singleShot(300, &window, [&window, &options, &status] {
    if (!WriteScreenshot(window.grab().toImage(), options.screenshot)) {
      std::fprintf(stderr, "klossa: cannot write the screenshot %s\n", options.screenshot.c_str());
      status = 1;
    }
    window.close();
  });
}

}  // namespace

int main(int argc, char** argv) {
  if (const std::optional<int> answered = AnswerWithoutWindow(argc, argv)) return *answered;

  QApplication app(argc, argv);
  QApplication::setApplicationName("Klossa Medley");
  QApplication::setOrganizationName("Klossa");
  // Whatever Qt did not take for itself must be ours.
  const klossa::ParsedOptions parsed = klossa::ParseOptions(Arguments(argc, argv), false);
  if (!parsed.error.empty()) return Refuse(parsed.error);
  const klossa::Options& options = parsed.options;

  klossa::GameServices services(options, klossa::FindDataDirectory(options.dataDirectory));
  klossa::MainWindow window(services.Setup(options));
  if (!Load(window, options)) return 1;
  window.show();

  // Once the board is on the screen: the sound opens (the music asked for at start-up begins
  // then), and the start-up script runs.
  int status = 0;
  bool begun = false;
  const auto begin = [&] {
    if (begun) return;
    begun = true;
    services.media.Start();
    RunStartupScript(window, options, status);
  };
  klossa::AfterFirstFrame(window.Board(), begin);
  // A window that is never drawn (started minimised, on a desktop that holds it back) still
  // gets its sound and its script.
  QTimer::singleShot(2000, &window, begin);
  const int result = app.exec();
  return status != 0 ? status : result;
}
