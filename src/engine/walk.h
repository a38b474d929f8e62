// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where Undo and Redo go in the log, read without touching the game: the record each one handles
// and the turn it enters on the way. The handlers only carry out what these say.

#include <optional>
#include <vector>

#include "engine/movelog.h"

namespace klossa {

// A two-byte record: a throw, or one of the records that turn the move list of a throw.
struct LoggedThrow {
  int player = 0;  // 1 human, 2 computer: who threw (or chose, or plays the entries left)
  int die0 = 0, die1 = 0;
  int chosen = 0;         // a chosen double: its face (the dice were 1 and 2)
  bool leftover = false;  // the entries left pass to `player`
  int at = -1;            // where the record starts in the log
  bool operator==(const LoggedThrow& other) const {
    return player == other.player && die0 == other.die0 && die1 == other.die1 &&
           chosen == other.chosen && leftover == other.leftover;
  }
};

struct LoggedMove {
  int entry = 0;  // 1-based, in the throw's own move list
  bool captured = false;
  int from = 0, to = 0;  // from: the in-box for a stone from the bar
  bool fromBar = false;
  bool operator==(const LoggedMove&) const = default;
};

LoggedThrow ReadThrow(const MoveLog& log, int at);
LoggedMove ReadMove(const MoveLog& log, int at);

// The turn the log stands in at `position`: the record that made its move list (a throw, or the
// double chosen after it), the player the entries left passed to after it (0 when none did), and
// the entries its moves used. None before the first throw.
struct TurnInLog {
  LoggedThrow list;
  int leftoverTo = 0;
  std::vector<int> played;
};
std::optional<TurnInLog> TurnAt(const MoveLog& log, int position);

// Undo at log position `position`: the last move before it. When only throws lie between that
// move and the position, the walk steps back over them into the move's own turn, which then has
// to be restored with the entries its earlier moves used.
struct UndoStep {
  std::optional<LoggedThrow> enteredTurn;  // the record that made its move list
  int leftoverTo = 0;                      // the entries left of it had passed to this player
  // The entries that turn's moves used as it stood before the Undo, the move taken back last.
  std::vector<int> playedInTurn;
  LoggedMove move;
  int position = 0;  // where the move's record starts: the log position after the Undo
};
// Nothing when no move lies behind: only throw records from the start of the log.
std::optional<UndoStep> PreviousMove(const MoveLog& log, int position);

// Redo at `position`, with the redo range ending at `end`: throw records before the next move
// are stepped over into its turn, the move is replayed, and the throw records right after it are
// stepped over as well (into the turn that followed), so that Redo lands where the Undo that took
// the move back started.
// A hand-over stepped over keeps the move list and gives it to its player.
struct RedoStep {
  std::optional<LoggedThrow> turnBefore;  // the last throw (or choice) stepped over before the move
  int leftoverBefore = 0;                 // the player a hand-over after it gave the list to
  std::optional<LoggedMove> move;         // none when only throws lay ahead
  std::optional<LoggedThrow> turnAfter;   // the same after the move
  int leftoverAfter = 0;
  int position = 0;                       // the log position after the Redo
  bool atEnd = false;                     // nothing is left to replay
};
RedoStep NextMove(const MoveLog& log, int position, int end);

}  // namespace klossa
