// SPDX-License-Identifier: GPL-3.0-or-later
#include "ico_file.h"

#include <QtEndian>

namespace klossa::art {
namespace {

void put16(QByteArray& out, quint16 v) {
  const quint16 le = qToLittleEndian(v);
  out.append(reinterpret_cast<const char*>(&le), 2);
}

void put32(QByteArray& out, quint32 v) {
  const quint32 le = qToLittleEndian(v);
  out.append(reinterpret_cast<const char*>(&le), 4);
}

// One image in the icon's bitmap form: header, colour rows bottom-up, then the mask rows.
QByteArray encodeEntry(const QImage& source) {
  const QImage image = source.convertToFormat(QImage::Format_ARGB32);
  const int w = image.width(), h = image.height();
  const int maskStride = ((w + 31) / 32) * 4;
  QByteArray out;
  put32(out, 40);  // header size
  put32(out, w);
  put32(out, 2 * h);  // colour rows and mask rows together
  put16(out, 1);      // planes
  put16(out, 32);     // bits per pixel
  put32(out, 0);      // no compression
  put32(out, static_cast<quint32>(w * h * 4 + maskStride * h));
  put32(out, 0), put32(out, 0), put32(out, 0), put32(out, 0);
  for (int y = h - 1; y >= 0; --y) {
    const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < w; ++x) {
      const char bgra[4] = {static_cast<char>(qBlue(line[x])), static_cast<char>(qGreen(line[x])),
                            static_cast<char>(qRed(line[x])), static_cast<char>(qAlpha(line[x]))};
      out.append(bgra, 4);
    }
  }
  // The mask marks fully transparent pixels, for readers that ignore alpha.
  for (int y = h - 1; y >= 0; --y) {
    const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    QByteArray row(maskStride, '\0');
    for (int x = 0; x < w; ++x) {
      if (qAlpha(line[x]) == 0) row[x / 8] = static_cast<char>(row[x / 8] | (0x80 >> (x % 8)));
    }
    out.append(row);
  }
  return out;
}

}  // namespace

QByteArray encodeIco(const QList<QImage>& images) {
  QList<QByteArray> entries;
  for (const QImage& image : images) entries.push_back(encodeEntry(image));

  QByteArray out;
  put16(out, 0);  // reserved
  put16(out, 1);  // icon, not cursor
  put16(out, static_cast<quint16>(images.size()));
  quint32 offset = 6 + 16 * static_cast<quint32>(images.size());
  for (int i = 0; i < images.size(); ++i) {
    // A side of 256 is written as 0: the field is one byte.
    out.append(static_cast<char>(images[i].width() & 0xff));
    out.append(static_cast<char>(images[i].height() & 0xff));
    out.append('\0');  // no palette
    out.append('\0');
    put16(out, 1);
    put16(out, 32);
    put32(out, static_cast<quint32>(entries[i].size()));
    put32(out, offset);
    offset += static_cast<quint32>(entries[i].size());
  }
  for (const QByteArray& entry : entries) out.append(entry);
  return out;
}

}  // namespace klossa::art
