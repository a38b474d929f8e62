// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Tables of cases: their names as test names, and cases written from the human's side that run
// for the computer too, mirrored.

#include <cctype>
#include <string>
#include <utility>
#include <vector>

#include "engine/position.h"

namespace klossa::testing {

// A case's description as a test name: every character but letters and digits becomes '_'.
inline std::string TestName(std::string what) {
  for (char& ch : what) {
    if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
  }
  return what;
}

// A case written from the human's side and run once for each mover (1 as written, 2 mirrored:
// position p becomes 27 - p).
template <typename Case, typename Cases>
std::vector<std::pair<Case, int>> ForBothMovers(const Cases& cases) {
  std::vector<std::pair<Case, int>> all;
  for (const Case& c : cases) {
    all.emplace_back(c, 1);
    all.emplace_back(c, 2);
  }
  return all;
}

// The name of such a pair's test: "human_" or "computer_" and the case's name.
inline std::string MoverTestName(const char* what, int mover) {
  return (mover == 1 ? "human_" : "computer_") + TestName(what);
}

// The same position seen from the other side: each side's stones, pins and bar the other's, on
// the mirrored places.
inline Position Mirrored(const Position& board) {
  Position m;
  for (int p = 1; p <= 26; ++p) {
    m(27 - p, 2) = board(p, 1);
    m(27 - p, 1) = board(p, 2);
    const int owner = board.pinned(p);
    m.pinned(27 - p) = static_cast<std::uint8_t>(owner == 0 ? 0 : 3 - owner);
  }
  m.bar(1) = board.bar(2);
  m.bar(2) = board.bar(1);
  return m;
}

// Where a place written from the human's side lies for `mover`.
constexpr int Seen(int mover, int position) {
  return mover == 1 ? position : 27 - position;
}

}  // namespace klossa::testing
