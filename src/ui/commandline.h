// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The game's command line. Qt's own options (-platform, -style ...) are left for QApplication.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace klossa {

struct Options {
  std::string dataDirectory;  // empty: the usual search
  std::string screenshot;     // empty: play normally
  std::string scene;          // a picture of the manual to take (with screenshot); see scenes.h
  std::string soundfont;      // empty: $SDL_SOUNDFONTS, else the media layer's own search
  bool newGame = false;
  bool manualInWindow = false;
  std::optional<std::uint64_t> seed;
  bool help = false;
  bool version = false;
  std::string qtPlatform;  // the value of Qt's -platform, if given
};

struct ParsedOptions {
  Options options;
  std::string error;  // not empty: the reason the command line was refused
};

// args are the arguments after the program name. Qt's own options are skipped with their values.
// With singleDashForQt, any other argument with a single leading dash is skipped too, since
// QApplication may take it; the parse after QApplication refuses what Qt left.
ParsedOptions ParseOptions(const std::vector<std::string>& args, bool singleDashForQt);

std::string UsageText();

}  // namespace klossa
