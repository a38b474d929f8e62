// SPDX-License-Identifier: GPL-3.0-or-later
// The orders in which the entries of a move list are tried: two built here, two read from files.

#include <bit>
#include <cstring>
#include <string>
#include <vector>

#include "game/form1.h"

namespace klossa {

namespace {

// Orders of `places` entries each, as many as the table holds.
template <typename PermTable>
void ReadOrders(DataFiles* files, const std::string& name, int places, PermTable& table) {
  constexpr std::size_t size = PermTable::kCells;
  const int orders = static_cast<int>(size) / places;
  const std::string where = files->Where();
  const std::optional<std::vector<std::uint8_t>> bytes = files->Read(name);
  if (!bytes) {
    throw StartupError("The order table \"" + name +
                       "\" is missing or cannot be read. Looked in: " + where);
  }
  if (bytes->size() < size) {
    throw StartupError("The order table \"" + name +
                       "\" is too short: " + std::to_string(bytes->size()) + " bytes where " +
                       std::to_string(size) + " are needed. Looked in: " + where);
  }
  // Checked and copied by raw bytes: the table's layout (first index fastest) is the file's, and
  // start-up reads a third of a megabyte here.
  static_assert(sizeof(*table.data()) == 1);
  const std::uint8_t* record = bytes->data();
  for (int order = 1; order <= orders; ++order, record += places) {
    unsigned seen = 0;
    for (int place = 0; place < places; ++place) {
      const unsigned value = record[place];
      if (value < 1 || value > static_cast<unsigned>(places) || (seen & (1u << value))) {
        throw StartupError("The order table \"" + name + "\" is damaged: record " +
                           std::to_string(order) + " is not an order of 1 to " +
                           std::to_string(places) + ". Looked in: " + where);
      }
      seen |= 1u << value;
    }
  }
  std::memcpy(table.data(), bytes->data(), size);
}

}  // namespace

void Form1::LoadOrderTables() {
  perm2(1, 1) = 1;
  perm2(2, 1) = 2;
  perm2(1, 2) = 2;
  perm2(2, 2) = 1;
  ReadOrders(platform.Files, "Table2.dat", 4, perm4);
  ReadOrders(platform.Files, "Table3.dat", 8, perm8);
  // 40320 distinct orders of eight (each record is checked to be one) are every order once; in
  // rising order they are the dictionary's order, which lets the human's combined drop walk
  // them as a tree of shared beginnings.
  perm8InDictionaryOrder = true;
  std::uint64_t previous = 0;
  for (int order = 1; order <= 40320 && perm8InDictionaryOrder; ++order) {
    // The record's eight bytes as one number, the first place the highest byte.
    std::uint64_t key = 0;
    std::memcpy(&key, &perm8(1, order), sizeof key);
    if constexpr (std::endian::native == std::endian::little) key = __builtin_bswap64(key);
    perm8InDictionaryOrder = key > previous;
    previous = key;
  }
}

}  // namespace klossa
