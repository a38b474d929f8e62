// SPDX-License-Identifier: GPL-3.0-or-later
// The three board themes the player chooses from, and the stones that belong to each.
#pragma once

#include "board.h"
#include "stones.h"

namespace klossa::art {

enum class Theme { Felt, Marble, Wood };
enum class Player { Human, Computer };

BoardLook boardLook(Theme theme);

// The human's stones are pale and the computer's dark on every board, so the two never mix up.
StoneLook stoneLook(Theme theme, Player player);

}  // namespace klossa::art
