// SPDX-License-Identifier: GPL-3.0-or-later
#include "media/soundfont.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace klossa::media {
namespace {

// Picks one soundfont file by trying sources in a fixed order: the asked list, the environment's
// list, the preferred files, then the folders' contents. The search description is built first and
// then handed to the finder, which returns at the first file that passes this check. Opening the
// file shows that it can be read, not that it holds a valid soundfont.
bool Readable(const std::filesystem::path& file) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(file, error)) return false;
  std::ifstream in(file, std::ios::binary);
  return static_cast<bool>(in);
}

// The first readable file of a list written the way SDL_mixer reads SDL_SOUNDFONTS.
std::string FirstReadable(const std::string& list) {
  std::size_t start = 0;
  // For "a.sf2;b.sf2", 11 characters long, start goes 0, 6, 12; the last item's end is capped at
  // 11, so the loop stops after it.
  while (start <= list.size()) {
    const std::size_t end = std::min(list.find_first_of(":;", start), list.size());
    const std::string item = list.substr(start, end - start);
    if (!item.empty() && Readable(item)) return item;
    start = end + 1;
  }
  return {};
}

std::vector<std::string> SoundfontsIn(const std::string& folder) {
  std::vector<std::string> found;
  std::error_code error;
  // A folder that is missing or cannot be opened sets error and gives an empty list instead of an
  // exception.
  for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
       it.increment(error)) {
    if (it->path().extension() == ".sf2") found.push_back(it->path().string());
  }
  // Directory order is unspecified, so sorting keeps the choice the same from run to run.
  std::sort(found.begin(), found.end());
  return found;
}

}  // namespace

SoundfontSearch StandardSoundfontSearch(const std::string& asked) {
  SoundfontSearch search;
  search.asked = asked;
  if (const char* env = std::getenv("SDL_SOUNDFONTS")) search.environment = env;
  search.preferred = {"/usr/share/sounds/sf2/TimGM6mb.sf2", "/usr/share/sounds/sf2/default-GM.sf2",
                      "/usr/share/soundfonts/default.sf2"};
  search.folders = {"/usr/share/sounds/sf2", "/usr/share/soundfonts"};
  return search;
}

SoundfontChoice FindSoundfont(const SoundfontSearch& search) {
  SoundfontChoice choice;
  for (const std::string* own : {&search.asked, &search.environment}) {
    if (own->empty()) continue;
    choice.path = FirstReadable(*own);
    if (!choice.path.empty()) return choice;
    // Keeps the first list that failed, even when a later source supplies the path.
    if (choice.unusable.empty()) choice.unusable = *own;
  }
  for (const std::string& file : search.preferred) {
    if (Readable(file)) {
      choice.path = file;
      return choice;
    }
  }
  for (const std::string& folder : search.folders) {
    for (const std::string& file : SoundfontsIn(folder)) {
      if (Readable(file)) {
        choice.path = file;
        return choice;
      }
    }
  }
  // Reached with an empty path when no source had a readable file.
  return choice;
}

}  // namespace klossa::media
