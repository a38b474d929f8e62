// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/clockrandom.h"

#include <chrono>
#include <cmath>

namespace klossa {

ClockRandom::ClockRandom(std::optional<std::uint64_t> fixedSeed)
    : fixedSeed_(fixedSeed), engine_(fixedSeed.value_or(1)) {}

void ClockRandom::SeedFromClock() {
  if (fixedSeed_) {
    engine_.seed(*fixedSeed_);
    return;
  }
  const auto now = std::chrono::high_resolution_clock::now().time_since_epoch().count();
  engine_.seed(static_cast<std::uint64_t>(now));
}

double ClockRandom::Next() {
  // generate_canonical may round up to 1.0 on some libraries; the game needs [0, 1).
  const double value = std::generate_canonical<double, 53>(engine_);
  return value < 1.0 ? value : std::nextafter(1.0, 0.0);
}

}  // namespace klossa
