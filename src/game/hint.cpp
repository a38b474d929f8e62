// SPDX-License-Identifier: GPL-3.0-or-later
// Best Move: the search Best Turn runs, on a copy of the game, so the player sees what Best Turn
// would play while this game stays exactly as it was.

#include <memory>

#include "engine/translatable.h"
#include "engine/walk.h"
#include "game/form1.h"

namespace klossa {

void Form1::DoBestMove_Click() {
  if (!DoBestMove.Enabled || !DoBestTurn.Enabled || turn != 1) return;
  // The copy has no window, no sound and no dice of its own: it repaints nothing, plays nothing
  // and shows no thinking bar here. Its menus are made afresh so none points into this game.
  // Playing nothing, it owes no silence for an effect this game muted, so it never waits.
  std::unique_ptr<Form1> copy(new Form1(*this));
  copy->platform = Platform{};
  copy->silentuntil = {};
  copy->DesignMenus();
  copy->MoveStone();

  // The copy logged each move it played after this game's log position.
  hintmoves.clear();
  for (int at = bufferpos; at < copy->bufferpos;) {
    if (IsThrowByte(copy->movebuffer(at))) {  // the double it chose for a 1-2
      at += kThrowRecordSize;
      continue;
    }
    const LoggedMove move = ReadMove(copy->movebuffer, at);
    hintmoves.emplace_back(move.from, move.to);
    at += kMoveRecordSize;
  }
  // Its markers are the ones Best Turn would draw, and they replace ours as a search's do.
  SPoint = copy->SPoint;
  Line1 = copy->Line1;
  Label1.Caption = hintmoves.empty() ? KLOSSA_TR_NOOP("No move possible") : MarkedCaption;
}

}  // namespace klossa
