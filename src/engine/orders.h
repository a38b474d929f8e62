// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The orders in which the entries of a move list are tried: perm2(place, order) for two entries,
// perm4 for four, perm8 for eight (and for lists of other lengths), as the game loads them.

#include <cstdint>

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

}  // namespace klossa
