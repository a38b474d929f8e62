// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/lookahead.h"

#include <algorithm>
#include <numeric>

#include "engine/pips.h"
#include "engine/verdict.h"

namespace klossa {

namespace {

// The best value the mover reaches with this throw, among the ends that play the most.
float BestValue(const Position& position, const TurnQuestion& q, const RuleSettings& rules,
                const Network& network, std::vector<TurnEnd>& ends) {
  // `ends` is the caller's buffer and is overwritten. The value returned is from the view of
  // q.mover, here the side replying, so ChooseTurn has to turn it round.
  ends = WeighedEnds(position, q, rules, network, kReplyBeam);
  const int most = MostPlayed(ends);
  float best = -1.0f;
  for (const TurnEnd& end : ends) {
    if (end.played != most) continue;
    best = std::max(best,
                    EndValue(end.position, q.mover, EarnsExtraTurn(rules, q, end), rules, network));
  }
  return best;
}

}  // namespace

std::vector<TurnEnd> WeighedEnds(const Position& position, const TurnQuestion& question,
                                 const RuleSettings& rules, const Network& network, int width) {
  // Up to four entries, such as a plain double, are walked in full; a Klossa's eight or a chosen
  // double go through the beam.
  if (!question.chooseDouble && question.entries.count <= 4) return TurnEnds(position, question);
  TurnBeam beam;
  beam.width = width;
  beam.score = [&](const Position& p) {
    // A state on the way is scored as if the turn ended there and the opponent threw next, because
    // whether an extra turn is earned is known only at the end.
    return EndValue(p, question.mover, false, rules, network);
  };
  return TurnEnds(position, question, beam);
}

TurnQuestion QuestionOf(const RuleSettings& rules, int mover, int die0, int die1) {
  TurnQuestion q;
  q.mover = mover;
  q.rules = RulesOf(rules);
  q.order = rules.VOrder;
  q.end = rules.VEnd;
  q.trans = rules.VTrans;
  q.entries = EntriesOf(die0, die1, rules.VTrik, rules.VTrans);
  // EntriesOf lists just 1 and 2 here, since it gives the eight entries under VTrik 1 only; the
  // chosen double comes on top through this flag.
  q.chooseDouble = rules.VTrik == 2 && std::min(die0, die1) == 1 && std::max(die0, die1) == 2;
  return q;
}

// As the game's change of turn has it: a double or a Klossa played to its end, VExtra 3 only for
// a Klossa, VExtra 2 no more than three times in a row.
bool EarnsExtraTurn(const RuleSettings& rules, const TurnQuestion& question, const TurnEnd& end,
                    int turnmax) {
  return HandOnAfter(rules, question, end, turnmax).again;
}

HandOn HandOnAfter(const RuleSettings& rules, const TurnQuestion& question, const TurnEnd& end,
                   int turnmax) {
  // With a chosen double only the steps flagged as the double's are counted, against the length of
  // that double's own list. Face 5 under VTrans 2 lists 5 5 6 6, so four such steps play it out,
  // while face 1 needs twelve.
  if (end.face != 0) {
    int ofDouble = 0;
    for (int n = 0; n < end.length; ++n) ofDouble += end.steps[static_cast<std::size_t>(n)].ofDouble;
    return AfterTurn(rules.VExtra, true, ofDouble,
                     EntriesOf(end.face, end.face, 0, question.trans).count, turnmax);
  }
  return AfterTurn(rules.VExtra, false, end.played, question.entries.count, turnmax);
}

int WinnerOf(const Position& position, const RuleSettings& rules, int mover) {
  // The mover is tested first, so it wins if both sides would count as finished; the shut board is
  // looked at only when neither has.
  if (HasFinished(position, mover, rules.VEnd)) return mover;
  if (HasFinished(position, Opponent(mover), rules.VEnd)) return Opponent(mover);
  if (BoardShut(position, RulesOf(rules))) return ShutBoardWinner(position, mover);
  return 0;
}

float EndValue(const Position& end, int mover, bool again, const RuleSettings& rules,
               const Network& network) {
  if (HasFinished(end, mover, rules.VEnd)) return 1.0f;
  Features features;
  if (again) {
    // The network answers for the side it is encoded for, which must be the side that throws next.
    // If the opponent throws next and its chance is 0.3, the mover's value is 0.7.
    Encode(end, mover, rules, features);
    return network.Evaluate(features);
  }
  Encode(end, Opponent(mover), rules, features);
  return 1.0f - network.Evaluate(features);
}

TurnChoice ChooseTurn(const Position& position, const TurnQuestion& question,
                      const RuleSettings& rules, const Network& network, int plies,
                      std::vector<TurnEnd>& ends, int candidates) {
  ends = WeighedEnds(position, question, rules, network, kChoiceBeam);
  const int most = MostPlayed(ends);
  std::vector<std::pair<float, int>> scored;
  for (int i = 0; i < static_cast<int>(ends.size()); ++i) {
    const TurnEnd& end = ends[static_cast<std::size_t>(i)];
    // Ends that play fewer entries than possible are dropped, but the index kept in `scored` still
    // refers to the full `ends` the caller receives.
    if (end.played != most) continue;
    const bool again = EarnsExtraTurn(rules, question, end);
    scored.emplace_back(EndValue(end.position, question.mover, again, rules, network), i);
  }
  // The first of equals, so that the choice is the walk's and the same every time.
  std::stable_sort(scored.begin(), scored.end(),
                   [](const auto& a, const auto& b) { return a.first > b.first; });
  // Needs at least one end in the list. This 0-ply choice is final when no look-ahead is asked for
  // or there is nothing to compare it with.
  TurnChoice choice{scored.front().second, scored.front().first};
  if (plies == 0 || scored.size() == 1) return choice;
  const int opponent = Opponent(question.mover);
  std::vector<TurnEnd> replies;
  // Only the front of the sorted list is looked at further, so an end the network ranks below the
  // first `candidates` cannot be chosen at 1-ply.
  const int weighed = std::min(candidates, static_cast<int>(scored.size()));
  float best = -1.0f;
  for (int c = 0; c < weighed; ++c) {
    const TurnEnd& end = ends[static_cast<std::size_t>(scored[static_cast<std::size_t>(c)].second)];
    // A won game or a throw again needs no reply to be weighed.
    float value = scored[static_cast<std::size_t>(c)].first;
    if (WinnerOf(end.position, rules, question.mover) == 0 &&
        !EarnsExtraTurn(rules, question, end)) {
      float sum = 0.0f;
      for (int d0 = 1; d0 <= 6; ++d0) {
        for (int d1 = d0; d1 <= 6; ++d1) {
          const TurnQuestion reply = QuestionOf(rules, opponent, d0, d1);
          // Starting d1 at d0 visits each throw once: 6 doubles of weight 1 and 15 mixed throws of
          // weight 2 add up to the 36 divided by below.
          const float weight = d0 == d1 ? 1.0f : 2.0f;
          sum += weight * (1.0f - BestValue(end.position, reply, rules, network, replies));
        }
      }
      value = sum / 36.0f;
    }
    // The strict comparison leaves a tie with the earlier candidate, the one the 0-ply order put
    // first. The value returned is then the averaged one where replies were weighed.
    if (value > best) {
      best = value;
      choice = {scored[static_cast<std::size_t>(c)].second, value};
    }
  }
  return choice;
}

}  // namespace klossa
