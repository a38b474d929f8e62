// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/qtsettingsstore.h"

#include <QStandardPaths>

namespace klossa {

// QSettings' own user-scope INI file would be Klossa.ini; the player is told Klossa.conf, so the
// same folder is named with that file.
QString SettingsFilePath() {
  return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
         "/Klossa/Klossa.conf";
}

QtSettingsStore::QtSettingsStore() : settings_(SettingsFilePath(), QSettings::IniFormat) {}

std::string QtSettingsStore::Read(const std::string& section, const std::string& key,
                                  const std::string& fallback) {
  const QString path = QString::fromStdString(section + "/" + key);
  if (!settings_.contains(path)) return fallback;
  return settings_.value(path).toString().toStdString();
}

void QtSettingsStore::Write(const std::string& section, const std::string& key,
                            const std::string& value) {
  settings_.setValue(QString::fromStdString(section + "/" + key), QString::fromStdString(value));
  // Written straight through, so the file holds what was stored even if the program is then
  // killed before QSettings would flush on its own.
  settings_.sync();
}

}  // namespace klossa
