// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The game's pictures, read once from the data directory at their full resolution and scaled
// once for each size the board is drawn at, so painting never rescales a big picture.

#include <QImage>
#include <QPixmap>
#include <QSize>
#include <QString>
#include <map>
#include <string>
#include <utility>

namespace klossa {

class PictureCache {
 public:
  explicit PictureCache(QString directory) : directory_(std::move(directory)) {}

  // The picture as read; a null image when the name is empty or the file is missing or
  // unreadable (reported once on stderr).
  const QImage& Original(const std::string& name);

  // The picture smooth-scaled to exactly devicePixels, tagged with the device pixel ratio so it
  // draws at its logical size; null when there is no picture.
  QPixmap Scaled(const std::string& name, QSize devicePixels, qreal devicePixelRatio);

  // Forget the scaled copies (the board changed size); the originals stay.
  void DropScaled() { scaled_.clear(); }

  const QString& Directory() const { return directory_; }

 private:
  QImage Load(const std::string& name) const;

  QString directory_;
  std::map<std::string, QImage> originals_;
  std::map<std::tuple<std::string, int, int>, QPixmap> scaled_;
};

}  // namespace klossa
