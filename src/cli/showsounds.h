// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The console tool's speaker. It plays nothing and keeps only what the next `show` lists: the
// sounds played since the last one, each as one byte naming one of the few names ever played
// (the game has a few dozen), so a script that never shows grows by a few bytes a turn, and a
// show lists them without making a string of each.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "game/platform.h"

namespace klossa::cli {

class ShowSounds : public MediaDevice {
 public:
  // keep false: remember nothing (the music, which `show` does not list).
  explicit ShowSounds(bool keep = true) : keep_(keep) {}

  void SetFileName(const std::string& name) override { fileName_ = name; }
  void Command(const std::string& command) override;
  int Mode() override { return opened_ ? kModeStopped : kModeNotOpen; }
  void SetDoneHandler(std::function<void()>) override {}

  // The file names played since the last call, in order; forgets them.
  std::vector<std::string> Take();
  // The same, each handed to `each` in turn rather than gathered.
  void TakeEach(const std::function<void(const std::string&)>& each);

 private:
  bool keep_;
  std::string fileName_;
  bool opened_ = false;
  std::vector<std::string> names_;    // every name played, once
  std::vector<std::uint8_t> played_;  // since the last Take, as places in names_ (kWide: next 4)
  static constexpr std::uint8_t kWide = 255;
};

}  // namespace klossa::cli
