// SPDX-License-Identifier: GPL-3.0-or-later
// The set of files, their formats and sizes, and the generator's behaviour as a build step.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <map>

#include "art_fixture.h"
#include "board.h"
#include "ico_file.h"
#include "themes.h"

namespace klossa::art::testing {
namespace {

// Checks the art generator from both ends. The set held by generated() is compared with the
// build's list, decoded through imageOf and bytesOf and measured, while the Generator tests run
// the program itself as a child process and look at its exit code and files. generated() either
// draws the pictures or reads a folder written earlier, and is filled once on first use, so the
// tests share it and need no order among themselves.
TEST(ArtFiles, GeneratorMakesExactlyTheFilesTheBuildDeclares) {
  // The build only reruns the generator for the files it declares; a picture missing from
  // either list would go stale or missing without a word.
  const QSet<QString> declared = [] {
    const QStringList names = QString(KLOSSA_ART_FILES).split(',');
    return QSet<QString>(names.begin(), names.end());
  }();
  QSet<QString> made;
  for (const Artwork& a : generated()) {
    // Checked apart from the comparison of sets below, because a QSet swallows duplicates and two
    // pictures of one name would pass there as one.
    EXPECT_FALSE(made.contains(a.fileName)) << "made twice: " << a.fileName.toStdString();
    made.insert(a.fileName);
  }
  EXPECT_EQ(made, declared);
}

enum class Kind { Opaque, Indexed, Transparent };

struct Expected {
  const char* name;
  int width, height;
  Kind kind;
};

const Expected kExpected[] = {
    {"fltbrd4.bmp", 1896, 1302, Kind::Opaque},
    {"mrmbrd16.bmp", 1896, 1302, Kind::Opaque},
    {"mrmbrd8.bmp", 1896, 1302, Kind::Indexed},
    {"wodbrd8.bmp", 3160, 2170, Kind::Opaque},  // finer: see below
    {"fltsth4.ico", 256, 256, Kind::Transparent},
    {"fltstc4.ico", 256, 256, Kind::Transparent},
    {"mrmsth4.ico", 256, 256, Kind::Transparent},
    {"mrmstc4.ico", 256, 256, Kind::Transparent},
    {"mrmsth8.ico", 256, 256, Kind::Transparent},
    {"mrmstc8.ico", 256, 256, Kind::Transparent},
    {"wodsth8.ico", 256, 256, Kind::Transparent},
    {"wodstc8.ico", 256, 256, Kind::Transparent},
    {"dice1.ico", 256, 256, Kind::Transparent},
    {"dice6.ico", 256, 256, Kind::Transparent},
    {"dices1.bmp", 96, 96, Kind::Opaque},
    {"dices6.bmp", 96, 96, Kind::Opaque},
    {"klossa-16.png", 16, 16, Kind::Transparent},
    {"klossa-32.png", 32, 32, Kind::Transparent},
    {"klossa-48.png", 48, 48, Kind::Transparent},
    {"klossa-64.png", 64, 64, Kind::Transparent},
    {"klossa-128.png", 128, 128, Kind::Transparent},
    {"klossa-256.png", 256, 256, Kind::Transparent},
};

TEST(ArtFiles, EachPictureDecodesAtItsSizeAndKind) {
  for (const Expected& e : kExpected) {
    SCOPED_TRACE(e.name);
    const QImage image = imageOf(e.name);
    // Stops the whole test, later rows included, because pixel(0, 0) below needs a picture that
    // decoded.
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), QSize(e.width, e.height));
    switch (e.kind) {
      case Kind::Opaque:
        EXPECT_FALSE(image.hasAlphaChannel());
        break;
      case Kind::Indexed:
        EXPECT_EQ(image.format(), QImage::Format_Indexed8);
        EXPECT_LE(image.colorCount(), 256);
        break;
      case Kind::Transparent:
        EXPECT_TRUE(image.hasAlphaChannel());
        EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0) << "the corner should be see-through";
        break;
    }
  }
}

// On a 3840 x 2160 screen the window shows the board up to the screen's height less the strip
// under it: 2160 * 6510 / 6840 = 2056 pixels high, 2994 wide. The Wood board, whose grain would
// go soft scaled up, is drawn at least that large; the felt and the marble are not (above).
TEST(ArtFiles, TheWoodBoardIsDrawnForA3840By2160Screen) {
  const QImage wood = imageOf("wodbrd8.bmp");
  EXPECT_GE(wood.width(), 2994);
  EXPECT_GE(wood.height(), 2056);
  EXPECT_NEAR(double(wood.width()) / wood.height(), 9480.0 / 6510.0, 0.002);
}

// Drawn finer, it is the same board: brought down to the nominal size it matches the board drawn
// at that size, shadows and slopes included, block by block.
TEST(ArtFiles, TheFineWoodBoardIsTheNominalOneInMoreDetail) {
  const QImage nominal = renderBoard(boardLook(Theme::Wood));
  const QImage fine = imageOf("wodbrd8.bmp")
                          .scaled(nominal.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                          .convertToFormat(nominal.format());
  double worst = 0, total = 0;
  int blocks = 0;
  for (int y = 0; y + 16 <= nominal.height(); y += 16) {
    for (int x = 0; x + 16 <= nominal.width(); x += 16) {
      const double d = meanColour(nominal, x, y, 16, 16).distance(meanColour(fine, x, y, 16, 16));
      worst = std::max(worst, d);
      total += d, ++blocks;
    }
  }
  EXPECT_LT(total / blocks, 0.02);
  EXPECT_LT(worst, 0.12);
}

TEST(ArtFiles, WindowIconHoldsTheDesktopSizes) {
  // QBuffer works on this array through the pointer, so it has to outlive the reader.
  QByteArray bytes = bytesOf("klossa.ico");
  QBuffer buffer(&bytes);
  QImageReader reader(&buffer, "ico");
  ASSERT_EQ(reader.imageCount(), 4);
  QList<int> sides;
  for (int i = 0; i < reader.imageCount(); ++i) {
    ASSERT_TRUE(reader.jumpToImage(i));
    const QImage image = reader.read();
    ASSERT_FALSE(image.isNull()) << "entry " << i;
    EXPECT_EQ(image.width(), image.height());
    sides.push_back(image.width());
  }
  // The list compares in stored order, so the same four sizes in another sequence fail too.
  EXPECT_EQ(sides, (QList<int>{16, 32, 48, 256}));
}

TEST(ArtFiles, IconEncodingKeepsEveryPixelAndItsAlpha) {
  // An odd size, so that mask rows need padding, with every kind of alpha.
  QImage image(37, 19, QImage::Format_ARGB32);
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      // At least a quarter of the pixels are wholly clear, the rest spread over 0 to 255. (0, 0)
      // gives 0; (1, 0) gives 7 % 4 = 3, so its alpha is 31.
      const int alpha = (x * 7 + y * 13) % 4 == 0 ? 0 : (x * 31 + y * 17) % 256;
      // The channels peak at 216, 234 and 216 for this size, so none runs past 255; a larger
      // picture would need smaller factors.
      image.setPixel(x, y, qRgba(x * 6, y * 13, (x + y) * 4, alpha));
    }
  }
  const QImage decoded = QImage::fromData(encodeIco({image}), "ico");
  ASSERT_EQ(decoded.size(), image.size());
  // Qt may hand the picture back premultiplied; compare in that form, where faint pixels
  // legitimately lose their colour's low bits.
  const QImage want = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  const QImage got = decoded.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const QRgb w = want.pixel(x, y), g = got.pixel(x, y);
      // Alpha is not scaled by premultiplying and must match exactly; a colour may be one rounding
      // step off.
      ASSERT_EQ(qAlpha(g), qAlpha(w)) << x << "," << y;
      ASSERT_NEAR(qRed(g), qRed(w), 1) << x << "," << y;
      ASSERT_NEAR(qGreen(g), qGreen(w), 1) << x << "," << y;
      ASSERT_NEAR(qBlue(g), qBlue(w), 1) << x << "," << y;
    }
  }
}

// Under ctest the first run is the program's, into the test run's folder: this also checks that
// the program writes exactly what it draws.
TEST(ArtFiles, SecondRunGivesTheSameBytes) {
  // Draws afresh, since generated() would only hand back the set it already keeps.
  const std::vector<Artwork> again = makeArtworks();
  ASSERT_EQ(again.size(), generated().size());
  std::map<QString, QByteArray> first;
  for (const Artwork& a : generated()) first[a.fileName] = a.bytes;
  for (const Artwork& a : again) {
    ASSERT_TRUE(first.count(a.fileName)) << a.fileName.toStdString();
    EXPECT_TRUE(first[a.fileName] == a.bytes) << a.fileName.toStdString();
  }
}

TEST(Generator, WritesEveryPictureIntoTheFolder) {
  if (!generatedFolder().isEmpty()) {
    GTEST_SKIP() << "the test run's art-generate step wrote " << generatedFolder().toStdString()
                 << " (a folder it had to make); SecondRunGivesTheSameBytes compares it with "
                    "the pictures drawn here";
  }
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  // Neither level exists yet, so the program has to make the whole path.
  const QString out = dir.filePath("data/pictures");
  QProcess run;
  run.start(KLOSSA_MAKE_ART, {out});
  // This is also false when the program could not be started, so the exit code below belongs to a
  // run that ended.
  ASSERT_TRUE(run.waitForFinished(60000));
  EXPECT_EQ(run.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(run.exitCode(), 0) << run.readAllStandardError().toStdString();
  for (const Artwork& a : generated()) {
    QFile file(QDir(out).filePath(a.fileName));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << a.fileName.toStdString();
    EXPECT_TRUE(file.readAll() == a.bytes) << a.fileName.toStdString();
  }
}

TEST(Generator, FailsTheBuildWhenItCannotWrite) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  // A plain file where the folder should be.
  const QString blocker = dir.filePath("not-a-folder");
  QFile file(blocker);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.close();
  QProcess run;
  // The path leads through a plain file, so the folder cannot be made whatever rights the user
  // has; a write-protected folder would not stop an administrator.
  run.start(KLOSSA_MAKE_ART, {blocker + "/data"});
  ASSERT_TRUE(run.waitForFinished(60000));
  EXPECT_NE(run.exitCode(), 0);
  EXPECT_FALSE(run.readAllStandardError().isEmpty());
}

}  // namespace
}  // namespace klossa::art::testing
