// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/commandline.h"

#include <algorithm>
#include <charconv>
#include <span>
#include <string_view>

#include "ui/scenes.h"

namespace klossa {

namespace {

bool ParseSeed(const std::string& text, std::uint64_t& seed) {
  if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) return false;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seed);
  return error == std::errc() && end == text.data() + text.size();
}

// Qt's own options that take a value, as QGuiApplication, QApplication and the X11 platform read
// them. The value is the next argument, or follows "=" for the two QApplication allows it on.
constexpr std::string_view kQtOptionsWithValue[] = {
    "-platform", "-platformpluginpath", "-platformtheme", "-plugin", "-qmljsdebugger",
    "-qwindowgeometry", "-qwindowicon", "-qwindowtitle", "-session", "-style", "-stylesheet",
    // the X11 platform's
    "-display", "-geometry", "-title", "-icon", "-name", "-visual"};
constexpr std::string_view kQtFlags[] = {"-reverse", "-widgetcount", "-nograb", "-dograb", "-sync"};

// Qt reads its options with one dash or two.
std::string_view QtName(std::string_view name) {
  return name.rfind("--", 0) == 0 ? name.substr(1) : name;
}

bool Among(std::string_view name, std::span<const std::string_view> names) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace

ParsedOptions ParseOptions(const std::vector<std::string>& args, bool singleDashForQt) {
  ParsedOptions parsed;
  Options& o = parsed.options;
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string name = args[i];
    std::optional<std::string> inlineValue;
    if (const auto eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
      inlineValue = name.substr(eq + 1);
      name = name.substr(0, eq);
    }
    auto value = [&](std::string& out) {
      if (inlineValue) {
        out = *inlineValue;
      } else if (i + 1 < args.size()) {
        out = args[++i];
      } else {
        parsed.error = "option " + name + " needs a value";
        return false;
      }
      if (out.empty()) parsed.error = "option " + name + " needs a value";
      return !out.empty();
    };
    auto flag = [&](bool& out) {
      if (inlineValue) {
        parsed.error = "option " + name + " takes no value";
        return false;
      }
      out = true;
      return true;
    };

    bool ok = true;
    if (name == "--data-dir") {
      ok = value(o.dataDirectory);
    } else if (name == "--screenshot") {
      ok = value(o.screenshot);
    } else if (name == "--scene") {
      ok = value(o.scene);
      if (ok && !IsSceneName(o.scene)) {
        std::string names;
        for (const std::string& scene : SceneNames()) names += (names.empty() ? "" : ", ") + scene;
        parsed.error = "unknown scene \"" + o.scene + "\" (one of " + names + ")";
        ok = false;
      }
    } else if (name == "--soundfont") {
      ok = value(o.soundfont);
    } else if (name == "--seed") {
      std::string text;
      ok = value(text);
      std::uint64_t seed = 0;
      if (ok && !ParseSeed(text, seed)) {
        parsed.error = "--seed needs a whole number, not \"" + text + "\"";
        ok = false;
      }
      if (ok) o.seed = seed;
    } else if (name == "--new-game") {
      ok = flag(o.newGame);
    } else if (name == "--manual-in-window") {
      ok = flag(o.manualInWindow);
    } else if (name == "--help" || name == "-h") {
      ok = flag(o.help);
    } else if (name == "--version") {
      ok = flag(o.version);
    } else if (!inlineValue && Among(QtName(name), kQtOptionsWithValue)) {
      // Handed to Qt with its value, before QApplication as after it (Qt leaves those of
      // another platform, such as -display under -platform offscreen, where they were).
      if (i + 1 >= args.size()) {
        parsed.error = "option " + name + " needs a value";
        ok = false;
      } else if (QtName(name) == "-platform") {
        o.qtPlatform = args[++i];
      } else {
        ++i;
      }
    } else if ((!inlineValue && Among(QtName(name), kQtFlags)) ||
               QtName(args[i]).rfind("-style=", 0) == 0 ||
               QtName(args[i]).rfind("-stylesheet=", 0) == 0) {
      continue;
    } else if (singleDashForQt && name.size() > 1 && name[0] == '-' && name[1] != '-') {
      continue;
    } else {
      parsed.error = "unknown option " + args[i];
      ok = false;
    }
    if (!ok) return parsed;
  }
  if (!o.scene.empty() && o.screenshot.empty()) parsed.error = "--scene needs --screenshot FILE";
  return parsed;
}

std::string UsageText() {
  return "Usage: klossa [OPTION]...\n"
         "Klossa Medley, a race game of the backgammon family against the computer.\n"
         "\n"
         "  --data-dir DIR       look for pictures, sounds and tables in DIR\n"
         "  --soundfont FILE     the General MIDI soundfont for the music\n"
         "  --seed N             throw the dice from seed N instead of the clock\n"
         "  --new-game           start a game at once\n"
         "  --screenshot FILE    save a picture of the window as PNG and quit\n"
         "  --scene NAME         with --screenshot: first stage a picture of the manual\n"
         "                       (board, drag, refusal, computer, rules, themes)\n"
         "  --manual-in-window   show the manual in the game's own window\n"
         "  --help               show this help and quit\n"
         "  --version            show the version and quit\n"
         "Qt's own options (-platform NAME, -style NAME, -display DISPLAY, -geometry GEOMETRY,\n"
         "-qwindowgeometry GEOMETRY, -reverse ...) are handed to Qt.\n"
         "\n"
         "Environment: KLOSSA_DATA_DIR (the data directory), SDL_SOUNDFONTS (the soundfont),\n"
         "KLOSSA_MANUAL_IN_WINDOW=1 (the same as --manual-in-window).\n"
         "The rule settings are kept in $XDG_CONFIG_HOME/Klossa/Klossa.conf\n"
         "(~/.config/Klossa/Klossa.conf when XDG_CONFIG_HOME is not set).\n"
         "The manual: Help > Manual in the game, and man klossa.\n";
}

}  // namespace klossa
