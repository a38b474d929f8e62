// SPDX-License-Identifier: GPL-3.0-or-later
#include "raster.h"

namespace klossa::art {
namespace {

// One running-sum box pass along a line of n values spaced `stride` apart.
void boxLine(float* line, int n, int stride, int radius, std::vector<float>& scratch) {
  scratch.resize(n);
  // The pass writes back into `line` while the window still needs the old values behind it, so it
  // reads from a copy.
  for (int i = 0; i < n; ++i) scratch[i] = line[static_cast<size_t>(i) * stride];
  const float scale = 1.0f / static_cast<float>(2 * radius + 1);
  auto value = [&](int i) { return scratch[std::clamp(i, 0, n - 1)]; };
  float sum = 0.0f;
  for (int i = -radius; i <= radius; ++i) sum += value(i);
  for (int i = 0; i < n; ++i) {
    line[static_cast<size_t>(i) * stride] = sum * scale;
    // Slides the window by one. With radius 1 over 3, 6, 9 the sum goes from 3 + 3 + 6 = 12 to 12
    // + 9 - 3 = 18.
    sum += value(i + radius + 1) - value(i - radius);
  }
}

}  // namespace

void blur(Field& field, int radius) {
  if (radius <= 0 || field.values.empty()) return;
  const int box = std::max(1, radius / 2);
  for (int pass = 0; pass < 3; ++pass) {
    forEachRow(field.height, [&](int y) {
      std::vector<float> scratch;
      boxLine(&field.at(0, y), field.width, 1, box, scratch);
    });
    forEachRow(field.width, [&](int x) {
      // Each call has its own buffer because calls may run on several threads at once.
      std::vector<float> scratch;
      boxLine(&field.at(x, 0), field.height, field.width, box, scratch);
    });
  }
}

}  // namespace klossa::art
