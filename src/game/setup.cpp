// SPDX-License-Identifier: GPL-3.0-or-later
// Setting up a game from outside Form1. Each setter changes what it names and then makes the
// calls that change needs, so a caller cannot leave the menus or the stones behind the state.
#include "engine/rulesdialog.h"
#include "game/form1.h"

namespace klossa {

// A change of the bar rule mid-game lays the boxes' stones again: without the rule the bar and
// the in-box are one, so the stones on the bar join the in-box's.
void Form1::SetRules(const RuleSettings& rules) {
  const bool barChanged = rules.VIn != VIn;
  static_cast<RuleSettings&>(*this) = rules;
  // The rules of a named game tick Marit's strategy for it; the player may choose another.
  if (const int strategy = StrategyOfPreset(PresetOf(rules)); strategy >= 0) SetStrategy(strategy);
  if (!barChanged) return;
  if (VIn == 0) board.bar.Fill(0);
  for (int player = 1; player <= 2; ++player) {
    FillBoxSlots(player);
    PlaceStones(player);
  }
}

void Form1::SetTurn(int player) {
  turn = player;
  DoMenu();
  if (player == 1) StonesEnable();
}

void Form1::SetWindowPlace(const WindowPlace& place) {
  windowplace = place;
}

Form1::Snapshot Form1::TakeSnapshot() const {
  Snapshot snapshot;
  snapshot.board = board;
  snapshot.Image1 = Image1;
  snapshot.Image2 = Image2;
  snapshot.ImDiceS = ImDiceS;
  snapshot.dicemoves = dicemoves;
  snapshot.diceentry = diceentry;
  snapshot.movesnum = movesnum;
  snapshot.turnmoves = turnmoves;
  snapshot.donemoves = donemoves;
  snapshot.bufferpos = bufferpos;
  snapshot.bufferend = bufferend;
  snapshot.throwtrik = throwtrik;
  snapshot.throwtrans = throwtrans;
  snapshot.doublechosen = doublechosen;
  snapshot.choicedue = choicedue;
  snapshot.leftoverfor = leftoverfor;
  return snapshot;
}

void Form1::Restore(const Snapshot& snapshot) {
  board = snapshot.board;
  Image1 = snapshot.Image1;
  Image2 = snapshot.Image2;
  ImDiceS = snapshot.ImDiceS;
  dicemoves = snapshot.dicemoves;
  diceentry = snapshot.diceentry;
  movesnum = snapshot.movesnum;
  turnmoves = snapshot.turnmoves;
  donemoves = snapshot.donemoves;
  bufferpos = snapshot.bufferpos;
  bufferend = snapshot.bufferend;
  throwtrik = snapshot.throwtrik;
  throwtrans = snapshot.throwtrans;
  doublechosen = snapshot.doublechosen;
  choicedue = snapshot.choicedue;
  leftoverfor = snapshot.leftoverfor;
  // Under the bar rule the in-box's slots follow its stones on the bar: laid again for the board
  // brought back, as its pictures are.
  LayBar();
}

}  // namespace klossa
