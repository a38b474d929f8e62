// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The game's pictures, read once from the data directory at their full resolution and scaled
// once for each size the board is drawn at, so painting never rescales a big picture.

#include <QFile>
#include <QImage>
#include <QPixmap>
#include <QSize>
#include <QString>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace klossa {

class PictureCache {
 public:
  // The directory as the file system spells it: bytes, whatever the locale makes of them.
  explicit PictureCache(std::string directory) : directory_(std::move(directory)) {}
  explicit PictureCache(const QString& directory)
      : PictureCache(QFile::encodeName(directory).toStdString()) {}

  // The picture as read; a null image when the name is empty or the file is missing, unreadable
  // or shorter than its own header says (reported once on stderr and listed by TakeMissing).
  const QImage& Original(const std::string& name);

  // The picture smooth-scaled to exactly devicePixels, tagged with the device pixel ratio so it
  // draws at its logical size; a missing or broken file gives a plain picture of the same shape
  // and colour instead. Null only when the name is empty.
  QPixmap Scaled(const std::string& name, QSize devicePixels, qreal devicePixelRatio);

  // Forget the scaled copies (the board changed size); the originals stay.
  void DropScaled() { scaled_.clear(); }

  QString Directory() const { return QFile::decodeName(directory_.c_str()); }

  struct Missing {
    std::string name;
    std::string reason;  // "not found", "cannot be read" or "cut short: ..."
  };
  // The pictures found missing or broken since the last call, each once.
  std::vector<Missing> TakeMissing() { return std::exchange(missing_, {}); }

 private:
  QImage Load(const std::string& name);

  std::string directory_;
  std::map<std::string, QImage> originals_;
  std::map<std::string, QImage> fallbacks_;
  std::map<std::tuple<std::string, int, int>, QPixmap> scaled_;
  std::vector<Missing> missing_;
};

}  // namespace klossa
