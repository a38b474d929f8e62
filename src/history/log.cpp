// SPDX-License-Identifier: GPL-3.0-or-later
// Writing the move log: a throw record opens every turn, a move record follows every move.

#include "game/form1.h"

namespace klossa {

void Form1::BufferMove() {
  const int base = turn == 1 ? 52 : 58;
  // A throw written inside an undone stretch starts a new history there: what lay beyond no
  // longer follows from the game, so Redo must not replay it.
  if (bufferpos < bufferend) {
    bufferend = bufferpos;
    MRedo.Enabled = false;
  }
  movebuffer.Reserve(bufferpos, 2);
  movebuffer(bufferpos) = static_cast<std::uint8_t>(base + dice(0));
  movebuffer(bufferpos + 1) = static_cast<std::uint8_t>(base + dice(1));
  bufferpos += 2;
}

void Form1::BufferAdd() {
  bufferpos += 3;
  moveplayed = true;
  MUndo.Enabled = true;
  bufferend = bufferpos;
  MRedo.Enabled = false;
}

}  // namespace klossa
