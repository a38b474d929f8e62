// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the computer played, put into words for the player who cannot see the board: read from
// the move log, with the rows numbered as the board numbers them.

#include <QString>

#include "engine/movelog.h"
#include "engine/position.h"
#include "game/form1.h"

namespace klossa {

// The computer's last turn, when the human has not moved since: one sentence for its throw,
// one for a double it chose, one for the human's leftover moves it played, each saying whose
// stones it took or pinned ("Korvel played 18 to 13 and 13 to 12, and took your stone on 12.").
// `end` is the log position the game stands at, `now` the board there. Empty when the computer
// has not played yet or the human has moved since.
QString ComputerTurnText(const QString& opponent, const MoveLog& log, int end, const Position& now,
                         const Rules& rules);
QString ComputerTurnText(const Form1& form);

}  // namespace klossa
