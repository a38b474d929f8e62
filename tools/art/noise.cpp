// SPDX-License-Identifier: GPL-3.0-or-later
#include "noise.h"

#include <cmath>

namespace klossa::art {
namespace detail {
namespace {

// Builds the gradient tables and sums layered noise from them, and steps the random generator. fbm
// and ridged call gradient once per octave with a different seed, then divide by the total weight.
// Both need at least one octave, or they divide zero by zero.
std::array<float, 256> unitCircle(bool sine) {
  std::array<float, 256> out{};
  for (int i = 0; i < 256; ++i) {
    const double a = (i + 0.5) * (2.0 * M_PI / 256.0);
    out[i] = static_cast<float>(sine ? std::sin(a) : std::cos(a));
  }
  return out;
}

}  // namespace

// Filled during static initialisation, so other files' static initialisers must not rely on
// gradient().
const std::array<float, 256> kGradientX = unitCircle(false);
const std::array<float, 256> kGradientY = unitCircle(true);

}  // namespace detail

float fbm(float x, float y, int octaves, uint32_t seed, float gain) {
  float sum = 0.0f, amplitude = 1.0f, norm = 0.0f;
  for (int i = 0; i < octaves; ++i) {
    sum += amplitude * gradient(x, y, seed + 7919u * static_cast<uint32_t>(i));
    norm += amplitude;
    amplitude *= gain;
    // Rotate a little between octaves so lattice directions never line up.
    const float nx = x * 1.6f - y * 1.2f;
    const float ny = x * 1.2f + y * 1.6f;
    // The shift moves the origin off the lattice, where every octave would otherwise be zero.
    x = nx + 17.3f;
    y = ny - 9.1f;
  }
  return sum / norm;
}

float ridged(float x, float y, int octaves, uint32_t seed) {
  float sum = 0.0f, amplitude = 1.0f, norm = 0.0f;
  for (int i = 0; i < octaves; ++i) {
    const float n = 1.0f - std::fabs(gradient(x, y, seed + 104729u * static_cast<uint32_t>(i)));
    // Squaring narrows the ridges: 0.5 becomes 0.25, while 1 stays 1.
    sum += amplitude * n * n;
    norm += amplitude;
    amplitude *= 0.5f;
    const float nx = x * 1.6f - y * 1.2f;
    const float ny = x * 1.2f + y * 1.6f;
    x = nx + 5.7f;
    y = ny + 3.3f;
  }
  return sum / norm;
}

// Each call advances the state, so the order of draws determines the values.
uint64_t Rng::next() {
  uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

}  // namespace klossa::art
