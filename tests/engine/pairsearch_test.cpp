// SPDX-License-Identifier: GPL-3.0-or-later
// The computer's search of one pair of entries, with no game around it. On random positions of
// either side every line it names is one the rules allow, scored as the position after it
// scores, and never longer or better than the best line there is (worked out here by trying
// every line by hand).

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <random>
#include <vector>

#include "engine/evaluation.h"
#include "engine/pairsearch.h"
#include "engine/verdict.h"

namespace klossa {
namespace {

Orders2 PairOrders() {
  Orders2 perm2;
  perm2(1, 1) = 1;
  perm2(2, 1) = 2;
  perm2(1, 2) = 2;
  perm2(2, 2) = 1;
  return perm2;
}

// Stones outside the mover's last field.
int NotHome(const Position& position, int mover) {
  int n = 0;
  for (int p = 1; p <= 26; ++p) {
    const bool home = mover == 1 ? p >= 20 : p <= 7;
    if (!home) n += position(p, mover);
  }
  return n;
}

int FirstStone(const Position& position, int mover) {
  int p = InBox(mover);
  const int step = mover == 1 ? 1 : -1;
  while (p != OutBox(mover) && position(p, mover) == 0) p += step;
  return p;
}

struct Best {
  int length = 0;
  std::int32_t score = 0;
};

// One move of `pips` from every place holding a stone of the mover, as the verdict allows.
template <typename Each>
void EachMove(const Position& position, int mover, int pips, int notHome, Rules rules,
              Each each) {
  for (int from = 1; from <= 26; ++from) {
    if (from == OutBox(mover) || position(from, mover) == 0) continue;
    const int to = mover == 1 ? from + pips : from - pips;
    const Verdict verdict = MoveVerdict(position, {mover, from, to, notHome}, rules);
    if (verdict.refusal == MoveRefusal::kAllowed) each(from, verdict);
  }
}

// Every line of one or two moves with the pair's entries, in both orders: the longest there is,
// and the best score among those.
Best ByHand(Position position, int mover, int pipsA, int pipsB, Rules rules) {
  Best best;
  const int notHome = NotHome(position, mover);
  auto score = [&](int length) {
    const std::int32_t s = MoverPoints(position, mover);
    if (length > best.length || (length == best.length && s > best.score)) best = {length, s};
  };
  for (const auto& [first, second] : {std::pair{pipsA, pipsB}, std::pair{pipsB, pipsA}}) {
    EachMove(position, mover, first, notHome, rules, [&](int from, const Verdict& v) {
      const Undo one = Apply(position, {mover, from, v.landing}, rules);
      score(1);
      const int left = notHome - (v.entersLastField ? 1 : 0);
      EachMove(position, mover, second, left, rules, [&](int from2, const Verdict& v2) {
        const Undo two = Apply(position, {mover, from2, v2.landing}, rules);
        score(2);
        Revert(position, two);
      });
      Revert(position, one);
    });
  }
  return best;
}

// A position of a real game: each side's stones spread over its in-box, the rows and its
// out-box, with a row now and then holding one stone the other can take.
Position RandomPosition(std::mt19937& random, int stones) {
  Position position;
  std::uniform_int_distribution<int> place(1, 26);
  for (int player = 1; player <= 2; ++player) {
    for (int k = 0; k < stones; ++k) {
      int p = place(random);
      // Mostly on the rows, the boxes less often.
      if ((p == 1 || p == 26) && random() % 3 != 0) p = 2 + static_cast<int>(random() % 24);
      ++position(p, player);
    }
  }
  return position;
}

struct Scenario {
  Position position;
  int mover, pipsA, pipsB;
  Rules rules;
};

std::vector<Scenario> Scenarios() {
  std::mt19937 random(20261231);
  std::vector<Scenario> all;
  for (int n = 0; n < 600; ++n) {
    const int stones = 5 * (1 + static_cast<int>(random() % 3));
    Scenario s{RandomPosition(random, stones), 1 + static_cast<int>(random() % 2),
               1 + static_cast<int>(random() % 6), 1 + static_cast<int>(random() % 6),
               {static_cast<int>(random() % 2), static_cast<int>(random() % 2),
                static_cast<int>(random() % 3)}};
    // A side with every stone home, so bearing off is part of the search too.
    if (n % 4 == 0) {
      Position home;
      for (int k = 0; k < stones; ++k) {
        const int p = s.mover == 1 ? 20 + static_cast<int>(random() % 7)
                                   : 1 + static_cast<int>(random() % 7);
        ++home(p, s.mover);
      }
      for (int p = 1; p <= 26; ++p) home(p, 3 - s.mover) = s.position(p, 3 - s.mover);
      s.position = home;
    }
    all.push_back(s);
  }
  return all;
}

PairQuestion Ask(const Scenario& s) {
  PairQuestion q;
  q.mover = s.mover;
  q.start = FirstStone(s.position, s.mover);
  q.notHome = NotHome(s.position, s.mover);
  q.rules = s.rules;
  q.order = 0;
  q.pips[1] = s.pipsA;
  q.pips[2] = s.pipsB;
  q.present[1] = q.present[2] = true;
  q.score = MoverPoints(s.position, s.mover);
  return q;
}

// The line the answer names, played from the position: each move allowed where it is played.
std::optional<Position> Played(const Scenario& s, const PairAnswer& answer) {
  Position position = s.position;
  int notHome = NotHome(position, s.mover);
  for (int n = 0; n < answer.bestLength; ++n) {
    const PairMove& move = answer.best[n];
    const int pips = move.slot == 1 ? s.pipsA : s.pipsB;
    const int to = s.mover == 1 ? move.step.from + pips : move.step.from - pips;
    const Verdict verdict =
        MoveVerdict(position, {s.mover, move.step.from, to, notHome}, s.rules);
    if (verdict.refusal != MoveRefusal::kAllowed || verdict.landing != move.step.to ||
        verdict.takes != move.takes) {
      return std::nullopt;
    }
    notHome -= verdict.entersLastField ? 1 : 0;
    Apply(position, move.step, s.rules);
  }
  return position;
}

TEST(PairSearch, NamesOnlyLinesTheRulesAllowAndScoresThemTrue) {
  const Orders2 perm2 = PairOrders();
  int lines[3] = {0, 0, 0};
  int found[2] = {0, 0};  // the best there is, or less
  for (const Scenario& s : Scenarios()) {
    const PairAnswer answer = SearchPair(s.position, Ask(s), perm2);
    const Best best = ByHand(s.position, s.mover, s.pipsA, s.pipsB, s.rules);
    ++lines[best.length];
    // A move there is, the walk finds: its first step is a line of one.
    ASSERT_EQ(answer.bestLength > 0, best.length > 0);
    // It never names more than there is: it walks the lines in its own order and stops at the
    // first move with no second after it, so it may find less.
    ASSERT_LE(answer.bestLength, best.length);
    if (answer.bestLength == best.length) {
      EXPECT_LE(answer.bestScore, best.score);
    }
    found[answer.bestLength == best.length && answer.bestScore == best.score] += 1;
    if (best.length == 0) continue;
    const std::optional<Position> after = Played(s, answer);
    ASSERT_TRUE(after) << "the best line is not one the rules allow";
    EXPECT_EQ(MoverPoints(*after, s.mover), answer.bestScore);
    // The line left open is one move the rules allow, and its entry is marked played until the
    // game takes it back.
    if (answer.openLength == 1) {
      EXPECT_TRUE(answer.played[answer.open.slot]);
      const int pips = answer.open.slot == 1 ? s.pipsA : s.pipsB;
      const int to = s.mover == 1 ? answer.open.step.from + pips : answer.open.step.from - pips;
      const Verdict verdict = MoveVerdict(
          s.position, {s.mover, answer.open.step.from, to, NotHome(s.position, s.mover)}, s.rules);
      EXPECT_EQ(verdict.refusal, MoveRefusal::kAllowed);
      EXPECT_EQ(verdict.landing, answer.open.step.to);
    }
  }
  // The scenarios reach every kind of answer, and mostly the walk finds the best there is.
  EXPECT_GT(lines[0], 0);
  EXPECT_GT(lines[1], 0);
  EXPECT_GT(lines[2], 0);
  EXPECT_GT(found[1], found[0]);
}

TEST(PairSearch, AnEntryPlayedAlreadyLeavesOnlyTheOther) {
  Position position;
  position(10, 1) = 1;
  position(26, 1) = 14;
  position(26, 2) = 15;
  Scenario s{position, 1, 3, 5, {}};
  PairQuestion q = Ask(s);
  q.played[1] = true;  // the 3 is gone
  const PairAnswer answer = SearchPair(position, q, PairOrders());
  ASSERT_EQ(answer.bestLength, 1);
  EXPECT_EQ(answer.best[0].slot, 2);
  EXPECT_EQ(answer.best[0].step.from, 10);
  EXPECT_EQ(answer.best[0].step.to, 15);
}

// In dice order the second entry waits for the first: a first die that cannot move leaves the
// whole pair unplayed, though the second could have moved.
TEST(PairSearch, InDiceOrderABlockedFirstEntryPlaysNothing) {
  Position position;
  position(10, 1) = 1;
  position(26, 1) = 14;
  position(13, 2) = 2;  // holds the 3
  position(26, 2) = 13;
  Scenario s{position, 1, 3, 5, {}};
  PairQuestion q = Ask(s);
  q.order = 1;
  EXPECT_EQ(SearchPair(position, q, PairOrders()).bestLength, 0);
  q.order = 0;
  const PairAnswer anyOrder = SearchPair(position, q, PairOrders());
  EXPECT_EQ(anyOrder.bestLength, 2);  // 10 to 15 with the 5, then on to 18 with the 3
  EXPECT_EQ(anyOrder.best[0].slot, 2);
}

TEST(PairSearch, ALineThatTakesSaysSo) {
  Position position;
  position(10, 1) = 1;
  position(26, 1) = 14;
  position(13, 2) = 1;
  position(26, 2) = 14;
  Scenario s{position, 1, 3, 3, {}};
  const PairAnswer answer = SearchPair(position, Ask(s), PairOrders());
  ASSERT_EQ(answer.bestLength, 2);
  EXPECT_EQ(answer.best[0].step.to, 13);
  EXPECT_TRUE(answer.best[0].takes);
  EXPECT_FALSE(answer.best[1].takes);
  EXPECT_EQ(answer.best[1].step.to, 16);
}

// Under the rule that the last field waits for the others, a first move that brings the last
// stone home frees the stones there for the second. Written for the human, run for both sides.
TEST(PairSearch, AStoneComingHomeFreesTheLastFieldForTheSecondMove) {
  for (int mover = 1; mover <= 2; ++mover) {
    auto at = [mover](int p) { return mover == 1 ? p : 27 - p; };
    Position position;
    position(at(18), mover) = 1;
    position(at(22), mover) = 14;
    position(at(20), 3 - mover) = 2;  // holds the 2 from 18
    position(at(1), 3 - mover) = 13;
    Scenario s{position, mover, 3, 2, {0, 0, 1}};
    const PairAnswer answer = SearchPair(position, Ask(s), PairOrders());
    ASSERT_EQ(answer.bestLength, 2) << "mover " << mover;
    EXPECT_EQ(answer.best[0].step.from, at(18));
    EXPECT_EQ(answer.best[0].step.to, at(21));
    EXPECT_TRUE(answer.best[0].enters);
    EXPECT_TRUE(Played(s, answer));
  }
}

}  // namespace
}  // namespace klossa
