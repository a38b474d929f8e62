// SPDX-License-Identifier: GPL-3.0-or-later
// Stones and dice: shapes, transparency, and that they read at a glance.
#include <gtest/gtest.h>

#include <QPointF>
#include <QSet>
#include <cmath>
#include <vector>

#include "art_fixture.h"
#include "dice.h"

namespace klossa::art::testing {
namespace {

// Measures the decoded stones and dice instead of comparing them with stored pictures. Stones are
// probed for alpha at chosen points and for mean brightness through discLuminance; dice go through
// pipsOf, which returns pip centres as fractions of the face, so large and small dice meet the
// same checks. Pictures come from imageOf, which caches them, so the tests do not depend on their
// order.
struct StonePair {
  const char* human;
  const char* computer;
};

const StonePair kStonePairs[] = {{"fltsth4.ico", "fltstc4.ico"},
                                 {"mrmsth4.ico", "mrmstc4.ico"},
                                 {"mrmsth8.ico", "mrmstc8.ico"},
                                 {"wodsth8.ico", "wodstc8.ico"}};

// Averages over a disc about the centre, taking each pixel at its middle, hence the 0.5. A 256
// pixel stone with fraction 0.3 has centre 128 and radius 76.8, well inside the rim, so clear
// pixels do not count. The radius must take in at least one pixel, or n stays 0.
double discLuminance(const QImage& stone, double radiusFraction) {
  const double c = stone.width() / 2.0, r = stone.width() * radiusFraction;
  double sum = 0;
  int n = 0;
  for (int y = 0; y < stone.height(); ++y) {
    for (int x = 0; x < stone.width(); ++x) {
      if (std::hypot(x + 0.5 - c, y + 0.5 - c) < r) sum += lum(stone.pixel(x, y)), ++n;
    }
  }
  return sum / n;
}

TEST(Stones, AreRoundAndStandFree) {
  for (const StonePair& pair : kStonePairs) {
    for (const char* name : {pair.human, pair.computer}) {
      SCOPED_TRACE(name);
      const QImage stone = imageOf(name);
      // The clear probes two pixels from the edge depend on this size, so a change of it calls for
      // new probe points.
      ASSERT_EQ(stone.size(), QSize(256, 256));
      const int s = stone.width();
      for (const QPoint corner :
           {QPoint(0, 0), QPoint(s - 1, 0), QPoint(0, s - 1), QPoint(s - 1, s - 1)}) {
        EXPECT_EQ(qAlpha(stone.pixel(corner)), 0);
      }
      // Solid across its face, clear just beyond its rim on the lit side (the shadow falls to
      // the lower right).
      for (const QPoint inside :
           {QPoint(s / 2, s / 2), QPoint(s / 2, s / 8), QPoint(s / 8, s / 2)}) {
        EXPECT_EQ(qAlpha(stone.pixel(inside)), 255);
      }
      EXPECT_EQ(qAlpha(stone.pixel(s / 2, 2)), 0);
      EXPECT_EQ(qAlpha(stone.pixel(2, s / 2)), 0);
    }
  }
}

TEST(Stones, HumanPaleAndComputerDarkOnEveryBoard) {
  for (const StonePair& pair : kStonePairs) {
    SCOPED_TRACE(pair.human);
    const double human = discLuminance(imageOf(pair.human), 0.3);
    const double computer = discLuminance(imageOf(pair.computer), 0.3);
    // Two fixed limits, not a mere comparison: a pair at 0.5 and 0.4 is in the right order but too
    // alike, and fails.
    EXPECT_GT(human, 0.7);
    EXPECT_LT(computer, 0.25);
  }
}

TEST(Stones, FewColourStonesHaveHardEdgesAndFewColours) {
  for (const char* name : {"mrmsth4.ico", "mrmstc4.ico"}) {
    SCOPED_TRACE(name);
    // One known format, so that the colours counted do not depend on the one the decoder chose.
    const QImage stone = imageOf(name).convertToFormat(QImage::Format_ARGB32);
    QSet<QRgb> colours;
    for (int y = 0; y < stone.height(); ++y) {
      for (int x = 0; x < stone.width(); ++x) {
        const QRgb c = stone.pixel(x, y);
        ASSERT_TRUE(qAlpha(c) == 0 || qAlpha(c) == 255) << x << "," << y;
        // Clear pixels may hold any colour without its being seen, so only solid ones are counted.
        if (qAlpha(c) == 255) colours.insert(c);
      }
    }
    EXPECT_LE(colours.size(), 16);
    EXPECT_GE(colours.size(), 4) << "the shading should survive";
  }
}

// Centres of the dark blobs inside a die face: its pips.
std::vector<QPointF> pipsOf(const QImage& face) {
  const int s = face.width();
  const int margin = s / 10;  // keep clear of the rounded corners
  // One mark per pixel, row by row, for those already given to a blob. The face is taken to be
  // square.
  std::vector<int> label(static_cast<size_t>(s) * s, 0);
  std::vector<QPointF> pips;
  const auto dark = [&](int x, int y) {
    const QRgb c = face.pixel(x, y);
    // Alpha is tested as well, since a clear pixel can hold black and would pass for a pip.
    return qAlpha(c) > 128 && lum(c) < 0.35;
  };
  for (int y = margin; y < s - margin; ++y) {
    for (int x = margin; x < s - margin; ++x) {
      if (!dark(x, y) || label[y * s + x]) continue;
      // Flood the blob.
      std::vector<QPoint> todo{{x, y}};
      // Marked when put on the stack, not when taken off, so a pixel reached from several
      // neighbours is counted once in the mean.
      label[y * s + x] = 1;
      double sx = 0, sy = 0;
      int n = 0;
      while (!todo.empty()) {
        const QPoint p = todo.back();
        todo.pop_back();
        sx += p.x(), sy += p.y(), ++n;
        for (const QPoint d : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
          const QPoint q = p + d;
          // The bounds come first, because the label and pixel lookups below need a point inside
          // the face.
          if (q.x() < margin || q.y() < margin || q.x() >= s - margin || q.y() >= s - margin)
            continue;
          if (label[q.y() * s + q.x()] || !dark(q.x(), q.y())) continue;
          label[q.y() * s + q.x()] = 1;
          todo.push_back(q);
        }
      }
      // The 0.5 moves from pixel index to pixel middle: a blob over columns 127 and 128 of 256 has
      // mean 127.5 and so lands on exactly 0.5.
      pips.push_back({(sx / n + 0.5) / s, (sy / n + 0.5) / s});
    }
  }
  return pips;
}

TEST(Dice, EachFaceShowsItsNumberInTheUsualArrangement) {
  for (int face = 1; face <= 6; ++face) {
    for (const QString& name :
         {QString("dice%1.ico").arg(face), QString("dices%1.bmp").arg(face)}) {
      SCOPED_TRACE(name.toStdString());
      const std::vector<QPointF> pips = pipsOf(imageOf(name));
      // Blobs have no least size, so even a single dark speck inside the margin counts as a pip
      // and fails here.
      ASSERT_EQ(static_cast<int>(pips.size()), face);
      // A real die's pips are symmetric about the face's centre, each pip having its twin
      // half a turn away.
      for (const QPointF& p : pips) {
        // A pip at (0.25, 0.3) needs another near (0.75, 0.7); a centre pip is its own twin. The
        // tolerance of 0.02 is about five pixels on a 256 pixel face.
        const QPointF twin(1.0 - p.x(), 1.0 - p.y());
        double nearest = 1e9;
        for (const QPointF& q : pips)
          nearest = std::min(nearest, std::hypot(q.x() - twin.x(), q.y() - twin.y()));
        EXPECT_LT(nearest, 0.02);
      }
      // Odd faces have a centre pip and even ones do not.
      const bool centre = std::any_of(pips.begin(), pips.end(), [](const QPointF& p) {
        return std::hypot(p.x() - 0.5, p.y() - 0.5) < 0.02;
      });
      EXPECT_EQ(centre, face % 2 == 1);
    }
  }
}

TEST(Dice, LargeFacesAreClearOutsideTheirRoundedCorners) {
  for (int face = 1; face <= 6; ++face) {
    const QImage die = imageOf(QString("dice%1.ico").arg(face));
    const int s = die.width();
    EXPECT_EQ(qAlpha(die.pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(die.pixel(s - 1, s - 1)), 0);
    // The face itself runs right to the middle of each side.
    EXPECT_EQ(qAlpha(die.pixel(s / 2, 1)), 255);
    EXPECT_EQ(qAlpha(die.pixel(1, s / 2)), 255);
    // This spot on the middle column must stay free of pips on all six faces.
    EXPECT_GT(lum(die.pixel(s / 2, s / 5)), 0.75) << "ivory";
  }
}

TEST(Dice, SmallFacesFillTheirCornersWithTheRailColour) {
  for (int face = 1; face <= 6; ++face) {
    const QImage die = imageOf(QString("dices%1.bmp").arg(face));
    const int s = die.width();
    for (const QPoint corner :
         {QPoint(0, 0), QPoint(s - 1, 0), QPoint(0, s - 1), QPoint(s - 1, s - 1)}) {
      // The mask drops the alpha that pixel() reports. The board test holds the rail to the same
      // constant, so corner and rail match to the bit.
      EXPECT_EQ(die.pixel(corner) & 0xffffffu, kDiceTrayColour) << "face " << face;
    }
  }
}

}  // namespace
}  // namespace klossa::art::testing
