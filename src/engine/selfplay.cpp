// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/selfplay.h"

#include <array>
#include <cmath>
#include <utility>

#include "engine/layout.h"
#include "engine/pips.h"

namespace klossa {

namespace {

// A game that runs this long has stopped going anywhere; the race decides it.
constexpr int kMostTurns = 3000;

}  // namespace

// The list must hold at least one end: an empty one leaves count at 0, and the modulo below would
// divide by it.
int RandomEnd(const std::vector<TurnEnd>& ends, std::mt19937_64& rng) {
  const int most = MostPlayed(ends);
  int count = 0;
  for (const TurnEnd& end : ends) count += end.played == most;
  int pick = static_cast<int>(rng() % static_cast<std::uint64_t>(count));
  // Counts pick down over the longest ends alone: with played counts 2, 1, 2 and pick 1, index 0
  // uses up the pick, index 1 is skipped and index 2 is returned.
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
    // The score ignores the position, so chance decides what the beam keeps. Each call draws from
    // the game's own generator, which shifts the throws that follow.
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
    // Returning here skips the loop's increment, so turns leaves out the winning turn.
    if (const int winner = WinnerOf(board, rules, mover); winner != 0) {
      record.winner = winner;
      return record;
    }
    // turnmax is carried from turn to turn, even when the mover changes.
    const HandOn next = HandOnAfter(rules, question, end, turnmax);
    turnmax = next.turnmax;
    if (!next.again) mover = Opponent(mover);
  }
  const int p1 = PipCount(board, 1), p2 = PipCount(board, 2);
  // Fewer pips to go wins; a level race goes to the side that is not on turn.
  record.winner = p1 < p2 ? 1 : p2 < p1 ? 2 : Opponent(mover);
  return record;
}

// Rules and network are captured by reference and must outlive the chooser; plies is copied.
Chooser LearnedChooser(const RuleSettings& rules, const Network& network, int plies) {
  return [&rules, &network, plies](const Position& position, const TurnQuestion& question,
                                   std::mt19937_64&) {
    std::vector<TurnEnd> ends;
    const TurnChoice choice = ChooseTurn(position, question, rules, network, plies, ends);
    return ends[static_cast<std::size_t>(choice.index)];
  };
}

// 50 wins in 100 games give a share of 0.5 and an interval of about 0.404 to 0.596. No games give
// all zeros.
Rate WinRate(int wins, int games) {
  if (games == 0) return {};
  const double n = games, p = wins / n, z = 1.96;
  const double centre = (p + z * z / (2 * n)) / (1 + z * z / n);
  const double half = z * std::sqrt(p * (1 - p) / n + z * z / (4 * n * n)) / (1 + z * z / n);
  return {p, centre - half, centre + half};
}

}  // namespace klossa
