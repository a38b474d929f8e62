// SPDX-License-Identifier: GPL-3.0-or-later
// The computer's turn (and the human's Best Turn): the throw is searched two entries at a time,
// every pair of from-positions in one or both orders, and the best line is played.

#include <algorithm>
#include <bit>
#include <cstdint>

#include "game/form1.h"
#include "opponent/points.h"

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

// A verdict the pair has asked for: kUnasked, kRefused, or the landing (1..26), with kEnters
// when the stone comes into the mover's last field. Asked once, it holds for the whole pair: it
// depends only on the board before the line, the line's first move if any, the from-position,
// the pips and curfield13, and each of those is fixed by where the verdict is kept.
constexpr std::uint8_t kUnasked = 0;
constexpr std::uint8_t kRefused = 0x80;
constexpr std::uint8_t kEnters = 0x40;
constexpr std::uint8_t kLanding = 0x3f;

// One trial move of the open line; slot 1 is the pair's entry p + 1, slot 2 is p + 2.
struct Trial {
  int from = 0, to = 0, slot = 0, takenFrom = 0, takenTo = 0;
  bool enters = false;
};

constexpr unsigned Bit(int slot) {
  return 1u << slot;
}

}  // namespace

void Form1::SearchPair(int p) {
  MoveCheckInit();
  searchscore = MoverPoints();
  bestpoints = 0;
  bestmovenum = 0;
  f = 0;
  for (int k = 0; k <= 24; ++k) Think(k).Width = 165;
  for (int k = 0; k <= 24; ++k) Think(k).Visible = true;

  // The mover's side, the rules and the pair's two entries stay as they are for the whole
  // search, and the loops keep them in locals. The used flags of the pair are bits here and go
  // back into dicemoves at the end.
  const int orders = VOrder == 0 ? 2 : 1;
  const bool inOrder = VOrder == 1;
  const int step = cbpstep;
  const int end = cbpend;
  const int start = cbpstart;
  const int mover = z;
  const int other = w;
  const int inbox = u1;
  const int outbox = u2;
  const int direction = step > 0 ? 0 : 1;
  const int homeCount = field13;
  const klossa::Rules rules = MoveRules();
  const int slotOf[3][3] = {{0, 0, 0}, {0, perm2(1, 1), perm2(1, 2)}, {0, perm2(2, 1), perm2(2, 2)}};
  int pips[3] = {0, 0, 0};
  unsigned absent = 0, used = 0;  // by Bit(slot): beyond the list; played, before or by the line
  for (int slot = 1; slot <= 2; ++slot) {
    if (p + slot > movesnum) {
      absent |= Bit(slot);
      continue;
    }
    pips[slot] = dicemoves(1, p + slot);
    if (dicemoves(2, p + slot) == 1) used |= Bit(slot);
  }

  // The verdicts before the line's first move, by slot and from-position, and after it, by the
  // first move's slot and from-position and the second's from-position (its slot is the other).
  // Each is written for every position holding a stone before a step can read it.
  std::uint8_t before[3][27];
  std::uint8_t after[3][27][3][27];
  auto ask = [&](int from, int slot, int notHome) -> std::uint8_t {
    if (board(from, mover) == 0) return kRefused;
    const int to = mover == 1 ? from + pips[slot] : from - pips[slot];
    const Verdict verdict = klossa::MoveVerdict(board, {mover, from, to, notHome}, rules);
    if (verdict.refusal != MoveRefusal::kAllowed) return kRefused;
    return static_cast<std::uint8_t>(verdict.landing | (verdict.entersLastField ? kEnters : 0));
  };

  Trial line[2];
  int length = 0;
  Trial best[2];
  int bestLength = 0;
  std::int32_t bestScore = 0;
  std::int32_t lastScored = points;
  // The mover's score as the trial moves and take-backs change the board: each stone moved
  // changes it only at its two positions (a capture moves only the other player's stones).
  std::int32_t score = searchscore;
  std::int32_t lineStart = score;
  auto play = [&](Trial& t) {
    std::int16_t& leaving = board(t.from, mover);
    if constexpr (kBoundsChecks) {
      if (leaving < 1 || leaving > points::kMostStones) {
        TableIndexFault("stone count", leaving, 1, points::kMostStones);
      }
    }
    score += points::changes.leaving[direction][t.from][leaving];
    --leaving;
    std::int16_t& arriving = board(t.to, mover);
    if constexpr (kBoundsChecks) {
      if (arriving < 0 || arriving >= points::kMostStones) {
        TableIndexFault("stone count", arriving, 0, points::kMostStones - 1);
      }
    }
    score += points::changes.arriving[direction][t.to][arriving];
    ++arriving;
    t.takenFrom = t.takenTo = 0;
    if (board(t.to, other) == 1 && t.to != inbox && t.to != outbox) {
      board(t.to, other) = 0;
      ++board(outbox, other);
      t.takenFrom = t.to;
      t.takenTo = outbox;
    }
    used |= Bit(t.slot);
  };
  auto takeBack = [&](const Trial& t) {
    if (t.takenFrom > 0) {
      --board(t.takenTo, other);
      ++board(t.takenFrom, other);
    }
    --board(t.to, mover);
    ++board(t.from, mover);
    used &= ~Bit(t.slot);
  };
  // MoveValue's choice: a longer line always, one as long if it scores as well or better.
  auto scoreLine = [&] {
    if (length < bestLength) return;
    if constexpr (kBoundsChecks) {
      searchscore = score;
      CheckSearchScore();
    }
    lastScored = score;
    if (!(length > bestLength || score >= bestScore)) return;
    bestScore = score;
    bestLength = length;
    for (int n = 0; n < length; ++n) best[n] = line[n];
  };

  // The walk is counted loops over both positions (pos2 outside, pos1 inside), the order x and
  // the step y; a complete line is taken back and sends all four back to where its first move
  // was found, and the loops go on from there. Positions are counted here by the walk, from the
  // mover's in-box: i is position i for the human and 27 - i for the computer, and the walk
  // covers `first` to 25. A step k = 0..3 of a round is (x, y) = (1, 1), (1, 2), (2, 1), (2, 2);
  // steps with y 1 move the stone on pos1, with y 2 the one on pos2. Only steps that move a
  // stone change anything, and whether one does depends only on the board (before the line, or
  // after its first move), so the walk goes from one such step straight to the next, through
  // the positions holding a stone that may move, instead of through every position between.
  // With every stone of the mover borne off there is nothing to walk, and the bar stays full.
  if (start != end) {
  auto at = [step](int i) { return step > 0 ? i : 27 - i; };
  auto walked = [step](int position) { return step > 0 ? position : 27 - position; };
  const int first = walked(start);
  const std::uint32_t fromFirst = ~((1u << first) - 1) & ((1u << 26) - 1);
  const int kSlot[4] = {slotOf[1][1], slotOf[2][1], slotOf[1][2], slotOf[2][2]};
  const int steps = orders == 2 ? 4 : 2;

  // Which steps move a stone, as masks of positions by step, in one state of the board.
  struct Moves {
    std::uint32_t byStep[4];
    std::uint32_t onPos1, onPos2;  // any step of y 1, of y 2
  };
  auto movesOf = [&](std::uint32_t occupied, unsigned blocked, int notHome,
                     std::uint8_t (*known)[27]) {
    std::uint32_t bySlot[3] = {0, 0, 0};
    for (int slot = 1; slot <= 2; ++slot) {
      if (blocked & Bit(slot)) continue;
      for (std::uint32_t rest = occupied; rest != 0; rest &= rest - 1) {
        const int i = std::countr_zero(rest);
        const int from = at(i);
        const std::uint8_t verdict = ask(from, slot, notHome);
        known[slot][from] = verdict;
        if (!(verdict & kRefused)) bySlot[slot] |= 1u << i;
      }
    }
    Moves m;
    for (int k = 0; k < 4; ++k) m.byStep[k] = k < steps ? bySlot[kSlot[k]] : 0;
    // In dice order a round's second step is tried only once its first entry is played.
    if (inOrder && !(blocked & ~absent & Bit(kSlot[0]))) m.byStep[1] = 0;
    m.onPos1 = m.byStep[0] | m.byStep[2];
    m.onPos2 = m.byStep[1] | m.byStep[3];
    return m;
  };
  struct Cursor {
    int pos2 = 0, pos1 = 0, k = -1;
  };
  auto moves = [](const Moves& m, int k, int pos1, int pos2) {
    return ((m.byStep[k] >> ((k & 1) ? pos2 : pos1)) & 1u) != 0;
  };
  auto firstStep = [&](const Moves& m, int pos2, int pos1, int k) {
    for (; k < steps; ++k) {
      if (moves(m, k, pos1, pos2)) return k;
    }
    return -1;
  };
  // The next step after `c` that moves a stone, or none (k = -1).
  auto next = [&](const Moves& m, Cursor c) -> Cursor {
    if (const int k = firstStep(m, c.pos2, c.pos1, c.k + 1); k >= 0) return {c.pos2, c.pos1, k};
    if (c.pos1 < 25) {
      if ((m.onPos2 >> c.pos2) & 1u) {
        return {c.pos2, c.pos1 + 1, firstStep(m, c.pos2, c.pos1 + 1, 0)};
      }
      if (const std::uint32_t later = m.onPos1 & ~((2u << c.pos1) - 1); later != 0) {
        const int pos1 = std::countr_zero(later);
        return {c.pos2, pos1, firstStep(m, c.pos2, pos1, 0)};
      }
    }
    if (c.pos2 < 25) {
      if (const std::uint32_t any = m.onPos1 & fromFirst; any != 0) {
        const int pos2 = c.pos2 + 1;
        const int pos1 = ((m.onPos2 >> pos2) & 1u) ? first : std::countr_zero(any);
        return {pos2, pos1, firstStep(m, pos2, pos1, 0)};
      }
      if (const std::uint32_t later = m.onPos2 & ~((2u << c.pos2) - 1); later != 0) {
        const int pos2 = std::countr_zero(later);
        return {pos2, first, firstStep(m, pos2, first, 0)};
      }
    }
    return {};
  };

  // The thinking bar loses its shapes from the top as the walk comes to each new pos2.
  int shown = 25;  // Think(shown..24) are hidden already
  auto reach = [&](int pos2) {
    const int q = 25 - pos2;
    for (int g = shown - 1; g >= q; --g) {
      if (Think(g).Width == 165) {
        Think(g).Width = 0;
        Think(g).Visible = false;
        if (platform.Window) platform.Window->RepaintNow();
      }
    }
    shown = std::min(shown, q);
  };

  std::uint32_t occupied = 0;
  for (int i = first; i <= 25; ++i) {
    if (board(at(i), mover) > 0) occupied |= 1u << i;
  }
  const unsigned blockedBefore = absent | used;
  const Moves beforeLine = movesOf(occupied, blockedBefore, homeCount, before);
  // After a first move, by its slot and from-position: worked out the first time it is played.
  Moves afterFirst[3][27];
  bool afterKnown[3][27] = {};

  reach(first);
  Cursor c{first, first, -1};
  for (;;) {
    const Cursor c1 = next(beforeLine, c);
    if (c1.k < 0) break;
    reach(c1.pos2);
    Trial& t1 = line[0];
    t1.slot = kSlot[c1.k];
    t1.from = at((c1.k & 1) ? c1.pos2 : c1.pos1);
    const std::uint8_t v1 = before[t1.slot][t1.from];
    t1.to = v1 & kLanding;
    t1.enters = (v1 & kEnters) != 0;
    lineStart = score;
    play(t1);
    length = 1;
    scoreLine();

    if (!afterKnown[t1.slot][t1.from]) {
      std::uint32_t now = occupied;
      if (board(t1.from, mover) == 0) now &= ~(1u << walked(t1.from));
      if (walked(t1.to) <= 25) now |= 1u << walked(t1.to);
      afterFirst[t1.slot][t1.from] = movesOf(now, blockedBefore | Bit(t1.slot),
                                             homeCount - (t1.enters ? 1 : 0),
                                             after[t1.slot][t1.from]);
      afterKnown[t1.slot][t1.from] = true;
    }
    const Cursor c2 = next(afterFirst[t1.slot][t1.from], c1);
    if (c2.k < 0) break;  // the line stays open, and the walk runs out
    reach(c2.pos2);
    Trial& t2 = line[1];
    t2.slot = kSlot[c2.k];
    t2.from = at((c2.k & 1) ? c2.pos2 : c2.pos1);
    t2.to = after[t1.slot][t1.from][t2.slot][t2.from] & kLanding;
    play(t2);
    length = 2;
    scoreLine();
    takeBack(t2);
    takeBack(t1);
    score = lineStart;
    length = 0;
    c = c1;
  }
  reach(25);
  }

  // The open line, the best line, the used flags and the scores, as the rest of the turn and
  // RestoreBoard read them.
  auto keep = [this, p](int kind, int n, const Trial& t) {
    movelist(1, 1, kind, n) = static_cast<std::int16_t>(t.from);
    movelist(2, 1, kind, n) = static_cast<std::int16_t>(t.to);
    movelist(3, 1, kind, n) = static_cast<std::int16_t>(p + t.slot);
    movelist(1, 2, kind, n) = static_cast<std::int16_t>(t.takenFrom);
    movelist(2, 2, kind, n) = static_cast<std::int16_t>(t.takenTo);
  };
  for (int n = 1; n <= length; ++n) keep(1, n, line[n - 1]);
  for (int n = 1; n <= bestLength; ++n) keep(2, n, best[n - 1]);
  for (int slot = 1; slot <= 2; ++slot) {
    if (!(absent & Bit(slot))) dicemoves(2, p + slot) = (used & Bit(slot)) ? 1 : 0;
  }
  f = length;
  bestmovenum = bestLength;
  bestpoints = bestScore;
  points = lastScored;
  curfield13 = homeCount - (length > 0 && line[0].enters ? 1 : 0);
  searchscore = score;
  savedscore = lineStart;
}

void Form1::RestoreBoard() {
  if (f <= 0) return;
  // Held here: the used flags are bytes, and a store of a byte could change any member.
  const int mover = turn;
  const int other = 3 - turn;
  for (int n = f; n >= 1; --n) {
    if (movelist(1, 2, 1, n) > 0) {
      --board(movelist(2, 2, 1, n), other);
      ++board(movelist(1, 2, 1, n), other);
    }
    --board(movelist(2, 1, 1, n), mover);
    ++board(movelist(1, 1, 1, n), mover);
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
    const int takenFrom = movelist(1, 2, 2, n);
    const int takenTo = movelist(2, 2, 2, n);

    int offset = 0;
    if (takenFrom >= 1) {
      const int k = FindPiece(w, takenFrom);
      --board(takenFrom, w);
      ++board(takenTo, w);
      const int s = board(takenTo, w) - 1;
      if (k >= 0) {
        theirs(k).Visible = false;
        theirs(k).Left = slotpos(1, s, takenTo, w);
        theirs(k).Top = slotpos(2, s, takenTo, w);
        theirs(k).Visible = true;
      }
      offset = 26;
    }
    const int k = FindPiece(z, from);
    --board(from, z);
    ++board(to, z);
    dicemoves(2, entry) = 1;
    ++donemoves;

    movebuffer.Reserve(bufferpos, 3);
    movebuffer(bufferpos) = static_cast<std::uint8_t>(diceentry(entry) + offset);
    movebuffer(bufferpos + 1) = static_cast<std::uint8_t>(from);
    movebuffer(bufferpos + 2) = static_cast<std::uint8_t>(to);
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
    if (platform.Window) platform.Window->RepaintNow();
    ++curbox;
    ++curline;
    Sample = "stone.wav";
    PlayWav();
  }
}

}  // namespace klossa
