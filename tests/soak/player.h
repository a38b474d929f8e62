// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A restless player for one window: Best Turn most of the time, stones dropped wherever a hand
// might let go of them, several Undos followed by as many Redos or by a new move, now and then
// Change Turn or the whole log taken back and replayed. After every handler it runs every check
// of invariants.h. Each step returns an empty string while the game is whole, else the fault.

#include <cstdint>
#include <deque>
#include <random>
#include <string>

#include "game/form1.h"
#include "invariants.h"

namespace klossa::soak {

struct PlayCounts {
  long steps = 0, bestTurns = 0, drops = 0, undos = 0, redos = 0, changes = 0;
  long newAfterUndo = 0, roundTrips = 0, undoRedoPairs = 0;
};

class RandomPlayer {
 public:
  RandomPlayer(Form1& form, std::uint64_t seed, PlayCounts* counts = nullptr);

  std::string NewGame();  // with the rules the window holds now
  std::string Step();     // one step chosen at random
  std::string Steps(int n);
  std::string Finish();  // the undone moves replayed, then the whole log round trip

  std::string BestTurn();
  std::string ChangeTurn();
  std::string Drop();
  std::string UndoSome();
  std::string RedoAll();
  std::string RoundTripStep();

  const Board& Start() const { return start_; }
  // The latest steps, each with the turn, dice and log position before it, for a report.
  std::string Recent() const;
  bool echo = false;        // print every step as it is taken
  Check check = &CheckAll;  // after every handler
  // After every handler that leaves Undo on offer, Undo and Redo pressed and the whole state
  // compared with what it was.
  bool undoThenRedo = false;

 private:
  bool Chance(double p);
  int Between(int lo, int hi);
  template <typename Action>
  std::string Run(const std::string& what, Action action);
  void Note(const std::string& what);

  Form1& form_;
  std::mt19937_64 pick_;
  PlayCounts own_;
  PlayCounts& counts_;
  Board start_{};
  std::deque<std::string> history_;
};

}  // namespace klossa::soak
