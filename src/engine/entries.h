// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A throw's list of single moves: the pips of each entry, in the order the list holds them.

#include <algorithm>
#include <array>

namespace klossa {

struct ThrowEntries {
  static constexpr int kMost = 12;  // a double 1 with the higher sides added
  std::array<int, kMost + 1> pips{};  // pips[1..count]
  int count = 0;
  void Add(int value) { pips[static_cast<std::size_t>(++count)] = value; }
};

// The entries of the dice thrown under the Klossa rule (VTrik) and the doubles rule (VTrans):
// the lower die first; the Klossa (1 and 2 under VTrik 1) is worth 1 1 2 2 5 5 6 6; a double is
// worth four of its pips, two of them and two of the opposite side (VTrans 1), or two of its
// pips and two of every higher side (VTrans 2).
inline ThrowEntries EntriesOf(int die0, int die1, int trik, int trans) {
  ThrowEntries list;
  const int lower = std::min(die0, die1);
  const int upper = std::max(die0, die1);
  if (trik == 1 && lower == 1 && upper == 2) {
    for (int value : {1, 1, 2, 2, 5, 5, 6, 6}) list.Add(value);
    return list;
  }
  if (lower != upper) {
    list.Add(lower);
    list.Add(upper);
    return list;
  }
  list.Add(lower);
  list.Add(lower);
  if (trans == 0 || trans == 1) {
    const int again = trans == 0 ? lower : 7 - lower;
    list.Add(again);
    list.Add(again);
  } else if (trans == 2) {
    for (int v = lower + 1; v <= 6; ++v) {
      list.Add(v);
      list.Add(v);
    }
  }
  // A doubles rule no dialog offers plays the double as thrown, once.
  return list;
}

}  // namespace klossa
