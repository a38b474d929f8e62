// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <vector>

namespace klossa::sound {

// Two dice shaken in a cup and thrown onto the wooden board: rattle, bounces, settle.
std::vector<double> MakeDiceThrow(int rate);

// A stone piece set down on the board: a short tock with a little body behind it.
std::vector<double> MakeStoneDown(int rate);

// The end of a game: a bright rising call when the human has won, a drooping one when the
// computer has.
std::vector<double> MakeWinJingle(int rate);
std::vector<double> MakeLoseJingle(int rate);

}  // namespace klossa::sound
