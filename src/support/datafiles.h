// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where the game's data files are and how one is read: the same for the window, the console
// tool, the tests and the benchmarks.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "game/platform.h"

namespace klossa {

// A whole file's bytes, or nothing when it cannot be opened or read.
std::optional<std::vector<std::uint8_t>> ReadWholeFile(const std::filesystem::path& path);

// Reads data files by their bare names from one directory.
class DirectoryFiles : public DataFiles {
 public:
  explicit DirectoryFiles(std::string directory) : directory_(std::move(directory)) {}
  std::optional<std::vector<std::uint8_t>> Read(const std::string& name) override;
  bool Exists(const std::string& name) override;
  std::string Where() const override { return directory_; }
  std::string PathOf(const std::string& name) const;

 private:
  std::string directory_;
};

// The data directory: the one asked for, else $KLOSSA_DATA_DIR, else the one installed beside
// the program (../share/klossa, or ../share/games/klossa for a distribution's games), else the
// build's own (only in a build made with KLOSSA_DATA_FROM_BUILD_TREE, as developers' builds are;
// never in a distribution's package), else the install prefix's.
std::string FindDataDirectory(const std::string& asked);

}  // namespace klossa
