// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The orders in which the entries of a move list are tried: perm2(place, order) for two entries,
// perm4 for four, perm8 for eight (and for lists of other lengths), as the game loads them.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/table.h"

namespace klossa {

using Orders2 = Table<std::uint8_t, Range<1, 2>, Range<1, 2>>;
using Orders4 = Table<std::uint8_t, Range<1, 4>, Range<1, 24>>;
using Orders8 = Table<std::uint8_t, Range<1, 8>, Range<1, 40320>>;

// The game's tables, read where they are.
struct OrderTables {
  const Orders2& perm2;
  const Orders4& perm4;
  const Orders8& perm8;
  bool perm8InDictionaryOrder = false;  // every order of eight, in dictionary order
};

// What is wrong with a table file's bytes, if anything: too short for `size` bytes, or a record
// that is not an order of 1 to `places` (its number, from 1).
struct OrdersFault {
  enum Kind { kNone, kShort, kDamaged } kind = kNone;
  int record = 0;
};
OrdersFault CheckOrders(const std::vector<std::uint8_t>& bytes, int places, std::size_t size);

// 40320 distinct orders of eight are every order once; in rising order they are the
// dictionary's order, which lets the human's combined drop walk them as a tree of shared
// beginnings.
bool InDictionaryOrder(const Orders8& perm8);

}  // namespace klossa
