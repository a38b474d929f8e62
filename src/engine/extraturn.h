// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Who throws next under VExtra ("When to play an extra turn"), written once for the game's change
// of turn and for the learned player's look-ahead and self-play.

namespace klossa {

struct HandOn {
  bool again = false;  // the mover throws again
  int turnmax = 0;     // the mover's extra turns in a row so far (VExtra 2 allows two)
};

// `played` of the `listed` entries were played. For a 1-2 whose chosen double was played on
// (VTrik 2), both are the double's own list's: that double played to its end is a Klossa for the
// extra turn, however the 1 and the 2 went.
HandOn AfterTurn(int vextra, bool chosenDouble, int played, int listed, int turnmax);

}  // namespace klossa
