// SPDX-License-Identifier: GPL-3.0-or-later
// The computer's turn (and the human's Best Turn): the throw is searched two entries at a time,
// every pair of from-positions in one or both orders, and the best line is played.

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <limits>
#include <memory>

#include "engine/lookahead.h"
#include "engine/pairsearch.h"
#include "game/form1.h"

namespace klossa {

void Form1::MoveStone() {
  curline = 0;
  curbox = 0;
  if (LearnedPlays()) {
    LearnedTurn();
  } else {
    SearchThrow();
    // After a 1-2 under VTrik 2 the double is chosen and played on in the same turn.
    if (winner == 0 && KlossaToChoose()) {
      ComputerChoosesDouble();
      SearchThrow();
    }
  }
  if (winner != 0) {
    ListTurnAsLogged();
    return;
  }
  for (int e = 1; e <= movesnum; ++e) dicemoves(1, e) = 0;
}

void Form1::SearchThrow() {
  totalmovenumlast = 0;
  for (;;) {
    totalmovenum = donemoves;
    const int listed = movesnum;
    for (int p = 0; p <= listed - 1; p += 2) {
      SearchPair(p);
      RestoreBoard();
      if (curline == 0) ClearLineBox();
      if (bestmovenum > 0) PlayBestLine();
      if (winner != 0) break;  // the game is over: the rest of the throw stays unplayed
      totalmovenum += bestmovenum;
      if (VOrder == 1 && (dicemoves(2, p + 1) == 0 || dicemoves(2, p + 2) == 0)) break;
    }
    const bool furtherPass = listed > 2 && VOrder == 0 && (VTrans >= 1 || VTrik == 1) &&
                             totalmovenum != totalmovenumlast;
    if (!furtherPass || winner != 0) break;
    totalmovenumlast = totalmovenum;
    RemoveDoneMoves();
  }
}

// Each face is played out by the search on a quiet copy of the game, and the face whose line
// leaves the mover best placed (a win above all) is chosen: the lowest of equal ones.
void Form1::ComputerChoosesDouble() {
  int best = 1;
  std::int64_t bestScore = std::numeric_limits<std::int64_t>::min();
  for (int face = 1; face <= 6; ++face) {
    std::unique_ptr<Form1> copy(new Form1(*this));
    copy->platform = Platform{};
    copy->silentuntil = {};
    copy->DesignMenus();
    copy->ApplyDouble(face);
    copy->SearchThrow();
    copy->MoveCheckInit();
    const std::int64_t score = copy->winner == turn ? std::numeric_limits<std::int64_t>::max()
                                                    : std::int64_t{copy->MoverPoints()};
    if (score > bestScore) {
      bestScore = score;
      best = face;
    }
  }
  LogChoice(best);
  ApplyDouble(best);
  DiceSShow();
}

namespace {

constexpr int kThinkShapes = 25;
constexpr int kThinkWidth = 60;  // as the bar was laid out: it never grows past the board

}  // namespace

// At rest the bar stands whole, as the window first shows it.
void Form1::ThinkAtRest() {
  for (int k = 0; k < kThinkShapes; ++k) {
    Think(k).Width = kThinkWidth;
    Think(k).Visible = true;
  }
}

// While the computer plays, the bar fills from the bottom with the share of its throw played:
// empty as the dice fall, a step with each stone it moves, whole when the turn is done. Best Turn
// plays for the human, and the bar stays at rest.
void Form1::ShowTurnProgress() {
  if (!computerplays) return;
  const int shown =
      turnmoves > 0 ? kThinkShapes * std::min(donemoves, turnmoves) / turnmoves : kThinkShapes;
  for (int k = 0; k < kThinkShapes; ++k) {
    Think(k).Width = kThinkWidth;
    Think(k).Visible = k < shown;
  }
}

// A move of the pair's search into movelist(item, kind, line 1, n).
void Form1::KeepPairMove(int kind, int n, int p, const PairMove& move) {
  movelist(1, 1, kind, n) = static_cast<std::int16_t>(move.step.from);
  movelist(2, 1, kind, n) = static_cast<std::int16_t>(move.step.to);
  movelist(3, 1, kind, n) = static_cast<std::int16_t>(p + move.slot);
  movelist(1, 2, kind, n) = static_cast<std::int16_t>(move.takes ? move.step.to : 0);
  movelist(2, 2, kind, n) = static_cast<std::int16_t>(move.takes ? OutBox(move.step.mover) : 0);
}

void Form1::SearchPair(int p) {
  MoveCheckInit();
  searchscore = MoverPoints();
  bestpoints = 0;
  bestmovenum = 0;
  f = 0;

  PairQuestion question;
  question.mover = z;
  question.start = cbpstart;
  question.notHome = field13;
  question.rules = MoveRules();
  question.order = VOrder;
  for (int slot = 1; slot <= 2; ++slot) {
    question.present[slot] = p + slot <= movesnum;
    if (!question.present[slot]) continue;
    question.pips[slot] = dicemoves(1, p + slot);
    question.played[slot] = dicemoves(2, p + slot) == 1;
  }
  question.score = searchscore;
  question.lastScored = points;
  // A pair's search takes a few milliseconds, far too short for a bar to follow it: the bar
  // follows the turn instead (ShowTurnProgress), paced by the stones' sounds.
  const PairAnswer answer = klossa::SearchPair(board, question, perm2);

  // The open line stays on the board, as the rest of the turn and RestoreBoard expect; the best
  // line, the used flags and the scores go into the registers.
  savedscore = searchscore;
  if (answer.openLength == 1) {
    trialundo[1] = Apply(board, answer.open.step, MoveRules());
    KeepPairMove(1, 1, p, answer.open);
    searchscore += answer.open.change;
  }
  if (answer.bestLength >= 1) KeepPairMove(2, 1, p, answer.best[0]);
  if (answer.bestLength == 2) KeepPairMove(2, 2, p, answer.best[1]);
  for (int slot = 1; slot <= 2; ++slot) {
    if (question.present[slot]) dicemoves(2, p + slot) = answer.played[slot] ? 1 : 0;
  }
  f = answer.openLength;
  bestmovenum = answer.bestLength;
  bestpoints = answer.bestScore;
  points = answer.lastScored;
  curfield13 = field13 - (answer.openLength == 1 && answer.open.enters ? 1 : 0);
}

void Form1::RestoreBoard() {
  if (f <= 0) return;
  for (int n = f; n >= 1; --n) {
    Revert(board, trialundo[static_cast<std::size_t>(n)]);
    dicemoves(2, movelist(3, 1, 1, n)) = 0;
  }
  curfield13 = field13;
  // Every move of the line is taken back, so the board scores as it did before the first.
  searchscore = savedscore;
}

// Markers exist for eight moves; a throw of more moves (a double 1 or 2 under the doubles rule
// that adds the higher sides) reuses them from the first, so the latest eight moves stay marked.
void Form1::PlayBestLine() {
  for (int n = 1; n <= bestmovenum; ++n) {
    PlayMarkedMove(movelist(1, 1, 2, n), movelist(2, 1, 2, n), movelist(3, 1, 2, n));
    if (winner != 0) return;
  }
}

// One move of the computer's line (or of Best Turn's) on the board and the screen: the stone and
// any stone it takes, the entry's small die, the log, the markers, the stone's sound and the
// winner it may make.
void Form1::PlayMarkedMove(int from, int to, int entry) {
  auto& own = z == 1 ? Image1 : Image2;
  auto& theirs = z == 1 ? Image2 : Image1;
  const int taken = Takes(board, {z, from, to}, MoveRules()) ? FindPiece(w, to) : -1;
  const int k = FindPiece(z, from);
  const Undo step = Apply(board, {z, from, to}, MoveRules());
  if (step.took && taken >= 0) {
    const int s = board(InBox(w), w) - 1;
    theirs(taken).Visible = false;
    theirs(taken).Left = slotpos(1, s, InBox(w), w);
    theirs(taken).Top = slotpos(2, s, InBox(w), w);
    theirs(taken).Visible = true;
  }
  dicemoves(2, entry) = 1;
  // Its small die goes as the human's does; the die is the entry's as the throw laid them out.
  ImDiceS(diceentry(entry) - 1).Visible = false;
  ++donemoves;
  ShowTurnProgress();
  AppendMove(movebuffer, bufferpos, diceentry(entry), step.took, from, to, step.fromBar);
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
  LayBar();
  platform.Window->RepaintNow();
  ++curbox;
  ++curline;
  Sample = "stone.wav";
  PlayWav();
  DecideWinner(z, true);
}

bool Form1::LearnedPlays() const {
  return maritready && oppsel == 1 && (turn == 2 || hintopponent);
}

void Form1::LearnedTurn() {
  MoveCheckInit();
  TurnQuestion question;
  question.mover = turn;
  question.rules = MoveRules();
  question.order = VOrder;
  question.end = VEnd;
  // The entries still to play, by their place in the move list.
  std::vector<int> listed;
  for (int e = 1; e <= movesnum; ++e) {
    if (dicemoves(2, e) != 0) continue;
    question.entries.Add(dicemoves(1, e));
    listed.push_back(e);
  }
  question.chooseDouble = KlossaToChoose();
  question.trans = throwtrans;
  std::vector<TurnEnd> ends;
  int chosen = -1;
  if (turnchooser) {
    chosen = turnchooser(board, question, ends);
  } else if (const auto& network = strategies[static_cast<std::size_t>(stratsel)]) {
    chosen = ChooseTurn(board, question, *this, *network, 1, ends).index;
  }
  if (chosen >= 0 && chosen < static_cast<int>(ends.size())) {
    PlayTurnEnd(ends[static_cast<std::size_t>(chosen)], listed);
  }
}

// A path's entries are those of the question (the list's still to play) until the double is
// chosen, then the double's own list.
void Form1::PlayTurnEnd(const TurnEnd& end, const std::vector<int>& listed) {
  bool doubled = false;
  auto choose = [&] {
    if (doubled || end.face == 0) return;
    LogChoice(end.face);
    ApplyDouble(end.face);
    DiceSShow();
    doubled = true;
  };
  for (int n = 0; n < end.length && winner == 0; ++n) {
    const TurnStep& step = end.steps[static_cast<std::size_t>(n)];
    if (step.ofDouble) choose();
    const int entry = step.ofDouble ? step.entry : listed[static_cast<std::size_t>(step.entry - 1)];
    MoveCheckInit();
    PlayMarkedMove(step.from, step.to, entry);
  }
  if (winner == 0) choose();  // a double chosen with nothing of it to play is chosen all the same
}

}  // namespace klossa
