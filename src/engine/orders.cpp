// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/orders.h"

#include <bit>
#include <cstring>

namespace klossa {

// Stops at the first bad record, so the fault carries the lowest damaged number; bytes past `size`
// are not looked at.
OrdersFault CheckOrders(const std::vector<std::uint8_t>& bytes, int places, std::size_t size) {
  if (bytes.size() < size) return {OrdersFault::kShort, 0};
  const int orders = static_cast<int>(size) / places;
  const std::uint8_t* record = bytes.data();
  for (int order = 1; order <= orders; ++order, record += places) {
    unsigned seen = 0;
    for (int place = 0; place < places; ++place) {
      const unsigned value = record[place];
      // The range test comes first because a byte of 32 or more would shift past the width of
      // `seen`.
      if (value < 1 || value > static_cast<unsigned>(places) || (seen & (1u << value))) {
        return {OrdersFault::kDamaged, order};
      }
      seen |= 1u << value;
    }
  }
  return {};
}

bool InDictionaryOrder(const Orders8& perm8) {
  std::uint64_t previous = 0;
  for (int order = 1; order <= 40320; ++order) {
    // The record's eight bytes as one number, the first place the highest byte.
    std::uint64_t key = 0;
    std::memcpy(&key, &perm8(1, order), sizeof key);
    // Unswapped, the eighth place would weigh most, and 1 2 3 4 5 6 7 8 would compare above 1 2 3
    // 4 5 6 8 7.
    if constexpr (std::endian::native == std::endian::little) key = __builtin_bswap64(key);
    // Equal keys fail too, so passing also means no record repeats.
    if (key <= previous) return false;
    previous = key;
  }
  return true;
}

}  // namespace klossa
