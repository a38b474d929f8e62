// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/turns.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <unordered_map>
#include <unordered_set>

#include "engine/verdict.h"

namespace klossa {

bool HasFinished(const Position& position, int player, int end) {
  const int out = OutBox(player);
  const int lastRow = player == 1 ? 25 : 2;
  int stones = 0;
  for (int p = 1; p <= 26; ++p) {
    const int count = position(p, player);
    stones += count;
    if (count == 0 || p == out || (end == 1 && p == lastRow)) continue;
    return false;
  }
  return stones > 0;
}

int NotHome(const Position& position, int player) {
  const int first = player == 1 ? 1 : 8;
  int notHome = 0;
  for (int p = first; p <= first + 18; ++p) notHome += position(p, player);
  return notHome;
}

namespace {

constexpr std::uint64_t kFnvBasis = 1469598103934665603ull;
constexpr std::uint64_t kFnvPrime = 1099511628211ull;

std::uint64_t Fnv(std::uint64_t h, const void* bytes, std::size_t size) {
  const auto* p = static_cast<const unsigned char*>(bytes);
  for (std::size_t i = 0; i < size; ++i) h = (h ^ p[i]) * kFnvPrime;
  return h;
}

struct PositionKeyHash {
  std::size_t operator()(const Position& p) const { return PositionHash(p); }
};

// A state of the walk: the position and what is left to play of which list. Two paths that
// reach the same state have the same futures, so the second is not walked again.
struct State {
  Position position;
  std::uint64_t code = 0;
  bool operator==(const State&) const = default;
};

struct StateHash {
  std::size_t operator()(const State& s) const {
    return PositionHash(s.position) ^ (s.code * 0x9e3779b97f4a7c15ull);
  }
};

class TurnWalk {
 public:
  TurnWalk(const Position& position, const TurnQuestion& asked)
      : board(position), question(asked), list(asked.entries) {
    visited.reserve(1024);
  }
  std::vector<TurnEnd> Run() {
    Walk();
    return std::move(ends);
  }

 private:
  std::uint64_t Code() const;
  void Record();
  bool PlayEntry(int entry);
  void Walk();
  void ChooseDouble();

  Position board;
  const TurnQuestion& question;
  ThrowEntries list;
  unsigned playedMask = 0;  // of the list in force, by entry number
  bool chosen = false;
  int face = 0;
  int played = 0;
  std::array<TurnStep, TurnEnd::kMostSteps> path{};
  int length = 0;
  std::unordered_set<State, StateHash> visited;
  std::unordered_map<Position, std::size_t, PositionKeyHash> endAt;
  std::vector<TurnEnd> ends;
};

// In the list's own order only the next entry may be played, so how many are played says what
// is left; in any order only how many of each value are left matters.
std::uint64_t TurnWalk::Code() const {
  std::uint64_t code = (chosen ? 1u : 0u) | static_cast<std::uint64_t>(played) << 1;
  if (question.order == 1) {
    return code | static_cast<std::uint64_t>(face) << 6 |
           static_cast<std::uint64_t>(std::popcount(playedMask)) << 9;
  }
  for (int e = 1; e <= list.count; ++e) {
    if (playedMask & (1u << e)) continue;
    code += std::uint64_t{1} << (6 + 4 * list.pips[static_cast<std::size_t>(e)]);
  }
  return code;
}

void TurnWalk::Record() {
  const auto [at, fresh] = endAt.try_emplace(board, ends.size());
  if (!fresh && ends[at->second].played >= played) return;
  if (fresh) ends.emplace_back();
  TurnEnd& end = ends[at->second];
  end.position = board;
  end.played = played;
  end.face = face;
  end.steps = path;
  end.length = length;
}

// Every stone the entry can move, each step walked on from; whether any could.
bool TurnWalk::PlayEntry(int entry) {
  const int mover = question.mover;
  const int pips = list.pips[static_cast<std::size_t>(entry)];
  const int notHome = NotHome(board, mover);
  bool moved = false;
  // From the mover's in-box on, so that both sides walk alike.
  for (int i = 1; i <= 25; ++i) {
    const int from = mover == 1 ? i : 27 - i;
    if (board(from, mover) == 0) continue;
    const int to = mover == 1 ? from + pips : from - pips;
    const Verdict verdict = MoveVerdict(board, {mover, from, to, notHome}, question.rules);
    if (verdict.refusal != MoveRefusal::kAllowed) continue;
    moved = true;
    const Undo undo = Apply(board, {mover, from, verdict.landing}, question.rules);
    path[static_cast<std::size_t>(length++)] = {entry, from, verdict.landing, chosen};
    playedMask |= 1u << entry;
    ++played;
    Walk();
    --played;
    playedMask &= ~(1u << entry);
    --length;
    Revert(board, undo);
  }
  return moved;
}

void TurnWalk::Walk() {
  if (!visited.insert({board, Code()}).second) return;
  Record();
  if (HasFinished(board, question.mover, question.end)) return;
  bool moved = false;
  unsigned triedValues = 0;
  for (int e = 1; e <= list.count; ++e) {
    if (playedMask & (1u << e)) continue;
    const unsigned value = 1u << list.pips[static_cast<std::size_t>(e)];
    if (!(triedValues & value)) {
      triedValues |= value;
      moved = PlayEntry(e) || moved;
    }
    if (question.order == 1) break;
  }
  if (!moved && question.chooseDouble && !chosen) ChooseDouble();
}

void TurnWalk::ChooseDouble() {
  const ThrowEntries before = list;
  const unsigned maskBefore = playedMask;
  chosen = true;
  for (int f = 1; f <= 6; ++f) {
    list = EntriesOf(f, f, 0, question.trans);
    playedMask = 0;
    face = f;
    Walk();
  }
  face = 0;
  chosen = false;
  playedMask = maskBefore;
  list = before;
}

}  // namespace

std::uint64_t PositionHash(const Position& position) {
  std::uint64_t h = kFnvBasis;
  h = Fnv(h, position.data(), sizeof(std::int16_t) * Position::kCells);
  h = Fnv(h, position.pinned.data(), sizeof(std::uint8_t) * 26);
  h = Fnv(h, position.bar.data(), sizeof(std::int16_t) * 2);
  return h;
}

std::vector<TurnEnd> TurnEnds(const Position& position, const TurnQuestion& question) {
  return TurnWalk(position, question).Run();
}

int MostPlayed(const std::vector<TurnEnd>& ends) {
  int most = 0;
  for (const TurnEnd& end : ends) most = std::max(most, end.played);
  return most;
}

}  // namespace klossa
