// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/pairsearch.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>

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

// Which steps move a stone in one state of the board: for each step k of a round, the positions
// (as bits) whose stone it moves; the positions where a step moves the stone on pos1 and on
// pos2; and by position, the steps k (as bits) that move the stone on it as pos1 and as pos2.
// `last` is the last step in the walk's order that moves a stone (as CodeOf numbers it, -1 when
// none does), and `mostChange` at least the most any of them changes the mover's score.
struct Moves {
  std::uint32_t byStep[4];
  std::uint32_t onPos1, onPos2;
  int last;
  std::int32_t mostChange;
  unsigned AsPos1(int i) const { return ((byStep[0] >> i) & 1u) | ((byStep[2] >> i) & 1u) << 2; }
  unsigned AsPos2(int i) const {
    return ((byStep[1] >> i) & 1u) << 1 | ((byStep[3] >> i) & 1u) << 3;
  }
};

// Where the walk stands: pos2, pos1 and the step k of the round, or k = -1 before a round.
struct Cursor {
  int pos2 = 0, pos1 = 0, k = -1;
};

constexpr unsigned Bit(int slot) {
  return 1u << slot;
}

// A cursor as one number that grows in the walk's order.
constexpr int CodeOf(int pos2, int pos1, int k) {
  return (pos2 * 32 + pos1) * 4 + k;
}
constexpr int CodeOf(Cursor c) {
  return CodeOf(c.pos2, c.pos1, c.k);
}
constexpr Cursor CursorOf(int code) {
  return {code / 128, (code / 4) % 32, code % 4};
}
constexpr int kNever = 1 << 30;

constexpr int HighestBit(std::uint32_t bits) {
  return 31 - std::countl_zero(bits);
}

// The bits first..last.
constexpr std::uint32_t Span(int first, int last) {
  return last < first ? 0u : ((2u << last) - 1) & ~((1u << first) - 1);
}

// A run of lines of the walk that share their first move: the steps k of one kind found on one
// position as the walk moves along the other. A step with k even moves the stone on pos1 and
// is found again on every pos2 (a run along pos2); one with k odd moves the stone on pos2 and is
// found on every pos1 (a run along pos1). Every line the walk finds belongs to one run.
struct Run {
  bool alongPos2 = false;
  int fixed = 0, k = 0;    // the position the first move's stone stands on, and its step
  int start = 0;           // the code of its first cursor
  int lastLive = 0;        // the code of its last cursor before the walk stops
  std::int32_t bound = 0;  // the most any of its lines can score
  const Moves* after = nullptr;
  Cursor At(int x) const { return alongPos2 ? Cursor{x, fixed, k} : Cursor{fixed, x, k}; }
};

// At most two steps of a round move the stone on pos1, and two the one on pos2, on each of 25
// positions.
constexpr int kMostRuns = 100;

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
  // Every line one by one, as the walk finds them; WalkRuns gives the same answer.
  void Walk();
  void WalkRuns();
  PairAnswer Answer() const;

 private:
  int At(int i) const { return step > 0 ? i : 27 - i; }
  StepEffect EffectOf(int from, int slot, int notHome) const;
  PairMove MoveOf(StepKey key, const StepEffect& e) const;
  Undo Play(StepKey key, const StepEffect& e);
  void TakeBack(const Undo& undo) { Revert(board, undo); }
  Moves MovesOf(std::uint32_t occupied, unsigned blocked, int notHome, StepEffect* const* effects,
                std::uint32_t known = 0);
  std::int32_t MostBefore(int slot, std::uint32_t from) const;
  std::uint32_t UnchangedBy(StepKey k1, const StepEffect& e1, std::uint32_t now) const;
  const Moves& After(StepKey k1, const StepEffect& e1);
  // Both run twice for every line the walk finds; a call each would cost more than their work.
  [[gnu::always_inline]] static int FirstStep(const Moves& m, int pos2, int pos1, int k);
  [[gnu::always_inline]] Cursor Next(const Moves& m, Cursor c) const;
  StepKey KeyOf(Cursor c) const { return {kSlot[c.k], (c.k & 1) ? c.pos2 : c.pos1}; }
  // The second move's effect (the other slot's, from `from`) after the first move k1.
  const StepEffect& SecondEffect(StepKey k1, int from) const {
    const int s = k1.slot - 1;
    return (sameAsBefore[s][k1.from] >> from) & 1u ? beforeLine[3 - k1.slot][from]
                                                   : afterFirst[s][k1.from][from];
  }
  void ScoreLine(int length, std::int32_t score, StepKey k1, StepKey k2);
  void CheckLine(int length, std::int32_t score, StepKey k1, StepKey k2);
  int FirstDead(const Run& run) const;
  int LastLive(const Run& run, int stop) const;
  std::uint32_t LinesToScore(const Run& run) const;
  std::int32_t LineAt(const Run& run, Cursor c1, StepKey& k2) const;
  int RunsOf(const Moves& before, Run* runs) const;
  int StopOf(Run* runs, int count, int& live);
  void ScoreRun(const Run& run, int& bestCode);
  void BestOfRuns(Run* runs, int live, int stop);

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
  std::uint32_t sameAsBefore[2][27] = {};
  // Before the line: by slot, the positions whose stone may move, and the most a move changes.
  // By slot: the positions whose stone may move before the line, those positions by what the
  // move changes (most first), and the count of them; and the positions holding a stone.
  std::uint32_t beforeMoving[3] = {0, 0, 0};
  std::uint8_t byChange[3][26] = {};
  int moving[3] = {0, 0, 0};
  std::uint32_t occupiedBefore = 0;
  // Whether a second step that the first move cannot change is copied rather than asked again;
  // the walk line by line asks every one, to check the copies against.
  bool reuse = false;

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

// The most a move of the slot from one of `from` (positions that may move before the line)
// changed the score before the line.
std::int32_t PairSearch::MostBefore(int slot, std::uint32_t from) const {
  for (int n = 0; n < moving[slot]; ++n) {
    const int i = byChange[slot][n];
    if ((from >> i) & 1u) return beforeLine[slot][i].change;
  }
  return std::numeric_limits<std::int32_t>::min();
}

// Works out every step of the board as it stands, its effects into effects[slot][i]; those of
// the positions in `known` are the same as before the line and are read from there
// (SecondEffect).
Moves PairSearch::MovesOf(std::uint32_t occupied, unsigned blocked, int notHome,
                          StepEffect* const* effects, std::uint32_t known) {
  std::uint32_t bySlot[3] = {0, 0, 0};
  std::int32_t most = std::numeric_limits<std::int32_t>::min();
  for (int slot = 1; slot <= 2; ++slot) {
    if (blocked & Bit(slot)) continue;
    if (known != 0) {
      bySlot[slot] = beforeMoving[slot] & known;
      most = std::max(most, MostBefore(slot, bySlot[slot]));
    }
    for (std::uint32_t rest = occupied & ~known; rest != 0; rest &= rest - 1) {
      const int i = std::countr_zero(rest);
      const StepEffect e = EffectOf(At(i), slot, notHome);
      effects[slot][i] = e;
      if (e.verdict & kRefused) continue;
      bySlot[slot] |= 1u << i;
      most = std::max(most, e.change);
    }
  }
  std::uint32_t byStep[4];
  for (int k = 0; k < 4; ++k) byStep[k] = k < steps ? bySlot[kSlot[k]] : 0;
  // In dice order a round's second step is tried only once its first entry is played.
  if (inOrder && !(blocked & ~absent & Bit(kSlot[0]))) byStep[1] = 0;
  Moves m;
  for (int k = 0; k < 4; ++k) m.byStep[k] = byStep[k];
  m.onPos1 = byStep[0] | byStep[2];
  m.onPos2 = byStep[1] | byStep[3];
  m.mostChange = most;
  // Every pos2 has a round on each pos1 that may move; the pos2 that may move have one on every
  // pos1.
  if (m.onPos1 != 0) {
    if ((m.onPos2 >> 25) & 1u) {
      m.last = CodeOf(25, 25, HighestBit(m.AsPos1(25) | m.AsPos2(25)));
    } else {
      const int pos1 = HighestBit(m.onPos1);
      m.last = CodeOf(25, pos1, HighestBit(m.AsPos1(pos1)));
    }
  } else if (m.onPos2 != 0) {
    const int pos2 = HighestBit(m.onPos2);
    m.last = CodeOf(pos2, 25, HighestBit(m.AsPos2(pos2)));
  } else {
    m.last = -1;
  }
  return m;
}

// The positions (as bits of `now`) whose second step does after the first move (k1) what it did
// before the line. A move reads the board where its stone stands and where it lands, the mover's
// in-box (or bar), the count outside the last field and, bearing off with more pips than needed,
// the stones behind it; under the rule that takes only with a stone in the last field, the whole
// last field. The first move changes the board only where it leaves and lands (and the other
// player's in-box or bar, which no move of the mover reads), so a second step that stands and
// lands elsewhere reads what it read before, unless the first move came from the in-box, entered
// the last field, or the taking rule holds.
std::uint32_t PairSearch::UnchangedBy(StepKey k1, const StepEffect& e1, std::uint32_t now) const {
  const int slot = 3 - k1.slot;
  if (((absent | used) & Bit(slot)) || (e1.verdict & kEnters) || rules.take != 0) return 0;
  if (At(k1.from) == InBox(mover)) return 0;
  const int landing = e1.verdict & kLanding;
  const int from = k1.from;
  const int to = mover == 1 ? landing : 27 - landing;  // counted as the walk counts
  const int p = pips[slot];
  std::uint32_t touched = 1u << from | 1u << to;
  if (from - p >= 0) touched |= 1u << (from - p);
  if (to - p >= 0) touched |= 1u << (to - p);
  std::uint32_t unchanged = now & ~touched;
  // A step beyond the out-box lands in it, and may read the stones behind its own.
  const bool readsBehind = rules.out == 0 && homeCount == 0;
  if (to == 26 || readsBehind) unchanged &= Span(0, 26 - p);
  return unchanged;
}

// The steps after a first move, worked out the first time that move is played.
const Moves& PairSearch::After(StepKey k1, const StepEffect& e1) {
  const int s = k1.slot - 1;
  if (afterKnown[s][k1.from]) return afterMoves[s][k1.from];
  const Undo first1 = Play(k1, e1);
  std::uint32_t now = 0;
  if (reuse) {
    // Only where the stone left and where it landed can have changed.
    now = occupiedBefore;
    if (board(At(k1.from), mover) == 0) now &= ~(1u << k1.from);
    const int landing = e1.verdict & kLanding;
    const int to = mover == 1 ? landing : 27 - landing;
    if (to <= 25) now |= 1u << to;
  } else {
    for (int i = first; i <= 25; ++i) {
      if (board(At(i), mover) > 0) now |= 1u << i;
    }
  }
  StepEffect* rows[3] = {nullptr, nullptr, nullptr};
  rows[3 - k1.slot] = afterFirst[s][k1.from];
  const std::uint32_t same = reuse ? UnchangedBy(k1, e1, now) : 0;
  sameAsBefore[s][k1.from] = same;
  afterMoves[s][k1.from] = MovesOf(now, absent | used | Bit(k1.slot),
                                   homeCount - ((e1.verdict & kEnters) ? 1 : 0), rows, same);
  afterKnown[s][k1.from] = true;
  TakeBack(first1);
  return afterMoves[s][k1.from];
}

inline int PairSearch::FirstStep(const Moves& m, int pos2, int pos1, int k) {
  const unsigned round = static_cast<unsigned>(m.AsPos1(pos1) | m.AsPos2(pos2)) >> k;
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
// The score worked out must be the board's: play the line and sum the whole board.
void PairSearch::CheckLine(int lineLength, std::int32_t score, StepKey k1, StepKey k2) {
  const StepEffect& e1 = beforeLine[k1.slot][k1.from];
  const StepEffect& e2 = SecondEffect(k1, k2.from);
  const Undo u1 = Play(k1, e1);
  Undo u2;
  if (lineLength == 2) u2 = Play(k2, e2);
  CheckRunningScore(board, mover, score);
  if (lineLength == 2) TakeBack(u2);
  TakeBack(u1);
}

void PairSearch::ScoreLine(int lineLength, std::int32_t score, StepKey k1, StepKey k2) {
  if (lineLength < bestLength) return;
  if constexpr (kBoundsChecks) CheckLine(lineLength, score, k1, k2);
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
    ScoreLine(2, score1 + SecondEffect(k1, k2.from).change, k1, k2);
    c = c1;  // the line is taken back: on from its first move
  }
}

// The walk above scores every line it finds, and most it finds many times over: a first move
// found on pos1 is found again on every pos2, one found on pos2 on every pos1. Its answer needs
// less: the lines score by their position only, the best is the last line (in the walk's order)
// of the best score, and the walk stops at the first first move with nothing after it. So the
// lines are taken by runs (a first move and the position the walk moves along), and of each run
// only the lines that can differ from their neighbours are scored, each at its last place in
// the run; a run that cannot score as well as the best so far, or only as well and earlier, is
// not looked at.

// Where a run's lines run out: its first cursor with no step after it on the board after the
// first move, or kNever.
int PairSearch::FirstDead(const Run& run) const {
  const int last = run.after->last;
  if (last < 0) return run.start;
  const Cursor e = CursorOf(last);
  if (run.alongPos2) {
    if (CodeOf(e.pos2, run.fixed, run.k) >= last) return CodeOf(e.pos2, run.fixed, run.k);
    return e.pos2 < 25 ? CodeOf(e.pos2 + 1, run.fixed, run.k) : kNever;
  }
  if (run.fixed > e.pos2) return run.start;
  if (run.fixed < e.pos2) return kNever;
  if (run.k >= e.k) return CodeOf(run.fixed, e.pos1, run.k);
  return e.pos1 < 25 ? CodeOf(run.fixed, e.pos1 + 1, run.k) : kNever;
}

// The code of a run's last cursor before `stop` (the run starts before it).
int PairSearch::LastLive(const Run& run, int stop) const {
  if (stop == kNever) return CodeOf(run.At(25));
  const Cursor s = CursorOf(stop);
  if (run.alongPos2) {
    const int pos2 = CodeOf(s.pos2, run.fixed, run.k) < stop ? s.pos2 : s.pos2 - 1;
    return CodeOf(pos2, run.fixed, run.k);
  }
  if (run.fixed < s.pos2) return CodeOf(run.fixed, 25, run.k);
  const int pos1 = CodeOf(run.fixed, s.pos1, run.k) < stop ? s.pos1 : s.pos1 - 1;
  return CodeOf(run.fixed, pos1, run.k);
}

// The places along a run (as bits) whose lines stand for all of its lines: where the second
// move may depend on the place, each place; elsewhere the last place of each stretch whose
// lines are one line (or the last of all of them, where every such stretch has the same line).
// The second move is the first step after the first move's cursor on the board after it: on the
// same round, a later round of the same pos2, or a later pos2.
std::uint32_t PairSearch::LinesToScore(const Run& run) const {
  const Moves& a = *run.after;
  const Cursor lastLive = CursorOf(run.lastLive);
  const int through = run.alongPos2 ? lastLive.pos2 : lastLive.pos1;
  const std::uint32_t span = Span(first, through);
  std::uint32_t varies = 0;
  bool oneLine = true;
  if (run.alongPos2) {
    // Along pos2 the second move depends on pos2 where its stone may move; where it may not, a
    // later step on the same pos1 or a later pos1 of the same round settles it alike for every
    // pos2, and without one the next pos2 that may move does.
    const bool laterOnPos1 =
        (a.AsPos1(run.fixed) >> (run.k + 1)) != 0 || (a.onPos1 >> (run.fixed + 1)) != 0;
    varies = a.onPos2;
    if (!laterOnPos1) {
      varies |= a.onPos2 >> 1 | 1u << 25;
      oneLine = false;
    }
  } else {
    // Along pos1 the second move depends on pos1 where its stone may move; where it may not, a
    // later step of the stone on pos2 settles it alike for every pos1, in this round or the
    // next, and without one the next pos1 that may move does.
    const unsigned onPos2 = a.AsPos2(run.fixed);
    varies = a.onPos1;
    if ((onPos2 >> (run.k + 1)) == 0) {
      if (onPos2 != 0) {
        varies |= a.onPos1 >> 1 | 1u << 25;
      } else {
        oneLine = false;
      }
    }
  }
  varies &= span;
  const std::uint32_t alike = span & ~varies;
  if (alike == 0) return varies;
  if (oneLine) return varies | 1u << HighestBit(alike);
  return varies | (alike & ~(alike >> 1));
}

// The line found at c1 (a first move of the run) and its score.
std::int32_t PairSearch::LineAt(const Run& run, Cursor c1, StepKey& k2) const {
  const StepKey k1 = KeyOf(c1);
  const Cursor c2 = Next(*run.after, c1);
  // A cursor before the walk's stop always has a second move.
  if (c2.k < 0) std::abort();
  k2 = KeyOf(c2);
  return base + beforeLine[k1.slot][k1.from].change + SecondEffect(k1, k2.from).change;
}

// Every run of the board before the line, by their first cursors: those along pos2 start on the
// first pos2, one for each step on pos1, and those along pos1 each on their own pos2.
int PairSearch::RunsOf(const Moves& before, Run* runs) const {
  Run alongPos2[kMostRuns / 2], alongPos1[kMostRuns / 2];
  int n2 = 0, n1 = 0;
  for (std::uint32_t rest = before.onPos1; rest != 0; rest &= rest - 1) {
    const int pos1 = std::countr_zero(rest);
    for (unsigned ks = before.AsPos1(pos1); ks != 0; ks &= ks - 1) {
      const int k = std::countr_zero(ks);
      alongPos2[n2++] = {true, pos1, k, CodeOf(first, pos1, k)};
    }
  }
  for (std::uint32_t rest = before.onPos2; rest != 0; rest &= rest - 1) {
    const int pos2 = std::countr_zero(rest);
    for (unsigned ks = before.AsPos2(pos2); ks != 0; ks &= ks - 1) {
      const int k = std::countr_zero(ks);
      alongPos1[n1++] = {false, pos2, k, CodeOf(pos2, first, k)};
    }
  }
  return static_cast<int>(std::merge(alongPos2, alongPos2 + n2, alongPos1, alongPos1 + n1, runs,
                                     [](const Run& a, const Run& b) { return a.start < b.start; }) -
                          runs);
}

// Where the walk stops: the first first move with nothing after it (kNever when none), the runs
// that start before it counted in `live`. A run that starts after the stop is never walked, and
// neither is the board after its first move.
int PairSearch::StopOf(Run* runs, int count, int& live) {
  int stop = kNever;
  live = 0;
  for (; live < count && runs[live].start < stop; ++live) {
    Run& run = runs[live];
    const StepKey k1 = KeyOf(run.At(first));
    run.after = &After(k1, beforeLine[k1.slot][k1.from]);
    stop = std::min(stop, FirstDead(run));
  }
  while (live > 0 && runs[live - 1].start >= stop) --live;
  return stop;
}

// The lines of a run that stand for all of its lines, each against the best so far: a better
// score, or as good and later in the walk, takes its place.
void PairSearch::ScoreRun(const Run& run, int& bestCode) {
  for (std::uint32_t at = LinesToScore(run); at != 0; at &= at - 1) {
    const Cursor c1 = run.At(std::countr_zero(at));
    StepKey k2;
    const std::int32_t score = LineAt(run, c1, k2);
    if constexpr (kBoundsChecks) CheckLine(2, score, KeyOf(c1), k2);
    const int code = CodeOf(c1);
    if (bestCode >= 0 && (score < bestScore || (score == bestScore && code < bestCode))) continue;
    bestScore = score;
    bestCode = code;
    best[0] = KeyOf(c1);
    best[1] = k2;
  }
}

// The best of the runs before the stop, and the score of the walk's last line. The run that
// may score most goes first, so that most others are seen at once to score less.
void PairSearch::BestOfRuns(Run* runs, int live, int stop) {
  int lastCode = -1, lastRun = 0, top = 0;
  for (int r = 0; r < live; ++r) {
    Run& run = runs[r];
    run.lastLive = LastLive(run, stop);
    const StepKey k1 = KeyOf(run.At(first));
    run.bound = base + beforeLine[k1.slot][k1.from].change + run.after->mostChange;
    if (run.lastLive > lastCode) {
      lastCode = run.lastLive;
      lastRun = r;
    }
    if (run.bound > runs[top].bound ||
        (run.bound == runs[top].bound && run.lastLive > runs[top].lastLive)) {
      top = r;
    }
  }
  StepKey k2;
  lastScored = LineAt(runs[lastRun], CursorOf(lastCode), k2);
  bestLength = 2;
  int bestCode = -1;
  ScoreRun(runs[top], bestCode);
  for (int r = 0; r < live; ++r) {
    const Run& run = runs[r];
    if (r == top || run.bound < bestScore) continue;
    if (run.bound == bestScore && run.lastLive < bestCode) continue;
    ScoreRun(run, bestCode);
  }
}

void PairSearch::WalkRuns() {
  if (start == end) return;
  reuse = true;
  std::uint32_t occupied = 0;
  for (int i = first; i <= 25; ++i) {
    if (board(At(i), mover) > 0) occupied |= 1u << i;
  }
  StepEffect* const rows[3] = {nullptr, beforeLine[1], beforeLine[2]};
  const Moves before = MovesOf(occupied, absent | used, homeCount, rows);
  occupiedBefore = occupied;
  for (int slot = 1; slot <= 2; ++slot) {
    if ((absent | used) & Bit(slot)) continue;
    const StepEffect* row = beforeLine[slot];
    std::uint8_t* order = byChange[slot];
    int& n = moving[slot];
    for (std::uint32_t rest = occupied; rest != 0; rest &= rest - 1) {
      const int i = std::countr_zero(rest);
      if (row[i].verdict & kRefused) continue;
      beforeMoving[slot] |= 1u << i;
      int at = n++;
      for (; at > 0 && row[order[at - 1]].change < row[i].change; --at) order[at] = order[at - 1];
      order[at] = static_cast<std::uint8_t>(i);
    }
  }
  Run runs[kMostRuns];
  const int count = RunsOf(before, runs);
  if (count == 0) return;
  int live = 0;
  const int stop = StopOf(runs, count, live);
  if (stop != kNever) {
    open = KeyOf(CursorOf(stop));
    length = 1;
  }
  if (stop == runs[0].start) {  // the first line has no second move
    ScoreLine(1, base + beforeLine[open.slot][open.from].change, open, {});
    return;
  }
  BestOfRuns(runs, live, stop);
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
    answer.best[1] = MoveOf(best[1], SecondEffect(best[0], best[1].from));
  }
  answer.bestScore = bestScore;
  answer.lastScored = lastScored;
  for (int slot = 1; slot <= 2; ++slot) answer.played[slot] = (playedNow & Bit(slot)) != 0;
  return answer;
}

bool operator==(const PairMove& a, const PairMove& b) {
  return a.slot == b.slot && a.step.mover == b.step.mover && a.step.from == b.step.from &&
         a.step.to == b.step.to && a.takes == b.takes && a.enters == b.enters &&
         a.change == b.change;
}

bool operator==(const PairAnswer& a, const PairAnswer& b) {
  if (a.openLength != b.openLength || a.bestLength != b.bestLength) return false;
  if (a.openLength == 1 && !(a.open == b.open)) return false;
  for (int n = 0; n < a.bestLength; ++n) {
    if (!(a.best[n] == b.best[n])) return false;
  }
  return (a.bestLength == 0 || a.bestScore == b.bestScore) && a.lastScored == b.lastScored &&
         a.played[1] == b.played[1] && a.played[2] == b.played[2];
}

PairAnswer SearchPairLineByLine(const Position& position, const PairQuestion& question,
                                const Orders2& perm2) {
  PairSearch search(position, question, perm2);
  search.Walk();
  return search.Answer();
}

PairAnswer SearchPair(const Position& position, const PairQuestion& question,
                      const Orders2& perm2) {
  PairSearch search(position, question, perm2);
  search.WalkRuns();
  PairAnswer answer = search.Answer();
  if constexpr (kBoundsChecks) {
    // The checked build walks every line as well and stops at the first answer that differs.
    if (!(answer == SearchPairLineByLine(position, question, perm2))) {
      std::fprintf(stderr, "klossa: the pair search by runs differs from the walk line by line\n");
      std::abort();
    }
  }
  return answer;
}

}  // namespace klossa
