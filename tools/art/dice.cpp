// SPDX-License-Identifier: GPL-3.0-or-later
#include "dice.h"

#include <cmath>

#include "colour.h"
#include "noise.h"
#include "raster.h"
#include "shapes.h"

namespace klossa::art {
namespace {

// Renders die faces by computing each pixel's colour and coverage instead of drawing shapes. Both
// renderers fetch the pip centres once, then call shadeFace at every pixel centre; it tilts a
// surface normal at the rounded edge and inside the pips, lights it, and returns colour and
// coverage separately. One renderer stores the coverage as alpha, the other uses it to blend over
// the tray colour.
constexpr float kCornerRadius = 0.17f;  // of the side
constexpr float kBevel = 0.10f;
constexpr float kPipRadius = 0.085f;
constexpr float kLightX = -0.45f, kLightY = -0.6f, kLightZ = 1.0f;

struct Shaded {
  Rgb colour;
  float alpha;
};

// x, y and size are in pixels, while the pips are in unit-square coordinates and get scaled here.
Shaded shadeFace(const std::vector<QPointF>& pips, float x, float y, float size) {
  const float radius = kCornerRadius * size, bevel = kBevel * size;
  const float d = roundedBox(x, y, 0, 0, size, size, radius);
  const float alpha = coverage(d);
  if (alpha <= 0.0f) return {{}, 0.0f};

  // The rounded edge: the face's height falls off over the bevel towards the outline.
  const float gx = roundedBox(x + 0.5f, y, 0, 0, size, size, radius) -
                   roundedBox(x - 0.5f, y, 0, 0, size, size, radius);
  const float gy = roundedBox(x, y + 0.5f, 0, 0, size, size, radius) -
                   roundedBox(x, y - 0.5f, 0, 0, size, size, radius);
  const float t = clamp01(-d / bevel);
  // t is 0 on the outline and 1 from bevel depth inwards, so slope falls from 1.8 through 0.45
  // halfway to 0, leaving the middle flat.
  const float slope = 1.8f * (1.0f - t) * (1.0f - t);  // steepest at the very edge
  float nx = gx * slope, ny = gy * slope, nz = 1.0f;

  // Ivory: a warm body, faintly clouded, paler towards the light.
  const float u = x / size, v = y / size;
  Rgb colour = mix(hex(0xfbf6e9), hex(0xe6dcc3), clamp01(0.35f * (u + v) + 0.1f));
  colour = colour * (1.0f + 0.025f * fbm(u * 5.0f, v * 5.0f, 3, 911));
  float gloss = 1.0f;

  for (const QPointF& c : pips) {
    const float dx = x - static_cast<float>(c.x()) * size,
                dy = y - static_cast<float>(c.y()) * size;
    const float pr = kPipRadius * size;
    const float r = std::hypot(dx, dy);
    if (r > pr + 1.5f) continue;
    const float inPip = coverage(r - pr);
    // The pip is a shallow cup: its far side faces the light.
    const float q = std::min(r / pr, 0.98f);
    // Slope of a hemisphere flattened by 0.55; the 0.98 cap on q keeps the root above zero at the
    // rim.
    const float cup = q / std::sqrt(1.0f - q * q) * 0.55f;
    // The minus signs tilt the normal towards the pip's centre; at r = 0 there is no direction to
    // divide by.
    const float px = r > 0.0f ? -dx / r * cup : 0.0f, py = r > 0.0f ? -dy / r * cup : 0.0f;
    nx = mix(nx, px, inPip);
    ny = mix(ny, py, inPip);
    colour = mix(colour, hex(0x1d1915), inPip);
    gloss = mix(gloss, 0.6f, inPip);
    // A fine dark ring where the cup is cut into the face.
    const float ring = 1.0f - smoothstep(0.0f, 1.4f, std::fabs(r - pr - 0.6f));
    colour = colour * (1.0f - 0.25f * ring * (1.0f - inPip));
  }

  const float nn = std::sqrt(nx * nx + ny * ny + nz * nz);
  nx /= nn, ny /= nn, nz /= nn;
  const float ln = std::sqrt(kLightX * kLightX + kLightY * kLightY + kLightZ * kLightZ);
  const float lx = kLightX / ln, ly = kLightY / ln, lz = kLightZ / ln;
  // Dividing by lz gives an untilted normal a diffuse of exactly 1, so the flat face keeps its
  // ivory and only slopes lighten or darken.
  const float diffuse = std::clamp((nx * lx + ny * ly + nz * lz) / lz, 0.35f, 1.5f);
  const float hn = std::sqrt(lx * lx + ly * ly + (lz + 1) * (lz + 1));
  const float nh = std::max(0.0f, (nx * lx + ny * ly + nz * (lz + 1)) / hn);
  const float flat = std::pow((lz + 1) / hn, 30.0f);
  // Subtracting the flat face's own highlight, about 0.21 with this light, leaves shine only where
  // the normal turns nearer the halfway direction between light and viewer.
  const float specular = gloss * std::max(0.0f, std::pow(nh, 30.0f) - flat);
  // A little darker right at the outline, where the edge turns away.
  const float edge = 1.0f - 0.18f * (1.0f - smoothstep(0.0f, 0.45f * bevel, -d));
  colour = screen(colour * (diffuse * edge), hex(0xffffff), 0.8f * specular);
  return {colour, alpha};
}

}  // namespace

// A face outside 1 to 6 yields no pips, so the renderers draw it blank.
std::vector<QPointF> pipCentres(int face) {
  constexpr double lo = 0.27, mid = 0.5, hi = 0.73;
  switch (face) {
    case 1:
      return {{mid, mid}};
    case 2:
      return {{hi, lo}, {lo, hi}};
    case 3:
      return {{hi, lo}, {mid, mid}, {lo, hi}};
    case 4:
      return {{lo, lo}, {hi, lo}, {lo, hi}, {hi, hi}};
    case 5:
      return {{lo, lo}, {hi, lo}, {mid, mid}, {lo, hi}, {hi, hi}};
    case 6:
      return {{lo, lo}, {lo, mid}, {lo, hi}, {hi, lo}, {hi, mid}, {hi, hi}};
    default:
      return {};
  }
}

QImage renderDie(int face, int size) {
  const std::vector<QPointF> pips = pipCentres(face);
  QImage image(size, size, QImage::Format_ARGB32);
  forEachRow(size, [&](int y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < size; ++x) {
      const Shaded s = shadeFace(pips, x + 0.5f, y + 0.5f, static_cast<float>(size));
      // This format holds unpremultiplied colour, so edge pixels keep their full colour and carry
      // coverage in alpha alone.
      line[x] = s.alpha > 0.0f ? toQRgb(s.colour, s.alpha) : qRgba(0, 0, 0, 0);
    }
  });
  return image;
}

QImage renderSmallDie(int face, int size) {
  const std::vector<QPointF> pips = pipCentres(face);
  const Rgb tray = hex(kDiceTrayColour);
  QImage image(size, size, QImage::Format_RGB32);
  forEachRow(size, [&](int y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < size; ++x) {
      const Shaded s = shadeFace(pips, x + 0.5f, y + 0.5f, static_cast<float>(size));
      // Where alpha is 0 this gives the plain tray colour; at 0.5 it lies halfway between tray and
      // die.
      line[x] = toQRgb(mix(tray, s.colour, s.alpha));
    }
  });
  return image;
}

}  // namespace klossa::art
