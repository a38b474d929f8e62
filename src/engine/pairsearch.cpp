// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/pairsearch.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "engine/evaluation.h"
#include "engine/points.h"

namespace klossa {

namespace {

// A verdict the pair has asked for: kRefused, or the landing (1..26), with kEnters when the stone
// comes into the mover's last field.
constexpr std::uint8_t kRefused = 0x80;
constexpr std::uint8_t kEnters = 0x40;
constexpr std::uint8_t kLanding = 0x3f;

// What one step of the walk does, worked out once for a pair: whether it may move its stone, and
// if so where the stone lands, whether it takes a lone stone there and what the move changes in
// the mover's score. It depends only on the board before the line (or after the line's first
// move), the from-position, the pips and curfield13, and each of those is fixed by where the
// effect is kept.
struct StepEffect {
  std::uint8_t verdict;
  bool takes;
  std::int32_t change;
};

// A step of the walk by what it moves: the pair's entry (slot 1 for entry p + 1, 2 for p + 2) and
// the from-position, counted as the walk counts positions.
struct StepKey {
  int slot = 0, from = 0;
};

// Which steps move a stone in one state of the board: by position, the steps k (as bits) that
// move the stone on it as pos1 and as pos2, and the positions where any does.
struct Moves {
  std::uint8_t asPos1[27], asPos2[27];
  std::uint32_t onPos1, onPos2;
};

// Where the walk stands: pos2, pos1 and the step k of the round, or k = -1 before a round.
struct Cursor {
  int pos2 = 0, pos1 = 0, k = -1;
};

constexpr unsigned Bit(int slot) {
  return 1u << slot;
}

}  // namespace

// One pair's search. The walk is counted loops over both positions (pos2 outside, pos1 inside),
// the order x and the step y; a complete line is taken back and sends all four back to where its
// first move was found, and the loops go on from there. A step k = 0..3 of a round is (x, y) =
// (1, 1), (1, 2), (2, 1), (2, 2); steps with y 1 move the stone on pos1, with y 2 the one on pos2.
// Only steps that move a stone change anything, and whether one does depends only on the board
// (before the line, or after its first move), so the walk goes from one such step straight to
// the next, through masks of the positions whose stones may move, instead of through every
// position between. Positions are counted in the walk's order, from the mover's in-box: i is
// position i for the human and 27 - i for the computer; the walk covers `first`..25.
//
// The mover's side, the rules and the pair's two entries stay as they are for the whole search
// and are kept here; the used flags of the pair are bits here and go back to the game at the
// end. The trial moves are made on the search's own copy of the position.
class PairSearch {
 public:
  PairSearch(const Position& position, const PairQuestion& question, const Orders2& perm2);
  void Walk();
  PairAnswer Answer() const;

 private:
  int At(int i) const { return step > 0 ? i : 27 - i; }
  StepEffect EffectOf(int from, int slot, int notHome) const;
  PairMove MoveOf(StepKey key, const StepEffect& e) const;
  Undo Play(StepKey key, const StepEffect& e);
  void TakeBack(const Undo& undo) { Revert(board, undo); }
  Moves MovesOf(std::uint32_t occupied, unsigned blocked, int notHome, StepEffect* const* effects);
  const Moves& After(StepKey k1, const StepEffect& e1);
  // Both run twice for every line the walk finds; a call each would cost more than their work.
  [[gnu::always_inline]] static int FirstStep(const Moves& m, int pos2, int pos1, int k);
  [[gnu::always_inline]] Cursor Next(const Moves& m, Cursor c) const;
  StepKey KeyOf(Cursor c) const { return {kSlot[c.k], (c.k & 1) ? c.pos2 : c.pos1}; }
  void ScoreLine(int length, std::int32_t score, StepKey k1, StepKey k2);

  Position board;
  const bool inOrder;
  const int steps;  // 4 when both orders are tried, 2 in dice order
  const int step, start, end, mover, direction, homeCount;
  const klossa::Rules rules;
  const int first;
  const std::uint32_t fromFirst;  // the walk's positions as a mask
  int kSlot[4] = {0, 0, 0, 0};    // the slot each step of a round plays
  int pips[3] = {0, 0, 0};
  unsigned absent = 0, used = 0;  // by Bit(slot): beyond the list; played
  const std::int32_t base;        // the mover's score before any trial move

  // The effects of every step before the line, by slot and from-position, and after a first
  // move, by its slot and from-position and then the second's from-position (the second's slot
  // is the other). Each is written for every position holding a stone before a step reads it.
  StepEffect beforeLine[3][27];
  StepEffect afterFirst[2][27][27];
  Moves afterMoves[2][27];
  bool afterKnown[2][27] = {};

  // The choice so far, and the first move of a line without a second, which the walk leaves
  // played.
  std::int32_t lastScored;
  int bestLength = 0;
  std::int32_t bestScore = 0;
  StepKey best[2];
  StepKey open;
  int length = 0;

};

PairSearch::PairSearch(const Position& position, const PairQuestion& question,
                       const Orders2& perm2)
    : board(position),
      inOrder(question.order == 1),
      steps(question.order == 0 ? 4 : 2),
      step(question.mover == 1 ? +1 : -1),
      start(question.start),
      end(OutBox(question.mover)),
      mover(question.mover),
      direction(question.mover == 1 ? 0 : 1),
      homeCount(question.notHome),
      rules(question.rules),
      first(question.mover == 1 ? question.start : 27 - question.start),
      fromFirst(~((1u << first) - 1) & ((1u << 26) - 1)),
      base(question.score),
      lastScored(question.lastScored) {
  kSlot[0] = perm2(1, 1);
  kSlot[1] = perm2(2, 1);
  kSlot[2] = perm2(1, 2);
  kSlot[3] = perm2(2, 2);
  for (int slot = 1; slot <= 2; ++slot) {
    if (!question.present[slot]) {
      absent |= Bit(slot);
      continue;
    }
    pips[slot] = question.pips[slot];
    if (question.played[slot]) used |= Bit(slot);
  }
}

StepEffect PairSearch::EffectOf(int from, int slot, int notHome) const {
  StepEffect e{kRefused, false, 0};
  const int to = mover == 1 ? from + pips[slot] : from - pips[slot];
  const Verdict verdict = klossa::MoveVerdict(board, {mover, from, to, notHome}, rules);
  if (verdict.refusal != MoveRefusal::kAllowed) return e;
  const int landing = verdict.landing;
  e.verdict = static_cast<std::uint8_t>(landing | (verdict.entersLastField ? kEnters : 0));
  e.takes = verdict.takes;
  const int leaving = board(from, mover);
  const int arriving = board(landing, mover);
  if constexpr (kBoundsChecks) {
    if (leaving < 1 || leaving > points::kMostStones) {
      TableIndexFault("stone count", leaving, 1, points::kMostStones);
    }
    if (arriving < 0 || arriving >= points::kMostStones) {
      TableIndexFault("stone count", arriving, 0, points::kMostStones - 1);
    }
  }
  // A capture moves only the other player's stones, which the mover's score does not count.
  e.change = points::changes.leaving[direction][from][leaving] +
             points::changes.arriving[direction][landing][arriving];
  return e;
}

PairMove PairSearch::MoveOf(StepKey key, const StepEffect& e) const {
  return {key.slot, {mover, At(key.from), e.verdict & kLanding}, e.takes,
          (e.verdict & kEnters) != 0, e.change};
}

// A trial move on the search's board, and its take-back: for the first move of a line while the
// steps after it are worked out.
Undo PairSearch::Play(StepKey key, const StepEffect& e) {
  return Apply(board, MoveOf(key, e).step, rules);
}

// Works out every step of the board as it stands, its effects into effects[slot][i].
Moves PairSearch::MovesOf(std::uint32_t occupied, unsigned blocked, int notHome,
                                 StepEffect* const* effects) {
  std::uint32_t bySlot[3] = {0, 0, 0};
  for (int slot = 1; slot <= 2; ++slot) {
    if (blocked & Bit(slot)) continue;
    for (std::uint32_t rest = occupied; rest != 0; rest &= rest - 1) {
      const int i = std::countr_zero(rest);
      const StepEffect e = EffectOf(At(i), slot, notHome);
      effects[slot][i] = e;
      if (!(e.verdict & kRefused)) bySlot[slot] |= 1u << i;
    }
  }
  std::uint32_t byStep[4];
  for (int k = 0; k < 4; ++k) byStep[k] = k < steps ? bySlot[kSlot[k]] : 0;
  // In dice order a round's second step is tried only once its first entry is played.
  if (inOrder && !(blocked & ~absent & Bit(kSlot[0]))) byStep[1] = 0;
  Moves m{};
  for (int k = 0; k < 4; ++k) {
    std::uint8_t* row = (k & 1) ? m.asPos2 : m.asPos1;
    for (std::uint32_t rest = byStep[k]; rest != 0; rest &= rest - 1) {
      row[std::countr_zero(rest)] |= static_cast<std::uint8_t>(1u << k);
    }
  }
  m.onPos1 = byStep[0] | byStep[2];
  m.onPos2 = byStep[1] | byStep[3];
  return m;
}

// The steps after a first move, worked out the first time that move is played.
const Moves& PairSearch::After(StepKey k1, const StepEffect& e1) {
  const int s = k1.slot - 1;
  if (afterKnown[s][k1.from]) return afterMoves[s][k1.from];
  const Undo first1 = Play(k1, e1);
  std::uint32_t now = 0;
  for (int i = first; i <= 25; ++i) {
    if (board(At(i), mover) > 0) now |= 1u << i;
  }
  StepEffect* rows[3] = {nullptr, nullptr, nullptr};
  rows[3 - k1.slot] = afterFirst[s][k1.from];
  afterMoves[s][k1.from] = MovesOf(now, absent | used | Bit(k1.slot),
                                   homeCount - ((e1.verdict & kEnters) ? 1 : 0), rows);
  afterKnown[s][k1.from] = true;
  TakeBack(first1);
  return afterMoves[s][k1.from];
}

inline int PairSearch::FirstStep(const Moves& m, int pos2, int pos1, int k) {
  const unsigned round = static_cast<unsigned>(m.asPos1[pos1] | m.asPos2[pos2]) >> k;
  return round != 0 ? k + std::countr_zero(round) : -1;
}

// The next step after `c` that moves a stone, or none (k = -1): later in the round, in a later
// round of the same pos2 (at once if the stone on pos2 may move, else at the next pos1 that may),
// or in a later pos2.
inline Cursor PairSearch::Next(const Moves& m, Cursor c) const {
  if (const int k = FirstStep(m, c.pos2, c.pos1, c.k + 1); k >= 0) return {c.pos2, c.pos1, k};
  if (c.pos1 < 25) {
    if ((m.onPos2 >> c.pos2) & 1u) return {c.pos2, c.pos1 + 1, FirstStep(m, c.pos2, c.pos1 + 1, 0)};
    if (const std::uint32_t later = m.onPos1 & ~((2u << c.pos1) - 1); later != 0) {
      const int pos1 = std::countr_zero(later);
      return {c.pos2, pos1, FirstStep(m, c.pos2, pos1, 0)};
    }
  }
  if (c.pos2 >= 25) return {};
  if (const std::uint32_t any = m.onPos1 & fromFirst; any != 0) {
    const int pos2 = c.pos2 + 1;
    const int pos1 = ((m.onPos2 >> pos2) & 1u) ? first : std::countr_zero(any);
    return {pos2, pos1, FirstStep(m, pos2, pos1, 0)};
  }
  if (const std::uint32_t later = m.onPos2 & ~((2u << c.pos2) - 1); later != 0) {
    const int pos2 = std::countr_zero(later);
    return {pos2, first, FirstStep(m, pos2, first, 0)};
  }
  return {};
}

// MoveValue's choice: a longer line always, one as long if it scores as well or better.
void PairSearch::ScoreLine(int lineLength, std::int32_t score, StepKey k1, StepKey k2) {
  if (lineLength < bestLength) return;
  if constexpr (kBoundsChecks) {
    // The score worked out must be the board's: play the line and sum the whole board.
    const StepEffect& e1 = beforeLine[k1.slot][k1.from];
    const StepEffect& e2 = afterFirst[k1.slot - 1][k1.from][k2.from];
    const Undo u1 = Play(k1, e1);
    Undo u2;
    if (lineLength == 2) u2 = Play(k2, e2);
    CheckRunningScore(board, mover, score);
    if (lineLength == 2) TakeBack(u2);
    TakeBack(u1);
  }
  lastScored = score;
  if (!(lineLength > bestLength || score >= bestScore)) return;
  bestScore = score;
  bestLength = lineLength;
  best[0] = k1;
  best[1] = k2;
}

void PairSearch::Walk() {
  // With every stone of the mover borne off there is nothing to walk, and the bar stays full.
  if (start == end) return;
  std::uint32_t occupied = 0;
  for (int i = first; i <= 25; ++i) {
    if (board(At(i), mover) > 0) occupied |= 1u << i;
  }
  StepEffect* const rows[3] = {nullptr, beforeLine[1], beforeLine[2]};
  const Moves before = MovesOf(occupied, absent | used, homeCount, rows);

  Cursor c{first, first, -1};
  for (;;) {
    const Cursor c1 = Next(before, c);
    if (c1.k < 0) break;
    const StepKey k1 = KeyOf(c1);
    const StepEffect& e1 = beforeLine[k1.slot][k1.from];
    const std::int32_t score1 = base + e1.change;
    if (bestLength <= 1) ScoreLine(1, score1, k1, {});
    const Cursor c2 = Next(After(k1, e1), c1);
    if (c2.k < 0) {  // the line stays open, and the walk runs out
      open = k1;
      length = 1;
      break;
    }
    const StepKey k2 = KeyOf(c2);
    ScoreLine(2, score1 + afterFirst[k1.slot - 1][k1.from][k2.from].change, k1, k2);
    c = c1;  // the line is taken back: on from its first move
  }
}

PairAnswer PairSearch::Answer() const {
  PairAnswer answer;
  unsigned playedNow = used;
  if (length == 1) {
    answer.openLength = 1;
    answer.open = MoveOf(open, beforeLine[open.slot][open.from]);
    playedNow |= Bit(open.slot);
  }
  answer.bestLength = bestLength;
  if (bestLength >= 1) answer.best[0] = MoveOf(best[0], beforeLine[best[0].slot][best[0].from]);
  if (bestLength == 2) {
    answer.best[1] = MoveOf(best[1], afterFirst[best[0].slot - 1][best[0].from][best[1].from]);
  }
  answer.bestScore = bestScore;
  answer.lastScored = lastScored;
  for (int slot = 1; slot <= 2; ++slot) answer.played[slot] = (playedNow & Bit(slot)) != 0;
  return answer;
}

PairAnswer SearchPair(const Position& position, const PairQuestion& question,
                      const Orders2& perm2) {
  PairSearch search(position, question, perm2);
  search.Walk();
  return search.Answer();
}

}  // namespace klossa
