// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/media/soundfont.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace klossa::media {
namespace {

// Finds a soundfont file and checks its structure. StandardSoundfontSearch gathers the candidates,
// FindSoundfont walks them from the user's own choices to the preferred files and then the
// folders, and stops at the first that can be opened. UsableSoundfont is a separate step for the
// caller, since the search never looks inside a file.
bool Readable(const std::filesystem::path& file) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(file, error)) return false;
  std::ifstream in(file, std::ios::binary);
  return static_cast<bool>(in);
}

// The first readable file of a list written the way SDL_mixer reads SDL_SOUNDFONTS.
std::string FirstReadable(const std::string& list) {
  std::size_t start = 0;
  while (start <= list.size()) {
    // Without a further separator find_first_of gives npos, and min turns that into the end of the
    // list. For "a;b" the items are [0,1) and [2,3), then start becomes 4 and the loop ends.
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
  // A missing folder sets error, so the loop is skipped and the result is empty instead of an
  // exception.
  for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
       it.increment(error)) {
    if (it->path().extension() == ".sf2") found.push_back(it->path().string());
  }
  // Directory order is unspecified; sorting makes the same folder give the same choice each time.
  std::sort(found.begin(), found.end());
  return found;
}

}  // namespace

SoundfontSearch StandardSoundfontSearch(const std::string& asked) {
  SoundfontSearch search;
  search.asked = asked;
  // getenv gives null for an unset variable, which a string must not be assigned from. The field
  // then stays empty and FindSoundfont skips it.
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
    // Keeps the first failure only. It stays set even if a later candidate succeeds, so the caller
    // can report both what failed and what is used instead.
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
  return choice;
}

bool UsableSoundfont(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  in.seekg(0, std::ios::end);
  const std::streamoff size = in.tellg();
  in.seekg(0);
  auto word = [&in](std::uint32_t& value) {
    unsigned char bytes[4] = {};
    if (!in.read(reinterpret_cast<char*>(bytes), 4)) return false;
    value = bytes[0] | bytes[1] << 8 | bytes[2] << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
    return true;
  };
  auto tag = [&in](const char* expected) {
    char text[4] = {};
    return in.read(text, 4) && std::equal(text, text + 4, expected);
  };
  std::uint32_t formSize = 0;
  // The order matters: each call reads the next four bytes of the header.
  if (size < 12 || !tag("RIFF") || !word(formSize) || !tag("sfbk")) return false;
  if (formSize + std::streamoff{8} > size) return false;
  const std::streamoff end = 8 + static_cast<std::streamoff>(formSize);
  bool info = false, samples = false, presets = false;
  for (std::streamoff at = 12; at + 12 <= end;) {
    in.seekg(at);
    std::uint32_t chunkSize = 0;
    char list[4] = {}, kind[4] = {};
    if (!in.read(list, 4) || !word(chunkSize) || !in.read(kind, 4)) return false;
    // Widened to 64 bits before adding, so a huge chunkSize cannot wrap round and pass.
    if (at + 8 + static_cast<std::streamoff>(chunkSize) > end) return false;
    if (std::equal(list, list + 4, "LIST")) {
      info = info || std::equal(kind, kind + 4, "INFO");
      samples = samples || std::equal(kind, kind + 4, "sdta");
      // The size includes the four bytes of kind, so a pdta list of 4 is empty.
      presets = presets || (std::equal(kind, kind + 4, "pdta") && chunkSize > 4);
    }
    // RIFF pads chunks to even length: a chunkSize of 5 moves on by 8 + 5 + 1 = 14.
    at += 8 + static_cast<std::streamoff>(chunkSize) + (chunkSize & 1);
  }
  return info && samples && presets;
}

}  // namespace klossa::media
