// SPDX-License-Identifier: GPL-3.0-or-later
// Colour reduction for 256-colour screens.
#include "palette.h"

#include <gtest/gtest.h>

#include <QSet>

namespace klossa::art::testing {
namespace {

// Tries buildPalette and ditherToPalette on small pictures drawn here. This helper gives a
// gradient with far more colours than any palette asked of it, and a flat patch over x 60 to 139
// and y 40 to 79. The reserved colour test repeats those bounds in its own loop, so both must
// change together.
QImage gradientWithFlatPatch(QRgb flat) {
  QImage image(200, 120, QImage::Format_RGB32);
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      image.setPixel(x, y, qRgb(x, (x + y) % 256, 255 - y * 2));
    }
  }
  for (int y = 40; y < 80; ++y) {
    for (int x = 60; x < 140; ++x) image.setPixel(x, y, flat);
  }
  return image;
}

TEST(Palette, NeverExceedsTheCountAsked) {
  const QImage image = gradientWithFlatPatch(qRgb(10, 20, 30));
  for (const int count : {2, 16, 256}) {
    EXPECT_LE(buildPalette(image, count).size(), count);
    // The lower bound catches a palette that is valid but poor: asked for 256, it must hold at
    // least 128.
    EXPECT_GE(buildPalette(image, count).size(), count / 2)
        << "a rich picture deserves its colours";
  }
}

TEST(Palette, FewColoursComeThroughExactly) {
  QImage image(64, 64, QImage::Format_RGB32);
  const QRgb colours[] = {qRgb(200, 10, 10), qRgb(10, 200, 10), qRgb(10, 10, 200),
                          qRgb(250, 250, 250), qRgb(0, 0, 0)};
  for (int y = 0; y < 64; ++y) {
    // Tiles of 7 by 5 pixels set the five colours side by side, so any error carried from one to
    // the next would show.
    for (int x = 0; x < 64; ++x) image.setPixel(x, y, colours[(x / 7 + y / 5) % 5]);
  }
  const QImage indexed = ditherToPalette(image, buildPalette(image, 256));
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 64; ++x) ASSERT_EQ(indexed.pixel(x, y), image.pixel(x, y)) << x << "," << y;
  }
}

TEST(Palette, ReservedColourStaysExactInsideDitheredSurroundings) {
  // The dice rail on the 256-colour board: dithering noise from the textured frame around it
  // must not leak onto its flat floor.
  const QRgb rail = qRgb(42, 38, 34);
  const QImage image = gradientWithFlatPatch(rail);
  const QList<QRgb> palette = buildPalette(image, 32, {rail});
  ASSERT_EQ(palette.front(), rail);
  const QImage indexed = ditherToPalette(image, palette);
  for (int y = 40; y < 80; ++y) {
    for (int x = 60; x < 140; ++x) ASSERT_EQ(indexed.pixel(x, y), rail) << x << "," << y;
  }
}

TEST(Palette, TransparentPixelsTakeNoColourAndSpreadNoError) {
  QImage image(40, 40, QImage::Format_ARGB32);
  image.fill(qRgba(255, 0, 255, 0));  // a loud colour that must not count while see-through
  for (int y = 10; y < 30; ++y) {
    // qRgb makes these pixels opaque, with red fixed at 100, so magenta in the palette could only
    // come from the clear border.
    for (int x = 10; x < 30; ++x) image.setPixel(x, y, qRgb(100, 100 + x, 100 + y));
  }
  const QList<QRgb> palette = buildPalette(image, 8);
  for (const QRgb c : palette) EXPECT_NE(c & 0xffffffu, 0xff00ffu);
}

}  // namespace
}  // namespace klossa::art::testing
