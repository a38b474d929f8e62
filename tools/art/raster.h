// SPDX-License-Identifier: GPL-3.0-or-later
// Plain pixel buffers and the two operations the pictures need on them: running a shader over
// every row on all cores, and blurring a field for soft shadows.
#pragma once

#include <algorithm>
#include <thread>
#include <vector>

namespace klossa::art {

// A float per pixel: heights, masks, shadows.
struct Field {
  int width = 0, height = 0;
  std::vector<float> values;

  Field() = default;
  Field(int w, int h, float fill = 0.0f)
      : width(w), height(h), values(static_cast<size_t>(w) * h, fill) {}
  float& at(int x, int y) { return values[static_cast<size_t>(y) * width + x]; }
  float at(int x, int y) const { return values[static_cast<size_t>(y) * width + x]; }
  // Reads outside the field repeat the nearest edge pixel.
  float clamped(int x, int y) const {
    return at(std::clamp(x, 0, width - 1), std::clamp(y, 0, height - 1));
  }
};

// Runs rowFn(y) for every row, spread over the machine's cores. Rows must not depend on each
// other, which keeps the result identical however the work is split.
template <class RowFn>
void forEachRow(int height, RowFn&& rowFn) {
  const int cores =
      static_cast<int>(std::max(1u, std::min(16u, std::thread::hardware_concurrency())));
  const int workers = std::min(cores, std::max(1, height / 8));
  if (workers <= 1) {
    for (int y = 0; y < height; ++y) rowFn(y);
    return;
  }
  std::vector<std::thread> threads;
  threads.reserve(workers);
  for (int w = 0; w < workers; ++w) {
    threads.emplace_back([&, w] {
      for (int y = w; y < height; y += workers) rowFn(y);
    });
  }
  for (auto& t : threads) t.join();
}

// Three box passes: close to a Gaussian of the given radius, at any radius for the same cost.
void blur(Field& field, int radius);

}  // namespace klossa::art
