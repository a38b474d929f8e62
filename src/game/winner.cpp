// SPDX-License-Identifier: GPL-3.0-or-later
// The end of a game: who finished first under VEnd, the jingle that says so, and the run's tally.

#include "engine/pips.h"
#include "engine/walk.h"
#include "game/form1.h"

namespace klossa {

// VEnd 0: every stone in the out-box; VEnd 1: every stone on the last row or already out.
bool Form1::HasFinished(int player) const {
  const int out = player == 1 ? 26 : 1;
  const int lastRow = player == 1 ? 25 : 2;
  int stones = 0;
  for (int p = 1; p <= 26; ++p) {
    const int count = board(p, player);
    stones += count;
    if (count == 0 || p == out || (VEnd == 1 && p == lastRow)) continue;
    return false;
  }
  return stones > 0;
}

// A move changes the mover's stones and can only send the other side's back, so the mover is
// asked first; the other side is asked too, for a finish left standing by an Undo.
void Form1::DecideWinner(int mover, bool live) {
  if (winner != 0) return;
  if (mover != 1 && mover != 2) return;
  bool blocked = false;
  if (HasFinished(mover)) {
    winner = mover;
  } else if (HasFinished(3 - mover)) {
    winner = 3 - mover;
  } else if (DeadEnd()) {
    // Nobody can ever move again: the race is judged as it stands, fewer pips to go winning, and
    // on equal pips the side whose move shut the board.
    const int own = PipCount(board, mover);
    const int other = PipCount(board, 3 - mover);
    winner = own <= other ? mover : 3 - mover;
    blocked = true;
  } else {
    return;
  }
  winneropp = oppsel;
  StopBoard();
  if (blocked) Label1.Caption = DeadEndCaption;
  // The banner shows before the jingle plays, also in the middle of a computer turn.
  platform.Window->RepaintNow();
  if (!live) return;
  Sample = winner == 1 ? "win.wav" : "lose.wav";
  PlayWav();
}

// Pinned stones under stacks that cannot move on can shut the board for both sides for good.
bool Form1::DeadEnd() const {
  bool pins = false;
  for (int p = 2; p <= 25; ++p) pins = pins || board.pinned(p) != 0;
  return pins && !CanMoveSomeDie(board, 1, MoveRules()) && !CanMoveSomeDie(board, 2, MoveRules());
}

void Form1::WinnerAfterUndo() {
  if (winner != 0 && !HasFinished(winner) && !DeadEnd()) {
    winner = 0;
    ResumeBoard();
  }
}

void Form1::StopBoard() {
  for (int k = 0; k <= 1; ++k) ImDice(k).Visible = false;
  for (int k = 0; k < kSmallDice; ++k) ImDiceS(k).Visible = false;
  StonesDisable();
  DoMenu();
  ThinkAtRest();
  Label1.Caption = WinnerBanner().front();
}

// The winning move is taken back: its turn goes on. Change Turn and Best Turn are offered as
// after any step back (in the computer's turn too, to play on from there); the stones and Best
// Move follow the turn when the Undo is done.
void Form1::ResumeBoard() {
  for (int k = 0; k <= 1; ++k) ImDice(k).Visible = true;
  DiceSShow();
  MChange.Enabled = true;
  DoBestTurn.Enabled = true;
}

// The turn's moves follow the record that made its list, the last before the log position (Undo
// may have stepped back into an earlier turn than the last one thrown).
void Form1::ListTurnAsLogged() {
  const std::optional<TurnInLog> logged = TurnAt(movebuffer, bufferpos);
  if (!logged) return;
  const int mover = turn;
  RestoreThrow(logged->list);
  turn = mover;
  leftoverfor = logged->leftoverTo;
  for (int entry : logged->played) {
    dicemoves(2, entry) = 1;
    ++donemoves;
  }
}

int Form1::Tally(int player) const {
  return Tally(player, oppsel);
}

int Form1::Tally(int player, int opponent) const {
  return wins(opponent, player) + (winner == player && winneropp == opponent ? 1 : 0);
}

std::vector<std::string> Form1::WinnerBanner() const {
  if (winner != 1 && winner != 2) return {};
  // The game's own opponent, though another may have been chosen since.
  const std::string opponent = OpponentName(winneropp);
  return {winner == 1 ? "You have won!" : opponent + " has won!",
          "Human " + std::to_string(Tally(1, winneropp)) + " : " +
              std::to_string(Tally(2, winneropp)) + " " + opponent,
          "New Game to play again"};
}

}  // namespace klossa
