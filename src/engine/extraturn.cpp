// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/extraturn.h"

namespace klossa {

HandOn AfterTurn(int vextra, bool chosenDouble, int played, int listed, int turnmax) {
  if (vextra == 0) return {false, turnmax};
  if (chosenDouble) {
    if (played < listed || (vextra == 2 && turnmax == 2)) return {false, 0};
    return {true, vextra == 2 ? turnmax + 1 : 0};
  }
  // A throw played short, or one without a double, hands on; under VExtra 3 only a Klossa's
  // eight entries earn the turn.
  if (played < listed || listed == 2 || (vextra == 3 && listed == 4)) return {false, 0};
  if (vextra == 2) return turnmax == 2 ? HandOn{false, 0} : HandOn{true, turnmax + 1};
  if (vextra == 3) return {true, 0};
  return {true, turnmax};
}

}  // namespace klossa
