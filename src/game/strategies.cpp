// SPDX-License-Identifier: GPL-3.0-or-later
// Marit's networks are read once, at start-up, from the game's data files. Any file missing or
// refused keeps her out of the Opponent menu for the run, and the player is told which and why;
// Korvel and Tamsa play on as ever.
#include <optional>

#include "engine/learned.h"
#include "engine/weights.h"
#include "game/form1.h"

namespace klossa {

void Form1::LoadStrategies() {
  std::array<std::shared_ptr<const Network>, 8> loaded;
  strategyproblem.clear();
  for (int k = 0; k < kStrategies; ++k) {
    const std::string name = WeightsFileName(k);
    std::string error = "it is missing";
    std::optional<StrategyWeights> weights;
    if (const auto bytes = platform.Files->Read(name)) weights = ReadWeights(*bytes, k, error);
    if (!weights) {
      if (!strategyproblem.empty()) strategyproblem += '\n';
      strategyproblem += name + " (" + StrategyName(k) + "): " + error;
      continue;
    }
    loaded[static_cast<std::size_t>(k)] = std::make_shared<const Network>(std::move(weights->network));
  }
  maritready = strategyproblem.empty();
  strategies = maritready ? loaded : decltype(loaded){};
  // Read before the preferences name an opponent, so a stored Marit is chosen only when she
  // can play.
  MOppSel(1).Enabled = maritready;
}

}  // namespace klossa
