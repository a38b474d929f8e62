// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Whether one move of one stone is allowed, as a question with its inputs as parameters: the
// human's drop asks it through Form1::MoveVerdict and MoveCheck, and the computer's search asks
// it directly, inline, with the rules fixed for the whole search.

#include <cstdint>

#include "engine/table.h"

namespace klossa {

// Which rule refuses a move of one stone, or kAllowed. The search asks only this; the human's
// drop also wants the message and the speech that go with it.
enum class MoveRefusal : std::uint8_t {
  kAllowed = 0,
  kLowestFirst,
  kStayOn,
  kBlocked,
  kInBox,
  kMaxStones,
  kFirstOut,
  kFirst4,
  kLastField,
};

// board(position 1..26, player 1..2): both players' stone counts.
using Board = Table<std::int16_t, Range<1, 26>, Range<1, 2>>;

// The rules a verdict reads: VOut, VRow and VField.
struct Rules {
  int out = 0, row = 0, field = 0;
};

struct Move {
  int mover = 1;     // 1 the human (plays upwards from 1), 2 the computer (downwards from 26)
  int from = 0;      // 1..26
  int to = 0;        // from plus or minus the pips: it may lie beyond the out-box
  int notHome = 0;   // the mover's stones outside its last field (curfield13)
};

struct Verdict {
  MoveRefusal refusal = MoveRefusal::kAllowed;
  // Where the stone lands: `to`, or the out-box for an overshoot the rules let bear off. It is
  // set even for some refusals (a later rule may refuse the clamped move), as the game's d is.
  int landing = 0;
  bool entersLastField = false;  // allowed, and the stone comes into the mover's last field
};

inline Verdict MoveVerdict(const Board& board, Move move, Rules rules) {
  const int z = move.mover;
  const int w = 3 - z;
  const int inbox = z == 1 ? 1 : 26;
  const int outbox = z == 1 ? 26 : 1;
  const int b = move.from;
  int d = move.to;
  Verdict verdict;
  auto refuse = [&](MoveRefusal why) {
    verdict.refusal = why;
    verdict.landing = d;
    return verdict;
  };
  if (rules.out == 0 && move.notHome == 0) {
    // Bearing off with more pips than the distance: only the hindmost stone may.
    if (z == 1 && d > 26) {
      for (int p = 20; p <= b - 1; ++p) {
        if (board(p, z) > 0) return refuse(MoveRefusal::kLowestFirst);
      }
      d = 26;
    } else if (z == 2 && d < 1) {
      for (int p = 7; p >= b + 1; --p) {
        if (board(p, z) > 0) return refuse(MoveRefusal::kLowestFirst);
      }
      d = 1;
    }
  }
  if (!(0 < d && d < 27)) return refuse(MoveRefusal::kStayOn);
  if (!(d == outbox || board(d, w) < 2)) return refuse(MoveRefusal::kBlocked);
  if (board(inbox, z) > 0 && b != inbox) return refuse(MoveRefusal::kInBox);
  if (rules.row == 1 && !(d == outbox || board(d, z) < 5)) return refuse(MoveRefusal::kMaxStones);
  const bool intoOutbox = z == 1 ? d > 25 : d < 2;
  if (move.notHome > 0 && intoOutbox) return refuse(MoveRefusal::kFirstOut);
  const bool fromLastField = z == 1 ? b > 19 : b < 8;
  if (rules.field == 1 && move.notHome > 0 && fromLastField) return refuse(MoveRefusal::kFirst4);
  if (rules.field == 2 && fromLastField && !intoOutbox) return refuse(MoveRefusal::kLastField);
  verdict.landing = d;
  verdict.entersLastField = z == 1 ? (b < 20 && d > 19) : (b > 7 && d < 8);
  return verdict;
}

}  // namespace klossa
