// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the order tables: every order of 1..4 and of 1..8, in lexicographic order, identity
// first, one byte per place.

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <numeric>
#include <string>
#include <vector>

static bool WriteOrders(const std::string& path, int places) {
  std::vector<char> order(static_cast<std::size_t>(places));
  std::iota(order.begin(), order.end(), 1);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  do {
    out.write(order.data(), static_cast<std::streamsize>(order.size()));
  } while (std::next_permutation(order.begin(), order.end()));
  return static_cast<bool>(out);
}

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT-DIRECTORY\n", argv[0]);
    return 2;
  }
  const std::string dir = argv[1];
  if (!WriteOrders(dir + "/Table2.dat", 4) || !WriteOrders(dir + "/Table3.dat", 8)) {
    std::fprintf(stderr, "%s: cannot write the order tables into %s\n", argv[0], dir.c_str());
    return 1;
  }
  return 0;
}
