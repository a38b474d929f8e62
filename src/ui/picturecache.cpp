// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/picturecache.h"

#include <fcntl.h>
#include <unistd.h>

#include <QBuffer>
#include <QImageReader>
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <memory>
#include <tuple>
#include <vector>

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
// drawn half. Its own header (the first bytes, head) says how long it should be. "" when it is
// whole (or is neither a BMP nor an icon, which the decoder judges alone).
std::string CutShort(const QByteArray& head, std::uint64_t held) {
  std::uint64_t promised = 0;
  if (head.startsWith("BM")) {
    promised = BmpPromises(head);
  } else if (head.startsWith(QByteArray("\0\0\1\0", 4)) ||
             head.startsWith(QByteArray("\0\0\2\0", 4))) {
    promised = IconPromises(head);
  } else {
    return "";
  }
  if (promised == 0) return "cut short: its header is not whole";
  if (promised <= held) return "";
  return "cut short: it holds " + std::to_string(held) + " of the " + std::to_string(promised) +
         " bytes its header promises";
}

// The first bytes of a file, as many as its headers take: a BMP's two headers (the info header
// is read at most 1024 bytes long), an icon's whole directory.
QByteArray Head(QFile& file) {
  constexpr qint64 kBmpHeads = 14 + 1024;
  QByteArray head = file.peek(kBmpHeads);
  if (head.size() >= 6 && !head.startsWith("BM")) {
    const qint64 directory = 6 + 16 * static_cast<qint64>(Little(head, 4, 2));
    if (directory > head.size()) head = file.peek(directory);
  }
  return head;
}

// The file's first bytes into head, and why it is cut short ("" when it is whole); a file that
// would not open holds nothing.
std::string HeadAndCut(QFile& file, QByteArray& head) {
  head = file.isOpen() ? Head(file) : QByteArray();
  return CutShort(head, static_cast<std::uint64_t>(file.isOpen() ? file.size() : 0));
}

// A plain 24-bit BMP (every board is one) read straight into the pixels Qt's decoder gives it:
// each row's blue, green and red bytes as one opaque RGB32 pixel, the last row first. Qt takes
// them through its general bit-mask path at ten times the cost, most of start-up's. Null when
// the file is of another kind, or cannot be read so; the decoder then judges it.
QImage PlainBmp(QFile& file, const QByteArray& head) {
  constexpr qint64 kHeaders = 14 + 40;
  constexpr std::int32_t kLargest = 1 << 15;
  if (head.size() < kHeaders || !head.startsWith("BM")) return {};
  const auto pixelsAt = static_cast<qint64>(Little(head, 10, 4));
  const auto width = static_cast<std::int32_t>(Little(head, 18, 4));
  const auto height = static_cast<std::int32_t>(Little(head, 22, 4));
  if (Little(head, 14, 4) != 40 || Little(head, 26, 2) != 1 || Little(head, 28, 2) != 24 ||
      Little(head, 30, 4) != 0 || pixelsAt < kHeaders || width <= 0 || height <= 0 ||
      width > kLargest || height > kLargest || !file.seek(pixelsAt)) {
    return {};
  }
  QImage image(width, height, QImage::Format_RGB32);
  if (image.isNull()) return {};
  const qint64 stride = (static_cast<qint64>(width) * 3 + 3) / 4 * 4;
  std::vector<uchar> row(static_cast<std::size_t>(stride));
  for (int y = height - 1; y >= 0; --y) {
    if (file.read(reinterpret_cast<char*>(row.data()), stride) != stride) return {};
    auto* pixel = reinterpret_cast<QRgb*>(image.scanLine(y));
    const uchar* bytes = row.data();
    for (int x = 0; x < width; ++x, bytes += 3) {
      pixel[x] = 0xff000000U | static_cast<QRgb>(bytes[2]) << 16 |
                 static_cast<QRgb>(bytes[1]) << 8 | bytes[0];
    }
  }
  image.setDotsPerMeterX(static_cast<int>(static_cast<std::int32_t>(Little(head, 38, 4))));
  image.setDotsPerMeterY(static_cast<int>(static_cast<std::int32_t>(Little(head, 42, 4))));
  return image;
}

// A board decoded is many megabytes: it is let go once scaled, and read again for a new size.
constexpr qsizetype kKeptOriginalBytes = 4 << 20;
// Of scaled copies this large (only boards are) just the one drawn last is kept.
constexpr qsizetype kOneScaledBytes = 1 << 20;

qsizetype BytesOf(const QPixmap& pixmap) {
  return static_cast<qsizetype>(pixmap.width()) * pixmap.height() * ((pixmap.depth() + 7) / 8);
}

}  // namespace

const QImage& PictureCache::Original(const std::string& name) {
  if (aheadNames_.count(name) != 0) JoinAhead();
  if (auto found = originals_.find(name); found != originals_.end()) return found->second;
  return TakeIn(ReadPicture(directory_, name));
}

const QImage& PictureCache::TakeIn(Read read) {
  if (auto found = originals_.find(read.name); found != originals_.end()) return found->second;
  if (!read.fault.empty()) Report(read.name, read.fault);
  looked_.insert(read.name);
  if (!read.image.isNull()) whole_.insert(read.name);
  return originals_.emplace(read.name, std::move(read.image)).first->second;
}

void PictureCache::DecodeAhead(const std::vector<std::string>& names) {
  JoinAhead();
  std::vector<std::string> wanted;
  for (const std::string& name : names) {
    if (!name.empty() && whole_.count(name) == 0 && originals_.count(name) == 0 &&
        std::find(wanted.begin(), wanted.end(), name) == wanted.end()) {
      wanted.push_back(name);
    }
  }
  if (wanted.empty()) return;
  aheadNames_.insert(wanted.begin(), wanted.end());
  ahead_ = std::async(std::launch::async, [directory = directory_, wanted] {
    std::vector<Read> reads;
    for (const std::string& name : wanted) reads.push_back(ReadPicture(directory, name));
    return reads;
  });
}

void PictureCache::JoinAhead() {
  if (!ahead_.valid()) return;
  for (Read& read : ahead_.get()) TakeIn(std::move(read));
  aheadNames_.clear();
}

void PictureCache::Report(const std::string& name, const std::string& reason) {
  if (reason == "not found") {
    std::fprintf(stderr, "klossa: picture %s not found in %s\n", name.c_str(), directory_.c_str());
  } else if (reason == "cannot be read") {
    std::fprintf(stderr, "klossa: picture %s in %s cannot be read\n", name.c_str(),
                 directory_.c_str());
  } else {
    std::fprintf(stderr, "klossa: picture %s in %s is %s\n", name.c_str(), directory_.c_str(),
                 reason.c_str());
  }
  missing_.push_back({name, reason});
}

// Opened by its name's own bytes, so a data directory whose name is not UTF-8 works as well.
// Null when it is no regular file there (or the name is not a bare one).
std::unique_ptr<QFile> PictureCache::Open(const std::string& directory, const std::string& name) {
  const std::filesystem::path path = std::filesystem::path(directory) / name;
  std::error_code error;
  if (!IsBareName(name) || !std::filesystem::is_regular_file(path, error)) return nullptr;
  auto file = std::make_unique<QFile>();
  const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (descriptor >= 0 &&
      !file->open(descriptor, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
    ::close(descriptor);
  }
  return file;
}

void PictureCache::Check(const std::string& name) {
  if (name.empty() || aheadNames_.count(name) != 0 || !looked_.insert(name).second) return;
  const std::unique_ptr<QFile> file = Open(directory_, name);
  std::string fault;
  if (!file) {
    fault = "not found";
  } else {
    QByteArray head;
    fault = HeadAndCut(*file, head);
    if (fault.empty()) {
      QBuffer buffer;
      buffer.setData(head);
      buffer.open(QIODevice::ReadOnly);
      if (!QImageReader(&buffer).canRead()) fault = "cannot be read";
    }
  }
  if (fault.empty()) return;
  Report(name, fault);
  originals_.emplace(name, QImage());  // drawn plain, and never told again
}

void PictureCache::Decode(const std::string& name) {
  if (name.empty() || whole_.count(name) != 0) return;
  Original(name);
}

// An icon file may hold several sizes; the largest is the one worth scaling from. The file is
// decoded as it is read, never held whole beside its pixels.
PictureCache::Read PictureCache::ReadPicture(const std::string& directory,
                                             const std::string& name) {
  if (name.empty()) return {name, {}, ""};
  const std::unique_ptr<QFile> file = Open(directory, name);
  if (!file) return {name, {}, "not found"};
  QByteArray head;
  if (std::string cut = HeadAndCut(*file, head); !cut.empty()) return {name, {}, std::move(cut)};
  QImage best = file->isOpen() ? PlainBmp(*file, head) : QImage();
  if (best.isNull() && file->isOpen() && file->seek(0)) {
    QImageReader reader(file.get());
    const int count = std::max(1, reader.imageCount());
    for (int i = 0; i < count; ++i) {
      if (i > 0 && !reader.jumpToImage(i)) break;
      QImage image = reader.read();
      if (!image.isNull() &&
          (best.isNull() || image.width() * image.height() > best.width() * best.height())) {
        best = std::move(image);
      }
    }
  }
  if (best.isNull()) return {name, {}, "cannot be read"};
  // In place where the format allows it (a 24-bit board's opaque pixels are already so).
  return {name, std::move(best).convertToFormat(QImage::Format_ARGB32_Premultiplied), ""};
}

std::size_t PictureCache::ScaledBytes() const {
  std::size_t bytes = 0;
  for (const auto& [key, scaling] : scaled_) {
    bytes += static_cast<std::size_t>(BytesOf(scaling.pixmap));
  }
  return bytes;
}

void PictureCache::DropScaled() {
  for (auto& [key, scaling] : scaled_) scaling.stale = true;
}

QPixmap PictureCache::Scaled(const std::string& name, QSize devicePixels, qreal devicePixelRatio) {
  if (name.empty() || devicePixels.isEmpty()) return {};
  const auto key = std::make_tuple(name, devicePixels.width(), devicePixels.height());
  if (auto found = scaled_.find(key); found != scaled_.end()) {
    if (!found->second.stale || found->second.pixmap.devicePixelRatio() == devicePixelRatio) {
      found->second.stale = false;
      return found->second.pixmap;
    }
  }
  // What no longer fits goes before the new copy is made, so the two are never held together.
  std::erase_if(scaled_, [](const auto& entry) { return entry.second.stale; });
  const QImage* source = &Original(name);
  const bool fromFile = !source->isNull();
  if (!fromFile) {
    auto fallback = fallbacks_.find(name);
    if (fallback == fallbacks_.end()) {
      fallback = fallbacks_.emplace(name, FallbackPicture(name)).first;
    }
    source = &fallback->second;
  }
  QPixmap pixmap = QPixmap::fromImage(
      source->scaled(devicePixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
  pixmap.setDevicePixelRatio(devicePixelRatio);
  // A board is read again for another size; a picture found faulty stays known as such.
  if (source->sizeInBytes() > kKeptOriginalBytes) {
    if (fromFile) originals_.erase(name);
    fallbacks_.erase(name);
  }
  // The board the player chose before, or the size the window had, is not drawn again soon.
  if (BytesOf(pixmap) > kOneScaledBytes) {
    std::erase_if(scaled_,
                  [](const auto& entry) { return BytesOf(entry.second.pixmap) > kOneScaledBytes; });
  }
  if (BytesOf(pixmap) > kOneScaledBytes) compactWaiting_ = true;
  scaled_.emplace(key, Scaling{pixmap});
  return pixmap;
}

void PictureCache::Compact() {
  compactWaiting_ = false;
  for (auto& [key, scaling] : scaled_) {
    QPixmap& pixmap = scaling.pixmap;
    // Qt made a copy without an alpha channel of every one it found opaque.
    if (pixmap.depth() != 32 || pixmap.hasAlphaChannel() || BytesOf(pixmap) <= kOneScaledBytes) {
      continue;
    }
    const qreal ratio = pixmap.devicePixelRatio();
    // The cache's copy is the only one between paints, so the pixels are converted where they
    // lie and the four-byte copy never stands beside the three-byte one.
    QImage image = pixmap.toImage();
    pixmap = QPixmap();
    image = std::move(image).convertToFormat(QImage::Format_RGB888);
    pixmap = QPixmap::fromImage(std::move(image), Qt::NoFormatConversion);
    pixmap.setDevicePixelRatio(ratio);
  }
}

}  // namespace klossa
