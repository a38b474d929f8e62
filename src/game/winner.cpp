// SPDX-License-Identifier: GPL-3.0-or-later
// The end of a game: who finished first under VEnd, the jingle that says so, and the run's tally.

#include "engine/pips.h"
#include "engine/translatable.h"
#include "engine/walk.h"
#include "game/form1.h"

namespace klossa {

// VEnd 0: every stone in the out-box; VEnd 1: every stone on the last row or already out.
bool Form1::HasFinished(int player) const {
  return klossa::HasFinished(board, player, VEnd);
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
    // Nobody can ever move again: the race is judged as it stands.
    winner = ShutBoardWinner(board, mover);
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
  return BoardShut(board, MoveRules());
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
  return {winner == 1 ? std::string(kHumanWonCaption) : Filled(kOpponentWonCaption, {opponent}),
          Filled(kTallyCaption, {std::to_string(Tally(1, winneropp)),
                                 std::to_string(Tally(2, winneropp)), opponent}),
          kPlayAgainCaption};
}

}  // namespace klossa
