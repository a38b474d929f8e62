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

  const int orders = VOrder == 0 ? 2 : 1;
  looppos(2) = static_cast<std::uint8_t>(cbpstart);
  while (looppos(2) != cbpend) {
    const int q = z == 1 ? 25 - looppos(2) : looppos(2) - 2;
    for (int g = 24; g >= q; --g) {
      if (Think(g).Width == 165) {
        Think(g).Width = 0;
        Think(g).Visible = false;
        if (platform.Window) platform.Window->RepaintNow();
      }
    }
    looppos(1) = static_cast<std::uint8_t>(cbpstart);
    while (looppos(1) != cbpend) {
      // A step from a position without a stone of the mover returns at once and changes nothing,
      // so with both positions empty the whole round of orders can be passed over. Most rounds
      // are such, and the search runs for every throw.
      if (board(looppos(1), z) == 0 && board(looppos(2), z) == 0) {
        looppos(1) = static_cast<std::uint8_t>(looppos(1) + cbpstep);
        continue;
      }
      // Counted loops over members: a complete line rewinds x1 and y1, and the loops go on from
      // there, as a For loop would.
      for (x1 = 1; x1 <= orders; ++x1) {
        for (y1 = 1; y1 <= 2; ++y1) {
          TryStep(p);
          if (VOrder == 1 && dicemoves(2, c) == 0) break;
        }
      }
      looppos(1) = static_cast<std::uint8_t>(looppos(1) + cbpstep);
    }
    looppos(2) = static_cast<std::uint8_t>(looppos(2) + cbpstep);
  }
}

void Form1::TryStep(int p) {
  b = looppos(y1);
  c = p + perm2(y1, x1);
  if (c > movesnum || board(b, z) == 0 || dicemoves(2, c) == 1) return;
  d = z == 1 ? b + dicemoves(1, c) : b - dicemoves(1, c);
  // Only whether the move is allowed: the refusal's words are for the human's drop.
  if (MoveVerdict() != MoveRefusal::kAllowed) return;

  ++f;
  if (f == 1) {
    x3 = x1;
    y3 = y1;
    savedpos(1) = looppos(1);
    savedpos(2) = looppos(2);
    savedscore = searchscore;
  }
  ShiftScored(b, d);
  int takenFrom = 0, takenTo = 0;
  if (board(d, w) == 1 && d != u1 && d != u2) {
    board(d, w) = 0;
    ++board(u2, w);
    takenFrom = d;
    takenTo = u2;
  }
  movelist(1, 1, 1, f) = static_cast<std::int16_t>(b);
  movelist(2, 1, 1, f) = static_cast<std::int16_t>(d);
  movelist(3, 1, 1, f) = static_cast<std::int16_t>(c);
  movelist(1, 2, 1, f) = static_cast<std::int16_t>(takenFrom);
  movelist(2, 2, 1, f) = static_cast<std::int16_t>(takenTo);
  dicemoves(2, c) = 1;

  if (f >= bestmovenum) {
    if constexpr (kBoundsChecks) CheckSearchScore();
    MoveValueScored(searchscore);
    if (f == 2) {
      RestoreBoard();
      f = 0;
      x1 = x3;
      y1 = y3;
      looppos(1) = savedpos(1);
      looppos(2) = savedpos(2);
    }
  }
}

// The score counts the mover's stones by their distance from its in-box; a capture moves only
// the other player's, so only the stone's two positions change it.
void Form1::ShiftScored(int from, int to) {
  const int direction = cbpstep > 0 ? 0 : 1;
  std::int16_t& leaving = board(from, z);
  if constexpr (kBoundsChecks) {
    if (leaving < 1 || leaving > points::kMostStones) {
      TableIndexFault("stone count", leaving, 1, points::kMostStones);
    }
  }
  searchscore += points::changes.leaving[direction][from][leaving];
  --leaving;
  std::int16_t& arriving = board(to, z);
  if constexpr (kBoundsChecks) {
    if (arriving < 0 || arriving >= points::kMostStones) {
      TableIndexFault("stone count", arriving, 0, points::kMostStones - 1);
    }
  }
  searchscore += points::changes.arriving[direction][to][arriving];
  ++arriving;
}

void Form1::RestoreBoard() {
  if (f <= 0) return;
  for (int n = f; n >= 1; --n) {
    if (movelist(1, 2, 1, n) > 0) {
      --board(movelist(2, 2, 1, n), 3 - turn);
      ++board(movelist(1, 2, 1, n), 3 - turn);
    }
    --board(movelist(2, 1, 1, n), turn);
    ++board(movelist(1, 1, 1, n), turn);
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
