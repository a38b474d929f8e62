// SPDX-License-Identifier: GPL-3.0-or-later
// The human's drop over several entries, with no game around it. On random positions, throws and
// drops, a path is found exactly when some sequence of the entries still to play adds up to the
// distance with every landing allowed (worked out here by trying every sequence by hand), the
// path found is one of those, and the walk over every order and the tree walk over shared
// beginnings answer alike.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <numeric>
#include <random>
#include <set>
#include <vector>

#include "engine/droppath.h"
#include "engine/entries.h"

namespace klossa {
namespace {

// Every order of `n` places, in dictionary order, as the order tables hold them.
template <typename OrdersN, int n>
std::unique_ptr<OrdersN> EveryOrder() {
  auto table = std::make_unique<OrdersN>();
  std::array<int, n> order{};
  std::iota(order.begin(), order.end(), 1);
  int number = 1;
  do {
    for (int place = 1; place <= n; ++place) {
      (*table)(place, number) = static_cast<std::uint8_t>(order[static_cast<std::size_t>(place - 1)]);
    }
    ++number;
  } while (std::next_permutation(order.begin(), order.end()));
  return table;
}

struct Tables {
  std::unique_ptr<Orders2> perm2 = EveryOrder<Orders2, 2>();
  std::unique_ptr<Orders4> perm4 = EveryOrder<Orders4, 4>();
  std::unique_ptr<Orders8> perm8 = EveryOrder<Orders8, 8>();
  OrderTables Walked(bool dictionary) const { return {*perm2, *perm4, *perm8, dictionary}; }
};

const Tables& SharedTables() {
  static const Tables tables;
  return tables;
}

struct ByHand {
  bool carries = false;  // some sequence adds up to the distance with every landing allowed
  std::set<MoveRefusal> refusals;
};

// Whether the entries left after `e` can still make up the rest of the distance.
bool CanStillAddUp(const DropQuestion& q, std::vector<bool> used, int e, int sum) {
  used[static_cast<std::size_t>(e)] = true;
  std::vector<int> left;
  for (int k = 1; k <= q.movesnum; ++k) {
    if (!q.played[static_cast<std::size_t>(k)] && !used[static_cast<std::size_t>(k)]) {
      left.push_back(q.pips[static_cast<std::size_t>(k)]);
    }
  }
  std::vector<bool> reach(static_cast<std::size_t>(q.distance + 1), false);
  reach[static_cast<std::size_t>(sum)] = true;
  for (int pips : left) {
    for (int s = q.distance - pips; s >= sum; --s) {
      if (reach[static_cast<std::size_t>(s)]) reach[static_cast<std::size_t>(s + pips)] = true;
    }
  }
  return reach[static_cast<std::size_t>(q.distance)];
}

// Every sequence of distinct entries still to play, from the stone's place on.
void Sequences(Position& position, const DropQuestion& q, std::vector<bool>& used, int at,
               int sum, int notHome, ByHand& out) {
  for (int e = 1; e <= q.movesnum; ++e) {
    if (q.played[static_cast<std::size_t>(e)] || used[static_cast<std::size_t>(e)]) continue;
    const int pips = q.pips[static_cast<std::size_t>(e)];
    if (sum + pips > q.distance) continue;
    // A sequence that can't add up to the distance is never tried: only whole ones count.
    const Verdict verdict = MoveVerdict(position, {1, at, at + pips, notHome}, q.rules);
    const bool last = sum + pips == q.distance;
    if (verdict.refusal != MoveRefusal::kAllowed) {
      if (last || CanStillAddUp(q, used, e, sum + pips)) out.refusals.insert(verdict.refusal);
      continue;
    }
    if (last) {
      out.carries = true;
      continue;
    }
    if (verdict.landing >= 26) continue;  // a borne-off stone goes no further
    used[static_cast<std::size_t>(e)] = true;
    const Undo step = Apply(position, {1, at, verdict.landing}, q.rules);
    Sequences(position, q, used, verdict.landing, sum + pips,
              notHome - (verdict.entersLastField ? 1 : 0), out);
    Revert(position, step);
    used[static_cast<std::size_t>(e)] = false;
  }
}

struct Drop {
  Position position;
  DropQuestion question;
};

int NotHome(const Position& position) {
  int n = 0;
  for (int p = 1; p <= 19; ++p) n += position(p, 1);
  return n;
}

std::vector<Drop> Drops() {
  std::mt19937 random(19);
  std::vector<Drop> all;
  while (all.size() < 1500) {
    Drop drop;
    // Every stone home, stones all over, or all home but the one dragged, which comes home on
    // the way (and may then bear off or move on in the last field).
    const int kind = static_cast<int>(random() % 3);
    const int straggler = 8 + static_cast<int>(random() % 12);
    for (int k = 0; k < 15; ++k) {
      int p = kind == 1 ? 1 + static_cast<int>(random() % 25) : 20 + static_cast<int>(random() % 6);
      if (kind == 2 && k == 0) p = straggler;
      ++drop.position(p, 1);
    }
    for (int k = 0; k < 15; ++k) ++drop.position(2 + static_cast<int>(random() % 25), 2);
    DropQuestion& q = drop.question;
    const ThrowEntries list = EntriesOf(1 + static_cast<int>(random() % 6),
                                        1 + static_cast<int>(random() % 6),
                                        static_cast<int>(random() % 2),
                                        static_cast<int>(random() % 3));
    if (list.count > 8) continue;  // only the first eight of a longer list are walked
    q.movesnum = list.count;
    for (int e = 1; e <= list.count; ++e) {
      q.pips[static_cast<std::size_t>(e)] = list.pips[static_cast<std::size_t>(e)];
      q.played[static_cast<std::size_t>(e)] = random() % 5 == 0;
    }
    std::vector<int> stones;
    for (int p = 1; p <= 25; ++p) {
      if (drop.position(p, 1) > 0) stones.push_back(p);
    }
    q.from = kind == 2 ? straggler : stones[random() % stones.size()];
    q.distance = 1 + static_cast<int>(random() % static_cast<unsigned>(26 - q.from));
    q.notHome = NotHome(drop.position);
    q.rules = {static_cast<int>(random() % 2), static_cast<int>(random() % 2),
               static_cast<int>(random() % 3)};
    all.push_back(drop);
  }
  return all;
}

TEST(DropPath, FoundExactlyWhenSomeSequenceCarriesTheStone) {
  const Tables& tables = SharedTables();
  int carried = 0, refused = 0;
  for (Drop& drop : Drops()) {
    const DropQuestion& q = drop.question;
    ByHand hand;
    std::vector<bool> used(kMostEntries + 1, false);
    Position scratch = drop.position;
    Sequences(scratch, q, used, q.from, 0, q.notHome, hand);

    const DropPath tree = FindDropPath(drop.position, q, tables.Walked(true));
    const DropPath each = FindDropPath(drop.position, q, tables.Walked(false));
    ASSERT_EQ(tree.path.has_value(), hand.carries) << "from " << q.from << " by " << q.distance;
    if (tree.path) {
      ++carried;
      // The path found is whole: distinct entries still to play, adding up to the distance,
      // each landing allowed.
      Position position = drop.position;
      EXPECT_EQ(TryPath(position, q, *tree.path).trial, PathTrial::kCarries);
      EXPECT_EQ(position, drop.position);  // a trial leaves the position as it was
      int sum = 0;
      std::set<int> entries;
      for (int i = 1; i <= tree.path->length; ++i) {
        const int e = tree.path->entries[static_cast<std::size_t>(i)];
        EXPECT_FALSE(q.played[static_cast<std::size_t>(e)]);
        entries.insert(e);
        sum += q.pips[static_cast<std::size_t>(e)];
      }
      EXPECT_EQ(static_cast<int>(entries.size()), tree.path->length);
      EXPECT_EQ(sum, q.distance);
    } else if (tree.refusal) {
      ++refused;
      EXPECT_TRUE(hand.refusals.count(*tree.refusal)) << "a refusal no sequence met";
    }
    // Both walks answer alike: the same first path in order, or the same refusal (a walk that
    // finds a path may have met refusals on its way; the path is what counts then).
    ASSERT_EQ(each.path.has_value(), tree.path.has_value());
    if (tree.path) {
      ASSERT_EQ(each.path->length, tree.path->length);
      for (int i = 1; i <= tree.path->length; ++i) {
        EXPECT_EQ(each.path->entries[static_cast<std::size_t>(i)],
                  tree.path->entries[static_cast<std::size_t>(i)]);
      }
    } else {
      EXPECT_EQ(each.refusal, tree.refusal);
    }
    EXPECT_EQ(each.tried, tree.tried);
    // Something was tried exactly when some of the entries add up to the distance.
    std::vector<bool> none(kMostEntries + 1, false);
    EXPECT_EQ(tree.tried, CanStillAddUp(q, none, 0, 0));
  }
  EXPECT_GT(carried, 50);
  EXPECT_GT(refused, 50);
}

// In dice order only the list's own order is tried: the entries still to play, first to last.
TEST(DropPath, InDiceOrderOnlyTheListsOrder) {
  Position position;
  position(5, 1) = 15;
  position(7, 2) = 2;  // holds the 2 from 5
  position(26, 2) = 13;
  DropQuestion q;
  q.from = 5;
  q.distance = 7;
  q.notHome = 15;
  q.movesnum = 2;
  q.pips = {0, 2, 5};
  const Tables& tables = SharedTables();
  const DropPath any = FindDropPath(position, q, tables.Walked(true));
  ASSERT_TRUE(any.path);  // the 5 first, then the 2
  EXPECT_EQ(any.path->entries[1], 2);
  q.order = 1;
  const DropPath inOrder = FindDropPath(position, q, tables.Walked(true));
  EXPECT_FALSE(inOrder.path);
  EXPECT_EQ(inOrder.refusal, MoveRefusal::kBlocked);
}

TEST(DropPath, ADistanceNoEntriesAddUpToTriesNothing) {
  Position position;
  position(5, 1) = 15;
  position(26, 2) = 15;
  DropQuestion q;
  q.from = 5;
  q.distance = 4;
  q.notHome = 15;
  q.movesnum = 2;
  q.pips = {0, 1, 2};
  const DropPath found = FindDropPath(position, q, SharedTables().Walked(true));
  EXPECT_FALSE(found.path);
  EXPECT_FALSE(found.refusal);
  EXPECT_FALSE(found.tried);
}

}  // namespace
}  // namespace klossa
