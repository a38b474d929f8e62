// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/selfplay.h"

#include <array>
#include <cmath>
#include <utility>

#include "engine/pips.h"

namespace klossa {

namespace {

using RowCount = std::pair<int, int>;  // human row, stones
constexpr std::array<RowCount, 4> kBackgammon = {{{2, 2}, {13, 5}, {18, 3}, {20, 5}}};
constexpr std::array<RowCount, 5> kNackgammon = {{{2, 2}, {3, 2}, {13, 4}, {18, 3}, {20, 4}}};

// The fifteen-stone layouts with other stone counts: over fifteen the rest wait in the in-box;
// under it each row keeps its share, the stones left over going to the largest remainders.
template <std::size_t N>
void LayRows(Position& board, const std::array<RowCount, N>& layout, int stones) {
  std::array<int, N> share{};
  if (stones >= 15) {
    for (std::size_t i = 0; i < N; ++i) share[i] = layout[i].second;
    board(1, 1) = static_cast<std::int16_t>(stones - 15);
    board(26, 2) = static_cast<std::int16_t>(stones - 15);
  } else {
    std::array<int, N> remainder{};
    int placed = 0;
    for (std::size_t i = 0; i < N; ++i) {
      share[i] = layout[i].second * stones / 15;
      remainder[i] = layout[i].second * stones % 15;
      placed += share[i];
    }
    while (placed < stones) {
      std::size_t best = 0;
      for (std::size_t i = 1; i < N; ++i) {
        if (remainder[i] > remainder[best]) best = i;
      }
      ++share[best];
      remainder[best] = -1;
      ++placed;
    }
  }
  for (std::size_t i = 0; i < N; ++i) {
    board(layout[i].first, 1) = static_cast<std::int16_t>(share[i]);
    board(27 - layout[i].first, 2) = static_cast<std::int16_t>(share[i]);
  }
}

// A game that runs this long has stopped going anywhere; the race decides it.
constexpr int kMostTurns = 3000;

}  // namespace

Position StartPosition(const RuleSettings& rules) {
  Position board;
  const auto numb = static_cast<std::int16_t>(rules.VNumb);
  switch (rules.VStart) {
    case 1:
      LayRows(board, kBackgammon, rules.VNumb);
      break;
    case 2:
      board(2, 1) = numb;
      board(25, 2) = numb;
      break;
    case 4:
      board(2, 1) = numb;
      board(14, 2) = numb;
      break;
    case 5:
      LayRows(board, kNackgammon, rules.VNumb);
      break;
    default:
      board(1, 1) = numb;
      board(26, 2) = numb;
      break;
  }
  return board;
}

int RandomEnd(const std::vector<TurnEnd>& ends, std::mt19937_64& rng) {
  const int most = MostPlayed(ends);
  int count = 0;
  for (const TurnEnd& end : ends) count += end.played == most;
  int pick = static_cast<int>(rng() % static_cast<std::uint64_t>(count));
  for (int i = 0; i < static_cast<int>(ends.size()); ++i) {
    if (ends[static_cast<std::size_t>(i)].played != most) continue;
    if (pick-- == 0) return i;
  }
  return 0;
}

TurnEnd RandomTurn(const Position& position, const TurnQuestion& question, std::mt19937_64& rng) {
  std::vector<TurnEnd> ends;
  if (!question.chooseDouble && question.entries.count <= 4) {
    ends = TurnEnds(position, question);
  } else {
    TurnBeam beam;
    beam.width = kChoiceBeam;
    beam.score = [&rng](const Position&) { return static_cast<float>(rng() % 1000000); };
    ends = TurnEnds(position, question, beam);
  }
  return ends[static_cast<std::size_t>(RandomEnd(ends, rng))];
}

GameRecord PlayGame(const RuleSettings& rules, int first, const Chooser& one, const Chooser& two,
                    std::mt19937_64& rng, const GameWatcher* watcher) {
  Position board = StartPosition(rules);
  GameRecord record;
  int mover = first;
  int turnmax = 0;
  for (; record.turns < kMostTurns; ++record.turns) {
    if (watcher && watcher->position) watcher->position(board, mover);
    const int d0 = 1 + static_cast<int>(rng() % 6);
    const int d1 = 1 + static_cast<int>(rng() % 6);
    const TurnQuestion question = QuestionOf(rules, mover, d0, d1);
    const TurnEnd end = (mover == 1 ? one : two)(board, question, rng);
    board = end.position;
    if (const int winner = WinnerOf(board, rules, mover); winner != 0) {
      record.winner = winner;
      return record;
    }
    if (EarnsExtraTurn(rules, question, end, turnmax)) {
      ++turnmax;
    } else {
      turnmax = 0;
      mover = Opponent(mover);
    }
  }
  const int p1 = PipCount(board, 1), p2 = PipCount(board, 2);
  record.winner = p1 < p2 ? 1 : p2 < p1 ? 2 : Opponent(mover);
  return record;
}

Chooser LearnedChooser(const RuleSettings& rules, const Network& network, int plies) {
  return [&rules, &network, plies](const Position& position, const TurnQuestion& question,
                                   std::mt19937_64&) {
    std::vector<TurnEnd> ends;
    const TurnChoice choice = ChooseTurn(position, question, rules, network, plies, ends);
    return ends[static_cast<std::size_t>(choice.index)];
  };
}

Rate WinRate(int wins, int games) {
  if (games == 0) return {};
  const double n = games, p = wins / n, z = 1.96;
  const double centre = (p + z * z / (2 * n)) / (1 + z * z / n);
  const double half = z * std::sqrt(p * (1 - p) / n + z * z / (4 * n * n)) / (1 + z * z / n);
  return {p, centre - half, centre + half};
}

}  // namespace klossa
