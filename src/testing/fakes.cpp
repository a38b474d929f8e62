// SPDX-License-Identifier: GPL-3.0-or-later
#include "testing/fakes.h"

#include "support/names.h"

namespace klossa {

// Keeps media commands and settings in memory and hands out dice queued in advance, without a
// device or a disk. SetFileName has to come before an open, and the open before a play, for that
// play to be recorded.
void SilentMedia::Command(const std::string& command) {
  commands.push_back(command);
  const std::string word = CommandWord(command);
  if (word == "open") {
    opened = !fileName.empty();
  } else if (word == "close") {
    opened = false;
  } else if (word == "play" && opened) {
    played.push_back(fileName);
  }
}

std::string MemorySettings::Read(const std::string& section, const std::string& key,
                                 const std::string& fallback) {
  const auto found = values.find(section + "/" + key);
  return found == values.end() ? fallback : found->second;
}

void MemorySettings::Write(const std::string& section, const std::string& key,
                           const std::string& value) {
  values[section + "/" + key] = value;
}

double ScriptedRandom::Next() {
  // Queued dice go first and leave the engine untouched, so its seeded sequence resumes where it
  // stood.
  if (!queued_.empty()) {
    const int pips = queued_.front();
    queued_.pop_front();
    return RandomForDie(pips);
  }
  return std::generate_canonical<double, 53>(engine_);
}

}  // namespace klossa
