// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Form1's state to write, for the few tests that must start from a state no play reaches: the
// registers one procedure reads before it runs, a log spoilt on purpose, a full log. Every other
// test sets its scene up through Form1's procedures and setters, as a player and the console tool
// do; each use of Planted says what it plants that play cannot.

#include "game/form1.h"

namespace klossa {

// Form1 names this as its one friend.
struct Form1Planter {
  static Form1State& State(Form1& form) { return form; }
};

inline Form1State& Planted(Form1& form) {
  return Form1Planter::State(form);
}

}  // namespace klossa
