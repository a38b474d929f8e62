// SPDX-License-Identifier: GPL-3.0-or-later
// The generated pictures, made once for a whole test run, and small helpers to look at them.
#pragma once

#include <QImage>
#include <QString>
#include <vector>

#include "catalogue.h"

namespace klossa::art::testing {

// The folder the test run's generation step wrote, or empty when this process draws them.
const QString& generatedFolder();
const std::vector<Artwork>& generated();
QByteArray bytesOf(const QString& fileName);  // fails the test if the file is missing
QImage imageOf(const QString& fileName);      // decoded by Qt, as the game will

double lum(QRgb c);

// Mean colour of a rectangle, as 0..1 channels.
struct MeanColour {
  double r, g, b;
  double distance(const MeanColour& o) const;
};
MeanColour meanColour(const QImage& image, int left, int top, int width, int height);

}  // namespace klossa::art::testing
