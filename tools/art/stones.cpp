// SPDX-License-Identifier: GPL-3.0-or-later
#include "stones.h"

#include <cmath>

#include "palette.h"
#include "raster.h"
#include "shapes.h"

namespace klossa::art {
namespace {

// Proportions of the piece, as fractions of its radius.
constexpr float kRadius = 0.455f;   // of the picture's side
constexpr float kLipStart = 0.86f;  // the rounded outer edge begins here
constexpr float kGroove = 0.72f;    // centre of the turned groove
constexpr float kGrooveHalf = 0.045f;
constexpr float kDish = 0.66f;  // the slightly dished middle ends here

constexpr float kLightX = -0.45f, kLightY = -0.6f, kLightZ = 1.0f;

// Slope of the piece's profile (height per radius) at a fraction rr of the radius.
float profileSlope(float rr) {
  if (rr >= kLipStart) {
    const float t = std::min((rr - kLipStart) / (1.0f - kLipStart), 0.985f);
    return -t / std::sqrt(1.0f - t * t);
  }
  if (std::fabs(rr - kGroove) < kGrooveHalf) {
    const float phase = static_cast<float>(M_PI) * (rr - kGroove) / kGrooveHalf;
    return 0.9f * std::sin(phase);
  }
  if (rr < kDish) return 0.09f * rr / kDish;
  return 0.0f;
}

// How deep in the groove a point lies, 0..1, for the shade that collects there.
float grooveDepth(float rr) {
  if (std::fabs(rr - kGroove) >= kGrooveHalf) return 0.0f;
  return 0.5f * (1.0f + std::cos(static_cast<float>(M_PI) * (rr - kGroove) / kGrooveHalf));
}

}  // namespace

QImage renderStone(const StoneLook& look, int size) {
  const float s = static_cast<float>(size);
  const float radius = kRadius * s;
  const float cx = 0.49f * s, cy = 0.485f * s;

  // The shadow the piece throws down and to the right.
  Field shadow(size, size);
  const float sx = cx + 0.022f * s, sy = cy + 0.032f * s;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const float r = std::hypot(x + 0.5f - sx, y + 0.5f - sy);
      shadow.at(x, y) = coverage(r - radius * 0.985f);
    }
  }
  blur(shadow, std::max(1, static_cast<int>(0.035f * s)));

  const float ln = std::sqrt(kLightX * kLightX + kLightY * kLightY + kLightZ * kLightZ);
  const float lx = kLightX / ln, ly = kLightY / ln, lz = kLightZ / ln;
  const float hn = std::sqrt(lx * lx + ly * ly + (lz + 1) * (lz + 1));

  QImage image(size, size, QImage::Format_ARGB32);
  forEachRow(size, [&](int y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < size; ++x) {
      const float fx = x + 0.5f, fy = y + 0.5f;
      const float dx = fx - cx, dy = fy - cy;
      const float r = std::hypot(dx, dy);
      const float inStone = coverage(r - radius);
      const float shadowAlpha = 0.5f * shadow.at(x, y);
      Rgb colour{0, 0, 0};
      if (inStone > 0.0f) {
        const float rr = r / radius;
        const float slope = profileSlope(rr);
        const float ux = r > 0 ? dx / r : 0.0f, uy = r > 0 ? dy / r : 0.0f;
        float nx = -slope * ux, ny = -slope * uy, nz = 1.0f;
        const float nn = std::sqrt(nx * nx + ny * ny + nz * nz);
        nx /= nn, ny /= nn, nz /= nn;
        const float lambert = nx * lx + ny * ly + nz * lz;
        const float diffuse = 0.3f + 0.75f * std::max(0.0f, lambert) / lz;
        const float nh = std::max(0.0f, (nx * lx + ny * ly + nz * (lz + 1)) / hn);
        const float highlight = look.specular * std::pow(nh, look.shininess);
        const float glow = 0.12f * look.specular * std::pow(nh, 6.0f);
        const Surface body = look.body->at(fx, fy);
        const float groove = grooveDepth(rr);
        Rgb base = mix(body.colour, body.colour * look.grooveTint, groove);
        base = base * (1.0f - 0.25f * groove);
        colour = screen(base * diffuse, hex(0xfffaf0), highlight + glow);
      }
      // The stone over its own shadow.
      const float alpha = inStone + shadowAlpha * (1.0f - inStone);
      line[x] = alpha > 0.0f ? toQRgb(colour * (inStone / alpha), alpha) : qRgba(0, 0, 0, 0);
    }
  });
  return image;
}

QImage reduceStone(const QImage& stone, int colours) {
  // Only the piece itself stays; soft shadow and half-covered edge pixels have no place on a
  // screen without blending.
  QImage solid = stone.convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < solid.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(solid.scanLine(y));
    for (int x = 0; x < solid.width(); ++x) {
      line[x] = qAlpha(line[x]) >= 200 ? (line[x] | 0xff000000u) : qRgba(0, 0, 0, 0);
    }
  }
  const QImage indexed = ditherToPalette(solid, buildPalette(solid, colours));
  QImage reduced = indexed.convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < reduced.height(); ++y) {
    auto* out = reinterpret_cast<QRgb*>(reduced.scanLine(y));
    const auto* in = reinterpret_cast<const QRgb*>(solid.constScanLine(y));
    for (int x = 0; x < reduced.width(); ++x) {
      if (qAlpha(in[x]) == 0) out[x] = qRgba(0, 0, 0, 0);
    }
  }
  return reduced;
}

}  // namespace klossa::art
