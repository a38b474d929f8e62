// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where Undo and Redo go in the log, read without touching the game: the record each one handles
// and the turn it enters on the way. The handlers only carry out what these say.

#include <optional>
#include <vector>

#include "engine/movelog.h"

namespace klossa {

struct LoggedThrow {
  int player = 0;  // 1 human, 2 computer
  int die0 = 0, die1 = 0;
  bool operator==(const LoggedThrow&) const = default;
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

// Undo at log position `position`: the last move before it. When only throws lie between that
// move and the position, the walk steps back over them into the move's own turn, which then has
// to be restored with the entries its earlier moves used.
struct UndoStep {
  std::optional<LoggedThrow> enteredTurn;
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
struct RedoStep {
  std::optional<LoggedThrow> turnBefore;  // the last throw stepped over before the move
  std::optional<LoggedMove> move;         // none when only throws lay ahead
  std::optional<LoggedThrow> turnAfter;   // the last throw stepped over after the move
  int position = 0;                       // the log position after the Redo
  bool atEnd = false;                     // nothing is left to replay
};
RedoStep NextMove(const MoveLog& log, int position, int end);

}  // namespace klossa
