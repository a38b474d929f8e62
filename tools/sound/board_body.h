// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <vector>

#include "synth.h"

namespace klossa::sound {

// The resonances shared by every sound that touches the board: a hollow wooden box whose low
// modes ring longest. jitter moves each mode a little, since no two blows land on the same spot.
std::vector<Mode> BoardModes(Rng& rng, double jitter);

}  // namespace klossa::sound
