// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Every way a throw can end: the distinct positions a mover can leave by playing the throw's
// entries one stone step at a time, each with one path that reaches it. A learned player weighs
// the ends instead of walking pairs of entries as the classic search does; every step is judged
// by MoveVerdict and carried out by Apply, so the ends are the game's own.

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/entries.h"
#include "engine/position.h"

namespace klossa {

struct TurnQuestion {
  int mover = 1;
  Rules rules;
  int order = 0;  // VOrder: 1 the list's own order strictly; 0 and 2 any order, as a drop has it
  int end = 0;    // VEnd: a mover who has finished plays no more
  ThrowEntries entries;
  // A 1-2 under VTrik 2: once its entries are played or cannot be, the mover picks a face and
  // plays the entries a double of that face gives under VTrans (`trans`).
  bool chooseDouble = false;
  int trans = 0;
};

// One stone step: the entry it plays (of the throw's list, or of the chosen double's list once
// the face is chosen), and where the stone went (`to` is the verdict's landing).
struct TurnStep {
  int entry = 0;
  int from = 0;
  int to = 0;
  bool ofDouble = false;
};

struct TurnEnd {
  static constexpr int kMostSteps = 2 + ThrowEntries::kMost;
  Position position;
  int played = 0;  // entries played, the most any path to this position plays
  int face = 0;    // the chosen double's face on this path, 0 when none was chosen
  std::array<TurnStep, kMostSteps> steps{};
  int length = 0;
};

// A hash of everything a position holds: the counts, the pins and the bar.
std::uint64_t PositionHash(const Position& position);

// Every end of the turn, the position before any step among them (a player may always stop).
// The walk goes entry by entry, every state after k entries before any after k + 1, and the ends
// come in the order it first reaches them, the same every time.
std::vector<TurnEnd> TurnEnds(const Position& position, const TurnQuestion& question);

// The same with a beam: after each entry only the `width` states that `score` likes best walk on
// (the first of equal ones). Twelve entries can leave millions of ends; a player weighs the
// promising ones. Every end found is one of TurnEnds'.
struct TurnBeam {
  int width = 0;  // 0: no beam, every end
  std::function<float(const Position&)> score;
};
std::vector<TurnEnd> TurnEnds(const Position& position, const TurnQuestion& question,
                              const TurnBeam& beam);

// The most entries any end plays: a player who can play more should.
int MostPlayed(const std::vector<TurnEnd>& ends);

}  // namespace klossa
