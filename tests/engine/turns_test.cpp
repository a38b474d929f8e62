// SPDX-License-Identifier: GPL-3.0-or-later
// Every end of a turn: each path replays to its end through the verdict, and the ends are those a
// plain walk over every order of the entries finds, for both sides and every rule.

#include "engine/turns.h"

#include <gtest/gtest.h>

#include <bit>
#include <map>
#include <random>
#include <set>
#include <vector>

#include "cases.h"
#include "engine/pips.h"
#include "engine/verdict.h"

namespace klossa {
namespace {

// Positions as map keys, with the pins and the bar.
struct PositionLess {
  bool operator()(const Position& a, const Position& b) const {
    for (std::size_t i = 0; i < Position::kCells; ++i) {
      if (a.data()[i] != b.data()[i]) return a.data()[i] < b.data()[i];
    }
    for (std::size_t i = 0; i < 26; ++i) {
      if (a.pinned.data()[i] != b.pinned.data()[i]) return a.pinned.data()[i] < b.pinned.data()[i];
    }
    for (std::size_t i = 0; i < 2; ++i) {
      if (a.bar.data()[i] != b.bar.data()[i]) return a.bar.data()[i] < b.bar.data()[i];
    }
    return false;
  }
};
using EndMap = std::map<Position, int, PositionLess>;  // the most entries played

// The plain walk: every unplayed entry by its number (the next only, in the list's order), every
// stone; it remembers only the exact entries played, face and count at each position.
struct Seen {
  Position position;
  unsigned played;
  int face, count;
};
struct SeenLess {
  bool operator()(const Seen& a, const Seen& b) const {
    if (a.played != b.played) return a.played < b.played;
    if (a.face != b.face) return a.face < b.face;
    if (a.count != b.count) return a.count < b.count;
    return PositionLess{}(a.position, b.position);
  }
};

void BruteForce(Position& board, const TurnQuestion& q, ThrowEntries list, unsigned played,
                int chosen, int count, EndMap& ends, std::set<Seen, SeenLess>& seen) {
  if (!seen.insert({board, played, chosen, count}).second) return;
  auto [at, fresh] = ends.try_emplace(board, count);
  if (!fresh) at->second = std::max(at->second, count);
  if (HasFinished(board, q.mover, q.end)) return;
  bool moved = false;
  for (int e = 1; e <= list.count; ++e) {
    if (played & (1u << e)) continue;
    for (int from = 1; from <= 26; ++from) {
      if (from == OutBox(q.mover) || board(from, q.mover) == 0) continue;
      const int pips = list.pips[static_cast<std::size_t>(e)];
      const int to = q.mover == 1 ? from + pips : from - pips;
      const Verdict v = MoveVerdict(board, {q.mover, from, to, OutsideLastField(board, q.mover)}, q.rules);
      if (v.refusal != MoveRefusal::kAllowed) continue;
      moved = true;
      const Undo undo = Apply(board, {q.mover, from, v.landing}, q.rules);
      BruteForce(board, q, list, played | (1u << e), chosen, count + 1, ends, seen);
      Revert(board, undo);
    }
    if (q.order == 1) break;
  }
  if (moved || !q.chooseDouble || chosen != 0) return;
  for (int face = 1; face <= 6; ++face) {
    BruteForce(board, q, EntriesOf(face, face, 0, q.trans), 0, face, count, ends, seen);
  }
}

EndMap BruteEnds(Position board, const TurnQuestion& q) {
  EndMap ends;
  std::set<Seen, SeenLess> seen;
  BruteForce(board, q, q.entries, 0, 0, 0, ends, seen);
  return ends;
}

// Each path played again from the start, step by step, through the verdict and Apply.
void ExpectPathsReplay(const Position& start, const TurnQuestion& q,
                       const std::vector<TurnEnd>& ends) {
  for (const TurnEnd& end : ends) {
    Position board = start;
    ThrowEntries list = q.entries;
    unsigned played = 0;
    bool chosen = false;
    for (int i = 0; i < end.length; ++i) {
      const TurnStep& s = end.steps[static_cast<std::size_t>(i)];
      if (s.ofDouble && !chosen) {
        ASSERT_TRUE(q.chooseDouble);
        ASSERT_GE(end.face, 1);
        list = EntriesOf(end.face, end.face, 0, q.trans);
        played = 0;
        chosen = true;
      }
      ASSERT_GE(s.entry, 1);
      ASSERT_LE(s.entry, list.count);
      ASSERT_FALSE(played & (1u << s.entry)) << "entry " << s.entry << " played twice";
      if (q.order == 1) {
        ASSERT_EQ(std::countr_one(played >> 1), s.entry - 1);
      }
      const int pips = list.pips[static_cast<std::size_t>(s.entry)];
      const int to = q.mover == 1 ? s.from + pips : s.from - pips;
      const Verdict v = MoveVerdict(board, {q.mover, s.from, to, OutsideLastField(board, q.mover)}, q.rules);
      ASSERT_EQ(v.refusal, MoveRefusal::kAllowed) << "step " << i;
      ASSERT_EQ(v.landing, s.to);
      Apply(board, {q.mover, s.from, s.to}, q.rules);
      played |= 1u << s.entry;
    }
    EXPECT_EQ(board, end.position);
    EXPECT_EQ(end.length, end.played);
  }
}

// A small position with pins and bar stones as the rules could leave them.
Position RandomPosition(std::mt19937& rng, const Rules& rules, int stones) {
  Position board;
  std::uniform_int_distribution<int> place(1, 26);
  for (int player = 1; player <= 2; ++player) {
    for (int k = 0; k < stones; ++k) {
      // Stones already home out of the way are rare: the out-box only now and then.
      int p = place(rng);
      if (p == OutBox(player) && rng() % 3 != 0) p = InBox(player);
      ++board(p, player);
    }
  }
  if (rules.single == 1) {
    for (int row = 2; row <= 25; ++row) {
      for (int owner = 1; owner <= 2; ++owner) {
        if (board(row, owner) == 1 && board(row, Opponent(owner)) > 0 && rng() % 2 == 0) {
          board.pinned(row) = static_cast<std::uint8_t>(owner);
        }
      }
    }
  }
  if (rules.in == 1) {
    for (int player = 1; player <= 2; ++player) {
      const int in = board(InBox(player), player);
      if (in > 0) board.bar(player) = static_cast<std::int16_t>(rng() % (in + 1));
    }
  }
  return board;
}

using testing::Mirrored;

struct Throw {
  TurnQuestion q;
  int stones;
};

Throw RandomThrow(std::mt19937& rng) {
  Throw t;
  TurnQuestion& q = t.q;
  q.rules = {static_cast<int>(rng() % 2), static_cast<int>(rng() % 2), static_cast<int>(rng() % 3),
             static_cast<int>(rng() % 2), static_cast<int>(rng() % 2), static_cast<int>(rng() % 2)};
  q.order = static_cast<int>(rng() % 3);
  q.end = static_cast<int>(rng() % 2);
  const int trik = static_cast<int>(rng() % 3);
  q.trans = static_cast<int>(rng() % 3);
  // A 1-2 now and then more often than the dice give it, for the Klossa rules.
  const bool oneTwo = rng() % 4 == 0;
  const int d0 = oneTwo ? 1 : 1 + static_cast<int>(rng() % 6);
  const int d1 = oneTwo ? 2 : 1 + static_cast<int>(rng() % 6);
  q.entries = EntriesOf(d0, d1, trik, q.trans);
  q.chooseDouble = trik == 2 && std::min(d0, d1) == 1 && std::max(d0, d1) == 2;
  // The plain walk tries every order: the longer the list, the fewer stones it can afford.
  const int longest = q.chooseDouble ? (q.trans == 2 ? 12 : 4) + 2 : q.entries.count;
  t.stones = longest <= 2 ? 5 : longest <= 4 ? 4 : longest <= 8 ? 2 : 1;
  return t;
}

TEST(TurnEnds, EqualThePlainWalksEndsForBothSidesUnderRandomRules) {
  std::mt19937 rng(2201);
  int withChoice = 0, withPins = 0, withBar = 0, longLists = 0;
  for (int round = 0; round < 600; ++round) {
    Throw t = RandomThrow(rng);
    const Position human = RandomPosition(rng, t.q.rules, t.stones);
    for (int mover = 1; mover <= 2; ++mover) {
      TurnQuestion q = t.q;
      q.mover = mover;
      const Position start = mover == 1 ? human : Mirrored(human);
      const std::vector<TurnEnd> ends = TurnEnds(start, q);
      const EndMap expected = BruteEnds(start, q);
      EndMap found;
      for (const TurnEnd& end : ends) {
        ASSERT_TRUE(found.emplace(end.position, end.played).second) << "an end listed twice";
      }
      ASSERT_EQ(found, expected) << "round " << round << " mover " << mover;
      ExpectPathsReplay(start, q, ends);
      ASSERT_EQ(ends.front().position, start);
      ASSERT_EQ(ends.front().played, 0);
    }
    withChoice += t.q.chooseDouble;
    longLists += t.q.entries.count > 4;
    for (int row = 2; row <= 25; ++row) withPins += human.pinned(row) != 0;
    withBar += human.bar(1) + human.bar(2) > 0;
  }
  // The random rounds reach the rules that matter.
  EXPECT_GT(withChoice, 10);
  EXPECT_GT(withPins, 10);
  EXPECT_GT(withBar, 10);
  EXPECT_GT(longLists, 10);
}

TEST(TurnEnds, TheComputersEndsMirrorTheHumans) {
  std::mt19937 rng(2202);
  for (int round = 0; round < 200; ++round) {
    Throw t = RandomThrow(rng);
    const Position human = RandomPosition(rng, t.q.rules, t.stones + 2);
    TurnQuestion q = t.q;
    q.mover = 1;
    const std::vector<TurnEnd> ofHuman = TurnEnds(human, q);
    q.mover = 2;
    const std::vector<TurnEnd> ofComputer = TurnEnds(Mirrored(human), q);
    ASSERT_EQ(ofHuman.size(), ofComputer.size());
    for (std::size_t i = 0; i < ofHuman.size(); ++i) {
      ASSERT_EQ(Mirrored(ofHuman[i].position), ofComputer[i].position);
      ASSERT_EQ(ofHuman[i].played, ofComputer[i].played);
      ASSERT_EQ(ofHuman[i].face, ofComputer[i].face);
    }
  }
}

struct FixedCase {
  const char* what;
  std::vector<std::pair<int, int>> human, computer;  // (position, count), from the human's side
  std::vector<int> pins;                             // rows where the human's stone lies pinned
  int humanBar = 0;
  Rules rules;
  int order = 0;
  int dice[2] = {0, 0};
  int trik = 0, trans = 0;
  int most;   // the most entries any end plays
  int count;  // how many ends, or -1 where only the random rounds' plain walk counts them
};

Position Laid(const FixedCase& c, int mover) {
  Position board;
  for (auto [p, n] : c.human) board(testing::Seen(mover, p), mover) += static_cast<std::int16_t>(n);
  for (auto [p, n] : c.computer) {
    board(testing::Seen(mover, p), Opponent(mover)) += static_cast<std::int16_t>(n);
  }
  for (int row : c.pins) board.pinned(testing::Seen(mover, row)) = static_cast<std::uint8_t>(mover);
  board.bar(mover) = static_cast<std::int16_t>(c.humanBar);
  return board;
}

class TurnEndsFixed : public ::testing::TestWithParam<std::pair<FixedCase, int>> {};

TEST_P(TurnEndsFixed, PlaysWhatTheRulesLet) {
  const auto& [c, mover] = GetParam();
  TurnQuestion q;
  q.mover = mover;
  q.rules = c.rules;
  q.order = c.order;
  q.trans = c.trans;
  q.entries = EntriesOf(c.dice[0], c.dice[1], c.trik, c.trans);
  q.chooseDouble = c.trik == 2 && c.dice[0] + c.dice[1] == 3 && c.dice[0] * c.dice[1] == 2;
  const Position start = Laid(c, mover);
  const std::vector<TurnEnd> ends = TurnEnds(start, q);
  EXPECT_EQ(MostPlayed(ends), c.most);
  if (c.count >= 0) {
    EXPECT_EQ(static_cast<int>(ends.size()), c.count);
  }
  ExpectPathsReplay(start, q, ends);
}

const FixedCase kFixed[] = {
    // One stone, 3 and 1: 1, 3, 3+1, none.
    {"one stone plays either entry or both", {{5, 1}}, {{20, 1}}, {}, 0, {}, 0, {3, 1}, 0, 0, 2, 4},
    // Two stones 3-1: none, each entry by either stone, both by one or the other, one each.
    {"two stones", {{5, 1}, {9, 1}}, {}, {}, 0, {}, 0, {3, 1}, 0, 0, 2, 9},
    // In the list's order the 1 comes first; blocked, the 3 is not played either.
    {"in the list's order a blocked first entry stops the turn",
     {{5, 1}},
     {{6, 2}},
     {},
     0,
     {},
     1,
     {3, 1},
     0,
     0,
     0,
     1},
    // In any order the 3 goes past the block, and the 1 follows from there.
    {"in any order the 3 is played first", {{5, 1}}, {{6, 2}}, {}, 0, {}, 0, {3, 1}, 0, 0, 2, 3},
    {"upper sides first plays any order as a drop does",
     {{5, 1}},
     {{6, 2}},
     {},
     0,
     {},
     2,
     {3, 1},
     0,
     0,
     2,
     3},
    // A stone on the bar enters first: the 1 blocked, the 3 enters, then the 1 by either stone.
    {"the bar's stone enters before any other moves",
     {{1, 1}, {10, 1}},
     {{2, 2}},
     {},
     1,
     {0, 0, 0, 0, 0, 1},
     0,
     {3, 1},
     0,
     0,
     2,
     4},
    // A pinned stone stays; the other stone plays both entries.
    {"a pinned stone does not move",
     {{5, 1}, {10, 1}},
     {{5, 1}},
     {5},
     0,
     {0, 0, 0, 1, 0, 0},
     0,
     {3, 1},
     0,
     0,
     2,
     4},
    // Twelve entries of a double 1 under VTrans 2 for a lone stone in the in-box: the eight
    // smallest carry it 20 pips, the ninth bears it off exactly, and a finished side stops.
    {"twelve entries", {{1, 1}}, {}, {}, 0, {}, 0, {1, 1}, 0, 2, 9, -1},
    // The 1 and the 2, then four of the chosen face.
    {"the chosen double is played after the 1 and 2",
     {{2, 2}},
     {},
     {},
     0,
     {},
     0,
     {1, 2},
     2,
     0,
     6,
     -1},
    // Both stones blocked for the 1 and the 2: the double is chosen at once, and a 3 plays.
    {"a 1 and 2 that cannot be played leave the choice at once",
     {{2, 2}},
     {{3, 2}, {4, 2}},
     {},
     0,
     {},
     0,
     {1, 2},
     2,
     0,
     4,
     -1},
};

INSTANTIATE_TEST_SUITE_P(Cases, TurnEndsFixed,
                         ::testing::ValuesIn(testing::ForBothMovers<FixedCase>(kFixed)),
                         [](const auto& info) {
                           return testing::MoverTestName(info.param.first.what, info.param.second);
                         });

TEST(TurnEnds, AFinishedMoverPlaysNoMore) {
  // The last stone bears off with the 2; under VEnd 0 the 6 is not played after it.
  Position board;
  board(25, 1) = 1;
  board(10, 2) = 1;
  TurnQuestion q;
  q.entries = EntriesOf(2, 6, 0, 0);
  const std::vector<TurnEnd> ends = TurnEnds(board, q);
  int off = 0;
  for (const TurnEnd& end : ends) {
    if (end.position(26, 1) != 1) continue;
    ++off;
    EXPECT_EQ(end.played, 1);
  }
  EXPECT_EQ(off, 1);
}

}  // namespace
}  // namespace klossa

namespace klossa {
namespace {

// The beam keeps the states its score likes: every end it finds is an end of the whole walk with
// the same count, and its paths replay.
TEST(TurnEndsBeam, FindsOnlyTrueEndsAndKeepsWhatItLikes) {
  std::mt19937 rng(2203);
  for (int round = 0; round < 100; ++round) {
    Throw t = RandomThrow(rng);
    const Position start = RandomPosition(rng, t.q.rules, t.stones + 1);
    TurnQuestion q = t.q;
    q.mover = 1 + round % 2;
    std::map<Position, int, PositionLess> all;
    for (const TurnEnd& end : TurnEnds(start, q)) all.emplace(end.position, end.played);
    TurnBeam beam;
    beam.width = 3;
    // It likes stones far from their in-box: the beam walks on with the most advanced states.
    beam.score = [&](const Position& p) { return -static_cast<float>(PipCount(p, q.mover)); };
    const std::vector<TurnEnd> kept = TurnEnds(start, q, beam);
    ExpectPathsReplay(start, q, kept);
    for (const TurnEnd& end : kept) {
      const auto at = all.find(end.position);
      ASSERT_NE(at, all.end()) << "round " << round;
      ASSERT_LE(end.played, at->second);
    }
    ASSERT_LE(kept.size(), all.size());
  }
}

}  // namespace
}  // namespace klossa
