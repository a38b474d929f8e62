// SPDX-License-Identifier: GPL-3.0-or-later
// The human's move: a stone picked up, dragged and dropped.

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/translatable.h"
#include "game/form1.h"

namespace klossa {

namespace {

// The refusals of the throw itself, told before any move is judged.
constexpr const char* kNotThrown = KLOSSA_TR_NOOP("You did not throw that move !");

}  // namespace

void Form1::Image1_DragDrop(int index, int source, double, double) {
  Form_DragDrop(source, Image1(index).Left + 240, Image1(index).Top + 240);
}

void Form1::Image2_DragDrop(int index, int source, double, double) {
  Form_DragDrop(source, Image2(index).Left + 240, Image2(index).Top + 240);
}

void Form1::Form_DragOver(int, double, double, int) {
  ClearLineBox();
}

void Form1::Form_DragDrop(int source, double X, double Y) {
  if (winner != 0) return;  // a game won is over: nothing more is played on its board
  if (turn != 1 || source < 0 || source > 29) return;
  StonesDisable();
  b = IconToBoard(Image1(source).Left, Image1(source).Top);
  d = IconToBoard(X - 384, Y - 384);
  MoveCheckInit();
  if (d == 0 || b == 0) {
    TellRefusal(*RefusalOf(MoveRefusal::kStayOn));
    StonesEnable();
    return;
  }

  // The registers are left as the drop's checks have always left them, played or refused.
  const DropAnswer answer = DropAnswerFor(b, d);
  c = answer.c;
  d = answer.d;
  curfield13 = answer.notHome;
  if (answer.triedPaths) bestmovenum = 0;
  if (answer.entry != 0) {
    MoveDo();
  } else if (answer.path) {
    PlayPath(*answer.path);
  }
  // The register keeps the words of the drop's refusal, as a move check leaves them.
  movemessage = answer.refusal ? answer.refusal->words : std::string();
  if (answer.played) {
    // A drop that wins leaves the winner's words in the status line.
    if (winner == 0) Label1.Caption = KLOSSA_TR_NOOP("Human moves");
  } else if (answer.refusal) {
    TellRefusal(*answer.refusal);
  }

  // After the 1 and the 2 of a 1-2 under VTrik 2 the player chooses the double to play on with.
  if (answer.played) OfferChoice();
  if (choicedue) {
    // the turn waits for the choice
  } else if (turnmoves == donemoves) {
    EndHumanTurn();
  } else if (answer.played) {
    PassWhenStuck();
  }
  StonesEnable();
}

// The drop's whole decision, on the board and the move list as they stand: the stone, the throw
// and the rules decide it, never the stone's picture or the window.
Form1::DropAnswer Form1::DropAnswerFor(int from, int to) const {
  DropAnswer answer;
  answer.b = from;
  answer.c = c;
  answer.d = to;
  for (int p = 1; p <= 19; ++p) answer.notHome += board(p, 1);
  if (turn != 1 || from < 1 || from > 26 || to < 1 || to > 26) {
    answer.refusal = RefusalOf(MoveRefusal::kStayOn);
    return answer;
  }
  std::optional<Refusal> sofar = RefusalBeforeTrying(answer);
  PlanOneEntry(answer, std::move(sofar));
  if (!answer.played) PlanCombined(answer);
  return answer;
}

std::vector<int> Form1::DropTargets(int from) const {
  std::vector<int> targets;
  if (turn != 1 || from < 1 || from > 25 || board(from, 1) <= 0) return targets;
  // Only forward: no entry carries a stone back or leaves it where it stands.
  for (int to = from + 1; to <= 26; ++to) {
    if (DropAnswerFor(from, to).played) targets.push_back(to);
  }
  return targets;
}

bool Form1::HumanCanMove() const {
  for (int from = 1; from <= 25; ++from) {
    if (!DropTargets(from).empty()) return true;
  }
  return false;
}

Refusal Form1::Said(const char* words, const Table<std::string, Range<0, 3>>& speech) const {
  return {words, speech(oppsel)};
}

void Form1::TellRefusal(const Refusal& refusal) {
  Label1.Caption = refusal.words;
  Sample = refusal.speech;
  PlayWav();
}

// What the throw says of the distance before any entry is tried: an entry of that many pips
// already played, none thrown, or a bear-off with a larger die that a stone behind forbids. A
// bear-off the larger die allows carries the stone that die's pips on (d beyond the out-box).
std::optional<Refusal> Form1::RefusalBeforeTrying(DropAnswer& answer) const {
  const int from = answer.b;
  const int distance = answer.d - from;
  auto pips = [this](int e) { return static_cast<int>(dicemoves(1, e)); };
  auto unplayed = [this](int e) { return dicemoves(2, e) == 0; };
  int exact = 0;
  for (int e = 1; e <= movesnum && exact == 0; ++e) {
    if (pips(e) == distance && pips(e) > 0) exact = e;
  }
  if (from < 26 && answer.d == 26 && VOut == 0 && answer.notHome == 0) {
    return RefusalOfBearOff(answer);
  }
  if (exact == 0) return Said(kNotThrown, wavnotthrown);
  if (!unplayed(exact)) return Said(KLOSSA_TR_NOOP("You already did that move !"), wavalreadydid);
  return std::nullopt;
}

// A drop onto the out-box that no entry reaches exactly: a larger die still to play may bear the
// stone off if no stone stands behind it in the last field.
std::optional<Refusal> Form1::RefusalOfBearOff(DropAnswer& answer) const {
  const int from = answer.b;
  const int distance = answer.d - from;
  bool reaches = false;
  for (int e = 1; e <= movesnum; ++e) {
    reaches = reaches || (dicemoves(2, e) == 0 && from + dicemoves(1, e) >= 26);
  }
  if (!reaches) return Said(kNotThrown, wavnotthrown);
  if (StoneBehind(board, 1, from)) return RefusalOf(MoveRefusal::kLowestFirst);
  for (int e = 1; e <= movesnum; ++e) {
    if (dicemoves(2, e) == 0 && dicemoves(1, e) > distance) {
      answer.d = from + dicemoves(1, e);
      break;
    }
  }
  return std::nullopt;
}

// The first entry still to play of exactly the distance (in dice order, only the first entry
// still to play may be).
void Form1::PlanOneEntry(DropAnswer& answer, std::optional<Refusal> sofar) const {
  answer.refusal = std::move(sofar);
  for (int e = 1; e <= movesnum; ++e) {
    if (dicemoves(2, e) != 0) continue;
    if (dicemoves(1, e) == answer.d - answer.b) {
      answer.c = e;
      const Verdict verdict =
          klossa::MoveVerdict(board, {1, answer.b, answer.d, answer.notHome}, MoveRules());
      answer.d = verdict.landing;
      if (std::optional<Refusal> refusal = RefusalOf(verdict.refusal)) {
        answer.refusal = std::move(refusal);
        return;
      }
      if (verdict.entersLastField) --answer.notHome;
      answer.entry = e;
      answer.played = true;
      answer.refusal.reset();
      return;
    }
    if (VOrder == 1) {
      if (!answer.refusal)
        answer.refusal = Said(KLOSSA_TR_NOOP("Other moves first !"), wavotherfirst);
      return;
    }
  }
}

void Form1::PlanCombined(DropAnswer& answer) const {
  CombinedSearch found = FindCombinedPath(answer);
  if (found.tried) answer.triedPaths = true;
  if (found.path) {
    answer.path = found.path;
    answer.played = true;
    answer.refusal.reset();
    return;
  }
  if (found.refusal) answer.refusal = std::move(found.refusal);
}

void Form1::PlayPath(const Path& path) {
  for (int j = 1; j <= path.length; ++j) {
    c = path.entries[static_cast<std::size_t>(j)];
    d = std::min(b + static_cast<int>(dicemoves(1, c)), 26);
    MoveDo();
    b = d;
  }
}

// Several dice played one after another by the same stone, in an order of the entries still to
// play that carries it exactly as far as it was dragged (the engine's path search). The paths
// tried leave behind the last refusal's words, or none for a path that carries the stone.
Form1::CombinedSearch Form1::FindCombinedPath(const DropAnswer& answer) const {
  DropQuestion question;
  question.from = answer.b;
  question.distance = answer.d - answer.b;
  question.notHome = answer.notHome;
  question.rules = MoveRules();
  question.order = VOrder;
  question.movesnum = movesnum;
  for (int e = 1; e <= movesnum; ++e) {
    question.pips[static_cast<std::size_t>(e)] = dicemoves(1, e);
    question.played[static_cast<std::size_t>(e)] = dicemoves(2, e) != 0;
  }
  const DropPath found =
      FindDropPath(board, question, {perm2, perm4, perm8, perm8InDictionaryOrder});
  CombinedSearch result;
  result.tried = found.tried;
  result.path = found.path;
  if (found.refusal) result.refusal = RefusalOf(*found.refusal);
  return result;
}

}  // namespace klossa
