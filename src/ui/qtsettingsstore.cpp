// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/qtsettingsstore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace klossa {

namespace {

// The groups the game writes; nothing else of the file is read or kept.
constexpr const char* kOwnedGroups[] = {"Startup", "Preferences"};

std::string Reason(int error) {
  return std::strerror(error);
}

// The file the name stands for: a symbolic link is followed, so a link into a folder of
// dotfiles keeps pointing there after the save.
QString WriteTarget(const QString& path) {
  const QFileInfo info(path);
  if (!info.isSymLink()) return path;
  return info.symLinkTarget();
}

}  // namespace

// QSettings' own user-scope INI file would be Klossa.ini; the player is told Klossa.conf, so the
// same folder is named with that file.
QString SettingsFilePath() {
  return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
         "/Klossa/Klossa.conf";
}

QtSettingsStore::QtSettingsStore(QString path) : path_(std::move(path)) {
  Load();
}

void QtSettingsStore::Load() {
  const QByteArray name = QFile::encodeName(path_);
  const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    // No file (or a link to none) is the first start, not a fault.
    if (errno != ENOENT) loadProblem_ = Reason(errno);
    return;
  }
  struct stat status {};
  const bool folder = ::fstat(fd, &status) == 0 && S_ISDIR(status.st_mode);
  char probe = 0;
  const bool readable = folder || ::read(fd, &probe, 1) >= 0;
  const int readError = errno;
  ::close(fd);
  if (folder) {
    loadProblem_ = "it is a folder, not a file";
    return;
  }
  if (!readable) {
    loadProblem_ = Reason(readError);
    return;
  }
  QSettings file(path_, QSettings::IniFormat);
  for (const char* group : kOwnedGroups) {
    file.beginGroup(group);
    for (const QString& key : file.allKeys()) {  // nested keys too
      values_[std::string(group) + "/" + key.toStdString()] =
          file.value(key).toString().toStdString();
    }
    file.endGroup();
  }
  if (file.status() == QSettings::AccessError) loadProblem_ = "it cannot be read";
}

std::string QtSettingsStore::Read(const std::string& section, const std::string& key,
                                  const std::string& fallback) {
  const auto found = values_.find(section + "/" + key);
  return found == values_.end() ? fallback : found->second;
}

void QtSettingsStore::Write(const std::string& section, const std::string& key,
                            const std::string& value) {
  auto [at, added] = values_.try_emplace(section + "/" + key, value);
  if (added || at->second != value) changed_ = true;
  at->second = value;
}

std::string QtSettingsStore::Commit() {
  if (!changed_) return {};  // the file already says all of it
  const QString target = WriteTarget(path_);
  const QFileInfo info(target);
  if (info.isDir()) return "it is a folder, not a file";
  if (info.exists() && !info.isWritable()) return "the file is read-only";
  const QString folder = info.absolutePath();
  std::error_code made;
  std::filesystem::create_directories(
      std::filesystem::path(QFile::encodeName(folder).toStdString()), made);
  if (made) {
    return "the folder " + folder.toStdString() + " cannot be made (" + made.message() + ")";
  }

  QTemporaryFile fresh(folder + "/.Klossa.conf-XXXXXX");
  if (!fresh.open()) {
    return "no new file can be made in " + folder.toStdString() + ": " +
           fresh.errorString().toStdString();
  }
  fresh.close();
  {
    QSettings out(fresh.fileName(), QSettings::IniFormat);
    for (const auto& [path, value] : values_) {
      out.setValue(QString::fromStdString(path), QString::fromStdString(value));
    }
    out.sync();
    if (out.status() != QSettings::NoError) {
      struct statvfs space {};
      const bool full =
          ::statvfs(QFile::encodeName(folder).constData(), &space) == 0 && space.f_bavail == 0;
      return full ? Reason(ENOSPC) : "the new file cannot be written";
    }
  }
  const QByteArray freshName = QFile::encodeName(fresh.fileName());
  // On disk before it takes the old file's name, so even a power cut leaves one whole file.
  if (const int fd = ::open(freshName.constData(), O_RDONLY | O_CLOEXEC); fd >= 0) {
    const bool synced = ::fsync(fd) == 0;
    const int syncError = errno;
    ::close(fd);
    if (!synced) return Reason(syncError);
  }
  // The new file keeps the old one's permissions (a new one gets the temporary file's 0600).
  if (struct stat old{}; ::stat(QFile::encodeName(target).constData(), &old) == 0) {
    ::chmod(freshName.constData(), old.st_mode & 07777);
  }
  if (::rename(freshName.constData(), QFile::encodeName(target).constData()) != 0) {
    return Reason(errno);
  }
  fresh.setAutoRemove(false);  // it is the settings file now
  changed_ = false;
  return {};
}

}  // namespace klossa
