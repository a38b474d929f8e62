// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A position: both sides' stone counts on every place of the board, and the one way a stone is
// moved on it. Every move the game carries out, for real or as a trial, and every move it takes
// back goes through Apply and Revert, so the rule of taking a lone stone is written once, here.

#include <cstdint>

#include "engine/table.h"

namespace klossa {

// position(p 1..26, player 1..2). Position 1 is the human's in-box and the computer's out-box,
// 26 the other way round; 2..25 are the rows. The human (1) moves upwards, the computer (2)
// downwards.
class Position : public Table<std::int16_t, Range<1, 26>, Range<1, 2>> {};

constexpr int Opponent(int player) {
  return 3 - player;
}
constexpr int InBox(int player) {
  return player == 1 ? 1 : 26;
}
constexpr int OutBox(int player) {
  return player == 1 ? 26 : 1;
}
// How far a position lies from the player's in-box: 0 for the in-box, 25 for the out-box.
constexpr int Distance(int player, int position) {
  return player == 1 ? position - 1 : 26 - position;
}

// One stone of `mover` from `from` to `to`, both places on the board (1..26): a move whose
// verdict allowed it, `to` being the verdict's landing.
struct Step {
  int mover = 1;
  int from = 0;
  int to = 0;
};

// What Revert needs to take a step back: the step, and whether it took a stone.
struct Undo {
  Step step;
  bool took = false;
};

// A move onto a row where the opponent has a single stone takes that stone: it goes back to the
// opponent's in-box. A box is never a row, so nothing is taken there.
inline bool Takes(const Position& position, Step step) {
  return step.to != InBox(step.mover) && step.to != OutBox(step.mover) &&
         position(step.to, Opponent(step.mover)) == 1;
}

// A step carried out as it was recorded: the log's Redo replays what the game did then, whatever
// the board has come to hold since (the console tool may lay a position between).
inline void Replay(Position& position, Undo recorded) {
  const Step step = recorded.step;
  if (recorded.took) {
    const int other = Opponent(step.mover);
    --position(step.to, other);
    ++position(InBox(other), other);
  }
  --position(step.from, step.mover);
  ++position(step.to, step.mover);
}

inline Undo Apply(Position& position, Step step) {
  const Undo done{step, Takes(position, step)};
  Replay(position, done);
  return done;
}

inline void Revert(Position& position, Undo undo) {
  const Step step = undo.step;
  if (undo.took) {
    const int other = Opponent(step.mover);
    --position(InBox(other), other);
    ++position(step.to, other);
  }
  --position(step.to, step.mover);
  ++position(step.from, step.mover);
}

// Whether the mover has a stone in its last field nearer its in-box than `from`: the stones a
// bear-off with more pips than the distance must leave behind none of.
inline bool StoneBehind(const Position& position, int mover, int from) {
  if (mover == 1) {
    for (int p = 20; p <= from - 1; ++p) {
      if (position(p, 1) > 0) return true;
    }
  } else {
    for (int p = 7; p >= from + 1; --p) {
      if (position(p, 2) > 0) return true;
    }
  }
  return false;
}

}  // namespace klossa
