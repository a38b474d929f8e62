// SPDX-License-Identifier: GPL-3.0-or-later
#include "palette.h"

#include <QHash>
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace klossa::art {
namespace {

// The eye is most sensitive to green and least to blue; weigh distances so.
constexpr int kWeightR = 2, kWeightG = 4, kWeightB = 3;

// One cell of a histogram with 32 levels per channel. It keeps sums of the full 8-bit values, so
// `channel` gives the real mean of its pixels, not the middle of the cell. `channel` divides by
// `count`, so ask only bins that hold pixels.
struct Bin {
  double count = 0;
  double r = 0, g = 0, b = 0;  // sums
  int channel(int c) const {   // the bin's mean, 0..255
    const double v = c == 0 ? r : c == 1 ? g : b;
    return static_cast<int>(v / count + 0.5);
  }
};

// `measure` derives the other three fields from `bins`; run it again whenever `bins` changes, or
// the choice of split works with stale numbers.
struct Box {
  std::vector<int> bins;  // indices into the histogram
  double count = 0;
  int widest = 0;  // channel with the largest weighted range
  double range = 0;
};

void measure(Box& box, const std::vector<Bin>& hist) {
  std::array<int, 3> lo{255, 255, 255}, hi{0, 0, 0};
  box.count = 0;
  for (int i : box.bins) {
    box.count += hist[i].count;
    for (int c = 0; c < 3; ++c) {
      lo[c] = std::min(lo[c], hist[i].channel(c));
      hi[c] = std::max(hi[c], hist[i].channel(c));
    }
  }
  // The weights apply to squared distances, so plain ranges take their square roots. A red span of
  // 100 gives 141 and a green span of 80 gives 160, making green the widest.
  const std::array<double, 3> weight{std::sqrt(kWeightR), std::sqrt(kWeightG), std::sqrt(kWeightB)};
  box.range = -1;
  for (int c = 0; c < 3; ++c) {
    const double r = (hi[c] - lo[c]) * weight[c];
    if (r > box.range) box.range = r, box.widest = c;
  }
}

int distance(int r1, int g1, int b1, int r2, int g2, int b2) {
  return kWeightR * (r1 - r2) * (r1 - r2) + kWeightG * (g1 - g2) * (g1 - g2) +
         kWeightB * (b1 - b2) * (b1 - b2);
}

int nearest(const QList<QRgb>& palette, int r, int g, int b) {
  // The strict comparison below lets the lowest index win a tie. An empty palette gives 0.
  int best = 0, bestDistance = INT32_MAX;
  for (int i = 0; i < palette.size(); ++i) {
    const int d = distance(r, g, b, qRed(palette[i]), qGreen(palette[i]), qBlue(palette[i]));
    if (d < bestDistance) bestDistance = d, best = i;
  }
  return best;
}

}  // namespace

QList<QRgb> buildPalette(const QImage& source, int count, const QList<QRgb>& reserved) {
  const QImage image = source.convertToFormat(QImage::Format_ARGB32);
  std::vector<Bin> hist(32768);
  for (int y = 0; y < image.height(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      if (qAlpha(line[x]) < 128) continue;
      const int r = qRed(line[x]), g = qGreen(line[x]), b = qBlue(line[x]);
      // Five high bits of each channel form the index: 200, 100, 50 becomes 25, 12, 6 and lands in
      // bin 25990.
      Bin& bin = hist[(r >> 3) << 10 | (g >> 3) << 5 | (b >> 3)];
      bin.count += 1, bin.r += r, bin.g += g, bin.b += b;
    }
  }
  Box all;
  for (int i = 0; i < 32768; ++i) {
    if (hist[i].count > 0) all.bins.push_back(i);
  }
  // Reserved colours use up part of `count`. If they fill it they are returned whole, even when
  // there are more of them than `count`; with nothing to return, a single black keeps the palette
  // from being empty.
  count -= static_cast<int>(reserved.size());
  if (all.bins.empty() || count <= 0)
    return reserved.isEmpty() ? QList<QRgb>{qRgb(0, 0, 0)} : reserved;
  measure(all, hist);

  // Median cut: keep halving the box that is both crowded and wide.
  std::vector<Box> boxes{all};
  while (static_cast<int>(boxes.size()) < count) {
    auto pick = boxes.end();
    double bestScore = 0;
    for (auto it = boxes.begin(); it != boxes.end(); ++it) {
      // The square root keeps sheer pixel count from deciding alone: 10000 pixels with range 20
      // score 2000, but 400 pixels with range 120 score 2400 and are split first. A box of one bin
      // scores 0 and is never picked, so the loop may stop short of `count`.
      const double score = it->bins.size() > 1 ? std::sqrt(it->count) * it->range : 0.0;
      if (score > bestScore) bestScore = score, pick = it;
    }
    if (pick == boxes.end()) break;
    const int c = pick->widest;
    std::stable_sort(pick->bins.begin(), pick->bins.end(),
                     [&](int a, int b) { return hist[a].channel(c) < hist[b].channel(c); });
    double half = 0;
    size_t cut = 0;
    // Bins go to the lower half while the running count stays within half the pixels; counts 5, 3,
    // 2 split into 5 and 3 + 2. Stopping one bin early leaves something for the upper half.
    while (cut + 1 < pick->bins.size() && half + hist[pick->bins[cut]].count <= pick->count / 2) {
      half += hist[pick->bins[cut++]].count;
    }
    // When the first bin alone holds more than half the pixels, as with 8, 1, 1, the cut is still
    // 0 and the lower box would be empty.
    cut = std::max<size_t>(cut, 1);
    Box upper;
    upper.bins.assign(pick->bins.begin() + static_cast<long>(cut), pick->bins.end());
    pick->bins.resize(cut);
    measure(*pick, hist);
    measure(upper, hist);
    // This may reallocate `boxes` and invalidate `pick`, so it has to come after the last use of
    // `pick`.
    boxes.push_back(std::move(upper));
  }

  std::vector<std::array<double, 3>> centres;
  for (const Box& box : boxes) {
    std::array<double, 3> sum{0, 0, 0};
    for (int i : box.bins) sum[0] += hist[i].r, sum[1] += hist[i].g, sum[2] += hist[i].b;
    centres.push_back({sum[0] / box.count, sum[1] / box.count, sum[2] / box.count});
  }
  // A few rounds of k-means over the histogram pull each colour to the middle of its pixels.
  for (int round = 0; round < 4; ++round) {
    std::vector<std::array<double, 4>> acc(centres.size(), {0, 0, 0, 0});
    for (int i : all.bins) {
      const int r = hist[i].channel(0), g = hist[i].channel(1), b = hist[i].channel(2);
      size_t best = 0;
      double bestDistance = 1e30;
      for (size_t k = 0; k < centres.size(); ++k) {
        const double d = kWeightR * std::pow(r - centres[k][0], 2) +
                         kWeightG * std::pow(g - centres[k][1], 2) +
                         kWeightB * std::pow(b - centres[k][2], 2);
        if (d < bestDistance) bestDistance = d, best = k;
      }
      // A bin moves as a whole to the centre nearest its mean, but adds its sums, so the new
      // centre is the mean over pixels and not over bins.
      acc[best][0] += hist[i].r, acc[best][1] += hist[i].g, acc[best][2] += hist[i].b;
      acc[best][3] += hist[i].count;
    }
    for (size_t k = 0; k < centres.size(); ++k) {
      // A centre that attracted no bins stays where it was, which avoids a division by zero and
      // keeps the number of colours.
      if (acc[k][3] > 0) {
        centres[k] = {acc[k][0] / acc[k][3], acc[k][1] / acc[k][3], acc[k][2] / acc[k][3]};
      }
    }
  }
  // Reserved colours come first, so their indices match their positions in `reserved`.
  QList<QRgb> palette = reserved;
  for (const auto& c : centres) {
    palette.push_back(qRgb(static_cast<int>(std::lround(c[0])), static_cast<int>(std::lround(c[1])),
                           static_cast<int>(std::lround(c[2]))));
  }
  return palette;
}

// Every pixel is classified in `fixed` before any error moves, because diffusion looks ahead in
// the row and into the row below. The palette needs 1 to 256 entries, since indices are stored in
// a byte and used to read it back.
QImage ditherToPalette(const QImage& source, const QList<QRgb>& palette) {
  const QImage image = source.convertToFormat(QImage::Format_ARGB32);
  const int w = image.width(), h = image.height();
  QImage out(w, h, QImage::Format_Indexed8);
  out.setColorTable(palette);

  // Nearest palette entry per 6-bit colour cell, filled as needed.
  std::vector<int16_t> cache(1 << 18, -1);
  const auto lookup = [&](int r, int g, int b) {
    const int key = (r >> 2) << 12 | (g >> 2) << 6 | (b >> 2);
    // The first colour to reach a cell decides for the whole cell: red 200 to 203 share one answer
    // if green and blue share theirs.
    if (cache[key] < 0) cache[key] = static_cast<int16_t>(nearest(palette, r, g, b));
    return cache[key];
  };

  // Per pixel: the palette entry it matches exactly, -1 if none, -2 if transparent.
  QHash<QRgb, int> exact;
  // Inserting backwards makes the lowest index win for duplicate colours, as a later insert
  // replaces an earlier one.
  for (int i = palette.size() - 1; i >= 0; --i) exact.insert(palette[i] | 0xff000000u, i);
  std::vector<int16_t> fixed(static_cast<size_t>(w) * h);
  for (int y = 0; y < h; ++y) {
    const auto* in = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    QRgb last = 0;
    int lastIndex = -2;
    for (int x = 0; x < w; ++x) {
      if (qAlpha(in[x]) < 128) {
        fixed[static_cast<size_t>(y) * w + x] = -2;
        continue;
      }
      // Runs of one colour reuse the previous hash lookup.
      if (in[x] != last || x == 0) last = in[x], lastIndex = exact.value(in[x] | 0xff000000u, -1);
      fixed[static_cast<size_t>(y) * w + x] = static_cast<int16_t>(lastIndex);
    }
  }
  // Pixels that take part in the error diffusion.
  const auto diffusing = [&](int x, int row) {
    return x >= 0 && x < w && row < h && fixed[static_cast<size_t>(row) * w + x] == -1;
  };

  // The error for pixel x is kept at index x + 1.
  std::vector<std::array<float, 3>> here(w + 2, {0, 0, 0}), below(w + 2, {0, 0, 0});
  for (int y = 0; y < h; ++y) {
    const auto* in = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    uchar* dst = out.scanLine(y);
    const bool forward = (y % 2) == 0;
    for (int i = 0; i < w; ++i) {
      const int x = forward ? i : w - 1 - i;
      const int step = forward ? 1 : -1;
      const int16_t keep = fixed[static_cast<size_t>(y) * w + x];
      if (keep != -1) {
        dst[x] = static_cast<uchar>(std::max<int16_t>(keep, 0));
        continue;
      }
      const float want[3] = {qRed(in[x]) + here[x + 1][0], qGreen(in[x]) + here[x + 1][1],
                             qBlue(in[x]) + here[x + 1][2]};
      const int r = std::clamp(static_cast<int>(std::lround(want[0])), 0, 255);
      const int g = std::clamp(static_cast<int>(std::lround(want[1])), 0, 255);
      const int b = std::clamp(static_cast<int>(std::lround(want[2])), 0, 255);
      const int index = lookup(r, g, b);
      dst[x] = static_cast<uchar>(index);
      const int got[3] = {qRed(palette[index]), qGreen(palette[index]), qBlue(palette[index])};
      for (int c = 0; c < 3; ++c) {
        // The error is taken from the clamped value, so what cannot be shown does not pile up: a
        // wanted 270 against 240 passes on 15, not 30.
        const float e = std::clamp(want[c], 0.0f, 255.0f) - static_cast<float>(got[c]);
        // `step` mirrors the pattern on rows that run right to left. An error of 16 is shared out
        // as 7, 3, 5 and 1; a share aimed at a pixel that is not diffusing is dropped.
        if (diffusing(x + step, y)) here[x + step + 1][c] += e * 7.0f / 16.0f;
        if (diffusing(x - step, y + 1)) below[x - step + 1][c] += e * 3.0f / 16.0f;
        if (diffusing(x, y + 1)) below[x + 1][c] += e * 5.0f / 16.0f;
        if (diffusing(x + step, y + 1)) below[x + step + 1][c] += e * 1.0f / 16.0f;
      }
    }
    // The errors gathered for the next row become current, and the used buffer is cleared for the
    // row after it.
    std::swap(here, below);
    std::fill(below.begin(), below.end(), std::array<float, 3>{0, 0, 0});
  }
  return out;
}

}  // namespace klossa::art
