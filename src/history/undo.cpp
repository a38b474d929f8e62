// SPDX-License-Identifier: GPL-3.0-or-later
// Undo and Redo walk the move log one stone move at a time, across turns.

#include "game/form1.h"

namespace klossa {

namespace {
bool IsThrowByte(int byte) {
  return byte > 52;
}
}  // namespace

void Form1::MoveStoneHidden(PictureControl& stone, int player, int slot, int position) {
  stone.Visible = false;
  stone.Left = slotpos(1, slot, position, player);
  stone.Top = slotpos(2, slot, position, player);
  stone.Visible = true;
}

// The top stone of `player` at `from` goes, hidden, to the first free slot at `to`; the counts
// follow.
void Form1::ShiftStone(int player, int from, int to) {
  auto& stones = player == 1 ? Image1 : Image2;
  const int stone = FindPiece(player, from);
  if (stone >= 0) MoveStoneHidden(stones(stone), player, board(to, player), to);
  --board(from, player);
  ++board(to, player);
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
  --board(from, player);
  ++board(to, player);
  ShowUndoRedoMarker();
}

// The throw record at `at` opens a turn: its player, its dice and its fresh move list.
void Form1::RestoreThrow(int at) {
  const int first = movebuffer(at);
  turn = first <= 58 ? 1 : 2;
  const int base = turn == 1 ? 52 : 58;
  dice(0) = static_cast<std::uint8_t>(first - base);
  dice(1) = static_cast<std::uint8_t>(movebuffer(at + 1) - base);
  DiceShow();
  DiceMoves();
}

void Form1::MUndo_Click() {
  if (!MUndo.Enabled) return;
  ClearLineBox();
  int p = bufferpos;
  if (p >= 2 && IsThrowByte(movebuffer(p - 2))) {
    do {
      p -= 2;
      if (p <= 0) {
        MUndo.Enabled = false;  // nothing left to take back; the log stays as it was
        return;
      }
    } while (p >= 2 && IsThrowByte(movebuffer(p - 2)));
    int q = p;
    while (q >= 2 && movebuffer(q - 2) < 52) q -= 3;
    if (q < 2) {
      MUndo.Enabled = false;
      return;
    }
    RestoreThrow(q - 2);
    for (int at = q; at < p && movebuffer(at) < 52; at += 3) {
      int k = movebuffer(at);
      if (k > 26) k -= 26;
      dicemoves(2, k) = 1;
      ++donemoves;
    }
    DiceSShow();
  }
  if (p < 5) {
    MUndo.Enabled = false;
    return;
  }

  p -= 3;
  int k = movebuffer(p);
  b = movebuffer(p + 1);
  d = movebuffer(p + 2);
  if (k > 26) {
    k -= 26;
    ShiftStone(3 - turn, turn == 1 ? 26 : 1, d);  // the taken stone comes back first
  }
  ShiftMarkedStone(turn, d, b);

  --donemoves;
  dicemoves(2, k) = 0;
  ImDiceS(k - 1).Visible = true;
  MRedo.Enabled = true;
  if (p == 2) MUndo.Enabled = false;
  bufferpos = p;
  WinnerAfterUndo();
  FreeStonesForTurn();
}

void Form1::MRedo_Click() {
  if (!MRedo.Enabled) return;
  ClearLineBox();
  int p = bufferpos;
  if (p >= bufferend) {
    MRedo.Enabled = false;
    return;
  }
  do {
    if (!IsThrowByte(movebuffer(p))) {
      int k = movebuffer(p);
      b = movebuffer(p + 1);
      d = movebuffer(p + 2);
      if (k > 26) {
        k -= 26;
        ShiftStone(3 - turn, d, turn == 1 ? 26 : 1);
      }
      ShiftMarkedStone(turn, b, d);
      DecideWinner(turn, false);
      ++donemoves;
      dicemoves(2, k) = 1;
      ImDiceS(k - 1).Visible = false;
      MUndo.Enabled = true;
      p += 3;
      if (p >= bufferend) MRedo.Enabled = false;
      bufferpos = p;
      FreeStonesForTurn();
      return;
    }
    RestoreThrow(p);
    DiceSShow();
    p += 2;
  } while (p < bufferend);
  MRedo.Enabled = false;
  bufferpos = p;
  FreeStonesForTurn();
}

void Form1::ShowUndoRedoMarker() {
  Line1(0).X1 = SPoint(0).Left + 270;
  Line1(0).Y1 = SPoint(0).Top + 270;
  Line1(0).X2 = SPoint(8).Left + 270;
  Line1(0).Y2 = SPoint(8).Top + 270;
  Line1(0).Visible = true;
  SPoint(0).Visible = true;
  SPoint(8).Visible = true;
  if (platform.Window) platform.Window->RepaintNow();
}

// Undo and Redo can hand the move to either player. The stones follow: a drop is only ever a
// human move, so they can be dragged only while it is the human's turn.
void Form1::FreeStonesForTurn() {
  if (turn == 1) {
    StonesEnable();
  } else {
    StonesDisable();
  }
}

}  // namespace klossa
