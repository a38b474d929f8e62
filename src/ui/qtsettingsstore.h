// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The rule settings live in the player's own INI file, ~/.config/Klossa/Klossa.conf (or under
// $XDG_CONFIG_HOME), the name the manual gives.

#include <QString>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "game/platform.h"

namespace klossa {

// The settings file's name as the file system has it, byte for byte: a home folder whose name
// is not UTF-8 is the player's home all the same, and text would lose its name.
std::string SettingsFileBytes();
// The same name as text, for the player to read.
QString SettingsFilePath();

// Reads the game's own groups ("Startup" for the rules, "Preferences" for the player's choices)
// once, when it is made, and keeps every write in memory. Commit puts the keys this run changed
// into the file as it is then, each on its own line where it stood, and leaves every other byte
// of it (other groups, comments, unknown keys, the order) as it was; the result goes to a new
// file beside the old one that is renamed over it, so that a crash or a kill at any moment
// leaves either the old file or the new one, never a mix. A file that is there but could not be
// read is never written: its contents are the player's, even when the game cannot see them.
class QtSettingsStore : public SettingsStore {
 public:
  explicit QtSettingsStore(std::string path = SettingsFileBytes());
  std::string Read(const std::string& section, const std::string& key,
                   const std::string& fallback) override;
  void Write(const std::string& section, const std::string& key, const std::string& value) override;
  std::string Commit() override;
  void Damaged(const std::string& section, const std::string& key) override;
  std::vector<DamagedSetting> TakeDamaged() override;

  const std::string& Path() const { return path_; }
  QString FileName() const;
  // Why a settings file that is there could not be read, or "" (no file is no problem).
  const std::string& LoadProblem() const { return loadProblem_; }

 private:
  using Key = std::pair<std::string, std::string>;  // section, key

  void Load();
  std::vector<Key> Changed() const;

  std::string path_;
  std::map<Key, std::string> loaded_;  // as the file had them
  std::map<Key, std::string> values_;  // as the game has them now
  std::vector<Key> written_;           // in the order first written
  std::vector<DamagedSetting> damaged_;
  std::string loadProblem_;
};

}  // namespace klossa
