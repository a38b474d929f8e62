// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/commandline.h"

#include <algorithm>
#include <span>
#include <string_view>

#include "support/seed.h"
#include "ui/scenes.h"

namespace klossa {

namespace {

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

// The options that take a text as it is given.
std::string* TextOption(Options& o, std::string_view name) {
  if (name == "--data-dir") return &o.dataDirectory;
  if (name == "--screenshot") return &o.screenshot;
  if (name == "--soundfont") return &o.soundfont;
  return nullptr;
}

bool* FlagOption(Options& o, std::string_view name) {
  if (name == "--new-game") return &o.newGame;
  if (name == "--manual-in-window") return &o.manualInWindow;
  if (name == "--help" || name == "-h") return &o.help;
  if (name == "--version") return &o.version;
  return nullptr;
}

// One pass over the arguments. Each step reads the argument at i_ (and the value after it, if it
// takes one) and says false when it stops the parse, with the reason in parsed_.error.
class OptionParser {
 public:
  OptionParser(const std::vector<std::string>& args, bool singleDashForQt)
      : args_(args), singleDashForQt_(singleDashForQt) {}

  ParsedOptions Run() {
    for (i_ = 0; i_ < args_.size(); ++i_) {
      if (!Take()) return parsed_;
    }
    const Options& o = parsed_.options;
    if (!o.scene.empty() && o.screenshot.empty()) parsed_.error = "--scene needs --screenshot FILE";
    return parsed_;
  }

 private:
  bool Take() {
    SplitInlineValue();
    Options& o = parsed_.options;
    if (std::string* text = TextOption(o, name_)) return Value(*text);
    if (bool* on = FlagOption(o, name_)) return Flag(*on);
    if (name_ == "--scene") return Scene();
    if (name_ == "--seed") return Seed();
    if (!inlineValue_ && Among(QtName(name_), kQtOptionsWithValue)) return QtOptionWithValue();
    if (LeftForQt()) return true;
    parsed_.error = "unknown option " + args_[i_];
    return false;
  }

  // "--name=value" gives its value inline.
  void SplitInlineValue() {
    name_ = args_[i_];
    inlineValue_.reset();
    if (const auto eq = name_.find('='); name_.rfind("--", 0) == 0 && eq != std::string::npos) {
      inlineValue_ = name_.substr(eq + 1);
      name_ = name_.substr(0, eq);
    }
  }

  bool NeedsValue() {
    parsed_.error = "option " + name_ + " needs a value";
    return false;
  }

  bool Value(std::string& out) {
    if (inlineValue_) {
      out = *inlineValue_;
    } else if (i_ + 1 < args_.size()) {
      out = args_[++i_];
    } else {
      return NeedsValue();
    }
    return out.empty() ? NeedsValue() : true;
  }

  bool Flag(bool& out) {
    if (inlineValue_) {
      parsed_.error = "option " + name_ + " takes no value";
      return false;
    }
    out = true;
    return true;
  }

  bool Scene() {
    std::string& scene = parsed_.options.scene;
    if (!Value(scene)) return false;
    if (IsSceneName(scene)) return true;
    std::string names;
    for (const std::string& known : SceneNames()) names += (names.empty() ? "" : ", ") + known;
    parsed_.error = "unknown scene \"" + scene + "\" (one of " + names + ")";
    return false;
  }

  bool Seed() {
    std::string text;
    if (!Value(text)) return false;
    std::uint64_t seed = 0;
    if (!ParseSeed(text, seed)) {
      parsed_.error = "--seed needs a whole number, not \"" + text + "\"";
      return false;
    }
    parsed_.options.seed = seed;
    return true;
  }

  // Handed to Qt with its value, before QApplication as after it (Qt leaves those of another
  // platform, such as -display under -platform offscreen, where they were).
  bool QtOptionWithValue() {
    if (i_ + 1 >= args_.size()) return NeedsValue();
    ++i_;
    if (QtName(name_) == "-platform") parsed_.options.qtPlatform = args_[i_];
    return true;
  }

  // Qt's flags and its "-style=" forms, and before QApplication any single-dash word it may take.
  bool LeftForQt() const {
    const std::string_view whole = QtName(args_[i_]);
    if (!inlineValue_ && Among(QtName(name_), kQtFlags)) return true;
    if (whole.rfind("-style=", 0) == 0 || whole.rfind("-stylesheet=", 0) == 0) return true;
    return singleDashForQt_ && name_.size() > 1 && name_[0] == '-' && name_[1] != '-';
  }

  const std::vector<std::string>& args_;
  const bool singleDashForQt_;
  std::size_t i_ = 0;
  std::string name_;
  std::optional<std::string> inlineValue_;
  ParsedOptions parsed_;
};

}  // namespace

ParsedOptions ParseOptions(const std::vector<std::string>& args, bool singleDashForQt) {
  return OptionParser(args, singleDashForQt).Run();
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
         "Drag a stone with the mouse, or play with the keys: the arrows choose a\n"
         "stone, Enter or Space picks it up and puts it down where the arrows take it,\n"
         "Escape puts it back; F10 opens the menus.\n"
         "\n"
         "Environment: KLOSSA_DATA_DIR (the data directory), SDL_SOUNDFONTS (the soundfont),\n"
         "KLOSSA_MANUAL_IN_WINDOW=1 (the same as --manual-in-window).\n"
         "The window speaks German, Dutch or French when the system locale (LANGUAGE,\n"
         "LC_ALL, LC_MESSAGES, LANG) asks for it, else English; the manual is in English.\n"
         "\n"
         "The rule settings and the preferences of the Options menu (the opponent, Korvel,\n"
         "Marit or Tamsa, and Marit's strategy; the looks of board and stones; Sound:\n"
         "effects, speech and music; row numbers; Pass When No Move) are kept, with the\n"
         "window's size and place, in $XDG_CONFIG_HOME/Klossa/Klossa.conf\n"
         "(~/.config/Klossa/Klossa.conf when XDG_CONFIG_HOME is not set).\n"
         "The manual: Help > Manual in the game, and man klossa.\n";
}

}  // namespace klossa
