// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/turns.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <numeric>
#include <unordered_map>
#include <unordered_set>

#include "engine/verdict.h"

namespace klossa {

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

// A state reached, with the step that reached it from its parent.
struct Node {
  State state;
  int parent = -1;
  TurnStep step;
  int played = 0;
  int face = 0;             // the chosen double's, 0 before the choice
  unsigned playedMask = 0;  // of the list in force, by entry number
};

class TurnWalk {
 public:
  TurnWalk(const Position& position, const TurnQuestion& asked, const TurnBeam& kept)
      : question(asked), beam(kept) {
    Node start;
    start.state.position = position;
    start.state.code = Code(start);
    nodes.push_back(start);
    visited.insert(start.state);
  }
  std::vector<TurnEnd> Run();

 private:
  ThrowEntries ListOf(const Node& node) const {
    return node.face == 0 ? question.entries : EntriesOf(node.face, node.face, 0, question.trans);
  }
  std::uint64_t Code(const Node& node) const;
  void Record(int index);
  bool Add(Node node, std::vector<int>& level);
  bool Expand(int index, std::vector<int>& next);
  void Choose(int index, std::vector<int>& level);
  void Prune(std::vector<int>& level) const;

  const TurnQuestion& question;
  const TurnBeam& beam;
  std::vector<Node> nodes;
  std::unordered_set<State, StateHash> visited;
  std::unordered_map<Position, std::size_t, PositionKeyHash> endAt;
  std::vector<int> endNodes;
};

// In the list's own order only the next entry may be played, so how many are played says what
// is left; in any order only how many of each value are left matters.
std::uint64_t TurnWalk::Code(const Node& node) const {
  std::uint64_t code = (node.face != 0 ? 1u : 0u) | static_cast<std::uint64_t>(node.played) << 1;
  if (question.order == 1) {
    return code | static_cast<std::uint64_t>(node.face) << 6 |
           static_cast<std::uint64_t>(std::popcount(node.playedMask)) << 9;
  }
  const ThrowEntries list = ListOf(node);
  for (int e = 1; e <= list.count; ++e) {
    if (node.playedMask & (1u << e)) continue;
    code += std::uint64_t{1} << (6 + 4 * list.pips[static_cast<std::size_t>(e)]);
  }
  return code;
}

void TurnWalk::Record(int index) {
  const Node& node = nodes[static_cast<std::size_t>(index)];
  const auto [at, fresh] = endAt.try_emplace(node.state.position, endNodes.size());
  if (fresh) {
    endNodes.push_back(index);
  } else if (nodes[static_cast<std::size_t>(endNodes[at->second])].played < node.played) {
    endNodes[at->second] = index;
  }
}

bool TurnWalk::Add(Node node, std::vector<int>& level) {
  node.state.code = Code(node);
  if (!visited.insert(node.state).second) return false;
  level.push_back(static_cast<int>(nodes.size()));
  nodes.push_back(std::move(node));
  return true;
}

// Every stone each entry still to play can move (each value once: equal entries lead to the same
// states), the new states into `next`; whether any could move.
bool TurnWalk::Expand(int index, std::vector<int>& next) {
  const int mover = question.mover;
  Position board = nodes[static_cast<std::size_t>(index)].state.position;
  const Node parent = nodes[static_cast<std::size_t>(index)];
  const ThrowEntries list = ListOf(parent);
  const int notHome = OutsideLastField(board, mover);
  bool moved = false;
  unsigned triedValues = 0;
  for (int e = 1; e <= list.count; ++e) {
    if (parent.playedMask & (1u << e)) continue;
    const int pips = list.pips[static_cast<std::size_t>(e)];
    if (triedValues & (1u << pips)) continue;
    triedValues |= 1u << pips;
    // From the mover's in-box on, so that both sides walk alike.
    for (int i = 1; i <= 25; ++i) {
      const int from = mover == 1 ? i : 27 - i;
      if (board(from, mover) == 0) continue;
      const int to = mover == 1 ? from + pips : from - pips;
      const Verdict verdict = MoveVerdict(board, {mover, from, to, notHome}, question.rules);
      if (verdict.refusal != MoveRefusal::kAllowed) continue;
      moved = true;
      const Undo undo = Apply(board, {mover, from, verdict.landing}, question.rules);
      Node child;
      child.state.position = board;
      child.parent = index;
      child.step = {e, from, verdict.landing, parent.face != 0};
      child.played = parent.played + 1;
      child.face = parent.face;
      child.playedMask = parent.playedMask | (1u << e);
      Add(std::move(child), next);
      Revert(board, undo);
    }
    if (question.order == 1) break;
  }
  return moved;
}

// The 1 and the 2 played or unplayable: each face's double follows, at the same count.
void TurnWalk::Choose(int index, std::vector<int>& level) {
  for (int f = 1; f <= 6; ++f) {
    Node child = nodes[static_cast<std::size_t>(index)];
    child.parent = index;
    child.step = {};
    child.face = f;
    child.playedMask = 0;
    Add(std::move(child), level);
  }
}

void TurnWalk::Prune(std::vector<int>& level) const {
  if (beam.width <= 0 || static_cast<int>(level.size()) <= beam.width) return;
  std::vector<std::pair<float, int>> scored;
  scored.reserve(level.size());
  for (int index : level) {
    scored.emplace_back(beam.score(nodes[static_cast<std::size_t>(index)].state.position), index);
  }
  std::stable_sort(scored.begin(), scored.end(),
                   [](const auto& a, const auto& b) { return a.first > b.first; });
  level.clear();
  for (int k = 0; k < beam.width; ++k) level.push_back(scored[static_cast<std::size_t>(k)].second);
  std::sort(level.begin(), level.end());
}

std::vector<TurnEnd> TurnWalk::Run() {
  std::vector<int> level = {0};
  while (!level.empty()) {
    std::vector<int> next;
    // The level grows while it is walked: the chosen doubles join it.
    for (std::size_t k = 0; k < level.size(); ++k) {
      const int index = level[k];
      Record(index);
      const Node& node = nodes[static_cast<std::size_t>(index)];
      if (HasFinished(node.state.position, question.mover, question.end)) continue;
      const bool choosing = question.chooseDouble && node.face == 0;
      if (!Expand(index, next) && choosing) Choose(index, level);
    }
    Prune(next);
    level = std::move(next);
  }
  std::vector<TurnEnd> ends(endNodes.size());
  for (std::size_t e = 0; e < endNodes.size(); ++e) {
    TurnEnd& end = ends[e];
    const Node& last = nodes[static_cast<std::size_t>(endNodes[e])];
    end.position = last.state.position;
    end.played = last.played;
    end.face = last.face;
    end.length = last.played;
    int at = endNodes[e];
    for (int s = end.length - 1; s >= 0; at = nodes[static_cast<std::size_t>(at)].parent) {
      const Node& n = nodes[static_cast<std::size_t>(at)];
      if (n.step.entry != 0) end.steps[static_cast<std::size_t>(s--)] = n.step;
    }
  }
  return ends;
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
  return TurnEnds(position, question, TurnBeam{});
}

std::vector<TurnEnd> TurnEnds(const Position& position, const TurnQuestion& question,
                              const TurnBeam& beam) {
  return TurnWalk(position, question, beam).Run();
}

int MostPlayed(const std::vector<TurnEnd>& ends) {
  int most = 0;
  for (const TurnEnd& end : ends) most = std::max(most, end.played);
  return most;
}

}  // namespace klossa
