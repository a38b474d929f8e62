// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Whether one move of one stone is allowed, as a question with its inputs as parameters: the
// human's drop asks it through Form1::MoveVerdict and MoveCheck, and the computer's search asks
// it directly, inline, with the rules fixed for the whole search.

#include <cstdint>

#include "engine/pips.h"
#include "engine/position.h"
#include "engine/settings.h"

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
  kPinned,     // the stone lies pinned under the opponent's
  kBarFirst,   // a taken stone of the mover waits on the bar
  kTakeLast,   // taking (or pinning) with no stone in the last field
};

// board(position 1..26, player 1..2): both players' stone counts.
using Board = Position;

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
  bool takes = false;            // allowed, and the stone takes a lone stone where it lands
  bool pins = false;             // allowed, and it pins the lone stone instead
};

namespace verdict {

// Where a stone lands that the pips carry beyond the out-box: bearing off with more pips than
// the distance, which only the hindmost stone of the last field may do (and only while every
// stone is home, under the bearing-off rule that asks for it). Nothing when it may not.
inline bool ClampBearOff(const Board& board, Move move, Rules rules, int& d) {
  if (rules.out != 0 || move.notHome != 0) return true;
  const int z = move.mover;
  const bool beyond = z == 1 ? d > 26 : d < 1;
  if (!beyond) return true;
  if (StoneBehind(board, z, move.from)) return false;
  d = OutBox(z);
  return true;
}

// The rules after the landing is known, in the order the game has always asked them.
inline MoveRefusal RefusalAt(const Board& board, Move move, Rules rules, int d) {
  const int z = move.mover;
  const int b = move.from;
  const int outbox = OutBox(z);
  if (!(0 < d && d < 27)) return MoveRefusal::kStayOn;
  if (d != outbox && board(d, Opponent(z)) >= 2) return MoveRefusal::kBlocked;
  // A row where the mover's own stone lies pinned belongs to the pinner.
  if (IsRow(d) && board.pinned(d) == z) return MoveRefusal::kBlocked;
  if (rules.in == 1) {
    if (board.bar(z) > 0 && b != InBox(z)) return MoveRefusal::kBarFirst;
  } else if (board(InBox(z), z) > 0 && b != InBox(z)) {
    return MoveRefusal::kInBox;
  }
  if (rules.row == 1 && d != outbox && board(d, z) >= 5) return MoveRefusal::kMaxStones;
  const bool intoOutbox = z == 1 ? d > 25 : d < 2;
  if (move.notHome > 0 && intoOutbox) return MoveRefusal::kFirstOut;
  const bool fromLastField = z == 1 ? b > 19 : b < 8;
  if (rules.field == 1 && move.notHome > 0 && fromLastField) return MoveRefusal::kFirst4;
  if (rules.field == 2 && fromLastField && !intoOutbox) return MoveRefusal::kLastField;
  if (rules.take == 1 && LoneStoneAt(board, z, d) && !HasStoneInLastField(board, z)) {
    return MoveRefusal::kTakeLast;
  }
  return MoveRefusal::kAllowed;
}

}  // namespace verdict

// A stone pinned on its row moves no more while a stone of the pinner stands there.
inline bool IsPinned(const Board& board, int mover, int from) {
  return IsRow(from) && board.pinned(from) == mover && board(from, Opponent(mover)) > 0;
}

inline Verdict MoveVerdict(const Board& board, Move move, Rules rules) {
  Verdict verdict;
  int d = move.to;
  if (IsPinned(board, move.mover, move.from)) {
    verdict.refusal = MoveRefusal::kPinned;
    verdict.landing = d;
    return verdict;
  }
  if (!verdict::ClampBearOff(board, move, rules, d)) {
    verdict.refusal = MoveRefusal::kLowestFirst;
    verdict.landing = d;
    return verdict;
  }
  verdict.refusal = verdict::RefusalAt(board, move, rules, d);
  verdict.landing = d;
  if (verdict.refusal != MoveRefusal::kAllowed) return verdict;
  const int b = move.from;
  verdict.entersLastField = move.mover == 1 ? (b < 20 && d > 19) : (b > 7 && d < 8);
  verdict.takes = Takes(board, {move.mover, b, d}, rules);
  verdict.pins = Pins(board, {move.mover, b, d}, rules);
  return verdict;
}

// Whether some stone of `player` could move with some die, now: when neither side's could, the
// board can never change again (pinned stones under stacks that cannot move on).
inline bool CanMoveSomeDie(const Board& board, int player, Rules rules) {
  const int notHome = OutsideLastField(board, player);
  for (int p = 1; p <= 26; ++p) {
    if (p == OutBox(player) || board(p, player) == 0) continue;
    for (int pips = 1; pips <= 6; ++pips) {
      const int to = player == 1 ? p + pips : p - pips;
      if (MoveVerdict(board, {player, p, to, notHome}, rules).refusal == MoveRefusal::kAllowed) {
        return true;
      }
    }
  }
  return false;
}

// Pinned stones under stacks that cannot move on can shut the board for both sides for good;
// the race as it stands decides such a game (ShutBoardWinner).
inline bool BoardShut(const Board& board, Rules rules) {
  bool pins = false;
  for (int p = 2; p <= 25; ++p) pins = pins || board.pinned(p) != 0;
  return pins && !CanMoveSomeDie(board, 1, rules) && !CanMoveSomeDie(board, 2, rules);
}

// Fewer pips to go wins; on equal pips the mover, whose move shut the board.
inline int ShutBoardWinner(const Board& board, int mover) {
  return PipCount(board, mover) <= PipCount(board, Opponent(mover)) ? mover : Opponent(mover);
}

// The rules a move reads, out of the fourteen settings.
inline Rules RulesOf(const RuleSettings& r) {
  return {r.VOut, r.VRow, r.VField, r.VSingle, r.VTake, r.VIn};
}

}  // namespace klossa
