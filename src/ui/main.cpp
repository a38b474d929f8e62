// SPDX-License-Identifier: GPL-3.0-or-later
// klossa: the game in its window.

#include <dlfcn.h>
#include <malloc.h>
#include <sys/resource.h>

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QLibrary>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QPluginLoader>
#include <QTimer>
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "support/datafiles.h"
#include "support/version.h"
#include "ui/commandline.h"
#include "ui/firstframe.h"
#include "ui/gameservices.h"
#include "ui/language.h"
#include "ui/mainwindow.h"
#include "ui/scenes.h"
#include "ui/shown.h"

namespace {

std::vector<std::string> Arguments(int argc, char** argv) {
  return std::vector<std::string>(argv + 1, argv + argc);
}

// ---- Whether the window can be opened ----
// Qt that cannot open its platform ends the program with a message about reinstalling it and an
// abort. The platforms Qt would try are checked here first, the way it starts them, so that the
// player reads what is really wrong; whatever this check cannot foresee is caught as Qt stops.

// The value of Qt's option `name` ("-platform", "-display" ...), with one dash or two, "=" too.
std::optional<std::string> QtOption(int argc, char** argv, const std::string& name) {
  std::optional<std::string> value;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    for (const std::string& option : {name, "-" + name}) {
      if (arg == option && i + 1 < argc) value = argv[i + 1];
      if (arg.rfind(option + "=", 0) == 0) value = arg.substr(option.size() + 1);
    }
  }
  return value;
}

std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

// Every key of a platform plugin Qt could load, in lower case: the plugin folders it searches
// and the plugins built into it. Reading a plugin's keys does not load it.
std::set<std::string> PlatformKeys(int argc, char** argv) {
  QStringList folders;
  for (const std::string& dir : {Environment("QT_QPA_PLATFORM_PLUGIN_PATH"),
                                 QtOption(argc, argv, "-platformpluginpath").value_or("")}) {
    if (!dir.empty()) folders << QString::fromLocal8Bit(dir.c_str());
  }
  QStringList bases = {QLibraryInfo::path(QLibraryInfo::PluginsPath)};
  bases +=
      QString::fromLocal8Bit(Environment("QT_PLUGIN_PATH").c_str()).split(':', Qt::SkipEmptyParts);
  std::error_code error;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  if (!error) bases << QFile::decodeName(self.parent_path().c_str());
  for (const QString& base : bases) folders << base + "/platforms";

  std::set<std::string> keys;
  auto take = [&keys](const QJsonObject& meta) {
    for (const QJsonValue key : meta.value("MetaData").toObject().value("Keys").toArray()) {
      keys.insert(key.toString().toLower().toStdString());
    }
  };
  for (const QString& folder : folders) {
    for (const QFileInfo& file : QDir(folder).entryInfoList(QDir::Files)) {
      if (QLibrary::isLibrary(file.fileName())) take(QPluginLoader(file.filePath()).metaData());
    }
  }
  for (const QStaticPlugin& plugin : QPluginLoader::staticPlugins()) take(plugin.metaData());
  return keys;
}

// The connection that found the X server answering, kept until Qt has made its own: an X server
// resets itself when its last client leaves (Xvfb does), and a connection asked for while it
// resets is refused, so a check that hung up first could make Qt fail on a server that is there.
struct CheckedDisplay {
  void* library = nullptr;
  void* connection = nullptr;
  void (*disconnect)(void*) = nullptr;
};
CheckedDisplay checkedDisplay;

void ReleaseCheckedDisplay() {
  if (checkedDisplay.connection) checkedDisplay.disconnect(checkedDisplay.connection);
  if (checkedDisplay.library) ::dlclose(checkedDisplay.library);
  checkedDisplay = {};
}

// Whether an X server answers on `display`, asked through the X library the platform plugin
// itself uses (loaded only for the question, so the game needs no X headers to build).
bool XDisplayAnswers(const std::string& display) {
  ReleaseCheckedDisplay();
  void* xcb = ::dlopen("libxcb.so.1", RTLD_NOW | RTLD_LOCAL);
  if (!xcb) return false;
  using Connect = void* (*)(const char*, int*);
  using HasError = int (*)(void*);
  using Disconnect = void (*)(void*);
  const auto connect = reinterpret_cast<Connect>(::dlsym(xcb, "xcb_connect"));
  const auto hasError = reinterpret_cast<HasError>(::dlsym(xcb, "xcb_connection_has_error"));
  const auto disconnect = reinterpret_cast<Disconnect>(::dlsym(xcb, "xcb_disconnect"));
  if (!connect || !hasError || !disconnect) {
    ::dlclose(xcb);
    return false;
  }
  void* connection = connect(display.c_str(), nullptr);
  if (connection && hasError(connection) == 0) {
    checkedDisplay = {xcb, connection, disconnect};
    return true;
  }
  if (connection) disconnect(connection);
  ::dlclose(xcb);
  return false;
}

// Why the window cannot be opened on the platform `name` ("xcb", "xcb:option=..."), or "".
std::string WhyNotOn(const std::string& name, const std::set<std::string>& keys,
                     const std::string& xDisplay) {
  std::string kind = name.substr(0, name.find(':'));
  std::transform(kind.begin(), kind.end(), kind.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (keys.count(kind) == 0) {
    std::string known;
    for (const std::string& key : keys) known += (known.empty() ? "" : ", ") + key;
    return "Qt has no platform \"" + name + "\"" + (known.empty() ? "" : ", only " + known);
  }
  if (kind == "xcb" && xDisplay.empty()) return "DISPLAY is not set";
  if (kind == "xcb" && !XDisplayAnswers(xDisplay)) {
    return "the X display \"" + xDisplay + "\" cannot be opened";
  }
  if (kind.rfind("wayland", 0) == 0 && Environment("WAYLAND_DISPLAY").empty()) {
    return "WAYLAND_DISPLAY is not set";
  }
  return "";
}

// Why the window cannot be opened on any platform Qt would try, in its order ("wayland;xcb"
// tries the second when the first fails), or "" when one of them can. The reason told is the
// first platform's.
std::string WhyNoWindow(int argc, char** argv) {
  std::string wanted = QtOption(argc, argv, "-platform").value_or(Environment("QT_QPA_PLATFORM"));
  const std::string xDisplay = QtOption(argc, argv, "-display").value_or(Environment("DISPLAY"));
  if (wanted.empty()) {
    if (xDisplay.empty() && Environment("WAYLAND_DISPLAY").empty()) {
      return "DISPLAY and WAYLAND_DISPLAY are not set";
    }
    wanted = Environment("XDG_SESSION_TYPE") == "wayland" ? "wayland;xcb" : "xcb";
  }
  const std::set<std::string> keys = PlatformKeys(argc, argv);
  std::string first;
  for (const QString& name :
       QString::fromLocal8Bit(wanted.c_str()).split(';', Qt::SkipEmptyParts)) {
    const std::string why = WhyNotOn(name.toLocal8Bit().toStdString(), keys, xDisplay);
    if (why.empty()) return "";
    if (first.empty()) first = why;
  }
  return first;
}

void SayNoWindow(const std::string& why) {
  std::fprintf(stderr,
               "klossa: there is no display to open the window on (%s); start it from a desktop "
               "session, or use -platform offscreen --screenshot FILE for a picture of the "
               "window\n",
               why.c_str());
}

// Set while QApplication starts its platform: a fatal message then is Qt giving up on it.
QtMessageHandler qtHandler = nullptr;

void WhileStarting(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type != QtFatalMsg) {
    qtHandler(type, context, message);
    return;
  }
  SayNoWindow("Qt could not start its platform");
  std::fflush(stderr);
  std::_Exit(1);
}

// The player's settings as a screenshot run sees them: read as they are, and nothing of the run
// saved, neither the window's place (offscreen it is 800 x 800, sized for the picture) nor
// anything else, so the next real start opens as the last one closed.
class LeftAsTheyWere : public klossa::SettingsStore {
 public:
  explicit LeftAsTheyWere(klossa::SettingsStore& store) : store_(store) {}
  std::string Read(const std::string& section, const std::string& key,
                   const std::string& fallback) override {
    return store_.Read(section, key, fallback);
  }
  // Kept in memory, as the store keeps every write until it commits, which it never does here.
  void Write(const std::string& section, const std::string& key,
             const std::string& value) override {
    store_.Write(section, key, value);
  }
  std::string Commit() override { return {}; }

 private:
  klossa::SettingsStore& store_;
};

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

// What --help and --version printed must have reached its reader.
int Answer(const std::string& text) {
  std::fputs(text.c_str(), stdout);
  if (std::fflush(stdout) == 0 && !std::ferror(stdout)) return 0;
  std::fputs("klossa: cannot write the output\n", stderr);
  return 1;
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
  if (early.options.help) return Answer(klossa::UsageText());
  if (early.options.version) return Answer(klossa::VersionText("klossa"));
  if (const std::string why = WhyNoWindow(argc, argv); !why.empty()) {
    SayNoWindow(why);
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
      QMessageBox::critical(nullptr, "Klossa Medley", klossa::Shown(error.what()));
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

// When KLOSSA_SPAWN_NS holds the CLOCK_REALTIME nanoseconds at which a benchmark started this
// process, it is told (on stderr) how long the window took to be painted, and the peak memory
// so far: a window's mapping says nothing of when its pixels arrive.
void SayFirstFrame() {
  const std::string spawn = Environment("KLOSSA_SPAWN_NS");
  if (spawn.empty()) return;
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  const double ms = static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6 -
                    std::strtod(spawn.c_str(), nullptr) / 1e6;
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  std::fprintf(stderr,
               "klossa: first frame painted %.1f ms after the process was started; peak "
               "resident %.1f MB\n",
               ms, static_cast<double>(usage.ru_maxrss) / 1024.0);
}

// Pictures and the soundfont's samples come and go in blocks of megabytes. Left to itself the
// allocator raises its thresholds to the largest block freed (the decoded board, 27 MB) and then
// keeps up to twice that at the top of every thread's heap; with them fixed, a block that large
// is mapped for itself and handed back the moment it is freed.
void KeepLargeBlocksApart() {
  mallopt(M_MMAP_THRESHOLD, 256 * 1024);
  mallopt(M_TRIM_THRESHOLD, 1024 * 1024);
}

}  // namespace

int main(int argc, char** argv) {
  if (const std::optional<int> answered = AnswerWithoutWindow(argc, argv)) return *answered;
  KeepLargeBlocksApart();

  qtHandler = qInstallMessageHandler(WhileStarting);
  QApplication app(argc, argv);
  ReleaseCheckedDisplay();
  qInstallMessageHandler(qtHandler);
  QApplication::setApplicationName("Klossa Medley");
  QApplication::setOrganizationName("Klossa");
  // The window speaks the player's language, before any of it is built; klossa-cli never does.
  const std::string language = klossa::ChosenLanguage(Environment, klossa::TranslatedLanguages());
  klossa::InstallTranslations(app, language);
  // The launcher's id: on Wayland the window's app id, by which the desktop shows the
  // launcher's icon and name for the window and groups it with the launcher.
  QGuiApplication::setDesktopFileName(QString::fromUtf8(KLOSSA_APP_ID));
  // Whatever Qt did not take for itself must be ours.
  const klossa::ParsedOptions parsed = klossa::ParseOptions(Arguments(argc, argv), false);
  if (!parsed.error.empty()) return Refuse(parsed.error);
  const klossa::Options& options = parsed.options;

  klossa::GameServices services(options, klossa::FindDataDirectory(options.dataDirectory));
  klossa::GameSetup setup = services.Setup(options);
  LeftAsTheyWere unsaved(*setup.services.Settings);
  if (!options.screenshot.empty()) setup.services.Settings = &unsaved;
  klossa::MainWindow window(std::move(setup));
  if (!Load(window, options)) return 1;
  // The opponents speak the window's language, wherever their remarks are recorded in it.
  window.Game().SetSpeechLanguage(language);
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
  klossa::AfterFirstFrame(window.Board(), [&] {
    SayFirstFrame();
    begin();
  });
  // A window that is never drawn (started minimised, on a desktop that holds it back) still
  // gets its sound and its script.
  QTimer::singleShot(2000, &window, begin);
  const int result = app.exec();
  return status != 0 ? status : result;
}
