// SPDX-License-Identifier: GPL-3.0-or-later
// Where things stand on the board, in twips, and how the board picture maps them to pixels.
// The game places stones and dice by these same numbers, so the picture must agree with them.
#pragma once

#include <array>

namespace klossa::art {

// The board picture is three times the window's nominal pixel size: 15 twips a nominal
// pixel, so 5 twips a picture pixel.
inline constexpr double kTwipsPerPixel = 5.0;
inline constexpr int kBoardWidth = 9480 / 5;   // 1896
inline constexpr int kBoardHeight = 6510 / 5;  // 1302

inline constexpr double px(double twips) {
  return twips / kTwipsPerPixel;
}

struct TwipRect {
  double left, top, right, bottom;
};

// Stone Left of each column, for rows 2..13 (upper half, right to left); row 27-p shares it.
inline constexpr std::array<double, 12> kColumnLeft = {7840, 7205, 6570, 5935, 5300, 4665,
                                                       3470, 2835, 2200, 1565, 930,  295};
inline constexpr double kStoneSize = 480;
inline constexpr double kPointBase = 600;
inline constexpr double columnCentre(int column) {
  return kColumnLeft[column] + kStoneSize / 2;
}

// The playing field: two halves with the bar between them.
inline constexpr TwipRect kField = {217, 230, 8397, 6330};
inline constexpr TwipRect kBar = {4027, 230, 4587, 6330};
inline constexpr TwipRect kFieldLeft = {kField.left, kField.top, kBar.left, kField.bottom};
inline constexpr TwipRect kFieldRight = {kBar.right, kField.top, kField.right, kField.bottom};

// Points reach from the field's edge to their tips, short of the middle line.
inline constexpr double kUpperTip = 2870;
inline constexpr double kLowerTip = 3700;

// Trays in the bar: the human's in-box stack (upper) and the computer's (lower).
inline constexpr TwipRect kInBoxHuman = {4045, 250, 4565, 3200};
inline constexpr TwipRect kInBoxComputer = {4045, 3370, 4565, 6310};

// The strip right of the field: out-box trays, dice, thinking bar.
inline constexpr TwipRect kOutBoxComputer = {8905, 150, 9415, 2700};
inline constexpr TwipRect kOutBoxHuman = {8905, 3870, 9415, 6420};
inline constexpr TwipRect kLargeDice = {8910, 2760, 9390, 3840};
inline constexpr TwipRect kSmallDiceRail = {8605, 1725, 8895, 4900};
inline constexpr TwipRect kSmallDiceColumn = {8640, 1784, 8880, 4840};

// The status line runs over the top margin; it is yellow text, so the margin stays dark.
inline constexpr double kStatusBottom = 210;

}  // namespace klossa::art
