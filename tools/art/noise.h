// SPDX-License-Identifier: GPL-3.0-or-later
// Seeded noise for the procedural textures. Everything is a pure function of its inputs, so
// the pictures come out the same on every run and on every thread.
#pragma once

#include <array>
#include <cstdint>

namespace klossa::art {

// A well-mixed 32-bit hash of a lattice point.
inline uint32_t hash2(int32_t x, int32_t y, uint32_t seed) {
  uint32_t h = seed * 0x9E3779B9u;
  h ^= static_cast<uint32_t>(x) * 0x85EBCA6Bu;
  h = (h ^ (h >> 15)) * 0x2C1B3C6Du;
  h ^= static_cast<uint32_t>(y) * 0xC2B2AE35u;
  h ^= h >> 16;
  h *= 0x7FEB352Du;
  h ^= h >> 15;
  h *= 0x846CA68Bu;
  h ^= h >> 16;
  return h;
}

// Uniform in [0, 1) for one lattice point: per-pixel grain.
inline float white(int32_t x, int32_t y, uint32_t seed) {
  return static_cast<float>(hash2(x, y, seed) >> 8) * (1.0f / 16777216.0f);
}

namespace detail {
// 256 unit vectors spread evenly round the circle.
extern const std::array<float, 256> kGradientX, kGradientY;

// A cheap hash for picking a lattice point's gradient; only its low byte is used.
inline uint32_t latticeHash(int32_t x, int32_t y, uint32_t seed) {
  uint32_t h = static_cast<uint32_t>(x) * 0x27D4EB2Du ^ static_cast<uint32_t>(y) * 0x165667B1u ^
               seed * 0x9E3779B9u;
  h ^= h >> 15;
  h *= 0x2C1B3C6Du;
  h ^= h >> 12;
  return h;
}

inline int32_t floorToInt(float v) {
  const auto i = static_cast<int32_t>(v);
  return v < static_cast<float>(i) ? i - 1 : i;
}

inline float corner(int32_t ix, int32_t iy, float dx, float dy, uint32_t seed) {
  const uint32_t i = latticeHash(ix, iy, seed) & 255u;
  return kGradientX[i] * dx + kGradientY[i] * dy;
}
}  // namespace detail

// Gradient noise, roughly in [-1, 1], zero on the lattice points. Inline: it is the innermost
// call of every texture.
inline float gradient(float x, float y, uint32_t seed) {
  using namespace detail;
  const int32_t ix = floorToInt(x), iy = floorToInt(y);
  const float dx = x - static_cast<float>(ix), dy = y - static_cast<float>(iy);
  const auto fade = [](float t) { return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f); };
  const float u = fade(dx), v = fade(dy);
  const float a = corner(ix, iy, dx, dy, seed);
  const float b = corner(ix + 1, iy, dx - 1.0f, dy, seed);
  const float c = corner(ix, iy + 1, dx, dy - 1.0f, seed);
  const float d = corner(ix + 1, iy + 1, dx - 1.0f, dy - 1.0f, seed);
  const float top = a + (b - a) * u;
  const float bottom = c + (d - c) * u;
  // A unit-gradient lattice peaks near 0.7; scale so the range is close to [-1, 1].
  return (top + (bottom - top) * v) * 1.4f;
}

// Fractal sum of gradient noise, roughly in [-1, 1]; each octave doubles the frequency.
float fbm(float x, float y, int octaves, uint32_t seed, float gain = 0.5f);

// Fractal sum of |noise| folded into ridges: 1 on a ridge line, falling off around it.
float ridged(float x, float y, int octaves, uint32_t seed);

// A small deterministic generator for placing things (splitmix64).
class Rng {
 public:
  explicit Rng(uint64_t seed) : state_(seed) {}
  uint64_t next();
  double uniform() { return static_cast<double>(next() >> 11) * (1.0 / 9007199254740992.0); }
  double range(double lo, double hi) { return lo + (hi - lo) * uniform(); }

 private:
  uint64_t state_;
};

}  // namespace klossa::art
