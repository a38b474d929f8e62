// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The learned player's choice of a turn: among the ends that play the most entries, the one the
// network likes best for the mover (0-ply), or, for the few best of those, the one whose worst
// outlook over the opponent's 21 throws is best on average (1-ply).

#include <vector>

#include "engine/extraturn.h"
#include "engine/learned.h"
#include "engine/settings.h"
#include "engine/turns.h"

namespace klossa {

// The turn a throw gives under the rules: its entries, and the chosen double of a 1-2 under
// VTrik 2.
TurnQuestion QuestionOf(const RuleSettings& rules, int mover, int die0, int die1);

// Whether a turn that played `played` of the throw's entries earns the mover another throw
// (VExtra), a 1-2 with a chosen double counting as a Klossa. `turnmax` is how many extra turns
// in a row the mover has had already.
bool EarnsExtraTurn(const RuleSettings& rules, const TurnQuestion& question, const TurnEnd& end,
                    int turnmax = 0);
// The same with the count of extra turns in a row that follows, as the game's change of turn
// hands it on.
HandOn HandOnAfter(const RuleSettings& rules, const TurnQuestion& question, const TurnEnd& end,
                   int turnmax);

// The game's end as the learned player scores it: the race decides a board shut for good.
// 0 while the game goes on, else the winner.
int WinnerOf(const Position& position, const RuleSettings& rules, int mover);

// How good the end is for the mover, as the network sees the position after it: 1 for a win,
// the mover's own chance when it throws again, else one less the opponent's.
float EndValue(const Position& end, int mover, bool again, const RuleSettings& rules,
               const Network& network);

struct TurnChoice {
  int index = -1;  // into the ends
  float value = 0.0f;
};

// How many states walk on after each entry when the choice weighs a long list (a chosen double,
// or more than four entries), and when the look-ahead weighs the opponent's replies.
inline constexpr int kChoiceBeam = 64;
inline constexpr int kReplyBeam = 12;

// The ends the learned player weighs for the throw: every end of a short list, the beam's of a
// long one.
std::vector<TurnEnd> WeighedEnds(const Position& position, const TurnQuestion& question,
                                 const RuleSettings& rules, const Network& network, int width);

// The ends of the turn (the caller keeps them for the path) and the index of the one chosen.
// `plies` 0 or 1; `candidates` how many of the 0-ply's best the look-ahead weighs.
TurnChoice ChooseTurn(const Position& position, const TurnQuestion& question,
                      const RuleSettings& rules, const Network& network, int plies,
                      std::vector<TurnEnd>& ends, int candidates = 4);

}  // namespace klossa
