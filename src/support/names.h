// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Names that come from the game's own tables: media commands as words in any case ("Close" from
// one caller, "close" from another), and data files by bare name.

#include <algorithm>
#include <cctype>
#include <string>

namespace klossa {

inline std::string CommandWord(const std::string& command) {
  std::string word = command;
  std::transform(word.begin(), word.end(), word.begin(),
                 [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
  return word;
}

// Sounds and pictures are named by bare file name from the game's own tables; anything that could
// reach out of the data directory is not a file of ours.
inline bool IsBareName(const std::string& name) {
  return !name.empty() && name.find('/') == std::string::npos && name != "." && name != "..";
}

}  // namespace klossa
