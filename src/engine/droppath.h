// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The human's drop of one stone over several entries of the move list: the orders of the entries
// still to play are tried until one carries the stone exactly as far as it was dragged with
// every landing allowed. It works on a copy of the position and answers with the path, or with
// the refusal of the last order tried.

#include <array>
#include <optional>

#include "engine/orders.h"
#include "engine/position.h"
#include "engine/verdict.h"

namespace klossa {

inline constexpr int kMostEntries = 12;

struct DropQuestion {
  int from = 0;      // where the human's stone stands
  int distance = 0;  // how far it was dragged
  int notHome = 0;   // the human's stones outside the last field
  Rules rules;
  int order = 0;     // VOrder: 0 any order of the entries, else only the list's own
  int movesnum = 0;  // the list's entries 1..movesnum
  std::array<int, kMostEntries + 1> pips{};
  std::array<bool, kMostEntries + 1> played{};
};

// A stone's path through several entries of the move list: entries[1..length].
struct EntryPath {
  std::array<int, 9> entries{};
  int length = 0;
};

struct DropPath {
  std::optional<EntryPath> path;        // the first order whose every landing is allowed
  std::optional<MoveRefusal> refusal;   // else the last refusal of an order tried
  bool tried = false;                   // some order added up to the distance
};

DropPath FindDropPath(const Position& position, const DropQuestion& question,
                      const OrderTables& orders);

// One path tried on `position`, each landing checked as it is reached; the position is as before
// whatever the answer. A stone that reaches the out-box stays there: a path that would move it
// on stops.
enum class PathTrial { kCarries, kRefused, kStops };
struct PathAnswer {
  PathTrial trial = PathTrial::kCarries;
  MoveRefusal refusal = MoveRefusal::kAllowed;  // when refused
};
PathAnswer TryPath(Position& position, const DropQuestion& question, const EntryPath& path);

}  // namespace klossa
