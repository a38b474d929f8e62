// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/picturecache.h"

#include <QBuffer>
#include <QImageReader>
#include <cstdio>
#include <filesystem>
#include <tuple>

#include "support/datafiles.h"
#include "support/names.h"
#include "ui/fallbackpicture.h"

namespace klossa {

// Loads pictures by name and hands them out scaled, keeping both stages in caches. Scaled looks
// for a finished pixmap of that name and size, then asks Original, which calls Load on the first
// request for a name. A failed load is cached as a null image, so it is reported once per name,
// and Scaled draws from a fallback picture instead.
const QImage& PictureCache::Original(const std::string& name) {
  auto found = originals_.find(name);
  if (found == originals_.end()) found = originals_.emplace(name, Load(name)).first;
  return found->second;
}

// An icon file may hold several sizes; the largest is the one worth scaling from. The file is
// read by its name's own bytes, so a data directory whose name is not UTF-8 works as well.
QImage PictureCache::Load(const std::string& name) {
  if (name.empty()) return {};
  const std::filesystem::path path = std::filesystem::path(directory_) / name;
  const bool bare = IsBareName(name);
  std::error_code error;
  if (!bare || !std::filesystem::is_regular_file(path, error)) {
    std::fprintf(stderr, "klossa: picture %s not found in %s\n", name.c_str(), directory_.c_str());
    missing_.push_back({name, "not found"});
    return {};
  }
  QByteArray bytes;
  // If the read fails, bytes stays empty, no image decodes, and the name ends up as "cannot be
  // read" below.
  if (const auto contents = ReadWholeFile(path)) {
    bytes = QByteArray(reinterpret_cast<const char*>(contents->data()),
                       static_cast<qsizetype>(contents->size()));
  }
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer);
  QImage best;
  // imageCount can be 0 when the format does not tell; one read is still tried.
  const int count = std::max(1, reader.imageCount());
  for (int i = 0; i < count; ++i) {
    if (i > 0 && !reader.jumpToImage(i)) break;
    QImage image = reader.read();
    // Compared by area, so 32 by 32 (1024) replaces 16 by 16 (256); on a tie the earlier image
    // stays.
    if (!image.isNull() &&
        (best.isNull() || image.width() * image.height() > best.width() * best.height())) {
      best = std::move(image);
    }
  }
  if (best.isNull()) {
    std::fprintf(stderr, "klossa: picture %s in %s cannot be read\n", name.c_str(),
                 directory_.c_str());
    missing_.push_back({name, "cannot be read"});
    return {};
  }
  // Premultiplied alpha keeps the colour of transparent pixels from bleeding into the edges when
  // Scaled smooths.
  return best.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

QPixmap PictureCache::Scaled(const std::string& name, QSize devicePixels, qreal devicePixelRatio) {
  if (name.empty() || devicePixels.isEmpty()) return {};
  const auto key = std::make_tuple(name, devicePixels.width(), devicePixels.height());
  if (auto found = scaled_.find(key); found != scaled_.end()) return found->second;
  const QImage* source = &Original(name);
  if (source->isNull()) {
    auto fallback = fallbacks_.find(name);
    if (fallback == fallbacks_.end()) {
      fallback = fallbacks_.emplace(name, FallbackPicture(name)).first;
    }
    source = &fallback->second;
  }
  QPixmap pixmap = QPixmap::fromImage(
      source->scaled(devicePixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
  // Makes the pixmap count in logical pixels when drawn: 96 device pixels at ratio 2 cover 48.
  pixmap.setDevicePixelRatio(devicePixelRatio);
  scaled_.emplace(key, pixmap);
  return pixmap;
}

}  // namespace klossa
