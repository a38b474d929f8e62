// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The rule settings live in the player's own INI file, ~/.config/Klossa/Klossa.conf (or under
// $XDG_CONFIG_HOME), the name the manual gives.

#include <QString>
#include <map>
#include <string>

#include "game/platform.h"

namespace klossa {

QString SettingsFilePath();

// Reads the game's own groups ("Startup" for the rules, "Preferences" for the player's
// choices) once, when it is made; keeps every write in memory; and Commit writes them all to a
// new file beside the old one and renames it over it, so that a crash or a kill at any moment
// leaves either the old file or the new one, never a mix. Other groups of a hand-edited file
// are not carried over, so a huge or damaged file costs nothing at exit.
class QtSettingsStore : public SettingsStore {
 public:
  explicit QtSettingsStore(QString path = SettingsFilePath());
  std::string Read(const std::string& section, const std::string& key,
                   const std::string& fallback) override;
  void Write(const std::string& section, const std::string& key, const std::string& value) override;
  std::string Commit() override;

  QString FileName() const { return path_; }
  // Why a settings file that is there could not be read, or "" (no file is no problem).
  const std::string& LoadProblem() const { return loadProblem_; }

 private:
  void Load();

  QString path_;
  std::map<std::string, std::string> values_;  // "section/key"
  bool changed_ = false;                       // a write differs from the file's contents
  std::string loadProblem_;
};

}  // namespace klossa
