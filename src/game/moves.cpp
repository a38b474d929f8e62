// SPDX-License-Identifier: GPL-3.0-or-later
// Carrying out the human's moves: for real on the board and the screen, or as a trial on the
// counts alone. Both go through the engine's one move step.

#include "game/form1.h"

namespace klossa {

void Form1::MoveDo() {
  if (winner != 0) return;  // a drop's later steps after the winning one are not played
  const Step step{1, b, d};
  const bool takes = Takes(board, step, MoveRules());
  if (takes) {
    // The taken stone's picture goes first, to the first free place of the computer's in-box.
    const int k = FindPiece(2, d);
    if (k >= 0) {
      Image2(k).Left = slotpos(1, board(26, 2), 26, 2);
      Image2(k).Top = slotpos(2, board(26, 2), 26, 2);
    }
  }
  const int k = FindPiece(1, b);
  if (k >= 0) {
    PictureControl& stone = Image1(k);
    stone.Visible = false;
    stone.Left = slotpos(1, board(d, 1), d, 1);
    stone.Top = slotpos(2, board(d, 1), d, 1);
    stone.Visible = true;
  }
  const Undo done = Apply(board, step, MoveRules());
  LayBar();
  ++donemoves;
  dicemoves(2, c) = 1;
  ImDiceS(c - 1).Visible = false;
  platform.Window->RepaintNow();

  AppendMove(movebuffer, bufferpos, c, takes, b, d, done.fromBar);
  BufferAdd();
  Sample = "stone.wav";
  PlayWav();
  DecideWinner(1, true);
}

void Form1::MoveIntern() {
  const int n = ++bestmovenum;
  const Undo trial = Apply(board, {1, b, d}, MoveRules());
  trialundo[static_cast<std::size_t>(n)] = trial;
  movelist(1, 2, 1, n) = static_cast<std::int16_t>(trial.took ? d : 0);
  movelist(2, 2, 1, n) = static_cast<std::int16_t>(trial.took ? OutBox(1) : 0);
  movelist(1, 1, 1, n) = static_cast<std::int16_t>(b);
  movelist(2, 1, 1, n) = static_cast<std::int16_t>(d);
  movelist(3, 1, 1, n) = static_cast<std::int16_t>(c);
  dicemoves(2, c) = 1;
}

void Form1::MoveInternUndo() {
  if (bestmovenum <= 0) return;
  // Last first: a pin the line made or freed comes back as it was.
  for (int i = bestmovenum; i >= 1; --i) {
    Revert(board, trialundo[static_cast<std::size_t>(i)]);
    dicemoves(2, movelist(3, 1, 1, i)) = 0;
  }
  bestmovenum = 0;
  curfield13 = field13;
}

}  // namespace klossa
