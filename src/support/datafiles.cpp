// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/datafiles.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "support/names.h"

namespace klossa {

std::string DirectoryFiles::PathOf(const std::string& name) const {
  return (std::filesystem::path(directory_) / name).string();
}

bool DirectoryFiles::Exists(const std::string& name) {
  // Only bare names from our own tables reach here; never follow a path out of the directory.
  if (!IsBareName(name)) return false;
  // A directory or a device under a data file's name is as good as no file.
  std::error_code error;
  return std::filesystem::is_regular_file(PathOf(name), error);
}

std::optional<std::vector<std::uint8_t>> ReadWholeFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  // Straight into the vector, sized once for the file as it stands (start-up reads the order
  // tables and every picture this way), and a block at a time for whatever follows that.
  std::error_code error;
  const std::uintmax_t expected = std::filesystem::file_size(path, error);
  std::vector<std::uint8_t> bytes;
  std::size_t filled = 0;
  for (std::size_t block = error ? 65536 : static_cast<std::size_t>(expected) + 1;; block = 65536) {
    bytes.resize(filled + block);
    in.read(reinterpret_cast<char*>(bytes.data() + filled), static_cast<std::streamsize>(block));
    filled += static_cast<std::size_t>(in.gcount());
    if (!in) break;
  }
  if (in.bad()) return std::nullopt;
  bytes.resize(filled);
  return bytes;
}

std::optional<std::vector<std::uint8_t>> DirectoryFiles::Read(const std::string& name) {
  if (!Exists(name)) return std::nullopt;
  return ReadWholeFile(PathOf(name));
}

namespace {

bool HasData(const std::filesystem::path& dir) {
  std::error_code error;
  return std::filesystem::is_regular_file(dir / "Table2.dat", error);
}

std::filesystem::path ProgramDirectory() {
  std::error_code error;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::filesystem::path() : exe.parent_path();
}

}  // namespace

std::string FindDataDirectory(const std::string& asked) {
  if (!asked.empty()) return asked;
  if (const char* env = std::getenv("KLOSSA_DATA_DIR"); env && *env) return env;
  // An installed program takes the data installed with it, even while the build it came from
  // still exists; a program in the build tree has no share/klossa beside it and takes the build's.
  const auto program = ProgramDirectory();
  // Games packaged for a distribution keep theirs under share/games (games/ beside bin/).
  if (!program.empty()) {
    for (const auto& beside : {program.parent_path() / "share" / "klossa",
                               program.parent_path() / "share" / "games" / "klossa"}) {
      if (HasData(beside)) return beside.string();
    }
  }
#ifdef KLOSSA_DATA_FROM_BUILD_TREE
  const std::filesystem::path build = KLOSSA_BUILD_DATA_DIR;
  if (HasData(build)) return build.string();
#endif
  return KLOSSA_INSTALL_DATA_DIR;
}

}  // namespace klossa
