// SPDX-License-Identifier: GPL-3.0-or-later
// Writing the move log: a throw record opens every turn, a move record follows every move.

#include "game/form1.h"

namespace klossa {

// Every record written ends the redo range, a throw as much as a move: what lay beyond no longer
// follows from the game, and the throws at the end of the log are in the range, so Redo can
// bring back a throw that Undo stepped over.
void Form1::BufferMove() {
  KeepListRules(bufferpos);
  bufferpos = AppendThrow(movebuffer, bufferpos, turn, dice(0), dice(1));
  bufferend = bufferpos;
  MRedo.Enabled = false;
}

void Form1::BufferAdd() {
  bufferpos += kMoveRecordSize;
  moveplayed = true;
  if (computerplays) {
    undoafterplay = true;
  } else {
    MUndo.Enabled = true;
  }
  bufferend = bufferpos;
  MRedo.Enabled = false;
}

}  // namespace klossa
