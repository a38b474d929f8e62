// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The six faces the player chooses the double from after a 1-2 (the chosen double): a panel in
// the band between the board's halves, right of the middle column (whose middle holds the bar),
// clear of the status line, the dice and the thinking bar. Twips, as the game counts.

#include <QPointF>
#include <QRectF>

#include "game/form1.h"

namespace klossa {

// Whether the faces are on show: the human's choice is due and the game goes on.
bool ChoiceShown(const Form1& form);
QRectF ChoicePanel();
// Face 1..6.
QRectF ChoiceFace(int face);
// The face under a point, or 0.
int ChoiceFaceAt(QPointF twips);
// The panel's caption, above the faces.
inline constexpr const char* kChoiceTitle = KLOSSA_TR_NOOP("Choose your double");

}  // namespace klossa
