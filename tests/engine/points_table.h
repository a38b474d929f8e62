// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The evaluation's points as the tests expect them, for the engine's table and the game's score.

#include <array>

namespace klossa::testing {

// Points by distance from the mover's in-box (row) and by the mover's stones there (column: none,
// one, two, three or more), written out in full so that a slip in any one cell shows.
inline constexpr std::array<std::array<int, 4>, 26> kPoints = {{
    {0, 0, 0, 0},
    {130, 1200, 500, 1600},
    {195, 1150, 1000, 1600},
    {260, 1100, 1500, 1600},
    {325, 1050, 1700, 1600},
    {390, 1000, 1700, 1600},
    {455, 950, 1700, 1600},
    {520, 900, 1700, 1600},
    {585, 850, 1700, 1600},
    {650, 800, 1700, 1600},
    {715, 750, 1700, 1600},
    {780, 700, 1700, 1600},
    {845, 650, 1700, 1600},
    {910, 600, 1700, 1600},
    {975, 550, 1800, 1600},
    {1040, 500, 1900, 1600},
    {1105, 450, 2000, 1600},
    {1170, 400, 2100, 1600},
    {1235, 350, 2200, 1600},
    {2000, 0, 3000, 2500},
    {2000, 0, 3000, 2500},
    {2000, 0, 3000, 2500},
    {2000, 0, 3000, 2500},
    {2000, 0, 3000, 2000},
    {2000, 0, 3000, 1500},
    {5500, 6400, 7300, 8200},
}};

}  // namespace klossa::testing
