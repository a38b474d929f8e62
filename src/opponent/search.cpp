// SPDX-License-Identifier: GPL-3.0-or-later
// The computer's turn (and the human's Best Turn): the throw is searched two entries at a time,
// every pair of from-positions in one or both orders, and the best line is played.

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

void Form1::SearchPair(int p) {
  MoveCheckInit();
  searchscore = MoverPoints();
  bestpoints = 0;
  bestmovenum = 0;
  f = 0;
  for (int k = 0; k <= 24; ++k) Think(k).Width = 165;
  for (int k = 0; k <= 24; ++k) Think(k).Visible = true;

  // The mover's side and the rules stay as MoveCheckInit found them for the whole search. The
  // loops keep them, and their own counters, in locals: every trial calls the legality check in
  // another file, and state kept in members would be read again after each call.
  const int orders = VOrder == 0 ? 2 : 1;
  const bool inOrder = VOrder == 1;
  const int step = cbpstep;
  const int end = cbpend;
  const int start = cbpstart;
  const int mover = z;
  SearchCursor at;
  at.mover = mover;
  at.listed = movesnum;
  at.direction = step > 0 ? 0 : 1;
  at.x = x1;
  at.y = y1;
  at.pos2 = start;
  while (at.pos2 != end) {
    const int q = mover == 1 ? 25 - at.pos2 : at.pos2 - 2;
    for (int g = 24; g >= q; --g) {
      if (Think(g).Width == 165) {
        Think(g).Width = 0;
        Think(g).Visible = false;
        if (platform.Window) platform.Window->RepaintNow();
      }
    }
    at.pos1 = start;
    while (at.pos1 != end) {
      // A step from a position without a stone of the mover returns at once and changes nothing,
      // so with both positions empty the whole round of orders can be passed over. Most rounds
      // are such, and the search runs for every throw.
      if (board(at.pos1, mover) == 0 && board(at.pos2, mover) == 0) {
        at.pos1 += step;
        continue;
      }
      // Counted loops: a complete line rewinds the order, the step and both positions, and the
      // loops go on from there, as a For loop would.
      for (at.x = 1; at.x <= orders; ++at.x) {
        for (at.y = 1; at.y <= 2; ++at.y) {
          const int entry = TryStep(p, at);
          if (inOrder && dicemoves(2, entry) == 0) break;
        }
      }
      at.pos1 += step;
    }
    at.pos2 += step;
  }
  looppos(1) = static_cast<std::uint8_t>(at.pos1);
  looppos(2) = static_cast<std::uint8_t>(at.pos2);
  x1 = at.x;
  y1 = at.y;
}

int Form1::TryStep(int p, SearchCursor& at) {
  const int from = at.y == 1 ? at.pos1 : at.pos2;
  const int entry = p + perm2(at.y, at.x);
  b = from;
  c = entry;
  if (entry > at.listed || board(from, at.mover) == 0 || dicemoves(2, entry) == 1) return entry;
  d = at.mover == 1 ? from + dicemoves(1, entry) : from - dicemoves(1, entry);
  // Only whether the move is allowed: the refusal's words are for the human's drop.
  if (MoveVerdict() != MoveRefusal::kAllowed) return entry;

  ++f;
  if (f == 1) {
    at.firstX = at.x;
    at.firstY = at.y;
    at.firstPos1 = at.pos1;
    at.firstPos2 = at.pos2;
    x3 = at.x;
    y3 = at.y;
    savedpos(1) = static_cast<std::uint8_t>(at.pos1);
    savedpos(2) = static_cast<std::uint8_t>(at.pos2);
    savedscore = searchscore;
  }
  const int to = d;  // the check may have stopped an overshoot at the out-box
  ShiftScored(at, from, to);
  int takenFrom = 0, takenTo = 0;
  if (board(to, w) == 1 && to != u1 && to != u2) {
    board(to, w) = 0;
    ++board(u2, w);
    takenFrom = to;
    takenTo = u2;
  }
  movelist(1, 1, 1, f) = static_cast<std::int16_t>(from);
  movelist(2, 1, 1, f) = static_cast<std::int16_t>(to);
  movelist(3, 1, 1, f) = static_cast<std::int16_t>(entry);
  movelist(1, 2, 1, f) = static_cast<std::int16_t>(takenFrom);
  movelist(2, 2, 1, f) = static_cast<std::int16_t>(takenTo);
  dicemoves(2, entry) = 1;

  if (f >= bestmovenum) {
    if constexpr (kBoundsChecks) CheckSearchScore();
    MoveValueScored(searchscore);
    if (f == 2) {
      RestoreBoard();
      f = 0;
      at.x = at.firstX;
      at.y = at.firstY;
      at.pos1 = at.firstPos1;
      at.pos2 = at.firstPos2;
    }
  }
  return entry;
}

// The score counts the mover's stones by their distance from its in-box; a capture moves only
// the other player's, so only the stone's two positions change it.
void Form1::ShiftScored(const SearchCursor& at, int from, int to) {
  std::int16_t& leaving = board(from, at.mover);
  if constexpr (kBoundsChecks) {
    if (leaving < 1 || leaving > points::kMostStones) {
      TableIndexFault("stone count", leaving, 1, points::kMostStones);
    }
  }
  searchscore += points::changes.leaving[at.direction][from][leaving];
  --leaving;
  std::int16_t& arriving = board(to, at.mover);
  if constexpr (kBoundsChecks) {
    if (arriving < 0 || arriving >= points::kMostStones) {
      TableIndexFault("stone count", arriving, 0, points::kMostStones - 1);
    }
  }
  searchscore += points::changes.arriving[at.direction][to][arriving];
  ++arriving;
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
    DecideWinner(z, true);
  }
}

}  // namespace klossa
