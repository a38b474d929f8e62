// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/showsounds.h"

#include <algorithm>

#include "support/names.h"

namespace klossa::cli {

// Tracks whether a file is open and records plays only while it is, until Take turns the stored
// places back into names and starts a new list.
void ShowSounds::Command(const std::string& command) {
  const std::string word = CommandWord(command);
  if (word == "open") {
    // Without a file name the device stays closed, so a later play records nothing.
    opened_ = !fileName_.empty();
  } else if (word == "close") {
    opened_ = false;
  } else if (word == "play" && opened_ && keep_) {
    auto known = std::find(names_.begin(), names_.end(), fileName_);
    // The insertion may reallocate; taking its returned iterator keeps the subtraction below
    // valid.
    if (known == names_.end()) known = names_.insert(names_.end(), fileName_);
    played_.push_back(static_cast<std::uint32_t>(known - names_.begin()));
  }
}

std::vector<std::string> ShowSounds::Take() {
  std::vector<std::string> sounds;
  sounds.reserve(played_.size());
  for (const std::uint32_t at : played_) sounds.push_back(names_[at]);
  // names_ is kept, so a repeated sound reuses its place.
  played_ = {};
  return sounds;
}

}  // namespace klossa::cli
