// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Playing without a mouse: which positions the keyboard's frames may stand on, where they are
// drawn, where a stone carried by keys is let go, and the board put into words for assistive
// technology. Twips throughout, as the game counts.

#include <QPointF>
#include <QRectF>
#include <QString>
#include <vector>

#include "game/form1.h"

namespace klossa {

// The frames stand this far outside the position's slots, drawn this thick (twips).
inline constexpr double kFrameMargin = 45;
inline constexpr double kFramePen = 40;

// Whether any of the human's stones can be picked up now.
bool StonesFree(const Form1& form);
// Positions (in-box and rows, board order) whose top human stone can be picked up now.
std::vector<int> PickablePositions(Form1& form);
// The stone picked up at a position: its top stone, or -1 when it cannot be dragged.
int PickableStone(Form1& form, int position);
// The next entry of `positions` after (step 1) or before (step -1) `current`, round the end.
// A current value not in the list moves to the nearest one in that direction.
int StepThrough(const std::vector<int>& positions, int current, int step);
// The area a frame goes around: every slot of the position.
QRectF PositionArea(const Form1& form, int position);
// Where a stone carried by keys is let go: the position's first slot, as klossa-cli drops.
QPointF DropPoint(const Form1& form, int position);
// The slot a carried stone would land on, drawn beneath the target frame.
QPointF LandingSlot(const Form1& form, int position);
// The position where the carried stone is first aimed: one die still to play ahead.
int FirstTarget(const Form1& form, int from);

// "your row 5", "your in-box", "your out-box".
QString PositionName(int position);
// The position's name and how many stones of each side stand there.
QString PositionText(const Form1& form, int position);
// What the computer played last, the status line, the dice thrown and the moves still to play.
QString BoardText(const Form1& form);
// The winner's banner read as sentences; empty while the game goes on.
QString BannerText(const Form1& form);

// The keys the board answers, for the status line's tooltip.
QString KeyList();

}  // namespace klossa
