// SPDX-License-Identifier: GPL-3.0-or-later
// Colour arithmetic for the shaders: linear blends in display (sRGB) space, which is how the
// palettes below were chosen by eye.
#pragma once

#include <QRgb>
#include <algorithm>
#include <cmath>

namespace klossa::art {

struct Rgb {
  float r = 0, g = 0, b = 0;
};

inline Rgb operator+(Rgb a, Rgb b) {
  return {a.r + b.r, a.g + b.g, a.b + b.b};
}
inline Rgb operator-(Rgb a, Rgb b) {
  return {a.r - b.r, a.g - b.g, a.b - b.b};
}
inline Rgb operator*(Rgb a, float k) {
  return {a.r * k, a.g * k, a.b * k};
}
inline Rgb operator*(Rgb a, Rgb b) {
  return {a.r * b.r, a.g * b.g, a.b * b.b};
}

// A colour from its #rrggbb value.
constexpr Rgb hex(unsigned v) {
  return {static_cast<float>((v >> 16) & 255u) / 255.0f,
          static_cast<float>((v >> 8) & 255u) / 255.0f, static_cast<float>(v & 255u) / 255.0f};
}

inline float clamp01(float v) {
  return std::clamp(v, 0.0f, 1.0f);
}
inline float mix(float a, float b, float t) {
  return a + (b - a) * t;
}
inline Rgb mix(Rgb a, Rgb b, float t) {
  return a + (b - a) * t;
}

inline float smoothstep(float e0, float e1, float x) {
  const float t = clamp01((x - e0) / (e1 - e0));
  return t * t * (3.0f - 2.0f * t);
}

inline float luminance(Rgb c) {
  return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b;
}

inline int toByte(float v) {
  return static_cast<int>(std::lround(clamp01(v) * 255.0f));
}

inline QRgb toQRgb(Rgb c, float alpha = 1.0f) {
  return qRgba(toByte(c.r), toByte(c.g), toByte(c.b), toByte(alpha));
}

inline Rgb fromQRgb(QRgb c) {
  return {qRed(c) / 255.0f, qGreen(c) / 255.0f, qBlue(c) / 255.0f};
}

// Screen-style lift used for highlights: brightens without clipping hard.
inline Rgb screen(Rgb base, Rgb light, float amount) {
  const auto s = [amount](float b, float l) { return 1.0f - (1.0f - b) * (1.0f - l * amount); };
  return {s(base.r, light.r), s(base.g, light.g), s(base.b, light.b)};
}

}  // namespace klossa::art
