// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/showsounds.h"

#include <algorithm>

#include "support/names.h"

namespace klossa::cli {

void ShowSounds::Command(const std::string& command) {
  const std::string word = CommandWord(command);
  if (word == "open") {
    opened_ = !fileName_.empty();
  } else if (word == "close") {
    opened_ = false;
  } else if (word == "play" && opened_ && keep_) {
    auto known = std::find(names_.begin(), names_.end(), fileName_);
    if (known == names_.end()) known = names_.insert(names_.end(), fileName_);
    const auto at = static_cast<std::uint32_t>(known - names_.begin());
    if (at < kWide) {
      played_.push_back(static_cast<std::uint8_t>(at));
    } else {  // past the first 255 names (no game plays that many): the place in four bytes
      played_.push_back(kWide);
      for (int shift = 0; shift < 32; shift += 8) {
        played_.push_back(static_cast<std::uint8_t>(at >> shift));
      }
    }
  }
}

void ShowSounds::TakeEach(const std::function<void(const std::string&)>& each) {
  for (std::size_t i = 0; i < played_.size(); ++i) {
    std::uint32_t at = played_[i];
    if (at == kWide) {
      at = 0;
      for (int shift = 0; shift < 32; shift += 8) at |= std::uint32_t{played_[++i]} << shift;
    }
    each(names_[at]);
  }
  played_ = {};
}

std::vector<std::string> ShowSounds::Take() {
  std::vector<std::string> sounds;
  TakeEach([&sounds](const std::string& name) { sounds.push_back(name); });
  return sounds;
}

}  // namespace klossa::cli
