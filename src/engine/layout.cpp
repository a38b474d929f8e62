// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/layout.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>

namespace klossa {

namespace {

using RowCount = std::pair<int, int>;  // human row, stones
constexpr std::array<RowCount, 4> kBackgammon = {{{2, 2}, {13, 5}, {18, 3}, {20, 5}}};
constexpr std::array<RowCount, 5> kNackgammon = {{{2, 2}, {3, 2}, {13, 4}, {18, 3}, {20, 4}}};

// The fifteen-stone layouts with other stone counts: over fifteen the rest wait in the in-box;
// under it each row keeps its share, the stones left over going to the largest remainders.
template <std::size_t N>
void LayRows(Position& board, const std::array<RowCount, N>& layout, int stones) {
  std::array<int, N> share{};
  if (stones >= 15) {
    for (std::size_t i = 0; i < N; ++i) share[i] = layout[i].second;
    board(1, 1) = static_cast<std::int16_t>(stones - 15);
    board(26, 2) = static_cast<std::int16_t>(stones - 15);
  } else {
    std::array<int, N> remainder{};
    int placed = 0;
    for (std::size_t i = 0; i < N; ++i) {
      share[i] = layout[i].second * stones / 15;
      remainder[i] = layout[i].second * stones % 15;
      placed += share[i];
    }
    while (placed < stones) {
      std::size_t best = 0;
      for (std::size_t i = 1; i < N; ++i) {
        if (remainder[i] > remainder[best]) best = i;
      }
      ++share[best];
      remainder[best] = -1;
      ++placed;
    }
  }
  for (std::size_t i = 0; i < N; ++i) {
    board(layout[i].first, 1) = static_cast<std::int16_t>(share[i]);
    board(27 - layout[i].first, 2) = static_cast<std::int16_t>(share[i]);
  }
}

}  // namespace

Position StartPosition(const RuleSettings& rules) {
  Position board;
  const auto numb = static_cast<std::int16_t>(rules.VNumb);
  switch (rules.VStart) {
    case 1:
      LayRows(board, kBackgammon, rules.VNumb);
      break;
    case 2:
      board(2, 1) = numb;
      board(25, 2) = numb;
      break;
    case 4:
      board(2, 1) = numb;
      board(14, 2) = numb;
      break;
    case 5:
      LayRows(board, kNackgammon, rules.VNumb);
      break;
    default:
      // "Empty" and "Russian Backgammon" start from the in-boxes; so does a layout number no
      // dialog offers, so that the stones on show are the stones in play.
      board(1, 1) = numb;
      board(26, 2) = numb;
      break;
  }
  return board;
}

}  // namespace klossa
