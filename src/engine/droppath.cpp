// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/droppath.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <optional>
#include <unordered_map>

namespace klossa {

PathAnswer TryPath(Position& position, const DropQuestion& question, const EntryPath& path) {
  int at = question.from;
  int notHome = question.notHome;
  Undo steps[9];
  int played = 0;
  PathAnswer answer;
  for (int i = 1; i <= path.length; ++i) {
    const int e = path.entries[static_cast<std::size_t>(i)];
    const int to = at + question.pips[static_cast<std::size_t>(e)];
    const Verdict verdict = MoveVerdict(position, {1, at, to, notHome}, question.rules);
    if (verdict.refusal != MoveRefusal::kAllowed) {
      answer = {PathTrial::kRefused, verdict.refusal};
      break;
    }
    if (verdict.entersLastField) --notHome;
    if (i == path.length) break;
    if (verdict.landing >= 26) {
      answer.trial = PathTrial::kStops;
      break;
    }
    steps[played++] = Apply(position, {1, at, verdict.landing}, question.rules);
    at = verdict.landing;
  }
  while (played > 0) Revert(position, steps[--played]);
  return answer;
}

namespace {

// How many of eight places are filled; without a popcount instruction std::popcount is a call.
constexpr int Count(unsigned placed) {
  unsigned x = placed - ((placed >> 1) & 0x55u);
  x = (x & 0x33u) + ((x >> 2) & 0x33u);
  return static_cast<int>((x + (x >> 4)) & 0x0fu);
}

// Several dice played one after another by the same stone. Every order of the entries is tried
// until one carries the stone exactly as far as it was dragged with every landing allowed. Lists
// of other lengths than 2, 4 and 8 use the orders of eight: on a shorter list an order's places
// beyond the list are skipped; on a longer one (10 or 12 entries) the places name the entries
// still to play, the first eight of them, so no entry is used twice or from beyond the list.
//
// An order's path is its entries still to play, in its order, up to the first that reaches the
// distance. Trying a path depends only on its pips (every trial starts from the same board and
// curfield13: MoveCheckInit set it at the drop, a refusal leaves it, a take-back restores it),
// so each pip sequence is tried once and its answer, words and speech are reused for the orders
// that repeat it. The last refusal is the one told, as if every order had been tried.
class OrderWalk {
 public:
  OrderWalk(const Position& position, const DropQuestion& asked, const OrderTables& tables);
  // The entry a place's value names and that is still to play, or 0.
  int EntryAt(int value) const;
  // Whether some of the entries named by a set of place values add up to `sum`.
  bool CanMake(unsigned set, int sum) const {
    return sum >= 0 && sum < 64 && ((sums[set] >> sum) & 1u) != 0;
  }
  int Table(int place, int order) const;
  bool Judge(const EntryPath& path);
  // What a part of the tree of orders did, where none carried the stone: whether any of its
  // paths added up to the distance (and so was tried), and the last refusal among them.
  struct Outcome {
    bool tried = false;
    std::optional<MoveRefusal> lastRefusal;
    // What a later part did, after this one's.
    void Add(const Outcome& later) {
      tried = tried || later.tried;
      if (later.lastRefusal) lastRefusal = later.lastRefusal;
    }
  };
  // `left`: the pips of the places still to fill, three bits each, in value order (0 for a place
  // that names no entry).
  bool Visit(unsigned placed, std::uint32_t left, int sum, int at, int notHome, std::uint32_t taken,
             Outcome& out);
  // Once for every landing of the tree: a call would cost more than its work.
  [[gnu::always_inline]] bool VisitFrom(unsigned placed, std::uint32_t left, int sum, int at,
                                        int notHome, const Verdict& verdict, std::uint32_t taken,
                                        Outcome& out);
  bool Completes(unsigned placed, int sum) const;
  bool WalkEachOrder();

  // What follows a beginning, by the pips of the places still to fill (in value order) and the
  // positions where the path took or pinned a lone stone: they settle the board, the stone's
  // place, curfield13 and the orders still to walk, and so the outcome. Beginnings of equal
  // pips in another order, or of other entries with the same pips, share it. A small table
  // probed in line; once full, what is not in it is worked out again.
  // Only which places are taken is cleared for a drop: most drops never fill one.
  static constexpr std::size_t kSeen = 512;
  // An outcome kept: whether anything was tried, and the last refusal plus one (0 for none).
  struct Kept {
    bool tried;
    std::uint8_t refusal;
  };
  std::uint64_t seenKey[kSeen];
  Kept seenOutcome[kSeen];
  std::array<std::uint64_t, kSeen / 64> seenTaken{};
  std::size_t seenCount = 0;
  bool Taken(std::size_t at) const { return (seenTaken[at / 64] >> (at % 64)) & 1u; }
  std::uint32_t FirstLeft() const;
  bool Find(std::uint64_t key, Outcome& found) const;
  void Remember(std::uint64_t key, const Outcome& outcome);

  Position board;
  const DropQuestion& question;
  const OrderTables& orderTables;
  int places = 2, orders = 2;
  int walk = 0, distance = 0;
  std::array<int, kMostEntries + 1> stillToPlay{};
  int waiting = 0;
  // The sums the entries named by each set of place values can make, by bits.
  std::array<std::uint64_t, 1u << 8> sums{};
  std::unordered_map<std::uint64_t, PathAnswer> tried;
  EntryPath path;  // the beginning of the orders the tree walk is in
  DropPath result;
};

OrderWalk::OrderWalk(const Position& position, const DropQuestion& asked,
                     const OrderTables& tables)
    : board(position), question(asked), orderTables(tables) {
  if (question.movesnum == 4) {
    places = 4;
    orders = 24;
  } else if (question.movesnum != 2) {
    places = 8;
    orders = 40320;
  }
  if (question.order != 0) orders = 1;
  for (int e = 1; e <= question.movesnum; ++e) {
    if (!question.played[static_cast<std::size_t>(e)]) stillToPlay[static_cast<std::size_t>(++waiting)] = e;
  }
  walk = std::min(question.movesnum, places);
  distance = question.distance;
  sums[0] = 1;
  for (unsigned set = 1; set < (1u << places); ++set) {
    const int value = std::countr_zero(set) + 1;
    const std::uint64_t rest = sums[set & (set - 1)];
    const int e = value <= walk ? EntryAt(value) : 0;
    sums[set] = e == 0 ? rest : rest | rest << question.pips[static_cast<std::size_t>(e)];
  }
}

int OrderWalk::EntryAt(int value) const {
  int e = 0;
  if (question.movesnum <= 8) {
    e = value <= question.movesnum ? value : 0;
  } else {
    e = value <= waiting ? stillToPlay[static_cast<std::size_t>(value)] : 0;
  }
  return e != 0 && !question.played[static_cast<std::size_t>(e)] ? e : 0;
}

int OrderWalk::Table(int place, int order) const {
  if (places == 2) return orderTables.perm2(place, order);
  if (places == 4) return orderTables.perm4(place, order);
  return orderTables.perm8(place, order);
}

// Tries a path that adds up to the distance, or repeats what its pips did before; true when it
// carries the stone.
bool OrderWalk::Judge(const EntryPath& candidate) {
  std::uint64_t key = static_cast<std::uint64_t>(candidate.length);
  for (int i = 1; i <= candidate.length; ++i) {
    const int e = candidate.entries[static_cast<std::size_t>(i)];
    key = key << 8 | static_cast<std::uint64_t>(question.pips[static_cast<std::size_t>(e)]);
  }
  auto known = tried.find(key);
  if (known == tried.end()) known = tried.emplace(key, TryPath(board, question, candidate)).first;
  result.tried = true;
  const PathAnswer& answer = known->second;
  if (answer.trial == PathTrial::kRefused) result.refusal = answer.refusal;
  if (answer.trial != PathTrial::kCarries) return false;
  result.path = candidate;
  return true;
}

// Whether some order under a beginning has a path that adds up to the distance.
bool OrderWalk::Completes(unsigned placed, int sum) const {
  if (sum == distance) return true;
  if (sum > distance || Count(placed) == walk) return false;
  if (!CanMake(0xffu & ~placed, distance - sum)) return false;
  // With all eight places walked, any set of the entries left can come first.
  if (walk == 8) return true;
  for (int value = 1; value <= 8; ++value) {
    const unsigned bit = 1u << (value - 1);
    if (placed & bit) continue;
    const int e = EntryAt(value);
    if (Completes(placed | bit, sum + (e != 0 ? question.pips[static_cast<std::size_t>(e)] : 0))) return true;
  }
  return false;
}

// The pips of every place, in value order, three bits each: the places still to fill at the
// tree's root.
std::uint32_t OrderWalk::FirstLeft() const {
  std::uint32_t left = 0;
  for (int value = 8; value >= 1; --value) {
    const int e = EntryAt(value);
    left = left << 3 |
           static_cast<std::uint32_t>(e != 0 ? question.pips[static_cast<std::size_t>(e)] : 0);
  }
  return left;
}

bool OrderWalk::Find(std::uint64_t key, Outcome& found) const {
  for (std::size_t at = (key * 0x9e3779b97f4a7c15ull) >> 55; Taken(at); at = (at + 1) % kSeen) {
    if (seenKey[at] != key) continue;
    const Kept kept = seenOutcome[at];
    found.tried = kept.tried;
    if (kept.refusal != 0) found.lastRefusal = static_cast<MoveRefusal>(kept.refusal - 1);
    return true;
  }
  return false;
}

void OrderWalk::Remember(std::uint64_t key, const Outcome& outcome) {
  // Half full at most, so that a probe soon meets an empty place.
  if (seenCount >= kSeen / 2) return;
  std::size_t at = (key * 0x9e3779b97f4a7c15ull) >> 55;
  while (Taken(at)) at = (at + 1) % kSeen;
  seenTaken[at / 64] |= std::uint64_t{1} << (at % 64);
  seenKey[at] = key;
  seenOutcome[at] = {outcome.tried,
                     static_cast<std::uint8_t>(
                         outcome.lastRefusal ? static_cast<int>(*outcome.lastRefusal) + 1 : 0)};
  ++seenCount;
}

// Every order of eight in dictionary order: the orders sharing a beginning follow each other, so
// the walk is a tree of beginnings. Each landing is checked once for the beginning that reaches
// it, as trying each of the orders under it would check it: a refused or stopping beginning
// answers for every path under it that adds up to the distance, and a beginning whose orders
// cannot add up to it holds nothing to try. Beginnings of the same values that took the same
// stones leave the same board, so what follows them is worked out once. `path` holds the
// beginning's entries, and on a true answer the path that carries the stone.
bool OrderWalk::Visit(unsigned placed, std::uint32_t left, int sum, int at, int notHome,
                      std::uint32_t taken, Outcome& out) {
  const int filled = Count(placed);
  if (filled == walk) return false;
  const std::uint64_t key =
      static_cast<std::uint64_t>(taken) << 28 | static_cast<std::uint64_t>(9 - filled) << 24 | left;
  if (Outcome known; Find(key, known)) {
    out.Add(known);
    return false;
  }
  Outcome here;
  int rank = 0;       // of the value among the places still to fill
  int lastPips = -1;  // of the place before it, -1 when that named no entry
  for (int value = 1; value <= 8; ++value) {
    const unsigned bit = 1u << (value - 1);
    if (placed & bit) continue;
    const std::uint32_t low = (1u << (3 * rank)) - 1;
    const std::uint32_t rest = (left & low) | ((left >> (3 * rank + 3)) << (3 * rank));
    ++rank;
    const int e = EntryAt(value);
    if (e == 0) {
      lastPips = -1;
      if (Visit(placed | bit, rest, sum, at, notHome, taken, here)) return true;
      continue;
    }
    const int pips = question.pips[static_cast<std::size_t>(e)];
    // The same pips as the place before leave the same places to fill: the same trial again,
    // which adds nothing to what it told.
    if (pips == lastPips) continue;
    lastPips = pips;
    const int reached = sum + pips;
    if (!Completes(placed | bit, reached)) continue;
    here.tried = true;
    const Verdict verdict = MoveVerdict(board, {1, at, at + pips, notHome}, question.rules);
    path.entries[static_cast<std::size_t>(++path.length)] = e;
    if (verdict.refusal != MoveRefusal::kAllowed) {
      here.lastRefusal = verdict.refusal;
    } else if (reached == distance) {
      return true;  // the path carries the stone
    } else if (verdict.landing < 26 &&
               VisitFrom(placed | bit, rest, reached, at, notHome, verdict, taken, here)) {
      return true;
    }
    --path.length;
  }
  out.Add(here);
  Remember(key, here);
  return false;
}

// On to the next landing with this one played on the counts, as MoveIntern plays it.
inline bool OrderWalk::VisitFrom(unsigned placed, std::uint32_t left, int sum, int at, int notHome,
                                 const Verdict& verdict, std::uint32_t taken, Outcome& out) {
  const int landing = verdict.landing;
  const Undo step = Apply(board, {1, at, landing}, question.rules);
  // A pin changes the board as a take does (the rules allow only one of them).
  const bool changed = step.took || step.pinned;
  const bool carries =
      Visit(placed, left, sum, landing, notHome - (verdict.entersLastField ? 1 : 0),
            taken | (changed ? 1u << landing : 0u), out);
  Revert(board, step);
  return carries;
}

bool OrderWalk::WalkEachOrder() {
  for (int a = 1; a <= orders; ++a) {
    EntryPath candidate;
    int sum = 0;
    for (int place = 1; place <= walk && sum < distance; ++place) {
      const int e = EntryAt(Table(place, a));
      if (e == 0) continue;
      sum += question.pips[static_cast<std::size_t>(e)];
      candidate.entries[static_cast<std::size_t>(++candidate.length)] = e;
    }
    if (sum == distance && candidate.length > 0 && Judge(candidate)) return true;
  }
  return false;
}

}  // namespace

DropPath FindDropPath(const Position& position, const DropQuestion& question,
                      const OrderTables& orders) {
  OrderWalk walk(position, question, orders);
  // A path must add up to the distance exactly: a drop that no set of entries adds up to tries
  // nothing.
  if (walk.distance <= 0 || !walk.CanMake((1u << walk.places) - 1, walk.distance)) return {};
  if (walk.places == 8 && walk.orders == 40320 && orders.perm8InDictionaryOrder) {
    OrderWalk::Outcome outcome;
    const bool carries =
        walk.Visit(0, walk.FirstLeft(), 0, question.from, question.notHome, 0, outcome);
    walk.result.tried = outcome.tried || carries;
    if (carries) {
      walk.result.path = walk.path;
    } else {
      walk.result.refusal = outcome.lastRefusal;
    }
  } else {
    walk.WalkEachOrder();
  }
  return walk.result;
}

}  // namespace klossa
