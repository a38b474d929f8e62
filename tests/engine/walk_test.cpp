// SPDX-License-Identifier: GPL-3.0-or-later
// Where Undo and Redo go in a log of bytes, without a game around it.

#include "engine/walk.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace klossa {
namespace {

// Only the cells with an index below the vector's size are written, and the log itself does not
// say how many those are. So the tests pass a position, and for NextMove also an end, both as
// counts of bytes from the front.
MoveLog LogOf(const std::vector<int>& bytes) {
  MoveLog log;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    // The vectors hold plain ints to keep the tables readable, so each value is narrowed here and
    // must fit a byte.
    log(static_cast<int>(i)) = static_cast<std::uint8_t>(bytes[i]);
  }
  return log;
}

// The human plays 3 and 5 from the in-box, the computer answers 3 and 4, the human throws 6 and 2.
const std::vector<int> kTwoTurns = {55, 57, 1, 1, 4, 2, 1, 6, 61, 62, 1, 26, 23, 2, 26, 22, 58, 54};
// The human plays 1 and 2; the computer's 3 and 4 give no move; the human throws 5 and 6.
const std::vector<int> kTurnWithoutMoves = {53, 54, 1, 1, 2, 2, 1, 3, 61, 62, 57, 58};
// Two throws without moves open the game, then the human plays a 1.
const std::vector<int> kThrowsFirst = {55, 56, 63, 64, 53, 54, 1, 1, 2};
// The human's 1 and 2, then the double 3 chosen (66, 52 + 3) and two of its 3s played.
const std::vector<int> kChosenDouble = {53, 54, 1, 5, 6, 2, 5, 7, 66, 55, 1, 5, 8, 2, 5, 8};
// The human's 2 and 2 are handed to the computer (70, 53), which plays two of them and throws
// its own 6 and 5.
const std::vector<int> kHandOver = {54, 54, 70, 53, 1, 3, 1, 2, 3, 1, 64, 63, 1, 10, 4};
// The computer plays its 3, hands its 4 to the human (69, 53), who plays it and throws 3 and 4.
const std::vector<int> kHandedToHuman = {61, 62, 1, 26, 23, 69, 53, 2, 1, 5, 55, 56, 1, 1, 4};

// These are static asserts, so a changed encoding stops the build instead of failing a test at run
// time.
TEST(LogBytes, EncodeAndDecode) {
  // The human's pips sit at 52 + pips and the computer's at 58 + pips: 52 + 3 = 55 and 58 + 6 =
  // 64.
  static_assert(ThrowByte(1, 3) == 55 && ThrowByte(2, 6) == 64);
  // 58 is the human's 6 and 59 the computer's 1, so this pair checks the border between the two
  // players.
  static_assert(ThrowPlayer(58) == 1 && ThrowPlayer(59) == 2);
  static_assert(ThrowPips(53) == 1 && ThrowPips(64) == 6 && ThrowPips(59) == 1);
  static_assert(IsThrowByte(53) && !IsThrowByte(52) && !IsThrowByte(38));
  // A capture adds 26 to the entry, so entry 2 becomes 28. A bare 26 is still entry 26 without a
  // capture, which the next line checks from the decoding side.
  static_assert(MoveByte(2, true) == 28 && MoveByte(12, false) == 12);
  static_assert(MoveEntry(28) == 2 && MoveCaptured(28) && !MoveCaptured(26) && MoveEntry(26) == 26);
}

struct UndoCase {
  const char* what;
  std::vector<int> log;
  // The number of log bytes that lie behind the walk, so 18 in kTwoTurns stands after its last
  // throw and 16 just before it.
  int position;
  // Set only when the step back crosses into an earlier turn. Within the same turn, or where no
  // move lies before the throw, it stays empty and so does played.
  std::optional<LoggedThrow> entered;
  // The entries of the entered turn as they stood before the move is taken back, so the undone
  // entry is still among them.
  std::vector<int> played;
  LoggedMove move;
  // The first byte of the undone move's three-byte record, which is where a later Redo has to
  // start.
  int after;
};

TEST(PreviousMove, FindsTheMoveAndTheTurnItBelongsTo) {
  // In kTurnWithoutMoves, position 12 lies behind the throws at bytes 10 and 8. Neither has a move
  // after it, so the step passes both and takes back the move at byte 5, in the turn of the 1 and
  // 2.
  const UndoCase cases[] = {
      {"a move of the turn in play", kTwoTurns, 16, std::nullopt, {}, {2, false, 26, 22}, 13},
      {"over the human's throw into the computer's turn",
       kTwoTurns,
       18,
       LoggedThrow{2, 3, 4},
       {1, 2},
       {2, false, 26, 22},
       13},
      {"over the computer's throw into the human's turn",
       kTwoTurns,
       10,
       LoggedThrow{1, 3, 5},
       {1, 2},
       {2, false, 1, 6},
       5},
      {"the first move of the game", kTwoTurns, 5, std::nullopt, {}, {1, false, 1, 4}, 2},
      {"over two throws at once",
       kTurnWithoutMoves,
       12,
       LoggedThrow{1, 1, 2},
       {1, 2},
       {2, false, 1, 3},
       5},
      {"the only move, behind two turns without one",
       kThrowsFirst,
       9,
       std::nullopt,
       {},
       {1, false, 1, 2},
       6},
      {"a capture", {55, 57, 28, 1, 6}, 5, std::nullopt, {}, {2, true, 1, 6}, 2},
  };
  for (const UndoCase& c : cases) {
    const std::optional<UndoStep> step = PreviousMove(LogOf(c.log), c.position);
    // The lines below dereference the optional, so an empty one has to end the test here.
    ASSERT_TRUE(step.has_value()) << c.what;
    EXPECT_EQ(step->enteredTurn, c.entered) << c.what;
    EXPECT_EQ(step->playedInTurn, c.played) << c.what;
    EXPECT_EQ(step->move, c.move) << c.what;
    EXPECT_EQ(step->position, c.after) << c.what;
  }
}

TEST(PreviousMove, NothingToTakeBackAtTheStartOfTheLog) {
  // The first six bytes of kThrowsFirst are three throws; its one move starts at byte 6, ahead of
  // the position and not behind it.
  EXPECT_FALSE(PreviousMove(LogOf(kThrowsFirst), 6).has_value()) << "only throws behind";
  EXPECT_FALSE(PreviousMove(LogOf(kTwoTurns), 2).has_value()) << "the first throw";
  EXPECT_FALSE(PreviousMove(LogOf(kTwoTurns), 0).has_value()) << "nothing at all";
}

struct RedoCase {
  const char* what;
  std::vector<int> log;
  int position, end;
  // The last throw passed before the move. From 0 in kThrowsFirst three throws go by, and only the
  // 1 and 2 that the move belongs to are reported.
  std::optional<LoggedThrow> before;
  std::optional<LoggedMove> move;
  std::optional<LoggedThrow> after;
  int to;
  // True when no whole record is left before the end, which need not mean that the position equals
  // the end: from 13 with end 15 the three-byte move does not fit, so the walk stays at 13.
  bool atEnd;
};

TEST(NextMove, ReplaysAMoveAndTheThrowsAroundIt) {
  // A step takes at most one move and also the throws that follow it. From 5 in kTwoTurns the move
  // fills bytes 5 to 7 and the computer's throw 8 and 9, so it lands on 10.
  const RedoCase cases[] = {
      {"the last move, then the throw at the end", kTwoTurns, 13, 18, std::nullopt,
       LoggedMove{2, false, 26, 22}, LoggedThrow{1, 6, 2}, 18, true},
      {"a turn's last move, then the next turn's throw", kTwoTurns, 5, 18, std::nullopt,
       LoggedMove{2, false, 1, 6}, LoggedThrow{2, 3, 4}, 10, false},
      {"a move inside a turn", kTwoTurns, 10, 18, std::nullopt, LoggedMove{1, false, 26, 23},
       std::nullopt, 13, false},
      {"at a throw: its turn, then its first move", kTwoTurns, 8, 18, LoggedThrow{2, 3, 4},
       LoggedMove{1, false, 26, 23}, std::nullopt, 13, false},
      {"the end stops before the last move", kTwoTurns, 2, 5, std::nullopt,
       LoggedMove{1, false, 1, 4}, std::nullopt, 5, true},
      {"throws alone up to the end", kTwoTurns, 16, 18, LoggedThrow{1, 6, 2}, std::nullopt,
       std::nullopt, 18, true},
      {"two throws after the move: the last one is the turn", kTurnWithoutMoves, 5, 12,
       std::nullopt, LoggedMove{2, false, 1, 3}, LoggedThrow{1, 5, 6}, 12, true},
      {"the throws that open the game", kThrowsFirst, 0, 9, LoggedThrow{1, 1, 2},
       LoggedMove{1, false, 1, 2}, std::nullopt, 9, true},
      {"nothing ahead", kTwoTurns, 18, 18, std::nullopt, std::nullopt, std::nullopt, 18, true},
      {"an end inside a record replays nothing of it", kTwoTurns, 13, 15, std::nullopt,
       std::nullopt, std::nullopt, 13, true},
  };
  for (const RedoCase& c : cases) {
    const RedoStep step = NextMove(LogOf(c.log), c.position, c.end);
    EXPECT_EQ(step.turnBefore, c.before) << c.what;
    EXPECT_EQ(step.move, c.move) << c.what;
    EXPECT_EQ(step.turnAfter, c.after) << c.what;
    EXPECT_EQ(step.position, c.to) << c.what;
    EXPECT_EQ(step.atEnd, c.atEnd) << c.what;
  }
}

// ---- A chosen double and a hand-over turn the list of a throw ----

LoggedThrow Thrown(int player, int die0, int die1) {
  return {player, die0, die1};
}
// A chosen double keeps the dice that were thrown and adds the face, so bytes 66, 55 after a 1 and
// 2 give {1, 1, 2, 3}.
LoggedThrow Chosen(int player, int die0, int die1, int face) {
  return {player, die0, die1, face};
}

struct TurnCase {
  const char* what;
  // Points at one of the constants above, which outlive the table.
  const std::vector<int>* log;
  int position;
  // The list stays under the player who threw it, even while the other side plays it.
  LoggedThrow list;
  // The side a hand-over gave the list to, or 0 while the thrower plays it.
  int leftoverTo;
  // A choice starts these entries over, but a hand-over keeps them: in kHandedToHuman the
  // computer's entry 1, played before the hand-over, still stands beside the human's 2 at position
  // 10.
  std::vector<int> played;
};

TEST(TurnAt, TheListOfAChoiceOrAHandOverAndTheEntriesPlayedSince) {
  const TurnCase cases[] = {
      {"the double's moves", &kChosenDouble, 16, Chosen(1, 1, 2, 3), 0, {1, 2}},
      {"right after the choice", &kChosenDouble, 10, Chosen(1, 1, 2, 3), 0, {}},
      {"the 1 and the 2 before the choice", &kChosenDouble, 8, Thrown(1, 1, 2), 0, {1, 2}},
      {"the computer's play of the human's list", &kHandOver, 10, Thrown(1, 2, 2), 2, {1, 2}},
      {"right after the hand-over", &kHandOver, 4, Thrown(1, 2, 2), 2, {}},
      {"the computer's own throw after it", &kHandOver, 15, Thrown(2, 6, 5), 0, {1}},
      {"the human's play of the computer's list", &kHandedToHuman, 10, Thrown(2, 3, 4), 1, {1, 2}},
      {"before the hand-over", &kHandedToHuman, 5, Thrown(2, 3, 4), 0, {1}},
  };
  for (const TurnCase& c : cases) {
    SCOPED_TRACE(c.what);
    const std::optional<TurnInLog> turn = TurnAt(LogOf(*c.log), c.position);
    ASSERT_TRUE(turn.has_value());
    EXPECT_EQ(turn->list, c.list);
    EXPECT_EQ(turn->leftoverTo, c.leftoverTo);
    EXPECT_EQ(turn->played, c.played);
  }
}

struct UndoAcrossCase {
  const char* what;
  const std::vector<int>* log;
  int position;
  std::optional<LoggedThrow> entered;
  // Filled together with entered. A step inside a handed-over list enters no turn and reports 0,
  // although the list is still the other side's.
  int leftoverTo;
  std::vector<int> played;
  LoggedMove move;
  int after;
};

TEST(PreviousMove, StepsBackOverAChoiceOrAHandOverIntoTheTurnBefore) {
  // Entering a turn across a choice brings back the list from before it: from 10 in kChosenDouble
  // the result is the plain 1 and 2 without a face, with both entries played.
  const UndoAcrossCase cases[] = {
      {"a move of the double", &kChosenDouble, 16, std::nullopt, 0, {}, {2, false, 5, 8}, 13},
      {"over the choice to the 2",
       &kChosenDouble,
       10,
       Thrown(1, 1, 2),
       0,
       {1, 2},
       {2, false, 5, 7},
       5},
      {"over the computer's own throw into its play of the human's list",
       &kHandOver,
       12,
       Thrown(1, 2, 2),
       2,
       {1, 2},
       {2, false, 3, 1},
       7},
      {"within the play of the human's list",
       &kHandOver,
       7,
       std::nullopt,
       0,
       {},
       {1, false, 3, 1},
       4},
      {"over the human's own throw into its play of the computer's list",
       &kHandedToHuman,
       12,
       Thrown(2, 3, 4),
       1,
       {1, 2},
       {2, false, 1, 5},
       7},
      {"over the hand-over into the computer's own play",
       &kHandedToHuman,
       7,
       Thrown(2, 3, 4),
       0,
       {1},
       {1, false, 26, 23},
       2},
  };
  for (const UndoAcrossCase& c : cases) {
    SCOPED_TRACE(c.what);
    const std::optional<UndoStep> step = PreviousMove(LogOf(*c.log), c.position);
    ASSERT_TRUE(step.has_value());
    EXPECT_EQ(step->enteredTurn, c.entered);
    EXPECT_EQ(step->leftoverTo, c.leftoverTo);
    EXPECT_EQ(step->playedInTurn, c.played);
    EXPECT_EQ(step->move, c.move);
    EXPECT_EQ(step->position, c.after);
  }
  // A hand-over with nothing played behind it leaves nothing to take back.
  EXPECT_FALSE(PreviousMove(LogOf(kHandOver), 4).has_value());
}

TEST(NextMove, StepsOverAChoiceOrAHandOverAroundTheMove) {
  {
    SCOPED_TRACE("the 2, then the choice");
    const RedoStep step = NextMove(LogOf(kChosenDouble), 5, 16);
    EXPECT_EQ(step.turnBefore, std::nullopt);
    // The extra parentheses keep the macro from splitting its argument at the commas inside the
    // braces.
    EXPECT_EQ(step.move, (LoggedMove{2, false, 5, 7}));
    // The choice at bytes 8 and 9 counts like a throw after the move, so the step runs on to 10
    // and reports the new list.
    EXPECT_EQ(step.turnAfter, Chosen(1, 1, 2, 3));
    EXPECT_EQ(step.position, 10);
    EXPECT_FALSE(step.atEnd);
  }
  {
    SCOPED_TRACE("the throw and the hand-over, then the computer's first move");
    const RedoStep step = NextMove(LogOf(kHandOver), 0, 15);
    EXPECT_EQ(step.turnBefore, Thrown(1, 2, 2));
    // The throw and the hand-over are both passed before the move, so one step reports the human's
    // list and the side that plays it.
    EXPECT_EQ(step.leftoverBefore, 2);
    EXPECT_EQ(step.move, (LoggedMove{1, false, 3, 1}));
    EXPECT_EQ(step.position, 7);
  }
  {
    SCOPED_TRACE("the computer's last move of the human's list, then its own throw");
    const RedoStep step = NextMove(LogOf(kHandOver), 7, 15);
    EXPECT_EQ(step.move, (LoggedMove{2, false, 3, 1}));
    EXPECT_EQ(step.turnAfter, Thrown(2, 6, 5));
    // The computer's own throw ends the hand-over, so no leftover remains.
    EXPECT_EQ(step.leftoverAfter, 0);
    EXPECT_EQ(step.position, 12);
  }
  {
    SCOPED_TRACE("the computer's move, then its hand-over to the human");
    const RedoStep step = NextMove(LogOf(kHandedToHuman), 2, 15);
    EXPECT_EQ(step.move, (LoggedMove{1, false, 26, 23}));
    // A hand-over brings no new throw. The list in play goes on, and only leftoverAfter tells that
    // the side has changed.
    EXPECT_EQ(step.turnAfter, std::nullopt);
    EXPECT_EQ(step.leftoverAfter, 1);
    EXPECT_EQ(step.position, 7);
  }
}

// Redo lands where the Undo that took the move back started, from every place a walk can stand:
// the end of the log and the start of each move record.
TEST(NextMove, UndoesWhatPreviousMoveDid) {
  for (const auto& log :
       {kTwoTurns, kTurnWithoutMoves, kThrowsFirst, kChosenDouble, kHandOver, kHandedToHuman}) {
    const MoveLog bytes = LogOf(log);
    const int end = static_cast<int>(log.size());
    std::vector<int> places = {end};
    // Records are two bytes for a throw and three for a move. The choice's 66 and the hand-over's
    // 69 and 70 must count as throw bytes here too, or the loop would lose its place.
    for (int at = 0; at < end; at += IsThrowByte(bytes(at)) ? 2 : 3) {
      // The start of a throw is left out because the round trip does not hold there: from 8 in
      // kTwoTurns Undo goes to 5, but Redo from 5 also takes the throw and lands on 10.
      if (!IsThrowByte(bytes(at))) places.push_back(at);
    }
    for (const int position : places) {
      const std::optional<UndoStep> undo = PreviousMove(bytes, position);
      // The first move's start has only throws behind it, so there is no move to undo and nothing
      // to compare.
      if (!undo) continue;
      const RedoStep redo = NextMove(bytes, undo->position, end);
      EXPECT_EQ(redo.position, position) << "log of " << end << " bytes, from " << position;
      EXPECT_EQ(redo.move, undo->move) << "log of " << end << " bytes, from " << position;
    }
  }
}

}  // namespace
}  // namespace klossa
