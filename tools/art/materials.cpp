// SPDX-License-Identifier: GPL-3.0-or-later
#include "materials.h"

#include <cmath>

#include "noise.h"

namespace klossa::art {

Surface Felt::at(float x, float y) const {
  // The nap lies a little differently across the cloth: broad, soft clouding.
  const float mottle = fbm(x / 160.0f, y / 160.0f, 3, seed_) * 0.05f +
                       fbm(x / 34.0f, y / 34.0f, 2, seed_ + 1) * 0.025f;
  // Matted fibres: short strands lying in three directions.
  static constexpr float kCos[3] = {0.955f, 0.219f, -0.737f};
  static constexpr float kSin[3] = {0.296f, 0.976f, 0.676f};
  float fibres = 0.0f;
  for (int k = 0; k < 3; ++k) {
    const float u = x * kCos[k] + y * kSin[k];
    const float v = -x * kSin[k] + y * kCos[k];
    fibres += gradient(u / 5.5f, v / 1.1f, seed_ + 10 + k);
  }
  fibres /= 3.0f;
  const float grain =
      white(static_cast<int32_t>(std::floor(x)), static_cast<int32_t>(std::floor(y)), seed_ + 20) -
      0.5f;
  const float k = 1.0f + mottle + fibres * 0.14f + grain * 0.07f;
  // Strands that stand up catch a little more light and look paler.
  const Rgb pale = screen(base_, hex(0xfff4d8), 0.18f);
  const Rgb c = mix(base_, pale, clamp01(fibres * 0.9f)) * k;
  return {c, 0.0f};
}

Marble::Marble(const MarbleLook& look, uint32_t seed, float angle)
    : look_(look), seed_(seed), cos_(std::cos(angle)), sin_(std::sin(angle)) {
  Rng rng(seed);
  offsetX_ = static_cast<float>(rng.range(-300.0, 300.0));
  offsetY_ = static_cast<float>(rng.range(-300.0, 300.0));
}

Surface Marble::at(float x, float y) const {
  const float rx = (x * cos_ - y * sin_) / look_.scale + offsetX_;
  const float ry = (x * sin_ + y * cos_) / look_.scale + offsetY_;
  // Fold the space: the slow deformation that bent the stone's layers.
  const float qx = fbm(rx * 0.5f, ry * 0.5f, 3, seed_);
  const float qy = fbm(rx * 0.5f + 5.2f, ry * 0.5f + 1.3f, 3, seed_ + 1);
  const float wx = rx + 1.3f * qx, wy = ry + 1.3f * qy;
  const float clouds = fbm(wx * 1.3f, wy * 1.3f, 4, seed_ + 2);
  Rgb c = mix(look_.ground, look_.cloud, smoothstep(-0.5f, 0.6f, clouds));

  // The main veins: the layers' boundaries, a few long wandering lines across the piece, each
  // a dark core in a soft halo, fading in and out along their length.
  const float layer = wy * 1.5f + 0.8f * fbm(wx * 1.1f, wy * 1.1f, 4, seed_ + 3);
  const float across = std::fabs(std::sin(static_cast<float>(M_PI) * layer));
  const float presence = smoothstep(-0.45f, 0.25f, fbm(wx * 0.45f, wy * 0.45f, 2, seed_ + 5));
  const float core = 1.0f - smoothstep(0.0f, look_.veinWidth, across);
  const float halo = 1.0f - smoothstep(0.0f, look_.veinWidth * 5.0f, across);
  c = mix(c, look_.vein, (core * 0.8f + halo * 0.2f) * look_.veinStrength * presence);

  // Cracks healed with calcite: finer veins branching off in other directions.
  const float branch = fbm(wx * 2.2f + 0.7f * qy, wy * 2.2f, 3, seed_ + 4);
  const float crack = 1.0f - smoothstep(0.0f, look_.veinWidth * 0.45f, std::fabs(branch));
  const float crackZone = smoothstep(0.0f, 0.5f, fbm(wx * 0.7f + 9.0f, wy * 0.7f, 2, seed_ + 7));
  c = mix(c, look_.vein, crack * crackZone * look_.veinStrength * 0.6f);

  const float hair = fbm(wx * 5.5f, wy * 5.5f, 2, seed_ + 6);
  const float hairline = 1.0f - smoothstep(0.0f, 0.03f, std::fabs(hair));
  const float hairZone = smoothstep(-0.1f, 0.5f, fbm(wx * 0.9f - 4.0f, wy * 0.9f, 2, seed_ + 8));
  c = mix(c, look_.hair, hairline * hairZone * look_.hairStrength);

  // Crystals glint faintly in polished stone.
  const float sparkle =
      white(static_cast<int32_t>(std::floor(x)), static_cast<int32_t>(std::floor(y)), seed_ + 9);
  c = c * (0.985f + 0.03f * sparkle);
  return {c, look_.gloss};
}

Wood::Wood(const WoodLook& look, uint32_t seed, Grain grain, float scale, float plankWidth)
    : look_(look), seed_(seed), grain_(grain), scale_(scale), plank_(plankWidth) {}

Surface Wood::at(float x, float y) const {
  const float rawU = grain_ == Grain::Horizontal ? x : y;
  const float rawV = grain_ == Grain::Horizontal ? y : x;

  // A wide piece is glued up from planks, each sawn from its own log.
  float seamDistance = 1e9f;
  int plank = 0;
  if (plank_ > 0.0f) {
    plank = static_cast<int>(std::floor(rawV / plank_));
    seamDistance = std::min(rawV - plank * plank_, (plank + 1) * plank_ - rawV);
  }
  const uint32_t h = hash2(plank, 17, seed_);
  const uint32_t seed = seed_ + (h % 9973u) * 13u;
  const float unit = static_cast<float>(h & 0xffffu) / 65535.0f;
  const float unit2 = static_cast<float>((h >> 16) & 0xffffu) / 65535.0f;
  const float width = plank_ > 0.0f ? plank_ : 400.0f;
  // Where the log's heart lay: across this plank or beyond its edges.
  const float axis = ((plank + unit * 1.6f - 0.3f) * width) * scale_;
  const float s = look_.ringSpacing;
  const float depth0 = (10.0f + 26.0f * unit2) * s;

  const float u = rawU * scale_ + unit * 5000.0f;
  const float v = rawV * scale_;
  // The grain wanders gently, as a real board's never runs ruler-straight.
  const float wander = fbm(u / 900.0f, v / 220.0f, 3, seed) * 1.2f * s +
                       fbm(u / 160.0f, v / 45.0f, 2, seed + 1) * 2.0f;
  // A plane cut through the growth rings of a log lying along the grain: the rings show as
  // long bands that close into arches ("cathedrals") where the cut leaves a ring.
  const float depth = depth0 + 5.0f * s * std::sin(u * 0.0024f + unit2 * 6.28f) +
                      fbm(u / 900.0f, v / 400.0f, 2, seed + 2) * 3.0f * s;
  const float across = v - axis + wander;
  const float radius = std::sqrt(across * across + depth * depth);
  // Good and poor years: the rings' spacing varies.
  const float years = radius / s + 0.35f * fbm(u / 900.0f, radius / (12.0f * s), 2, seed + 6);
  const float ring = years - std::floor(years);
  // Latewood darkens gradually through the year and ends sharply at the next spring.
  const float late = smoothstep(0.55f, 0.93f, ring) * (1.0f - smoothstep(0.95f, 1.0f, ring));

  const float streaks = fbm(u / 110.0f, v / 2.6f, 3, seed + 3);
  const float tone = fbm(u / 600.0f, v / 90.0f, 2, seed + 5);
  const float t = clamp01(0.15f + late * 0.7f + streaks * 0.22f + tone * 0.18f);
  Rgb c = mix(look_.early, look_.late, t);

  // Pores: short dark dashes strung along the grain, denser in the latewood.
  const float pore = smoothstep(0.38f, 0.75f, gradient(u / 9.0f, v / 0.75f, seed + 4));
  c = mix(c, look_.pore, pore * look_.poreStrength * (0.45f + 0.55f * late));
  // Planks differ a little in colour, and their glue lines show faintly.
  c = c * (0.96f + 0.08f * unit2);
  c = c * (1.0f - 0.35f * (1.0f - smoothstep(0.2f, 1.0f, seamDistance)));
  return {c, look_.gloss};
}

}  // namespace klossa::art
