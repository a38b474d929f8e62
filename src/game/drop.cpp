// SPDX-License-Identifier: GPL-3.0-or-later
// The human's move: a stone picked up, dragged and dropped.

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>

#include "game/form1.h"

namespace klossa {

namespace {

// The refusals of the throw itself, told before any move is judged.
constexpr const char* kNotThrown = "You did not throw that move !";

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

  DropAnswer answer = PlayOneEntry(RefusalBeforeTrying());
  if (!answer.played) answer = PlayCombined(std::move(answer.refusal));
  // The register keeps the words of the drop's refusal, as a move check leaves them.
  movemessage = answer.refusal ? answer.refusal->words : std::string();
  if (answer.played) {
    Label1.Caption = "Human moves";
  } else if (answer.refusal) {
    TellRefusal(*answer.refusal);
  }

  if (turnmoves == donemoves) EndHumanTurn();
  StonesEnable();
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
std::optional<Refusal> Form1::RefusalBeforeTrying() {
  const int distance = d - b;
  auto pips = [this](int e) { return static_cast<int>(dicemoves(1, e)); };
  auto unplayed = [this](int e) { return dicemoves(2, e) == 0; };
  int exact = 0;
  for (int e = 1; e <= movesnum && exact == 0; ++e) {
    if (pips(e) == distance && pips(e) > 0) exact = e;
  }
  if (b < 26 && d == 26 && VOut == 0 && curfield13 == 0) return RefusalOfBearOff();
  if (exact == 0) return Said(kNotThrown, wavnotthrown);
  if (!unplayed(exact)) return Said("You already did that move !", wavalreadydid);
  return std::nullopt;
}

// A drop onto the out-box that no entry reaches exactly: a larger die still to play may bear the
// stone off if no stone stands behind it in the last field.
std::optional<Refusal> Form1::RefusalOfBearOff() {
  const int distance = d - b;
  bool reaches = false;
  for (int e = 1; e <= movesnum; ++e) {
    reaches = reaches || (dicemoves(2, e) == 0 && b + dicemoves(1, e) >= 26);
  }
  if (!reaches) return Said(kNotThrown, wavnotthrown);
  if (StoneBehind(board, 1, b)) return RefusalOf(MoveRefusal::kLowestFirst);
  for (int e = 1; e <= movesnum; ++e) {
    if (dicemoves(2, e) == 0 && dicemoves(1, e) > distance) {
      d = b + dicemoves(1, e);
      break;
    }
  }
  return std::nullopt;
}

// The first entry still to play of exactly the distance (in dice order, only the first entry
// still to play may be).
Form1::DropAnswer Form1::PlayOneEntry(std::optional<Refusal> sofar) {
  for (int e = 1; e <= movesnum; ++e) {
    if (dicemoves(2, e) != 0) continue;
    if (dicemoves(1, e) == d - b) {
      c = e;
      if (std::optional<Refusal> refusal = RefusalOf(MoveVerdict())) {
        return {false, std::move(refusal)};
      }
      MoveDo();
      return {true, std::nullopt};
    }
    if (VOrder == 1) {
      if (sofar) return {false, std::move(sofar)};
      return {false, Said("Other moves first !", wavotherfirst)};
    }
  }
  return {false, std::move(sofar)};
}

Form1::DropAnswer Form1::PlayCombined(std::optional<Refusal> sofar) {
  CombinedSearch found = FindCombinedPath();
  if (found.path) {
    PlayPath(*found.path);
    return {true, std::nullopt};
  }
  return {false, found.refusal ? std::move(found.refusal) : std::move(sofar)};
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
Form1::CombinedSearch Form1::FindCombinedPath() {
  DropQuestion question;
  question.from = b;
  question.distance = d - b;
  question.notHome = curfield13;
  question.rules = MoveRules();
  question.order = VOrder;
  question.movesnum = movesnum;
  for (int e = 1; e <= movesnum; ++e) {
    question.pips[static_cast<std::size_t>(e)] = dicemoves(1, e);
    question.played[static_cast<std::size_t>(e)] = dicemoves(2, e) != 0;
  }
  const DropPath found =
      FindDropPath(board, question, {perm2, perm4, perm8, perm8InDictionaryOrder});
  if (found.tried) bestmovenum = 0;
  CombinedSearch result;
  result.path = found.path;
  if (found.refusal) result.refusal = RefusalOf(*found.refusal);
  return result;
}

}  // namespace klossa
