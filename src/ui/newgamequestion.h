// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// New Game in the middle of a game throws it away: the window asks first. The console tool
// never asks; it calls the game's handler straight away.

#include <QWidget>

#include "game/form1.h"

namespace klossa {

// A move has been played and nobody has won yet: there is a game to lose.
bool NewGameLosesGame(const Form1& form);

// "Start a new game? ..." with New Game (the default, Enter) and Cancel (Escape). True for
// New Game.
bool ConfirmNewGame(QWidget* parent);

}  // namespace klossa
