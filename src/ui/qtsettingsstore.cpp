#include "ui/qtsettingsstore.h"

namespace klossa {

QtSettingsStore::QtSettingsStore()
    : settings_(QSettings::IniFormat, QSettings::UserScope, "Klossa", "Klossa") {}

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
