// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/windowicon.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>

namespace klossa {

// Collects the readable klossa.ico and PNG files into one icon; each candidate is probed first, so
// missing or unreadable ones leave the icon null and let the fallback be tried.
QIcon WindowIcon(const QString& dataDirectory, const QString& fallback) {
  const QDir dir(dataDirectory);
  QIcon icon;
  QStringList files = dir.entryList({"klossa-*.png"}, QDir::Files, QDir::Name);
  files.prepend("klossa.ico");
  for (const QString& name : files) {
    const QString path = dir.filePath(name);
    if (QImageReader(path).canRead()) icon.addFile(path);
  }
  if (icon.isNull() && !fallback.isEmpty() && QFileInfo(dir.filePath(fallback)).isFile()) {
    icon.addFile(dir.filePath(fallback));
  }
  return icon;
}

}  // namespace klossa
