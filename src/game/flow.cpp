// SPDX-License-Identifier: GPL-3.0-or-later
// A game from New Game on: who begins, whose turn it is, and the computer's turns.

#include "engine/extraturn.h"
#include "engine/translatable.h"
#include "game/form1.h"

namespace klossa {

void Form1::NewGame_Click() {
  // The game left behind counts for its winner, against the opponent it was won from; the new
  // one starts with none.
  if (winner != 0) ++wins(winneropp, winner);
  winner = 0;
  ThinkAtRest();
  for (int k = 0; k <= 1; ++k) ImDice(k).Visible = true;  // put away by the last game's win
  MUndo.Enabled = false;
  MRedo.Enabled = false;
  bufferpos = 0;
  bufferend = 0;
  moveplayed = false;
  // Nothing of the last game's throw carries over: entries left handed on (a win may end a game
  // while the computer plays the human's), or a double chosen or due.
  leftoverfor = 0;
  doublechosen = 0;
  choicedue = false;
  StonesDisable();
  platform.Sequencer->Command("close");
  ShowBoard();
  turnmax = 0;
  for (int e = 1; e <= 8; ++e) dicemoves(1, e) = 0;

  DiceThrow();
  const int human = dice(0) + dice(1);
  DiceThrow();
  const int computer = dice(0) + dice(1);
  if (computer > human) {
    Label1.Caption = KLOSSA_TR_NOOP("Computer has thrown higher and starts.");
    turn = 2;
    DoMenu();
    ComputerLoop();
  } else {
    Label1.Caption = KLOSSA_TR_NOOP("Human has thrown higher and starts.");
    turn = 1;
    DoMenu();
  }
  if (winner != 0) return;
  HumanTurnBegins();
  StonesEnable();
}

// The human's turn: its own throw, or first the computer's entries left to play (VStuck 1).
void Form1::HumanTurnBegins() {
  if (leftoverfor == 1) {
    DiceSShow();
    Label1.Caption = Filled(kLeftoverCaption, {OpponentName()});
    PassWhenStuck();
    return;
  }
  TurnThrow();
  PassWhenStuck();
}

// VStuck 1: the entries `from` could not play pass to the other side, who plays them with its
// own stones before its own turn begins. The human gives them on only when none of them can be
// played; the human takes them on only when one of them can be. The list is the one the log
// holds (the search closes its list up and clears it as it goes).
bool Form1::HandLeftover(int from) {
  if (VStuck != 1 || leftoverfor != 0 || winner != 0 || turn != from || choicedue) return false;
  if (from == 1 && HumanCanMove()) return false;
  ListTurnAsLogged();
  if (donemoves >= turnmoves) {
    for (int e = 1; e <= movesnum; ++e) dicemoves(1, e) = 0;
    return false;
  }
  const int to = 3 - from;
  const int before = bufferpos;
  bufferpos = AppendLeftover(movebuffer, bufferpos, to);
  turn = to;
  if (to == 1 && !HumanCanMove()) {
    bufferpos = before;
    turn = from;
    for (int e = 1; e <= movesnum; ++e) dicemoves(1, e) = 0;
    return false;
  }
  bufferend = bufferpos;
  MRedo.Enabled = false;
  leftoverfor = to;
  turnmax = 0;
  DoMenu();
  return true;
}

void Form1::TurnChange() {
  leftoverfor = 0;
  const HandOn next =
      AfterTurn(VExtra, throwtrik == 2 && doublechosen != 0, donemoves, turnmoves, turnmax);
  turnmax = next.turnmax;
  if (!next.again) turn = 3 - turn;
  DoMenu();
  Label1.Caption = turn == 1 ? KLOSSA_TR_NOOP("Human") : KLOSSA_TR_NOOP("Computer");
}

// While the computer plays, the human's entries wait with Undo and Redo, whatever turn the
// rules hand on in between.
void Form1::DoMenu() {
  const bool human = turn == 1 && !computerplays && winner == 0;
  MChange.Enabled = human;
  DoBestTurn.Enabled = human;
  DoBestMove.Enabled = DoBestTurn.Enabled;
}

// A game won has nothing left to drag.
void Form1::StonesEnable() {
  if (winner != 0) return;
  for (int k = 0; k < gamestones && k <= 29; ++k) Image1(k).Drag = DragMode::Automatic;
}

// All thirty, so no stone of an earlier, larger game is left draggable.
void Form1::StonesDisable() {
  for (int k = 0; k <= 29; ++k) Image1(k).Drag = DragMode::Manual;
}

void Form1::TurnThrow() {
  DiceThrow();
  ThrowTaken();
}

void Form1::ForcedTurnThrow(int die0, int die1) {
  dice(0) = static_cast<std::uint8_t>(die0);
  dice(1) = static_cast<std::uint8_t>(die1);
  DiceShow();
  ThrowTaken();
}

// The dice are on the table: log them, list their moves, show them and let them be heard.
void Form1::ThrowTaken() {
  DiceMoves();
  BufferMove();
  DiceSShow();
  ShowTurnProgress();
  Sample = "dicethrw.wav";
  PlayWav();
  OfferChoice();
}

// Undo and Redo wait while the computer plays: its moves are not the player's to take back
// before they have seen the turn end. The last stone's sound ends before the turn is handed on,
// so the human's menus, status and next throw show together, not under the computer's sound.
void Form1::ComputerLoop() {
  if (turn != 2) return;
  computerplays = true;
  undoafterplay = MUndo.Enabled;
  MUndo.Enabled = false;
  MRedo.Enabled = false;
  DoMenu();
  if (leftoverfor == 2) {  // the human's entries left, before the computer's own turn
    MoveStone();
    WaitWav();
    ThinkAtRest();
    // A win with them keeps them the computer's, for an Undo that takes the win back.
    if (winner == 0) leftoverfor = 0;
  }
  while (turn == 2 && winner == 0) {
    TurnThrow();
    MoveStone();
    WaitWav();
    ThinkAtRest();
    if (winner != 0) break;  // the winning move ends the game: no turn change, no throw
    if (HandLeftover(2)) break;
    TurnChange();
  }
  computerplays = false;
  MUndo.Enabled = undoafterplay;
  DoMenu();
}

// Change Turn and Best Turn may also be chosen after Undo has stepped back into the computer's
// turn; they play on from there, and always end with the human to move and the stones free.
void Form1::MChange_Click() {
  if (!MChange.Enabled) return;
  EndHumanTurn();
  StonesEnable();
}

// The human's turn is over (all its moves played, or given up): the computer plays while it is
// to move, then the human throws again.
void Form1::EndHumanTurn() {
  if (winner != 0) return;
  if (leftoverfor == 2) {  // an Undo stepped back into them: the rest is given up, not the turn
    leftoverfor = 0;
    ComputerLoop();
    if (winner != 0) return;
    HumanTurnBegins();
    return;
  }
  if (leftoverfor == 1) {  // the computer's entries left are played or given up
    leftoverfor = 0;
    HumanTurnBegins();
    return;
  }
  if (!HandLeftover(1)) TurnChange();
  if (turn == 2) {
    Label1.Caption = KLOSSA_TR_NOOP("Computer");
    ComputerLoop();
  }
  if (winner != 0) return;
  HumanTurnBegins();
}

void Form1::DoBestTurn_Click() {
  if (!DoBestTurn.Enabled) return;
  // Undo stepped back into the human's entries left, which the computer plays before its own
  // turn: the computer's turn plays them on and goes on to its own throw.
  if (leftoverfor == 2) {
    ComputerLoop();
    if (winner != 0) return;
    HumanTurnBegins();
    StonesEnable();
    return;
  }
  MoveStone();
  if (winner != 0) return;
  if (leftoverfor == 1) {
    leftoverfor = 0;
    HumanTurnBegins();
    StonesEnable();
    return;
  }
  if (!HandLeftover(1)) TurnChange();
  ComputerLoop();
  if (winner != 0) return;
  HumanTurnBegins();
  StonesEnable();
}

}  // namespace klossa
