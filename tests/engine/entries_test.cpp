// SPDX-License-Identifier: GPL-3.0-or-later
// A throw's move list under each Klossa rule (VTrik) and each doubles rule (VTrans), for every
// throw of two dice in either order.

#include "engine/entries.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace klossa {
namespace {

using Pips = std::vector<int>;

Pips PipsOf(const ThrowEntries& entries) {
  return Pips(entries.pips.begin() + 1, entries.pips.begin() + 1 + entries.count);
}

// A 1 and a 2 under the Klossa rule (VTrik 1), in either order and whatever the doubles rule.
// The third Klossa rule plays a 1 and a 2 as any other throw.
const Pips kKlossa = {1, 1, 2, 2, 5, 5, 6, 6};

// What a double plays, by doubles rule and side (index 1..6).
const Pips kDoubles[4][7] = {
    // four of its pips
    {{}, {1, 1, 1, 1}, {2, 2, 2, 2}, {3, 3, 3, 3}, {4, 4, 4, 4}, {5, 5, 5, 5}, {6, 6, 6, 6}},
    // two of its pips and two of the opposite side
    {{}, {1, 1, 6, 6}, {2, 2, 5, 5}, {3, 3, 4, 4}, {4, 4, 3, 3}, {5, 5, 2, 2}, {6, 6, 1, 1}},
    // two of its pips and two of every higher side
    {{},
     {1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6},
     {2, 2, 3, 3, 4, 4, 5, 5, 6, 6},
     {3, 3, 4, 4, 5, 5, 6, 6},
     {4, 4, 5, 5, 6, 6},
     {5, 5, 6, 6},
     {6, 6}},
    // a rule no dialog offers: the double as thrown, once
    {{}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}},
};

TEST(EntriesOf, EveryThrowUnderEveryRule) {
  for (int trik = 0; trik <= 2; ++trik) {
    for (int trans = 0; trans <= 3; ++trans) {
      for (int die0 = 1; die0 <= 6; ++die0) {
        for (int die1 = 1; die1 <= 6; ++die1) {
          SCOPED_TRACE("VTrik " + std::to_string(trik) + ", VTrans " + std::to_string(trans) +
                       ", thrown " + std::to_string(die0) + " and " + std::to_string(die1));
          Pips expected;
          if (die0 == die1) {
            expected = kDoubles[trans][die0];
          } else if (trik == 1 && ((die0 == 1 && die1 == 2) || (die0 == 2 && die1 == 1))) {
            expected = kKlossa;
          } else {
            expected = die0 < die1 ? Pips{die0, die1} : Pips{die1, die0};
          }
          const ThrowEntries entries = EntriesOf(die0, die1, trik, trans);
          ASSERT_LE(entries.count, ThrowEntries::kMost);
          EXPECT_EQ(PipsOf(entries), expected);
          EXPECT_EQ(entries.pips[0], 0) << "the list starts at 1";
          for (int i = entries.count + 1; i <= ThrowEntries::kMost; ++i) {
            EXPECT_EQ(entries.pips[static_cast<std::size_t>(i)], 0) << "past the list at " << i;
          }
        }
      }
    }
  }
}

}  // namespace
}  // namespace klossa
