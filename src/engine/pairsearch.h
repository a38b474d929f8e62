// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The computer's search of one pair of entries of its move list: every pair of from-positions in
// one or both orders of the two entries, each line judged by the verdict and scored by the
// evaluation, the best line kept. It works on a copy of the position and hands back what it
// found; the game plays it.

#include <cstdint>

#include "engine/orders.h"
#include "engine/position.h"
#include "engine/verdict.h"

namespace klossa {

// What the search of a pair is asked.
struct PairQuestion {
  int mover = 1;
  int start = 1;     // the mover's first position holding a stone, from its in-box (cbpstart)
  int notHome = 0;   // the mover's stones outside its last field (field13)
  Rules rules;
  int order = 0;     // VOrder: 0 both orders of the pair, else dice order (1 strictly)
  // The pair's two entries by slot (1 and 2): their pips, whether the list has them at all, and
  // whether they are played already.
  int pips[3] = {0, 0, 0};
  bool present[3] = {false, false, false};
  bool played[3] = {false, false, false};
  std::int32_t score = 0;      // the mover's score before any trial move
  std::int32_t lastScored = 0; // the score of the last line scored before this pair
};

// A move of a line, by the slot of the entry it plays.
struct PairMove {
  int slot = 0;
  Step step;
  bool takes = false;
  bool enters = false;          // into the mover's last field
  std::int32_t change = 0;      // what it changes in the mover's score
};

struct PairAnswer {
  // The line the walk leaves open (its first move without a second): the game leaves it played.
  int openLength = 0;
  PairMove open;
  // The best line: the longest, and among those the last to score as well as or better than
  // every line before it.
  int bestLength = 0;
  PairMove best[2];
  std::int32_t bestScore = 0;
  std::int32_t lastScored = 0;  // the score of the last line scored
  bool played[3] = {false, false, false};  // the pair's used flags after the search
};

PairAnswer SearchPair(const Position& position, const PairQuestion& question,
                      const Orders2& perm2);

// The same search scoring every line it finds, one by one, as it was first written: slower, and
// kept to check SearchPair against (the checked build does at every search).
PairAnswer SearchPairLineByLine(const Position& position, const PairQuestion& question,
                                const Orders2& perm2);

// The same answer: the same lines and scores. The best score counts only with a best line.
bool operator==(const PairMove& a, const PairMove& b);
bool operator==(const PairAnswer& a, const PairAnswer& b);

}  // namespace klossa
