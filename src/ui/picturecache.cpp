// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/picturecache.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <cstdio>
#include <tuple>

namespace klossa {

const QImage& PictureCache::Original(const std::string& name) {
  auto found = originals_.find(name);
  if (found == originals_.end()) found = originals_.emplace(name, Load(name)).first;
  return found->second;
}

// An icon file may hold several sizes; the largest is the one worth scaling from.
QImage PictureCache::Load(const std::string& name) const {
  if (name.empty()) return {};
  const QString path = QDir(directory_).filePath(QString::fromStdString(name));
  const bool bare = name.find('/') == std::string::npos;
  if (!bare || !QFileInfo(path).isFile()) {
    std::fprintf(stderr, "klossa: picture %s not found in %s\n", name.c_str(),
                 qPrintable(directory_));
    return {};
  }
  QImageReader reader(path);
  QImage best;
  const int count = std::max(1, reader.imageCount());
  for (int i = 0; i < count; ++i) {
    if (i > 0 && !reader.jumpToImage(i)) break;
    QImage image = reader.read();
    if (!image.isNull() &&
        (best.isNull() || image.width() * image.height() > best.width() * best.height())) {
      best = std::move(image);
    }
  }
  if (best.isNull()) {
    std::fprintf(stderr, "klossa: picture %s in %s cannot be read\n", name.c_str(),
                 qPrintable(directory_));
    return {};
  }
  return best.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

QPixmap PictureCache::Scaled(const std::string& name, QSize devicePixels, qreal devicePixelRatio) {
  if (name.empty() || devicePixels.isEmpty()) return {};
  const auto key = std::make_tuple(name, devicePixels.width(), devicePixels.height());
  if (auto found = scaled_.find(key); found != scaled_.end()) return found->second;
  const QImage& original = Original(name);
  QPixmap pixmap;
  if (!original.isNull()) {
    pixmap = QPixmap::fromImage(
        original.scaled(devicePixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    pixmap.setDevicePixelRatio(devicePixelRatio);
  }
  scaled_.emplace(key, pixmap);
  return pixmap;
}

}  // namespace klossa
