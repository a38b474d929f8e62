// SPDX-License-Identifier: GPL-3.0-or-later
// The engine's two walks that take short cuts, against the plain walks they stand for: the pair
// search by runs against the walk that scores every line it finds, and the human's combined drop
// as a tree of beginnings against trying every order of eight one by one. Both on positions and
// questions drawn at random under every rule a move reads, with tables of orders of every shape.

#include "engine/pairsearch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <numeric>
#include <random>
#include <sstream>
#include <string>

#include "engine/droppath.h"
#include "engine/evaluation.h"

namespace klossa {
namespace {

using Rng = std::mt19937;

int Pick(Rng& rng, int lo, int hi) {
  return std::uniform_int_distribution<int>(lo, hi)(rng);
}

Rules RandomRules(Rng& rng) {
  return {Pick(rng, 0, 1), Pick(rng, 0, 1), Pick(rng, 0, 2),
          Pick(rng, 0, 1), Pick(rng, 0, 1), Pick(rng, 0, 1)};
}

// Both sides' stones on the board: a middle game, a crowd of lone stones, or the mover bearing
// off; under the pinning rule some lone stones pinned, under the bar rule some taken stones on
// the bar.
Position RandomPosition(Rng& rng, int mover, const Rules& rules) {
  Position position;
  position.Fill(0);
  position.pinned.Fill(0);
  position.bar.Fill(0);
  const int stones = Pick(rng, 0, 2) == 0 ? 30 : 15;
  const int kind = Pick(rng, 0, 2);
  for (int player = 1; player <= 2; ++player) {
    for (int placed = 0; placed < stones;) {
      int p = Pick(rng, 1, 26);
      if (kind == 2 && player == mover && Pick(rng, 0, 3) != 0) {
        // Home: the last field and the out-box.
        p = player == 1 ? Pick(rng, 20, 26) : Pick(rng, 1, 7);
      }
      if (IsRow(p) && position(p, Opponent(player)) > 0) continue;
      if (IsRow(p) && position(p, player) >= (kind == 1 ? 1 : 6)) continue;
      ++position(p, player);
      ++placed;
    }
  }
  if (rules.single == 1) {
    for (int p = 2; p <= 25; ++p) {
      for (int owner = 1; owner <= 2; ++owner) {
        if (position(p, owner) != 1 || position(p, Opponent(owner)) != 0 || Pick(rng, 0, 3) != 0) {
          continue;
        }
        // The pinner's stone comes from its in-box, if it has one there.
        const int pinner = Opponent(owner);
        if (position(InBox(pinner), pinner) == 0) continue;
        --position(InBox(pinner), pinner);
        ++position(p, pinner);
        position.pinned(p) = static_cast<std::uint8_t>(owner);
      }
    }
  }
  if (rules.in == 1) {
    for (int player = 1; player <= 2; ++player) {
      position.bar(player) =
          static_cast<std::int16_t>(Pick(rng, 0, position(InBox(player), player)));
    }
  }
  return position;
}

// What the game asks of a pair: the mover's first position holding a stone from its in-box,
// its stones outside the last field, its score, and the pair's entries as a list leaves them.
PairQuestion RandomQuestion(Rng& rng, const Position& position, int mover, const Rules& rules) {
  PairQuestion q;
  q.mover = mover;
  q.start = OutBox(mover);
  for (int i = 1; i <= 26; ++i) {
    const int p = mover == 1 ? i : 27 - i;
    if (position(p, mover) > 0) {
      q.start = p;
      break;
    }
  }
  q.notHome = OutsideLastField(position, mover);
  q.rules = rules;
  q.order = Pick(rng, 0, 2);
  for (int slot = 1; slot <= 2; ++slot) {
    q.present[slot] = slot == 1 || Pick(rng, 0, 5) != 0;
    q.pips[slot] = Pick(rng, 1, 6);
    q.played[slot] = q.present[slot] && Pick(rng, 0, 5) == 0;
  }
  if (Pick(rng, 0, 2) == 0) q.pips[2] = q.pips[1];  // a double
  q.score = MoverPoints(position, mover);
  q.lastScored = Pick(rng, -500, 500);
  return q;
}

std::string Describe(const PairAnswer& a) {
  std::ostringstream out;
  out << "open " << a.openLength << " (" << a.open.slot << ": " << a.open.step.from << " to "
      << a.open.step.to << "), best " << a.bestLength;
  for (int n = 0; n < a.bestLength; ++n) {
    out << " (" << a.best[n].slot << ": " << a.best[n].step.from << " to " << a.best[n].step.to
        << ")";
  }
  out << " scoring " << a.bestScore << ", last scored " << a.lastScored << ", played "
      << a.played[1] << a.played[2];
  return out.str();
}

// The game's table of the two orders of a pair, and every other table of ones and twos: the
// runs do not rely on its shape.
Orders2 OrdersOfTwo(int shape) {
  Orders2 perm2;
  if (shape < 0) {
    perm2(1, 1) = 1;
    perm2(2, 1) = 2;
    perm2(1, 2) = 2;
    perm2(2, 2) = 1;
    return perm2;
  }
  perm2(1, 1) = static_cast<std::uint8_t>(1 + (shape & 1));
  perm2(2, 1) = static_cast<std::uint8_t>(1 + ((shape >> 1) & 1));
  perm2(1, 2) = static_cast<std::uint8_t>(1 + ((shape >> 2) & 1));
  perm2(2, 2) = static_cast<std::uint8_t>(1 + ((shape >> 3) & 1));
  return perm2;
}

TEST(PairSearch, RunsAnswerAsTheWalkOfEveryLine) {
  Rng rng(240124);
  // How the walk ended: with no line, its first line open, a later line open, or every line
  // complete. Each must be met often for the comparison to mean something.
  std::array<int, 4> ends{};
  int bestOfMany = 0;
  for (int round = 0; round < 6000; ++round) {
    const int mover = Pick(rng, 1, 2);
    const Rules rules = RandomRules(rng);
    const Position position = RandomPosition(rng, mover, rules);
    const PairQuestion question = RandomQuestion(rng, position, mover, rules);
    const Orders2 perm2 = OrdersOfTwo(Pick(rng, 0, 3) == 0 ? Pick(rng, 0, 15) : -1);
    const PairAnswer runs = SearchPair(position, question, perm2);
    const PairAnswer every = SearchPairLineByLine(position, question, perm2);
    ASSERT_TRUE(runs == every) << "round " << round << "\n  by runs: " << Describe(runs)
                               << "\n  line by line: " << Describe(every);
    if (every.bestLength == 0) {
      ++ends[0];
    } else if (every.openLength == 1) {
      ++ends[every.bestLength == 1 ? 1 : 2];
    } else {
      ++ends[3];
    }
    if (every.bestLength == 2) ++bestOfMany;
  }
  for (int e = 0; e < 4; ++e) EXPECT_GT(ends[static_cast<std::size_t>(e)], 100) << "end " << e;
  EXPECT_GT(bestOfMany, 2000);
}

// The middle game of the benchmarks: a 3 and a 5, then a double, each searched by both walks, on
// the game's table of orders and in each dice order rule.
TEST(PairSearch, RunsAnswerAsTheWalkInTheMiddleGame) {
  Position position;
  position.Fill(0);
  position.pinned.Fill(0);
  position.bar.Fill(0);
  for (auto [p, n] : {std::pair{2, 2}, {5, 1}, {8, 3}, {10, 2}, {13, 3}, {17, 2}, {20, 2}}) {
    position(p, 1) = static_cast<std::int16_t>(n);
  }
  for (auto [p, n] : {std::pair{25, 2}, {22, 1}, {19, 3}, {16, 2}, {12, 3}, {9, 2}, {6, 2}}) {
    position(p, 2) = static_cast<std::int16_t>(n);
  }
  const Orders2 perm2 = OrdersOfTwo(-1);
  for (int mover = 1; mover <= 2; ++mover) {
    for (int order = 0; order <= 2; ++order) {
      for (const auto& [a, b] : {std::pair{3, 5}, {4, 4}, {6, 1}}) {
        PairQuestion q;
        q.mover = mover;
        q.start = mover == 1 ? 2 : 25;
        q.notHome = OutsideLastField(position, mover);
        q.order = order;
        q.pips[1] = a;
        q.pips[2] = b;
        q.present[1] = q.present[2] = true;
        q.score = MoverPoints(position, mover);
        const PairAnswer runs = SearchPair(position, q, perm2);
        EXPECT_TRUE(runs == SearchPairLineByLine(position, q, perm2))
            << "mover " << mover << ", order " << order << ", " << a << " and " << b << ": "
            << Describe(runs);
        EXPECT_EQ(runs.bestLength, 2);
      }
    }
  }
}

// Every order of `places` in dictionary order, as the game's tables hold them.
template <typename Orders>
void EveryOrder(Orders& orders, int places) {
  std::array<std::uint8_t, 8> order{};
  std::iota(order.begin(), order.begin() + places, std::uint8_t{1});
  int n = 1;
  do {
    for (int place = 1; place <= places; ++place) {
      orders(place, n) = order[static_cast<std::size_t>(place - 1)];
    }
    ++n;
  } while (std::next_permutation(order.begin(), order.begin() + places));
}

TEST(DropPath, TreeOfBeginningsAnswersAsEveryOrderTriedInTurn) {
  Orders2 perm2;
  EveryOrder(perm2, 2);
  Orders4 perm4;
  EveryOrder(perm4, 4);
  const auto perm8 = std::make_unique<Orders8>();
  EveryOrder(*perm8, 8);
  ASSERT_TRUE(InDictionaryOrder(*perm8));
  const OrderTables tree{perm2, perm4, *perm8, true};
  const OrderTables each{perm2, perm4, *perm8, false};
  Rng rng(8801);
  int carried = 0, refused = 0;
  for (int round = 0; round < 400; ++round) {
    const Rules rules = RandomRules(rng);
    const Position position = RandomPosition(rng, 1, rules);
    DropQuestion q;
    q.rules = rules;
    q.notHome = OutsideLastField(position, 1);
    do {
      q.from = Pick(rng, 1, 23);
    } while (position(q.from, 1) == 0);
    static constexpr std::array<int, 7> kLengths = {3, 5, 6, 7, 8, 10, 12};
    q.movesnum = kLengths[static_cast<std::size_t>(Pick(rng, 0, 6))];
    // Few values, so that equal pips stand side by side and apart in the list.
    const int low = Pick(rng, 1, 4);
    for (int e = 1; e <= q.movesnum; ++e) {
      q.pips[static_cast<std::size_t>(e)] = Pick(rng, low, std::min(6, low + 2));
      q.played[static_cast<std::size_t>(e)] = Pick(rng, 0, 6) == 0;
    }
    q.distance = Pick(rng, 2, std::min(25, 26 - q.from));
    const DropPath byTree = FindDropPath(position, q, tree);
    const DropPath byOrder = FindDropPath(position, q, each);
    ASSERT_EQ(byTree.tried, byOrder.tried) << "round " << round;
    ASSERT_EQ(byTree.path.has_value(), byOrder.path.has_value()) << "round " << round;
    // The words of a refusal are told only when no order carries the stone.
    if (!byTree.path) {
      ASSERT_EQ(byTree.refusal, byOrder.refusal) << "round " << round;
    }
    if (byTree.path) {
      ++carried;
      ASSERT_EQ(byTree.path->length, byOrder.path->length) << "round " << round;
      for (int i = 1; i <= byTree.path->length; ++i) {
        ASSERT_EQ(byTree.path->entries[static_cast<std::size_t>(i)],
                  byOrder.path->entries[static_cast<std::size_t>(i)])
            << "round " << round << ", step " << i;
      }
    } else if (byTree.refusal) {
      ++refused;
    }
  }
  EXPECT_GT(carried, 40);
  EXPECT_GT(refused, 40);
}

}  // namespace
}  // namespace klossa
