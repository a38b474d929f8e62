// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A position: both sides' stone counts on every place of the board, the stones pinned on the rows
// and those waiting on the bar, and the one way a stone is moved on it. Every move the game
// carries out, for real or as a trial, and every move it takes back goes through Apply and
// Revert, so what a landing does to a lone stone is written once, here.

#include <cstdint>

#include "engine/table.h"

namespace klossa {

// position(p 1..26, player 1..2). Position 1 is the human's in-box and the computer's out-box,
// 26 the other way round; 2..25 are the rows. The human (1) moves upwards, the computer (2)
// downwards.
//
// Under the pinning rule a lone stone landed on is not taken but pinned: pinned(row) names its
// owner while a stone of the other side stands on the row (0 when none is pinned). It still
// counts where it stands. Under the bar rule a taken stone waits on the bar: bar(player) counts
// those among the stones of the player's in-box, which enter before any other stone moves. A
// move from the in-box takes a stone from the bar first, so the bar is the top of the in-box's
// pile, and every count and distance of the in-box holds for it.
class Position : public Table<std::int16_t, Range<1, 26>, Range<1, 2>> {
 public:
  Table<std::uint8_t, Range<1, 26>> pinned;
  Table<std::int16_t, Range<1, 2>> bar;
  bool operator==(const Position&) const = default;
};

// The rules a move reads: VOut, VRow, VField, and for what a landing does and where a stone may
// come from, VSingle (1: a lone stone is pinned, not taken), VTake (1: only with a stone in the
// last field) and VIn (1: taken stones wait on the bar, apart from the in-box).
struct Rules {
  int out = 0, row = 0, field = 0, single = 0, take = 0, in = 0;
};

constexpr int Opponent(int player) {
  return 3 - player;
}
constexpr int InBox(int player) {
  return player == 1 ? 1 : 26;
}
constexpr int OutBox(int player) {
  return player == 1 ? 26 : 1;
}
// How far a position lies from the player's in-box: 0 for the in-box, 25 for the out-box.
constexpr int Distance(int player, int position) {
  return player == 1 ? position - 1 : 26 - position;
}

// One stone of `mover` from `from` to `to`, both places on the board (1..26): a move whose
// verdict allowed it, `to` being the verdict's landing.
struct Step {
  int mover = 1;
  int from = 0;
  int to = 0;
};

// What Revert needs to take a step back: the step, and what it did besides moving its stone.
struct Undo {
  Step step;
  bool took = false;
  bool pinned = false;    // it pinned the lone stone where it landed
  bool released = false;  // it was the last stone pinning one where it stood
  bool fromBar = false;   // it came in from the bar
  bool toBar = false;     // the stone it took went onto the bar
};

constexpr bool IsRow(int position) {
  return position >= 2 && position <= 25;
}

// Whether the opponent's single stone on the row stands free: not pinned under the mover's.
inline bool LoneStoneAt(const Position& position, int mover, int row) {
  return IsRow(row) && position(row, Opponent(mover)) == 1 &&
         position.pinned(row) != Opponent(mover);
}

// A move onto a row where the opponent has a single free stone takes that stone: it goes back to
// the opponent's in-box (or onto the bar). A box is never a row, so nothing is taken there.
inline bool Takes(const Position& position, Step step, const Rules& rules) {
  return rules.single == 0 && LoneStoneAt(position, step.mover, step.to);
}
// Under the pinning rule the same landing pins the stone instead.
inline bool Pins(const Position& position, Step step, const Rules& rules) {
  return rules.single == 1 && LoneStoneAt(position, step.mover, step.to);
}

// A step carried out as it was recorded: the log's Redo replays what the game did then, whatever
// the board has come to hold since (the console tool may lay a position between).
inline void Replay(Position& position, const Undo& recorded) {
  const Step step = recorded.step;
  const int other = Opponent(step.mover);
  if (recorded.took) {
    --position(step.to, other);
    ++position(InBox(other), other);
    if (recorded.toBar) ++position.bar(other);
  }
  if (recorded.fromBar) --position.bar(step.mover);
  if (recorded.released) position.pinned(step.from) = 0;
  --position(step.from, step.mover);
  ++position(step.to, step.mover);
  if (recorded.pinned) position.pinned(step.to) = static_cast<std::uint8_t>(other);
}

// The same step as the log holds it (whether it took a stone, whether it came from the bar),
// with the rest worked out from the position before it, as Apply would have.
inline Undo Replayed(Position& position, Step step, bool took, bool fromBar, const Rules& rules) {
  Undo done{step, took};
  done.pinned = !took && Pins(position, step, rules);
  done.toBar = took && rules.in == 1;
  done.fromBar = fromBar && position.bar(step.mover) > 0;
  done.released = IsRow(step.from) && position.pinned(step.from) == Opponent(step.mover) &&
                  position(step.from, step.mover) == 1;
  Replay(position, done);
  return done;
}

inline Undo Apply(Position& position, Step step, const Rules& rules) {
  const bool fromBar =
      rules.in == 1 && step.from == InBox(step.mover) && position.bar(step.mover) > 0;
  return Replayed(position, step, Takes(position, step, rules), fromBar, rules);
}

inline void Revert(Position& position, const Undo& undo) {
  const Step step = undo.step;
  const int other = Opponent(step.mover);
  if (undo.pinned) position.pinned(step.to) = 0;
  --position(step.to, step.mover);
  ++position(step.from, step.mover);
  if (undo.released) position.pinned(step.from) = static_cast<std::uint8_t>(other);
  if (undo.fromBar) ++position.bar(step.mover);
  if (undo.took) {
    if (undo.toBar) --position.bar(other);
    --position(InBox(other), other);
    ++position(step.to, other);
  }
}

// What a step the log holds did, read from the position right after it: the Undo of a move
// taken back from the log. A stone of the other side left on the row the mover came from was
// pinned by it (no other stone shares a row), and one left alone under the mover's single stone
// where it landed was pinned by this very move.
inline Undo Recorded(const Position& after, Step step, bool took, bool fromBar,
                     const Rules& rules) {
  const int other = Opponent(step.mover);
  Undo done{step, took};
  done.fromBar = fromBar;
  done.toBar = took && rules.in == 1 && after.bar(other) > 0;
  done.pinned = !took && IsRow(step.to) && after.pinned(step.to) == other &&
                after(step.to, step.mover) == 1;
  done.released = IsRow(step.from) && after(step.from, other) > 0 &&
                  after.pinned(step.from) == 0;
  return done;
}

// The player's stones outside its last field, the in-box's included: what the bear-off rules
// read.
inline int OutsideLastField(const Position& position, int player) {
  const int first = player == 1 ? 1 : 8;
  int notHome = 0;
  for (int p = first; p <= first + 18; ++p) notHome += position(p, player);
  return notHome;
}

// Whether `player` has finished under VEnd: every stone in the out-box (0), or on the last row
// or already out (1).
inline bool HasFinished(const Position& position, int player, int end) {
  const int out = OutBox(player);
  const int lastRow = player == 1 ? 25 : 2;
  int stones = 0;
  for (int p = 1; p <= 26; ++p) {
    const int count = position(p, player);
    stones += count;
    if (count == 0 || p == out || (end == 1 && p == lastRow)) continue;
    return false;
  }
  return stones > 0;
}

// Whether the mover has a stone in its last field (rows 20..25 for the human, 2..7 for the
// computer): what taking asks for under VTake 1.
inline bool HasStoneInLastField(const Position& position, int mover) {
  const int first = mover == 1 ? 20 : 2;
  for (int p = first; p < first + 6; ++p) {
    if (position(p, mover) > 0) return true;
  }
  return false;
}

// Whether the mover has a stone in its last field nearer its in-box than `from`: the stones a
// bear-off with more pips than the distance must leave behind none of.
inline bool StoneBehind(const Position& position, int mover, int from) {
  if (mover == 1) {
    for (int p = 20; p <= from - 1; ++p) {
      if (position(p, 1) > 0) return true;
    }
  } else {
    for (int p = 7; p >= from + 1; --p) {
      if (position(p, 2) > 0) return true;
    }
  }
  return false;
}

}  // namespace klossa
