// SPDX-License-Identifier: GPL-3.0-or-later
// Playing stones: round turned pieces with a raised rim and a groove, seen from above.
#pragma once

#include <QImage>
#include <memory>

#include "materials.h"

namespace klossa::art {

struct StoneLook {
  std::shared_ptr<const Material> body;  // sampled in the picture's pixels
  float shininess = 40.0f;
  float specular = 0.6f;    // how bright the highlight gets
  Rgb grooveTint{1, 1, 1};  // multiplies the groove, to set it off on very dark or pale stones
};

// A stone in a size x size square with a soft drop shadow, transparent around it.
QImage renderStone(const StoneLook& look, int size);

// The same stone for screens of few colours: a hard outline, no shadow, `colours` colours.
QImage reduceStone(const QImage& stone, int colours);

}  // namespace klossa::art
