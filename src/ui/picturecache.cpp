// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/picturecache.h"

#include <QBuffer>
#include <QImageReader>
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <tuple>

#include "support/datafiles.h"
#include "support/names.h"
#include "ui/fallbackpicture.h"

namespace klossa {

namespace {

std::uint64_t Little(const QByteArray& bytes, qsizetype at, int length) {
  std::uint64_t value = 0;
  for (int i = length - 1; i >= 0; --i) {
    value = value << 8 | static_cast<std::uint8_t>(bytes[at + i]);
  }
  return value;
}

// How many bytes a BMP's headers promise: the file size they state, and the pixel rows (or the
// compressed data) from where they say the pixels start. 0 when the headers themselves are cut.
std::uint64_t BmpPromises(const QByteArray& bytes) {
  constexpr qsizetype kFileHeader = 14;
  if (bytes.size() < kFileHeader + 4) return 0;
  const std::uint64_t stated = Little(bytes, 2, 4);
  const std::uint64_t pixelsAt = Little(bytes, 10, 4);
  const auto info = static_cast<qsizetype>(std::min<std::uint64_t>(Little(bytes, 14, 4), 1024));
  if (bytes.size() < kFileHeader + info) return 0;
  std::uint64_t width = 0, height = 0, bits = 0, compression = 0, compressedSize = 0;
  if (info == 12) {  // the old OS/2 header
    width = Little(bytes, 18, 2);
    height = Little(bytes, 20, 2);
    bits = Little(bytes, 24, 2);
  } else if (info >= 40) {
    const auto signedWidth = static_cast<std::int32_t>(Little(bytes, 18, 4));
    const auto signedHeight = static_cast<std::int32_t>(Little(bytes, 22, 4));
    width = static_cast<std::uint64_t>(std::max<std::int64_t>(signedWidth, 0));
    height = static_cast<std::uint64_t>(std::abs(static_cast<std::int64_t>(signedHeight)));
    bits = Little(bytes, 28, 2);
    compression = Little(bytes, 30, 4);
    compressedSize = Little(bytes, 34, 4);
  }
  // Plain rows (with or without bit masks) fill whole 32-bit words; others say their size.
  const bool rows = compression == 0 || compression == 3 || compression == 6;
  const std::uint64_t row = (width * std::min<std::uint64_t>(bits, 64) + 31) / 32 * 4;
  // A header may promise more than any file holds; the sum must not wrap round to a small one.
  constexpr std::uint64_t kEndless = std::numeric_limits<std::uint64_t>::max();
  if (rows && row != 0 && height > (kEndless - pixelsAt) / row) return kEndless;
  const std::uint64_t pixels = rows ? row * height : compressedSize;
  return std::max(stated, pixelsAt + pixels);
}

// How many bytes an icon file's directory promises: every image it lists, where it says.
std::uint64_t IconPromises(const QByteArray& bytes) {
  if (bytes.size() < 6) return 0;
  const std::uint64_t count = Little(bytes, 4, 2);
  std::uint64_t promised = 6 + 16 * count;
  for (std::uint64_t i = 0; i < count && static_cast<qsizetype>(6 + 16 * (i + 1)) <= bytes.size();
       ++i) {
    const auto entry = static_cast<qsizetype>(6 + 16 * i);
    promised = std::max(promised, Little(bytes, entry + 12, 4) + Little(bytes, entry + 8, 4));
  }
  return promised;
}

// A file cut short still decodes, as far as it goes: a board black below its first rows, a die
// drawn half. Its own header says how long it should be. "" when it is whole (or is neither a
// BMP nor an icon, which the decoder judges alone).
std::string CutShort(const QByteArray& bytes) {
  std::uint64_t promised = 0;
  if (bytes.startsWith("BM")) {
    promised = BmpPromises(bytes);
  } else if (bytes.startsWith(QByteArray("\0\0\1\0", 4)) ||
             bytes.startsWith(QByteArray("\0\0\2\0", 4))) {
    promised = IconPromises(bytes);
  } else {
    return "";
  }
  const auto held = static_cast<std::uint64_t>(bytes.size());
  if (promised == 0) return "cut short: its header is not whole";
  if (promised <= held) return "";
  return "cut short: it holds " + std::to_string(held) + " of the " + std::to_string(promised) +
         " bytes its header promises";
}

}  // namespace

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
  if (const auto contents = ReadWholeFile(path)) {
    bytes = QByteArray(reinterpret_cast<const char*>(contents->data()),
                       static_cast<qsizetype>(contents->size()));
  }
  if (const std::string cut = CutShort(bytes); !cut.empty()) {
    std::fprintf(stderr, "klossa: picture %s in %s is %s\n", name.c_str(), directory_.c_str(),
                 cut.c_str());
    missing_.push_back({name, cut});
    return {};
  }
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer);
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
                 directory_.c_str());
    missing_.push_back({name, "cannot be read"});
    return {};
  }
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
  pixmap.setDevicePixelRatio(devicePixelRatio);
  scaled_.emplace(key, pixmap);
  return pixmap;
}

}  // namespace klossa
