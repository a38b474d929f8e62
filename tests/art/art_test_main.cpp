// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <cmath>
#include <map>

#include "art_fixture.h"

namespace klossa::art::testing {

namespace {

// The pictures klossa-make-art wrote into the folder, by name.
std::vector<Artwork> readFolder(const QString& path) {
  std::vector<Artwork> all;
  const QDir folder(path);
  for (const QString& name : folder.entryList(QDir::Files, QDir::Name)) {
    QFile file(folder.filePath(name));
    if (!file.open(QIODevice::ReadOnly)) {
      ADD_FAILURE() << "cannot read " << file.fileName().toStdString();
      continue;
    }
    all.push_back({name, file.readAll()});
  }
  return all;
}

}  // namespace

// Drawing every picture takes a second or more; under ctest the test run's first step draws them
// once (the art-generate test) and every test process reads its folder. Run by hand, the
// program draws them itself.
const QString& generatedFolder() {
  static const QString folder = qEnvironmentVariable("KLOSSA_ART_DIR");
  return folder;
}

const std::vector<Artwork>& generated() {
  static const std::vector<Artwork> all =
      generatedFolder().isEmpty() ? makeArtworks() : readFolder(generatedFolder());
  return all;
}

QByteArray bytesOf(const QString& fileName) {
  for (const Artwork& a : generated()) {
    if (a.fileName == fileName) return a.bytes;
  }
  ADD_FAILURE() << "no picture named " << fileName.toStdString();
  return {};
}

QImage imageOf(const QString& fileName) {
  static std::map<QString, QImage> cache;
  if (auto it = cache.find(fileName); it != cache.end()) return it->second;
  const QImage image = QImage::fromData(bytesOf(fileName), fileName.section('.', -1).toLatin1());
  EXPECT_FALSE(image.isNull()) << fileName.toStdString() << " does not decode";
  cache[fileName] = image;
  return image;
}

double lum(QRgb c) {
  return (0.2126 * qRed(c) + 0.7152 * qGreen(c) + 0.0722 * qBlue(c)) / 255.0;
}

double MeanColour::distance(const MeanColour& o) const {
  return std::sqrt((r - o.r) * (r - o.r) + (g - o.g) * (g - o.g) + (b - o.b) * (b - o.b));
}

MeanColour meanColour(const QImage& image, int left, int top, int width, int height) {
  double r = 0, g = 0, b = 0;
  for (int y = top; y < top + height; ++y) {
    for (int x = left; x < left + width; ++x) {
      const QRgb c = image.pixel(x, y);
      r += qRed(c), g += qGreen(c), b += qBlue(c);
    }
  }
  const double n = 255.0 * width * height;
  return {r / n, g / n, b / n};
}

}  // namespace klossa::art::testing

int main(int argc, char** argv) {
  // Image format plugins (the icon reader) are found through the application object.
  QCoreApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
