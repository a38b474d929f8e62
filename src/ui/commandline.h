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
  std::string soundfont;      // empty: $SDL_SOUNDFONTS, else the media layer's own search
  bool newGame = false;
  bool manualInWindow = false;
  std::optional<std::uint64_t> seed;
  bool help = false;
  bool version = false;
};

struct ParsedOptions {
  Options options;
  std::string error;  // not empty: the reason the command line was refused
};

// args are the arguments after the program name. With singleDashForQt, arguments with a single
// leading dash are skipped, since QApplication will take them.
ParsedOptions ParseOptions(const std::vector<std::string>& args, bool singleDashForQt);

std::string UsageText();
inline constexpr const char* kVersionText = "klossa 0.42";

}  // namespace klossa
