// SPDX-License-Identifier: GPL-3.0-or-later
// The surfaces the pictures are made of: baize, marble, wood. Each is a pure function of the
// pixel position and its seed, so every piece of a board can be cut from its own stock.
#pragma once

#include <cstdint>

#include "colour.h"

namespace klossa::art {

struct Surface {
  Rgb colour;
  float gloss = 0.0f;  // 0 for cloth, up to 1 for polished stone
};

class Material {
 public:
  virtual ~Material() = default;
  virtual Surface at(float x, float y) const = 0;
};

class Flat final : public Material {
 public:
  explicit Flat(Rgb colour, float gloss = 0.0f) : surface_{colour, gloss} {}
  Surface at(float, float) const override { return surface_; }

 private:
  Surface surface_;
};

// Billiard-table baize: matted short fibres over a faint mottle.
class Felt final : public Material {
 public:
  Felt(Rgb base, uint32_t seed) : base_(base), seed_(seed) {}
  Surface at(float x, float y) const override;

 private:
  Rgb base_;
  uint32_t seed_;
};

struct MarbleLook {
  Rgb ground;   // the stone's body
  Rgb cloud;    // the slow clouding through it
  Rgb vein;     // the main veins
  Rgb hair;     // fine hairline veins
  float scale;  // pixels per pattern unit
  float veinWidth;
  float veinStrength;
  float hairStrength;
  float gloss;
};

// Polished marble: clouded ground, warped veins, hairlines.
class Marble final : public Material {
 public:
  Marble(const MarbleLook& look, uint32_t seed, float angle);
  Surface at(float x, float y) const override;

 private:
  MarbleLook look_;
  uint32_t seed_;
  float cos_, sin_, offsetX_, offsetY_;
};

struct WoodLook {
  Rgb early;          // the light wood between rings
  Rgb late;           // the dark ring bands
  Rgb pore;           // the open pores along the grain
  float ringSpacing;  // pixels between rings
  float poreStrength;
  float gloss;
};

// Flat-sawn wood: ring arches ("cathedrals"), long streaks and pores along the grain.
class Wood final : public Material {
 public:
  enum class Grain { Horizontal, Vertical };
  // scale multiplies positions (below 1 for a small piece shown large); a plank width above 0
  // glues the piece up from planks of that width.
  Wood(const WoodLook& look, uint32_t seed, Grain grain, float scale = 1.0f,
       float plankWidth = 0.0f);
  Surface at(float x, float y) const override;

 private:
  WoodLook look_;
  uint32_t seed_;
  Grain grain_;
  float scale_;
  float plank_;
};

}  // namespace klossa::art
