// SPDX-License-Identifier: GPL-3.0-or-later
// A turn no stone can play, passed by itself when the player has chosen so.

#include "engine/translatable.h"
#include "game/form1.h"

namespace klossa {

namespace {

// How long "No move possible" stands before the turn goes on: about a second in the window.
constexpr int kPassWaits = 200;
// Where neither side can ever move again, passing would go on for good: after this many passes
// in a row the status line stays and Change Turn is the player's again.
constexpr int kPassesInARow = 6;

}  // namespace

// A pass of its own runs EndHumanTurn, which asks again at the next throw: that question is
// answered by the loop here, so a run of blocked turns never nests.
void Form1::PassWhenStuck() {
  if (autopassing) return;
  autopassing = true;
  auto stuck = [this] {
    return autopass && turn == 1 && winner == 0 && MChange.Enabled && donemoves < turnmoves &&
           !choicedue && !HumanCanMove();
  };
  for (int passes = 0; stuck(); ++passes) {
    Label1.Caption = KLOSSA_TR_NOOP("No move possible");
    if (passes == kPassesInARow) break;
    platform.Window->RepaintNow();
    for (int k = 0; k < kPassWaits; ++k) platform.Window->WaitMoment();
    EndHumanTurn();
  }
  autopassing = false;
}

}  // namespace klossa
