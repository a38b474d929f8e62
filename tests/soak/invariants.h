// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What must hold between any two handler calls of a game, however it was played: the stones on
// show are the stones counted, the log replayed from the start layout gives the board, every
// logged move is one the throw allowed, and the dice and menus agree with the log. Each check
// returns an empty string when it holds, else what is wrong, so the soak can say where a long run
// went astray and the unit tests can assert on it.

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "game/form1.h"

namespace klossa::soak {

using Board = decltype(Form1State::board);

// The counts a fresh layout of VStart and VNumb puts on the board.
Board StartBoard(int vstart, int vnumb);

// The single moves a throw gives: the pips of entries 1..n, as the rules build the list.
std::vector<int> ThrowList(int die0, int die1, int vtrik, int vtrans);

// Every counted stone stands on a slot of its position and no shown stone is uncounted; each
// player's counts add up to the stones of the game.
std::string CheckStones(const Form1& form);

// The log up to bufferpos, replayed move by move from `start`: each move leaves from a position
// that holds a stone, goes the mover's way by an entry of its throw not used before (or bears
// off with a larger one where the rules allow), lands on no block and takes exactly the single
// stone it flags; the result is the board. The last throw is the dice on show, its player is to
// move, and its moves are exactly the entries flagged used. Under the rule of the leftover moves
// a hand-over gives a list with entries still to play to the other side, who throws next; a
// double is chosen once, by the thrower, for a 1-2 listed under the chosen-double rule; and the
// game's leftoverfor, doublechosen and choicedue say what the log says of them.
std::string CheckLog(const Form1& form, const Board& start);

// A replay of the log stopped at a record's start: what the records before `at` gave.
struct LogReplay {
  int at = 0;
  Board board{};
  int mover = 0, dice0 = 0, dice1 = 0;
  std::vector<int> list;  // the pips of the last throw's entries
  std::array<bool, 13> used{};
  int vtrik = 0;       // the Klossa rule the last throw's list was made under
  int chosen = 0;      // the double chosen for the last throw's 1-2, 0 none
  int leftoverTo = 0;  // the player the last throw's entries left were handed to, 0 none
  int throwsNext = 0;  // who must throw next: the player handed the entries left, 0 either
};

// The small and large dice show the move list, only the human's stones of the game can be
// dragged and only on the human's turn, Undo is offered while a move lies behind bufferpos, and
// Redo exactly while one lies ahead.
std::string CheckControls(const Form1& form);

// All of the above.
std::string CheckAll(const Form1& form, const Board& start);
// Only what holds even when the rules changed during the game (the log's moves are judged by
// the rules of their time, which the game does not keep): the stones and their counts.
std::string CheckStonesOnly(const Form1& form, const Board& start);
using Check = std::function<std::string(const Form1& form, const Board& start)>;

// All the checks of CheckAll for one game played step by step, with the log's replay resumed
// where the last check left it instead of begun afresh each time, so a long game costs no more
// per step than a short one; every `fullEvery` checks, and whenever the start layout or the rules
// change, the whole log is replayed from the start.
class Checker {
 public:
  explicit Checker(long fullEvery = 64);
  std::string operator()(const Form1& form, const Board& start);
  long FullReplays() const { return fullReplays_; }

 private:
  std::string Log(const Form1& form, const Board& start);

  long fullEvery_;
  long checks_ = 0, fullReplays_ = 0;
  bool started_ = false;
  Board start_{};
  RuleSettings rules_{};
  std::vector<LogReplay> throws_;  // the replay before each throw record up to bufferpos
  // The log's bytes before bufferpos, each with the rules kept for its place, as the last check
  // read them. New Game writes a new log from its start in one handler, over bytes a resumed
  // replay would take as read already.
  std::vector<std::pair<std::uint8_t, std::uint8_t>> seen_;
};

// The state a round trip through the log must give back.
struct Snapshot {
  Board board;
  int dice0 = 0, dice1 = 0, turn = 0, movesnum = 0, donemoves = 0;
  std::vector<int> pips, used;  // entries 1..movesnum
  int bufferpos = 0;
  std::int32_t bufferend = 0;
  std::vector<std::uint8_t> log;  // every byte of the log, written or not

  static Snapshot Of(const Form1& form);
};

// What differs between two snapshots; the throw (dice, list, player) only when `withThrow`.
std::string Differences(const Snapshot& before, const Snapshot& after, bool withThrow);

// Everything a player sees of a game and can act on, apart from the status line and the move
// markers: the snapshot, the stones on show (as places, since stones on one place are
// interchangeable), the dice on show, the menus and which stones can be dragged.
struct FullState {
  Snapshot core;
  std::vector<std::array<int, 3>> human, computer;  // left, top, shown; sorted
  std::vector<std::string> dice;                    // the large dice's pictures
  std::vector<std::array<int, 3>> smallDice;        // top, shown, pips of each small die
  std::vector<bool> drag;                           // each human stone draggable
  bool undo = false, redo = false, change = false, bestTurn = false;

  static FullState Of(const Form1& form);
};
std::string Differences(const FullState& before, const FullState& after);

// Presses Undo and then Redo and says what of the full state did not come back. Only for a game
// with Undo on offer.
std::string UndoThenRedo(Form1& form);

// Undoes the whole log, checking `start` is reached, then redoes all of it and checks the board,
// the log and the throw came back; `check` after every step.
// Call it only when Redo is not offered, so the whole history is behind bufferpos.
std::string RoundTrip(Form1& form, const Board& start, const Check& check = CheckAll);

}  // namespace klossa::soak
