// SPDX-License-Identifier: GPL-3.0-or-later
// The orders in which the entries of a move list are tried: two built here, two read from files.

#include <cstring>
#include <string>
#include <vector>

#include "engine/orders.h"
#include "game/form1.h"

namespace klossa {

namespace {

// Orders of `places` entries each, as many as the table holds.
template <typename PermTable>
void ReadOrders(DataFiles* files, const std::string& name, int places, PermTable& table) {
  constexpr std::size_t size = PermTable::kCells;
  const std::string where = files->Where();
  const std::optional<std::vector<std::uint8_t>> bytes = files->Read(name);
  if (!bytes) {
    throw StartupError(Filled(kTableMissingMessage, {name, where}));
  }
  if (bytes->size() < size) {
    throw StartupError(Filled(kTableShortMessage,
                              {name, std::to_string(bytes->size()), std::to_string(size), where}));
  }
  const OrdersFault fault = CheckOrders(*bytes, places, size);
  if (fault.kind == OrdersFault::kDamaged) {
    throw StartupError(Filled(kTableDamagedMessage,
                              {name, std::to_string(fault.record), std::to_string(places), where}));
  }
  // Copied by raw bytes: the table's layout (first index fastest) is the file's, and start-up
  // reads a third of a megabyte here.
  static_assert(sizeof(*table.data()) == 1);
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
  perm8InDictionaryOrder = InDictionaryOrder(perm8);
}

}  // namespace klossa
