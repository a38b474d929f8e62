// SPDX-License-Identifier: GPL-3.0-or-later
// Undo and Redo walk the move log one stone move at a time, across turns. Where they go is
// engine/walk.cpp's to say; these handlers carry it out on the board and the screen.

#include "engine/translatable.h"
#include "engine/walk.h"
#include "game/form1.h"

namespace klossa {

void Form1::MoveStoneHidden(PictureControl& stone, int player, int slot, int position) {
  stone.Visible = false;
  stone.Left = slotpos(1, slot, position, player);
  stone.Top = slotpos(2, slot, position, player);
  stone.Visible = true;
}

// The top stone picture of `player` at `from` goes, hidden, to the first free slot at `to`, as the
// counts stand before the step that moves it.
void Form1::ShiftStone(int player, int from, int to) {
  auto& stones = player == 1 ? Image1 : Image2;
  const int stone = FindPiece(player, from);
  if (stone >= 0) MoveStoneHidden(stones(stone), player, board(to, player), to);
}

// The same for the move itself, framed where the stone stood and where it lands.
void Form1::ShiftMarkedStone(int player, int from, int to) {
  auto& stones = player == 1 ? Image1 : Image2;
  const int stone = FindPiece(player, from);
  if (stone >= 0) {
    SPoint(0).Left = stones(stone).Left - 30;
    SPoint(0).Top = stones(stone).Top - 30;
    MoveStoneHidden(stones(stone), player, board(to, player), to);
    SPoint(8).Left = stones(stone).Left - 30;
    SPoint(8).Top = stones(stone).Top - 30;
  }
}

// A logged throw opens its turn again: its player, its dice and its fresh move list.
// A chosen double opens the double's list; both under the rules the record was made under.
void Form1::RestoreThrow(const LoggedThrow& logged) {
  turn = logged.player;
  leftoverfor = 0;
  dice(0) = static_cast<std::uint8_t>(logged.die0);
  dice(1) = static_cast<std::uint8_t>(logged.die1);
  DiceShow();
  const std::size_t at = static_cast<std::size_t>(logged.at);
  const int kept = logged.at >= 0 && at < listrules.size() ? listrules[at] : 0;
  throwtrik = kept > 0 ? (kept - 1) / 3 : VTrik;
  throwtrans = kept > 0 ? (kept - 1) % 3 : VTrans;
  doublechosen = 0;
  if (logged.chosen != 0) {
    ApplyDouble(logged.chosen);
  } else {
    ListEntries(EntriesOf(logged.die0, logged.die1, throwtrik, throwtrans));
  }
}

void Form1::MUndo_Click() {
  if (!MUndo.Enabled) return;
  ClearLineBox();
  const std::optional<UndoStep> step = PreviousMove(movebuffer, bufferpos);
  if (!step) {
    MUndo.Enabled = false;  // nothing left to take back; the log stays as it was
    ShowWhoseTurn();
    return;
  }
  if (step->enteredTurn) {
    RestoreThrow(*step->enteredTurn);
    if (step->leftoverTo != 0) turn = leftoverfor = step->leftoverTo;
    for (int entry : step->playedInTurn) {
      dicemoves(2, entry) = 1;
      ++donemoves;
    }
    DiceSShow();
  }

  const LoggedMove& move = step->move;
  b = move.from;
  d = move.to;
  if (move.captured) ShiftStone(Opponent(turn), InBox(Opponent(turn)), d);  // it comes back first
  ShiftMarkedStone(turn, d, b);
  Revert(board, Recorded(board, {turn, b, d}, move.captured, move.fromBar, MoveRules()));
  LayBar();
  // Taking the win back puts the board as it stood before the winning move, its die included.
  WinnerAfterUndo();
  ShowUndoRedoMarker();
  --donemoves;
  dicemoves(2, move.entry) = 0;
  ImDiceS(move.entry - 1).Visible = true;
  bufferpos = step->position;
  MRedo.Enabled = true;
  // Undo stays on offer only while a move lies behind: the log may begin with turns no move was
  // played in (the human passed at once), and a press then would take nothing back.
  MUndo.Enabled = PreviousMove(movebuffer, bufferpos).has_value();
  FreeStonesForTurn();
  ShowWhoseTurn();
}

void Form1::MRedo_Click() {
  if (!MRedo.Enabled) return;
  ClearLineBox();
  const RedoStep step = NextMove(movebuffer, bufferpos, bufferend);
  if (step.turnBefore) {
    RestoreThrow(*step.turnBefore);
    DiceSShow();
  }
  if (step.leftoverBefore != 0) turn = leftoverfor = step.leftoverBefore;
  if (step.move) {
    const LoggedMove& move = *step.move;
    b = move.from;
    d = move.to;
    if (move.captured) ShiftStone(Opponent(turn), d, InBox(Opponent(turn)));
    ShiftMarkedStone(turn, b, d);
    Replayed(board, {turn, b, d}, move.captured, move.fromBar, MoveRules());
    LayBar();
    ShowUndoRedoMarker();
    DecideWinner(turn, false);
    ++donemoves;
    dicemoves(2, move.entry) = 1;
    ImDiceS(move.entry - 1).Visible = false;
    MUndo.Enabled = true;
  }
  if (step.turnAfter) {
    RestoreThrow(*step.turnAfter);
    DiceSShow();
  }
  if (step.leftoverAfter != 0) turn = leftoverfor = step.leftoverAfter;
  bufferpos = step.position;
  if (step.atEnd) MRedo.Enabled = false;
  FreeStonesForTurn();
  ShowWhoseTurn();
}

void Form1::ShowUndoRedoMarker() {
  Line1(0).X1 = SPoint(0).Left + 270;
  Line1(0).Y1 = SPoint(0).Top + 270;
  Line1(0).X2 = SPoint(8).Left + 270;
  Line1(0).Y2 = SPoint(8).Top + 270;
  Line1(0).Visible = true;
  SPoint(0).Visible = true;
  SPoint(8).Visible = true;
  platform.Window->RepaintNow();
}

// Undo and Redo can hand the move to either player. The stones follow: a drop is only ever a
// human move, so they can be dragged only while it is the human's turn.
// Best Move marks the human's moves only, so it waits while the log stands in the computer's turn.
void Form1::FreeStonesForTurn() {
  DoBestMove.Enabled = DoBestTurn.Enabled && turn == 1 && winner == 0;
  if (turn == 1 && winner == 0) {
    StonesEnable();
  } else {
    StonesDisable();
  }
}

// After a walk through the log the status line says whose turn the board now stands at, in the
// words the turn changes use, instead of a message about a move that is no longer there.
void Form1::ShowWhoseTurn() {
  if (winner != 0) {
    Label1.Caption = WinnerBanner().front();
    return;
  }
  Label1.Caption = turn == 1 ? KLOSSA_TR_NOOP("Human") : KLOSSA_TR_NOOP("Computer");
  OfferChoice();
}

}  // namespace klossa
