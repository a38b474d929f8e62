// SPDX-License-Identifier: GPL-3.0-or-later
// The computer's turn (and the human's Best Turn): the throw is searched two entries at a time,
// every pair of from-positions in one or both orders, and the best line is played.

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>

#include "game/form1.h"
#include "engine/points.h"

namespace klossa {

void Form1::MoveStone() {
  curline = 0;
  curbox = 0;
  totalmovenumlast = 0;
  for (;;) {
    totalmovenum = donemoves;
    const int listed = movesnum;
    for (int p = 0; p <= listed - 1; p += 2) {
      SearchPair(p);
      RestoreBoard();
      if (curline == 0) ClearLineBox();
      if (bestmovenum > 0) PlayBestLine();
      totalmovenum += bestmovenum;
      if (VOrder == 1 && (dicemoves(2, p + 1) == 0 || dicemoves(2, p + 2) == 0)) break;
    }
    const bool furtherPass = listed > 2 && VOrder == 0 && (VTrans >= 1 || VTrik == 1) &&
                             totalmovenum != totalmovenumlast;
    if (!furtherPass) break;
    totalmovenumlast = totalmovenum;
    RemoveDoneMoves();
  }
  for (int e = 1; e <= movesnum; ++e) dicemoves(1, e) = 0;
}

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

// A trial move as movelist keeps it.
struct Trial {
  int from, to, takenFrom, takenTo;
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
// and are kept here; the used flags of the pair are bits here and go back into dicemoves at the
// end.
struct Form1::PairSearch {
  PairSearch(Form1& game, int pair);
  void Walk();
  void Finish();

  int At(int i) const { return step > 0 ? i : 27 - i; }
  StepEffect EffectOf(int from, int slot, int notHome) const;
  Trial TrialOf(StepKey key, const StepEffect& e) const;
  void Play(StepKey key, const StepEffect& e);
  void TakeBack(StepKey key, const StepEffect& e);
  Moves MovesOf(std::uint32_t occupied, unsigned blocked, int notHome, StepEffect* const* effects);
  const Moves& After(StepKey k1, const StepEffect& e1);
  // Both run twice for every line the walk finds; a call each would cost more than their work.
  [[gnu::always_inline]] static int FirstStep(const Moves& m, int pos2, int pos1, int k);
  [[gnu::always_inline]] Cursor Next(const Moves& m, Cursor c) const;
  StepKey KeyOf(Cursor c) const { return {kSlot[c.k], (c.k & 1) ? c.pos2 : c.pos1}; }
  void Reach(int pos2);
  void ScoreLine(int length, std::int32_t score, StepKey k1, StepKey k2);
  void Keep(int kind, int n, StepKey key, const StepEffect& e);

  Form1& form;
  Board& board;
  const int p;
  const bool inOrder;
  const int steps;  // 4 when both orders are tried, 2 in dice order
  const int step, start, end, mover, other, inbox, outbox, direction, homeCount;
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

  // MoveValue's choice so far, and the first move of a line without a second, which the walk
  // leaves played.
  std::int32_t lastScored;
  int bestLength = 0;
  std::int32_t bestScore = 0;
  StepKey best[2];
  StepKey open;
  int length = 0;

  int shown = 25;    // Think(shown..24) are hidden already
  int reached = -1;  // the furthest pos2 so far
};

Form1::PairSearch::PairSearch(Form1& game, int pair)
    : form(game),
      board(game.board),
      p(pair),
      inOrder(game.VOrder == 1),
      steps(game.VOrder == 0 ? 4 : 2),
      step(game.cbpstep),
      start(game.cbpstart),
      end(game.cbpend),
      mover(game.z),
      other(game.w),
      inbox(game.u1),
      outbox(game.u2),
      direction(game.cbpstep > 0 ? 0 : 1),
      homeCount(game.field13),
      rules(game.MoveRules()),
      first(game.cbpstep > 0 ? game.cbpstart : 27 - game.cbpstart),
      fromFirst(~((1u << first) - 1) & ((1u << 26) - 1)),
      base(game.searchscore),
      lastScored(game.points) {
  const int slotOf[3][3] = {
      {0, 0, 0}, {0, game.perm2(1, 1), game.perm2(1, 2)}, {0, game.perm2(2, 1), game.perm2(2, 2)}};
  kSlot[0] = slotOf[1][1];
  kSlot[1] = slotOf[2][1];
  kSlot[2] = slotOf[1][2];
  kSlot[3] = slotOf[2][2];
  for (int slot = 1; slot <= 2; ++slot) {
    if (p + slot > game.movesnum) {
      absent |= Bit(slot);
      continue;
    }
    pips[slot] = game.dicemoves(1, p + slot);
    if (game.dicemoves(2, p + slot) == 1) used |= Bit(slot);
  }
}

StepEffect Form1::PairSearch::EffectOf(int from, int slot, int notHome) const {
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

Trial Form1::PairSearch::TrialOf(StepKey key, const StepEffect& e) const {
  const int to = e.verdict & kLanding;
  return {At(key.from), to, e.takes ? to : 0, e.takes ? outbox : 0};
}

// A trial move on the board itself, and its take-back: for the first move of a line while the
// steps after it are worked out, and for the line the search leaves open.
void Form1::PairSearch::Play(StepKey key, const StepEffect& e) {
  Apply(board, {mover, At(key.from), e.verdict & kLanding});
}

void Form1::PairSearch::TakeBack(StepKey key, const StepEffect& e) {
  Revert(board, {{mover, At(key.from), e.verdict & kLanding}, e.takes});
}

// Works out every step of the board as it stands, its effects into effects[slot][i].
Moves Form1::PairSearch::MovesOf(std::uint32_t occupied, unsigned blocked, int notHome,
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
const Moves& Form1::PairSearch::After(StepKey k1, const StepEffect& e1) {
  const int s = k1.slot - 1;
  if (afterKnown[s][k1.from]) return afterMoves[s][k1.from];
  Play(k1, e1);
  std::uint32_t now = 0;
  for (int i = first; i <= 25; ++i) {
    if (board(At(i), mover) > 0) now |= 1u << i;
  }
  StepEffect* rows[3] = {nullptr, nullptr, nullptr};
  rows[3 - k1.slot] = afterFirst[s][k1.from];
  afterMoves[s][k1.from] = MovesOf(now, absent | used | Bit(k1.slot),
                                   homeCount - ((e1.verdict & kEnters) ? 1 : 0), rows);
  afterKnown[s][k1.from] = true;
  TakeBack(k1, e1);
  return afterMoves[s][k1.from];
}

inline int Form1::PairSearch::FirstStep(const Moves& m, int pos2, int pos1, int k) {
  const unsigned round = static_cast<unsigned>(m.asPos1[pos1] | m.asPos2[pos2]) >> k;
  return round != 0 ? k + std::countr_zero(round) : -1;
}

// The next step after `c` that moves a stone, or none (k = -1): later in the round, in a later
// round of the same pos2 (at once if the stone on pos2 may move, else at the next pos1 that may),
// or in a later pos2.
inline Cursor Form1::PairSearch::Next(const Moves& m, Cursor c) const {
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

// The thinking bar loses its shapes from the top as the walk comes to each new pos2.
void Form1::PairSearch::Reach(int pos2) {
  if (pos2 <= reached) return;
  reached = pos2;
  const int q = 25 - pos2;
  for (int g = shown - 1; g >= q; --g) {
    if (form.Think(g).Width == 165) {
      form.Think(g).Width = 0;
      form.Think(g).Visible = false;
      if (form.platform.Window) form.platform.Window->RepaintNow();
    }
  }
  shown = std::min(shown, q);
}

// MoveValue's choice: a longer line always, one as long if it scores as well or better.
void Form1::PairSearch::ScoreLine(int lineLength, std::int32_t score, StepKey k1, StepKey k2) {
  if (lineLength < bestLength) return;
  if constexpr (kBoundsChecks) {
    // The score worked out must be the board's: play the line and sum the whole board.
    const StepEffect& e1 = beforeLine[k1.slot][k1.from];
    const StepEffect& e2 = afterFirst[k1.slot - 1][k1.from][k2.from];
    Play(k1, e1);
    if (lineLength == 2) Play(k2, e2);
    form.searchscore = score;
    form.CheckSearchScore();
    if (lineLength == 2) TakeBack(k2, e2);
    TakeBack(k1, e1);
  }
  lastScored = score;
  if (!(lineLength > bestLength || score >= bestScore)) return;
  bestScore = score;
  bestLength = lineLength;
  best[0] = k1;
  best[1] = k2;
}

void Form1::PairSearch::Walk() {
  // With every stone of the mover borne off there is nothing to walk, and the bar stays full.
  if (start == end) return;
  std::uint32_t occupied = 0;
  for (int i = first; i <= 25; ++i) {
    if (board(At(i), mover) > 0) occupied |= 1u << i;
  }
  StepEffect* const rows[3] = {nullptr, beforeLine[1], beforeLine[2]};
  const Moves before = MovesOf(occupied, absent | used, homeCount, rows);

  Reach(first);
  Cursor c{first, first, -1};
  for (;;) {
    const Cursor c1 = Next(before, c);
    if (c1.k < 0) break;
    Reach(c1.pos2);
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
    Reach(c2.pos2);
    const StepKey k2 = KeyOf(c2);
    ScoreLine(2, score1 + afterFirst[k1.slot - 1][k1.from][k2.from].change, k1, k2);
    c = c1;  // the line is taken back: on from its first move
  }
  Reach(25);
}

void Form1::PairSearch::Keep(int kind, int n, StepKey key, const StepEffect& e) {
  const Trial t = TrialOf(key, e);
  form.movelist(1, 1, kind, n) = static_cast<std::int16_t>(t.from);
  form.movelist(2, 1, kind, n) = static_cast<std::int16_t>(t.to);
  form.movelist(3, 1, kind, n) = static_cast<std::int16_t>(p + key.slot);
  form.movelist(1, 2, kind, n) = static_cast<std::int16_t>(t.takenFrom);
  form.movelist(2, 2, kind, n) = static_cast<std::int16_t>(t.takenTo);
}

// The open line on the board, the best line, the used flags and the scores, as the rest of the
// turn and RestoreBoard read them.
void Form1::PairSearch::Finish() {
  bool openEnters = false;
  form.savedscore = base;
  form.searchscore = base;
  if (length == 1) {
    const StepEffect& e = beforeLine[open.slot][open.from];
    Play(open, e);
    Keep(1, 1, open, e);
    used |= Bit(open.slot);
    openEnters = (e.verdict & kEnters) != 0;
    form.searchscore = base + e.change;
  }
  if (bestLength >= 1) Keep(2, 1, best[0], beforeLine[best[0].slot][best[0].from]);
  if (bestLength == 2) Keep(2, 2, best[1], afterFirst[best[0].slot - 1][best[0].from][best[1].from]);
  for (int slot = 1; slot <= 2; ++slot) {
    if (!(absent & Bit(slot))) form.dicemoves(2, p + slot) = (used & Bit(slot)) ? 1 : 0;
  }
  form.f = length;
  form.bestmovenum = bestLength;
  form.bestpoints = bestScore;
  form.points = lastScored;
  form.curfield13 = homeCount - (openEnters ? 1 : 0);
}

void Form1::SearchPair(int p) {
  MoveCheckInit();
  searchscore = MoverPoints();
  bestpoints = 0;
  bestmovenum = 0;
  f = 0;
  for (int k = 0; k <= 24; ++k) Think(k).Width = 165;
  for (int k = 0; k <= 24; ++k) Think(k).Visible = true;
  PairSearch search(*this, p);
  search.Walk();
  search.Finish();
}

void Form1::RestoreBoard() {
  if (f <= 0) return;
  // Held here: the used flags are bytes, and a store of a byte could change any member.
  const int mover = turn;
  for (int n = f; n >= 1; --n) {
    Revert(board, LoggedTrial(movelist, mover, 1, n));
    dicemoves(2, movelist(3, 1, 1, n)) = 0;
  }
  curfield13 = field13;
  // Every move of the line is taken back, so the board scores as it did before the first.
  searchscore = savedscore;
}

// Markers exist for eight moves; a throw of more moves (a double 1 or 2 under the doubles rule
// that adds the higher sides) reuses them from the first, so the latest eight moves stay marked.
void Form1::PlayBestLine() {
  auto& own = z == 1 ? Image1 : Image2;
  auto& theirs = z == 1 ? Image2 : Image1;
  for (int n = 1; n <= bestmovenum; ++n) {
    const int from = movelist(1, 1, 2, n);
    const int to = movelist(2, 1, 2, n);
    const int entry = movelist(3, 1, 2, n);
    const int taken = Takes(board, {z, from, to}) ? FindPiece(w, to) : -1;
    const int k = FindPiece(z, from);
    const Undo step = Apply(board, {z, from, to});
    if (step.took && taken >= 0) {
      const int s = board(InBox(w), w) - 1;
      theirs(taken).Visible = false;
      theirs(taken).Left = slotpos(1, s, InBox(w), w);
      theirs(taken).Top = slotpos(2, s, InBox(w), w);
      theirs(taken).Visible = true;
    }
    dicemoves(2, entry) = 1;
    ++donemoves;
    AppendMove(movebuffer, bufferpos, diceentry(entry), step.took, from, to);
    BufferAdd();

    const int box = curbox % 8;
    const int line = curline % 8;
    const int s = board(to, z) - 1;
    if (k >= 0) {
      SPoint(box).Left = own(k).Left - 30;
      SPoint(box).Top = own(k).Top - 30;
      own(k).Visible = false;
      own(k).Left = slotpos(1, s, to, z);
      own(k).Top = slotpos(2, s, to, z);
      own(k).Visible = true;
    }
    Line1(line).X1 = SPoint(box).Left + 270;
    Line1(line).Y1 = SPoint(box).Top + 270;
    SPoint(box + 8).Left = slotpos(1, s, to, z) - 30;
    SPoint(box + 8).Top = slotpos(2, s, to, z) - 30;
    Line1(line).X2 = SPoint(box + 8).Left + 270;
    Line1(line).Y2 = SPoint(box + 8).Top + 270;
    Line1(line).Visible = true;
    SPoint(box).Visible = true;
    SPoint(box + 8).Visible = true;
    platform.Window->RepaintNow();
    ++curbox;
    ++curline;
    Sample = "stone.wav";
    PlayWav();
    DecideWinner(z, true);
  }
}

}  // namespace klossa
