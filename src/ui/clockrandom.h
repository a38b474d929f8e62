// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The dice: a Mersenne twister seeded from the clock, or from a fixed seed for reproducible play.

#include <cstdint>
#include <optional>
#include <random>

#include "game/platform.h"

namespace klossa {

class ClockRandom : public RandomSource {
 public:
  explicit ClockRandom(std::optional<std::uint64_t> fixedSeed = std::nullopt);
  void SeedFromClock() override;
  double Next() override;

 private:
  std::optional<std::uint64_t> fixedSeed_;
  std::mt19937_64 engine_;
};

}  // namespace klossa
