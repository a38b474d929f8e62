// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The rule settings live in the player's own INI file, ~/.config/Klossa/Klossa.conf (or under
// $XDG_CONFIG_HOME), the name the manual gives.

#include <QSettings>

#include "game/platform.h"

namespace klossa {

QString SettingsFilePath();

class QtSettingsStore : public SettingsStore {
 public:
  QtSettingsStore();
  std::string Read(const std::string& section, const std::string& key,
                   const std::string& fallback) override;
  void Write(const std::string& section, const std::string& key, const std::string& value) override;
  QString FileName() const { return settings_.fileName(); }

 private:
  QSettings settings_;
};

}  // namespace klossa
