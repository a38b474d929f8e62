// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The start layouts: where each side's stones stand at New Game, for VStart and VNumb. The game
// lays its board from this, and the learned player's self-play starts its games from it.

#include "engine/position.h"
#include "engine/settings.h"

namespace klossa {

// The stones as the game lays them for VStart and VNumb; no pins, nobody on the bar.
Position StartPosition(const RuleSettings& rules);

}  // namespace klossa
