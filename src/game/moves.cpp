// SPDX-License-Identifier: GPL-3.0-or-later
// Carrying out the human's moves: for real on the board and the screen, or as a trial on the
// counts alone.

#include "game/form1.h"

namespace klossa {

// Plays a move from b to d with die c in one of two ways. MoveDo shifts pictures and counts
// together, then records the move in movebuffer. The trial pair touches counts only: MoveIntern
// notes each step in movelist, and MoveInternUndo takes the noted steps back. Both ways share
// board and dicemoves, so trial steps stay in the real counts until undone.
void Form1::MoveDo() {
  int offset = 0;
  if (d < 26 && board(d, 2) == 1) {
    const int k = FindPiece(2, d);
    if (k >= 0) {
      // The count before its increment is the next free slot: with 2 stones there, slots 0 and 1
      // are taken and this one gets slot 2.
      Image2(k).Left = slotpos(1, board(26, 2), 26, 2);
      Image2(k).Top = slotpos(2, board(26, 2), 26, 2);
    }
    board(d, 2) = 0;
    ++board(26, 2);
    // Marks a capture in the recorded move: die index 2 is stored as 28.
    offset = 26;
  }
  // Must run before the count at b drops, since FindPiece derives the top slot from it.
  const int k = FindPiece(1, b);
  if (k >= 0) {
    PictureControl& stone = Image1(k);
    stone.Visible = false;
    stone.Left = slotpos(1, board(d, 1), d, 1);
    stone.Top = slotpos(2, board(d, 1), d, 1);
    stone.Visible = true;
  }
  --board(b, 1);
  ++board(d, 1);
  ++donemoves;
  dicemoves(2, c) = 1;
  ImDiceS(c - 1).Visible = false;
  platform.Window->RepaintNow();

  movebuffer.Reserve(bufferpos, 3);
  movebuffer(bufferpos) = static_cast<std::uint8_t>(offset + c);
  movebuffer(bufferpos + 1) = static_cast<std::uint8_t>(b);
  movebuffer(bufferpos + 2) = static_cast<std::uint8_t>(d);
  BufferAdd();
  Sample = "stone.wav";
  PlayWav();
  DecideWinner(1, true);
}

void Form1::MoveIntern() {
  const int n = ++bestmovenum;
  int takenFrom = 0, takenTo = 0;
  if (d < 26 && board(d, 2) == 1) {
    board(d, 2) = 0;
    ++board(26, 2);
    takenFrom = d;
    takenTo = 26;
  }
  movelist(1, 2, 1, n) = static_cast<std::int16_t>(takenFrom);
  movelist(2, 2, 1, n) = static_cast<std::int16_t>(takenTo);
  movelist(1, 1, 1, n) = static_cast<std::int16_t>(b);
  movelist(2, 1, 1, n) = static_cast<std::int16_t>(d);
  movelist(3, 1, 1, n) = static_cast<std::int16_t>(c);
  --board(b, 1);
  ++board(d, 1);
  dicemoves(2, c) = 1;
}

void Form1::MoveInternUndo() {
  if (bestmovenum <= 0) return;
  for (int i = 1; i <= bestmovenum; ++i) {
    if (movelist(1, 2, 1, i) > 0) {
      ++board(movelist(1, 2, 1, i), 2);
      --board(movelist(2, 2, 1, i), 2);
    }
    ++board(movelist(1, 1, 1, i), 1);
    --board(movelist(2, 1, 1, i), 1);
    dicemoves(2, movelist(3, 1, 1, i)) = 0;
  }
  bestmovenum = 0;
  // MoveVerdict may have lowered curfield13 during the trial.
  curfield13 = field13;
}

}  // namespace klossa
