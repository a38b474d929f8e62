// SPDX-License-Identifier: GPL-3.0-or-later
// The scenario interpreter in-process: whole scripts in, the state blocks and errors out.

#include "cli/scenario.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixture.h"
#include "engine/movelog.h"

namespace klossa::cli {
namespace {

// Drives the script commands and compares their state blocks and error lines with exact text,
// looking into the game object where the text does not tell enough. RunScript gives a script a
// fresh interpreter; a Session is kept where several scripts share one game or the game is
// inspected afterwards. Queued dice come out in order: the human's start throw, the computer's,
// the beginner's first throw, then the later turns' throws, so a script must queue them that way.
// A show block lists the sounds since the block before it, which is why some scripts print one
// just before the step under test.
constexpr const char* kEmptyBoardHuman =
    "human: 15 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0\n";
// Carries the pinned and taken lines as well, so that it fits between a human line and the log
// line of an expected block. On this layout the human's 15 stones wait on position 1 and the
// computer's on position 26.
constexpr const char* kEmptyBoardComputer =
    "computer: 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 15\n"
    "pinned: -\n"
    "taken: 0 0\n";

// The block is compared as one string, so a key added, dropped or moved fails here. The start
// layout is a mirror: a human stack on P has a computer stack of the same size on 27 - P, such as
// 5 on 13 against 5 on 14, or 3 on 18 against 3 on 9.
TEST(ScenarioShow, BlockAtStartUpListsEveryKeyInOrder) {
  const Outcome run = RunScript("show\n");
  EXPECT_EQ(run.status, kExitOk);
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.out,
            "turn: 0\n"
            "status: Press \"New Game\" to start\n"
            "dice: 0 0\n"
            "moves: -\n"
            "used: -\n"
            "done: 0 0\n"
            "human: 0 2 0 0 0 0 0 0 0 0 0 0 5 0 0 0 0 3 0 5 0 0 0 0 0 0\n"
            "computer: 0 0 0 0 0 0 5 0 3 0 0 0 0 5 0 0 0 0 0 0 0 0 0 0 2 0\n"
            "pinned: -\n"
            "taken: 0 0\n"
            "log: -\n"
            "bufferend: 0\n"
            "menu: change=0 bestturn=0 undo=0 redo=0\n"
            "sounds: -\n"
            "winner: 0\n"
            "wins: 0 0\n"
            "end\n");
}

// One game followed byte by byte through the log. A human throw is logged as 52 plus each die and
// a computer throw as 58 plus each die, so 3 5 gives 55 57 and 6 2 gives 64 60. A move takes three
// bytes: the 1-based place of the die in the sorted moves line, then from and to.
TEST(ScenarioShow, LogExampleHumanBeginsWithThreeAndFive) {
  const Outcome run = RunScript(kHumanBeginsWith35 +
                                "show\n"
                                "drop 1 4\n"
                                "show\n" +
                                kComputer62ThenHuman41 +
                                "drop 1 6\n"
                                "show\n");
  ASSERT_EQ(run.status, kExitOk) << run.err;
  // The last block's bufferend of 18 is the sum of its records: 2 for the throw 3 5, 3 + 3 for the
  // human's moves, 2 for the computer's throw, 3 + 3 for its moves and 2 for the human's throw 4
  // 1. The computer's throw is logged as thrown, 6 then 2, but it plays the sorted moves, 2 first.
  EXPECT_EQ(run.out, std::string("turn: 1\n"
                                 "status: Human has thrown higher and starts.\n"
                                 "dice: 3 5\n"
                                 "moves: 3 5\n"
                                 "used: 0 0\n"
                                 "done: 0 2\n") +
                         kEmptyBoardHuman + kEmptyBoardComputer +
                         "log: 55 57\n"
                         "bufferend: 2\n"
                         "menu: change=1 bestturn=1 undo=0 redo=0\n"
                         "sounds: dicethrw.wav\n"
                         "winner: 0\n"
                         "wins: 0 0\n"
                         "end\n"
                         "turn: 1\n"
                         "status: Human moves\n"
                         "dice: 3 5\n"
                         "moves: 3 5\n"
                         "used: 1 0\n"
                         "done: 1 2\n"
                         "human: 14 0 0 1 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0\n" +
                         kEmptyBoardComputer +
                         "log: 55 57 1 1 4\n"
                         "bufferend: 5\n"
                         "menu: change=1 bestturn=1 undo=1 redo=0\n"
                         "sounds: stone.wav\n"
                         "winner: 0\n"
                         "wins: 0 0\n"
                         "end\n"
                         // The throw used up, the computer plays 2 and 6 from its in-box and the
                         // human throws again, all inside the one drop.
                         "turn: 1\n"
                         "status: Human\n"
                         "dice: 4 1\n"
                         "moves: 1 4\n"
                         "used: 0 0\n"
                         "done: 0 2\n"
                         "human: 13 0 0 1 0 1 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0\n"
                         "computer: 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 1 0 0 0 1 0 13\n"
                         "pinned: -\n"
                         "taken: 0 0\n"
                         "log: 55 57 1 1 4 2 1 6 64 60 1 26 24 2 26 20 56 53\n"
                         "bufferend: 18\n"
                         "menu: change=1 bestturn=1 undo=1 redo=0\n"
                         "sounds: stone.wav dicethrw.wav stone.wav stone.wav dicethrw.wav\n"
                         "winner: 0\n"
                         "wins: 0 0\n"
                         "end\n");
}

// Undo steps back over the human's next throw and the computer's turn into the human's moves;
// Redo replays the human's second move and enters the computer's turn with it, and as many
// Redos as Undos give back the game as it was, the human's throw and all.
TEST(ScenarioUndoRedo, WalksBackAcrossTheComputerTurnAndForwardAgain) {
  Session session;
  std::vector<std::string> shows;
  // Each Undo or Redo step is one move, and the throws next to it go along. Three steps therefore
  // cover the human's second move, the computer's two moves and both later throws.
  ASSERT_TRUE(session.RunToShows(kHumanBeginsWith35 + kComputer62ThenHuman41 +
                                     "drop 1 4\n"
                                     "drop 1 6\n"
                                     "show\n"
                                     "undo\n"
                                     "undo\n"
                                     "undo\n"
                                     "show\n"
                                     "redo\n"
                                     "show\n"
                                     "redo\n"
                                     "redo\n"
                                     "show\n",
                                 4, shows));
  // The log line stops at the current place in the buffer, 5 bytes in, while bufferend still marks
  // the 18 bytes that Redo can replay.
  EXPECT_TRUE(Holds(shows[1], {"status: Human\n", "log: 55 57 1 1 4\nbufferend: 18\n"}))
      << "three undos stand after the human's first move";
  // One Redo adds the move 2 1 6 and the throw 64 60, which makes it the computer's turn with none
  // of its moves done. The computer does not play on by itself here, so both Undo and Redo stay
  // enabled.
  EXPECT_EQ(shows[2], std::string("turn: 2\n"
                                  "status: Computer\n"
                                  "dice: 6 2\n"
                                  "moves: 2 6\n"
                                  "used: 0 0\n"
                                  "done: 0 2\n"
                                  "human: 13 0 0 1 0 1 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0\n") +
                          kEmptyBoardComputer +
                          "log: 55 57 1 1 4 2 1 6 64 60\n"
                          "bufferend: 18\n"
                          "menu: change=1 bestturn=1 undo=1 redo=1\n"
                          "sounds: -\n"
                          "winner: 0\n"
                          "wins: 0 0\n"
                          "end\n");
  // Back where the undos began: only the sounds of the drops are not played again.
  const std::string played = shows[0].substr(0, shows[0].find("sounds:"));
  EXPECT_EQ(shows[3], played + "sounds: -\nwinner: 0\nwins: 0 0\nend\n");
  EXPECT_TRUE(Holds(played, {"status: Human\n"}));
  Form1& f = session.scenario.Game();
  // The block does not show whether stones can be dragged. The human's stone on position 6 must be
  // draggable again once the Redos have led back out of the computer's turn.
  EXPECT_EQ(f.View().Image1(f.FindPiece(1, 6)).Drag, DragMode::Automatic);
}

TEST(ScenarioUndoRedo, UndoOfTheFirstMoveDisablesUndoAndANewThrowEndsRedo) {
  Session session;
  // The undone move leaves the log at 2 bytes but bufferend at 5, and the difference is what Redo
  // can still replay. The second script below goes on from this state.
  Outcome run = session.Run(kHumanBeginsWith35 +
                            "drop 1 4\n"
                            "undo\n"
                            "show\n");
  ASSERT_EQ(run.status, kExitOk) << run.err;
  EXPECT_TRUE(
      Holds(run.out, {"used: 0 0\ndone: 0 2\n",
                      "log: 55 57\nbufferend: 5\nmenu: change=1 bestturn=1 undo=0 redo=1\n"}));

  // The human gives the throw away: the computer's throw lands where the undone move was, so
  // the move beyond it can no longer be redone.
  run = session.Run(kComputer62ThenHuman41 +
                    "change\n"
                    "show\n"
                    "redo\n");
  EXPECT_EQ(run.status, kExitScript);
  // The new records start at byte 2, over the undone move, and bufferend follows the last of them:
  // 2 + 2 + 3 + 3 + 2 = 12. With nothing beyond the current place, Redo is off.
  EXPECT_TRUE(Holds(run.out, {"log: 55 57 64 60 1 26 24 2 26 20 56 53\nbufferend: 12\n"
                              "menu: change=1 bestturn=1 undo=1 redo=0\n"}));
  EXPECT_EQ(run.err, "error: line 5: redo: \"Redo\" is disabled\n");
}

// Whatever the human's first throw (the seed's), a pass and two Undos leave only throws behind:
// Undo is off, and a third is refused instead of doing nothing.
TEST(ScenarioUndoRedo, UndoIsOffWithOnlyThrowsBehind) {
  // Several seeds are needed because the throw they decide is the one the game must pass over
  // without offering it to Undo.
  for (const std::uint64_t seed : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u}) {
    SCOPED_TRACE(seed);
    // The two pairs before newgame are spent on the start throws, 5 against 4, so the human begins
    // and the first throw comes from the seed. The pairs queued after newgame are the computer's
    // throw and the human's next one. The two Undos take back the computer's two moves.
    const Outcome run = RunScript(
        "dice 4 1\ndice 3 1\nnewgame\ndice 1 5\ndice 2 4\nchange\nundo\nundo\nshow\nundo\n", seed);
    EXPECT_EQ(run.status, kExitScript);
    EXPECT_EQ(Line(run.out, "menu"), "menu: change=1 bestturn=1 undo=0 redo=1");
    EXPECT_EQ(run.err, "error: line 10: undo: \"Undo\" is disabled\n");
  }
}

// One script that must fail. The name also becomes part of the test's name, so it has to be unique
// in the table and made of letters, digits or underscores.
struct ErrorCase {
  const char* name;
  std::string script;
  // Counted from 1 over the whole script, blank and comment lines included.
  int line;
  // The text after "error: line N: ", without the line end.
  const char* reason;
};
// GoogleTest finds this by argument-dependent lookup and uses it to name the parameter in its
// messages; without it the struct would be printed as raw bytes.
void PrintTo(const ErrorCase& c, std::ostream* os) {
  *os << c.name;
}

class ScenarioErrors : public ::testing::TestWithParam<ErrorCase> {};

// Every error stops the script at once: nothing after the bad line runs.
TEST_P(ScenarioErrors, ReportLineAndReasonAndStop) {
  const ErrorCase& c = GetParam();
  // The scripts in the table end without a line end, so the leading one closes the bad line before
  // show is added. A show block begins with its turn line, which makes "turn:" in the output the
  // sign that the script went on.
  const Outcome run = RunScript(c.script + "\nshow\n");
  EXPECT_EQ(run.status, kExitScript);
  EXPECT_EQ(run.err, "error: line " + std::to_string(c.line) + ": " + c.reason + "\n");
  EXPECT_EQ(run.out.find("turn:"), std::string::npos) << "the show after the error ran";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ScenarioErrors,
    ::testing::Values(
        ErrorCase{"UnknownCommand", "# nothing yet\n\n  frobnicate 1", 3,
                  "unknown command \"frobnicate\""},
        ErrorCase{"CommandNamesAreLowerCase", "Show", 1, "unknown command \"Show\""},
        ErrorCase{"DiceOneArgument", "dice 3", 1, "dice: expected 2 arguments (A B), got 1"},
        ErrorCase{"DiceThreeArguments", "dice 3 4 5", 1, "dice: expected 2 arguments (A B), got 3"},
        ErrorCase{"NewgameWithArgument", "newgame now", 1, "newgame: expected 0 arguments, got 1"},
        ErrorCase{"ShowWithArgument", "show all", 1, "show: expected 0 arguments, got 1"},
        ErrorCase{"UndoWithArgument", "undo 2", 1, "undo: expected 0 arguments, got 1"},
        ErrorCase{"TurnWithoutArgument", "turn", 1, "turn: expected 1 argument (P), got 0"},
        ErrorCase{"SetOneArgument", "set VNumb", 1,
                  "set: expected 2 arguments (NAME VALUE), got 1"},
        ErrorCase{"DropOneArgument", "drop 1", 1, "drop: expected 2 arguments (FROM TO), got 1"},
        ErrorCase{"PositionSideOnly", "position human", 1,
                  "position: expected SIDE and at least one P:N, got 1 argument"},
        ErrorCase{"DiceNotANumber", "dice x 3", 1, "dice: A \"x\" is not a number"},
        ErrorCase{"DiceWithSign", "dice 3 +4", 1, "dice: B \"+4\" is not a number"},
        ErrorCase{"DiceTrailingLetters", "dice 3 4x", 1, "dice: B \"4x\" is not a number"},
        ErrorCase{"DiceZero", "dice 0 3", 1, "dice: A must be 1 to 6, not 0"},
        ErrorCase{"DiceSeven", "dice 3 7", 1, "dice: B must be 1 to 6, not 7"},
        ErrorCase{"ThrowSeven", "turn 1\nthrow 7 1", 2, "throw: A must be 1 to 6, not 7"},
        ErrorCase{"TurnThree", "turn 3", 1, "turn: P must be 1 to 2, not 3"},
        ErrorCase{"TurnZero", "turn 0", 1, "turn: P must be 1 to 2, not 0"},
        ErrorCase{"VNumbBetweenSteps", "set VNumb 12", 1,
                  "set: VNumb must be one of 5, 10, 15, 20, 25, 30, not 12"},
        ErrorCase{"VStartTooHigh", "set VStart 6", 1,
                  "set: VStart must be one of 0, 1, 2, 3, 4, 5, not 6"},
        ErrorCase{"VInNegative", "set VIn -1", 1, "set: VIn must be one of 0, 1, not -1"},
        ErrorCase{"SettingNotANumber", "set VTrans two", 1, "set: VTrans \"two\" is not a number"},
        ErrorCase{"UnknownSetting", "set VColour 1", 1, "set: unknown setting \"VColour\""},
        ErrorCase{"OppselThree", "set oppsel 3", 1, "set: oppsel must be 0 to 2, not 3"},
        ErrorCase{"StrategyEight", "set strategy 8", 1, "set: strategy must be 0 to 7, not 8"},
        ErrorCase{"HintTwo", "set hint 2", 1, "set: hint must be 0 to 1, not 2"},
        ErrorCase{"DropFromBeyondTheBoard", "drop 27 4", 1, "drop: FROM must be 1 to 26, not 27"},
        ErrorCase{"DropToZero", "drop 2 0", 1, "drop: TO must be 1 to 26, not 0"},
        ErrorCase{"DropToWord", "drop 2 out", 1, "drop: TO \"out\" is not a number"},
        ErrorCase{"PositionBeyondTheBoard", "position human 27:15", 1,
                  "position: P must be 1 to 26, not 27"},
        ErrorCase{"PositionNegativeCount", "position human 1:15 2:-1", 1,
                  "position: N must be 0 to 15, not -1"},
        ErrorCase{"PositionCountsShort", "position computer 26:14", 1,
                  "position: the counts add up to 14, not VNumb 15"},
        ErrorCase{"PositionCountsForNewVNumb", "set VNumb 10\nposition human 1:15", 2,
                  "position: N must be 0 to 10, not 15"},
        ErrorCase{"PositionUnknownSide", "position robot 1:15", 1,
                  "position: SIDE must be human or computer, not \"robot\""},
        ErrorCase{"PositionWithoutColon", "position human 1=15", 1,
                  "position: \"1=15\" is not P:N"},
        ErrorCase{"PositionNamedTwice", "position human 1:5 1:10", 1,
                  "position: position 1 named twice"},
        ErrorCase{"UndoDisabledAtStart", "undo", 1, "undo: \"Undo\" is disabled"},
        ErrorCase{"RedoDisabledAtStart", "redo", 1, "redo: \"Redo\" is disabled"},
        ErrorCase{"ChangeDisabledBeforeAGame", "change", 1, "change: \"Change Turn\" is disabled"},
        ErrorCase{"BestTurnDisabledBeforeAGame", "bestturn", 1,
                  "bestturn: \"Best Turn\" is disabled"},
        ErrorCase{"BestMoveDisabledBeforeAGame", "bestmove", 1,
                  "bestmove: \"Best Move\" is disabled"},
        ErrorCase{"BestMoveWithArgument", "bestmove extra", 1,
                  "bestmove: expected 0 arguments, got 1"},
        ErrorCase{"ChangeDisabledInTheComputersTurn", "newgame\nturn 2\nchange", 3,
                  "change: \"Change Turn\" is disabled"},
        ErrorCase{"DropBeforeAGame", "drop 2 5", 1,
                  "drop: the human's stones cannot be dragged now"},
        ErrorCase{
            "DropAfterUndoIntoTheComputersTurn",
            kHumanBeginsWith35 + kComputer62ThenHuman41 + "drop 1 4\ndrop 1 6\nundo\ndrop 4 5", 11,
            "drop: the human's stones cannot be dragged now"},
        // A stone laid by `position` before the game sits where the stones cannot be dragged
        // yet; it becomes draggable with the human's turn (see the plays below).
        ErrorCase{"DropOfAStoneLaidBeforeTheGame", "position human 9:15\ndrop 9 12", 2,
                  "drop: the human's stones cannot be dragged now"},
        ErrorCase{"DropFromAnEmptyPosition", "newgame\n# 5 is empty in this layout\ndrop 5 8", 3,
                  "drop: no human stone on position 5"},
        ErrorCase{"DropFromTheComputersPosition", "newgame\ndrop 7 9", 2,
                  "drop: no human stone on position 7"},
        ErrorCase{"ThrowBeforeAnyoneIsInTurn", "throw 3 4", 1,
                  "throw: nobody is in turn (use newgame or turn first)"},
        ErrorCase{"LineNumbersCountSkippedLines",
                  "\n# one\n\t# two\n   \n\t \nnewgame\n\n# three\nundo", 9,
                  "undo: \"Undo\" is disabled"}),
    [](const ::testing::TestParamInfo<ErrorCase>& info) { return std::string(info.param.name); });

// One script that must succeed, with text its last block has to contain. Pieces that end in a line
// end also fix where the value stops.
struct PlayCase {
  const char* name;
  std::string script;
  std::vector<std::string> shown;  // pieces of the last show block
};
void PrintTo(const PlayCase& c, std::ostream* os) {
  *os << c.name;
}

class ScenarioPlays : public ::testing::TestWithParam<PlayCase> {};

TEST_P(ScenarioPlays, TheLastShowTellsWhatHappened) {
  const PlayCase& c = GetParam();
  // Earlier blocks are ignored by the check, but printing them matters: a show before a drop uses
  // up the sound of the throw, and the last block then lists the sound of the refusal alone.
  const Outcome run = RunScript(c.script);
  ASSERT_EQ(run.status, kExitOk) << run.err;
  EXPECT_TRUE(Holds(LastShow(run.out), c.shown));
}

// In the case where the computer begins, the start throws are 3 for the human and 10 for the
// computer. Its throw 4 2 is logged as 62 60, and it plays the 2 from 26 to 24 and the 4 from 26
// to 22. Then the human's 6 1 follows as 58 53, all within newgame.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScenarioPlays,
    ::testing::Values(
        // The stone DropOfAStoneLaidBeforeTheGame could not drag moves in the human's turn.
        PlayCase{
            "StoneLaidBeforeTheGameIsDraggedInTheHumansTurn",
            "position human 9:15\n"
            "turn 1\n"
            "throw 3 4\n"
            "drop 9 12\n"
            "show\n",
            {"status: Human moves\n", "human: 0 0 0 0 0 0 0 0 14 0 0 1 ", "log: 55 56 1 9 12\n"}},
        // The window asks before New Game throws a game away; a script means what it says and
        // starts over.
        PlayCase{
            "NewGameAfterAMoveStartsOverWithoutAsking",
            kHumanBeginsWith35 + "drop 1 4\n"
                                 "dice 6 6\n"
                                 "dice 1 1\n"
                                 "dice 2 4\n"
                                 "newgame\n"
                                 "show\n",
            {"status: Human has thrown higher and starts.\n", kEmptyBoardHuman, "dice: 2 4\n"}},
        // "off" lets the stone go beside the board: the game asks it to stay on the board.
        PlayCase{"OffTheBoardIsRefusedWithItsRemark",
                 kHumanBeginsWith35 + "show\ndrop 1 off\nshow\n",
                 {"status: Stay on the board !\n", "log: 55 57\n", "sounds: kvstaboa.wav\n"}},
        // Each opponent voices the refusal in her or his own words.
        PlayCase{"KorvelVoicesTheRefusal",
                 kHumanBeginsWith35 + "set oppsel 0\nshow\ndrop 1 3\nshow\n",
                 {"status: You did not throw that move !\n", "sounds: kvnotthr.wav\n"}},
        PlayCase{"TamsaVoicesTheRefusal",
                 kHumanBeginsWith35 + "set oppsel 2\nshow\ndrop 1 3\nshow\n",
                 {"status: You did not throw that move !\n", "sounds: tmnotthr.wav\n"}},
        // The computer begins when its start throw is higher, and plays before the human's
        // first throw.
        PlayCase{"ComputerBeginsWhenItThrowsHigher",
                 "set VStart 0\n"
                 "dice 1 2\n"
                 "dice 5 5\n"
                 "dice 4 2\n"
                 "dice 6 1\n"
                 "newgame\n"
                 "show\n",
                 {"status: Human\n", "log: 62 60 1 26 24 2 26 22 58 53\n",
                  "sounds: dicethrw.wav stone.wav stone.wav dicethrw.wav\n"}},
        PlayCase{"ComputerThrowIsLoggedAsTheComputers",
                 "turn 2\nthrow 6 1\nshow\n",
                 {"log: 64 59\n", "moves: 1 6\n", "sounds: dicethrw.wav\n"}}),
    [](const ::testing::TestParamInfo<PlayCase>& info) { return std::string(info.param.name); });

// A computer throw and the number of moves it must lead to: two for different dice, four for a
// double.
struct ComputerTurnCase {
  int die0, die1;
  int stones;  // single moves the computer plays from its in-box
};
void PrintTo(const ComputerTurnCase& c, std::ostream* os) {
  *os << c.die0 << "-" << c.die1;
}

class ScenarioComputerTurn : public ::testing::TestWithParam<ComputerTurnCase> {};

// Change Turn gives the throw away: the computer's throw sounds, each of its stones sounds as it
// moves, and the human's next throw sounds last.
TEST_P(ScenarioComputerTurn, QueuedDiceDriveItAndItsSounds) {
  const ComputerTurnCase& c = GetParam();
  Session session;
  // The first show uses up the sound of the human's opening throw. The pair under test is queued
  // before 2 1, because change draws the computer's throw first and the human's next throw after
  // it.
  const std::string script = kHumanBeginsWith35 + "show\ndice " + std::to_string(c.die0) + " " +
                             std::to_string(c.die1) + "\ndice 2 1\nchange\nshow\n";
  const Outcome run = session.Run(script);
  ASSERT_EQ(run.status, kExitOk) << run.err;
  // One stone sound for each move stands between the sounds of the two throws, so a missing or
  // extra move shows up in the length of this line.
  std::string expected = "sounds: dicethrw.wav";
  for (int k = 0; k < c.stones; ++k) expected += " stone.wav";
  expected += " dicethrw.wav\n";
  EXPECT_TRUE(Holds(LastShow(run.out), {expected, "dice: 2 1\n"}));

  const Form1& f = session.scenario.Game();
  // The computer's stones all left its in-box at 26, so the pips they travelled are the throw's.
  int total = 0, travelled = 0;
  for (int p = 1; p <= 26; ++p) {
    total += f.View().board(p, 2);
    // Stones still on 26 add nothing. For 6-2 the stones on 24 and 20 add 2 + 6 = 8, the sum of
    // the dice; for 3-3 the sum must be 4 * 3 = 12.
    travelled += f.View().board(p, 2) * (26 - p);
  }
  // All 15 stones must still be on the board, or the pips counted above would miss the way of a
  // stone that is gone.
  EXPECT_EQ(total, 15);
  EXPECT_EQ(travelled, c.die0 == c.die1 ? 4 * c.die0 : c.die0 + c.die1);
  const int throwAt = 2;  // after the human's own throw record
  EXPECT_EQ(f.View().movebuffer(throwAt), ThrowByte(2, c.die0));
  EXPECT_EQ(f.View().movebuffer(throwAt + 1), ThrowByte(2, c.die1));
  // The parts are the human's throw, the computer's throw, three bytes for each move and the
  // human's next throw. That is 12 for 6-2 and 18 for 3-3.
  EXPECT_EQ(f.View().bufferpos, 2 + 2 + 3 * c.stones + 2);
}

INSTANTIATE_TEST_SUITE_P(Throws, ScenarioComputerTurn,
                         ::testing::Values(ComputerTurnCase{6, 2, 2}, ComputerTurnCase{3, 3, 4},
                                           ComputerTurnCase{1, 5, 2}));

TEST(ScenarioScript, CommentsBlankLinesAndTabsChangeNothing) {
  const std::string plain = kHumanBeginsWith35 + "drop 1 4\nshow\n";
  // Six lines that set the layout and queue the first dice pair as the plain script does, with
  // comments, blank lines, tabs and runs of spaces mixed in. Both scripts below begin with them.
  const std::string decorated =
      "# a scenario\n"
      "\n"
      "  # indented comment\n"
      "\t\n"
      "set\tVStart   0\n"
      "   dice 6\t6   \n";
  // A # starts a comment only as the first thing on a line. Here it and the words after it count
  // as arguments, ten of them besides the two dice.
  const Outcome bad =
      RunScript(decorated + "dice 1 1 # this is not a comment: it is an argument\n");
  EXPECT_EQ(bad.err, "error: line 7: dice: expected 2 arguments (A B), got 12\n");

  // Were the commented dice line run, its 2 2 would become the computer's start throw and push the
  // later pairs back, and the outputs would differ.
  const std::string good = decorated +
                           "#dice 2 2\n"
                           "dice 1 1\n"
                           "\t\tdice 3 5\n"
                           "newgame\n"
                           "drop\t1 4\n"
                           "show";  // the last line needs no line end
  const Outcome a = RunScript(plain);
  const Outcome b = RunScript(good);
  ASSERT_EQ(a.status, kExitOk) << a.err;
  ASSERT_EQ(b.status, kExitOk) << b.err;
  EXPECT_EQ(a.out, b.out);
}

TEST(ScenarioScript, EmptyScriptEndsWithSuccessAndNoOutput) {
  const Outcome run = RunScript("");
  EXPECT_EQ(run.status, kExitOk);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "");
}

// Rule settings, a throw, and the moves the throw must give.
struct SettingCase {
  // Whole set commands, each with its line end, since the text is put straight in front of "turn
  // 1"; empty for the default rules.
  const char* settings;
  int die0, die1;
  // The value of the moves line, in ascending order.
  const char* moves;
};
void PrintTo(const SettingCase& c, std::ostream* os) {
  *os << "[" << c.settings << "] " << c.die0 << "-" << c.die1;
}

class ScenarioSet : public ::testing::TestWithParam<SettingCase> {};

// The settings take effect on the next throw, as after the rules dialog's OK.
TEST_P(ScenarioSet, RulesSteerTheNextThrow) {
  const SettingCase& c = GetParam();
  // No game is started: "turn 1" is enough to put someone in turn, and throw is refused without
  // that.
  const Outcome run = RunScript(std::string(c.settings) + "turn 1\nthrow " +
                                std::to_string(c.die0) + " " + std::to_string(c.die1) + "\nshow\n");
  ASSERT_EQ(run.status, kExitOk) << run.err;
  // The line end belongs to the piece, so that "2 2" cannot pass for the beginning of "2 2 5 5".
  EXPECT_TRUE(Holds(run.out, {std::string("moves: ") + c.moves + "\n"}));
}

// By default a double gives its number four times. With VTrans 1 a double 2 gives two 2s and two
// 5s, 5 being 7 - 2; with VTrans 2 a double gives pairs from its own number up to 6. With VTrik 1
// the throw 2-1 gives pairs of 1 and 2 and of their complements to 7, 6 and 5, and setting it back
// to 0 restores the plain 1 2.
INSTANTIATE_TEST_SUITE_P(
    Rules, ScenarioSet,
    ::testing::Values(SettingCase{"", 2, 2, "2 2 2 2"}, SettingCase{"", 5, 3, "3 5"},
                      SettingCase{"set VTrans 1\n", 2, 2, "2 2 5 5"},
                      SettingCase{"set VTrans 2\n", 4, 4, "4 4 5 5 6 6"},
                      SettingCase{"set VTrans 2\n", 1, 1, "1 1 2 2 3 3 4 4 5 5 6 6"},
                      SettingCase{"set VTrik 1\n", 2, 1, "1 1 2 2 5 5 6 6"},
                      SettingCase{"set VTrik 1\nset VTrik 0\n", 2, 1, "1 2"}));

TEST(ScenarioSet, StonesAndLayoutTakeEffectAtNewGame) {
  Session session;
  std::vector<std::string> shows;
  // No dice are queued, so the seed decides who begins. The second block expects all 20 computer
  // stones still on 25, which holds only if the human begins; another default seed could break
  // this test without a change in the rules.
  ASSERT_TRUE(session.RunToShows("set VNumb 20\nset VStart 2\nshow\nnewgame\nshow\n", 2, shows));
  // The old layout is still on the board after both settings, because they touch the stones only
  // when a game starts.
  EXPECT_TRUE(Holds(shows[0], {"human: 0 2 0 0 0 0 0 0 0 0 0 0 5 "}));
  EXPECT_TRUE(Holds(shows[1], {"human: 0 20 0 ", " 20 0\npinned: -\ntaken: 0 0\nlog:"}));
  EXPECT_EQ(session.scenario.Game().View().VNumb, 20);
  EXPECT_EQ(session.scenario.Game().View().VStart, 2);
  // VNumb is the setting, gamestones the number of stones the board is laid out with; newgame
  // brings the two together.
  EXPECT_EQ(session.scenario.Game().View().gamestones, 20);
}

TEST(ScenarioSet, OppselPicksTheOpponentAsTheMenuDoes) {
  Session session;
  ASSERT_EQ(session.Run("set oppsel 2\n").status, kExitOk);
  const Form1& f = session.scenario.Game();
  EXPECT_EQ(f.View().oppsel, 2);
  // The setting and the check mark in the menu are separate state, so both are looked at, and the
  // mark of entry 0 must be off once entry 2 has it.
  EXPECT_TRUE(f.View().MOppSel(2).Checked);
  EXPECT_FALSE(f.View().MOppSel(0).Checked);
}

// Every counted stone stands shown on a slot of its position, and no other stone is shown.
::testing::AssertionResult StonesLaidOut(const Form1& f, int player) {
  const auto& stones = player == 1 ? f.View().Image1 : f.View().Image2;
  // Marks the images already matched to a slot, so that two stones lying on the same spot cannot
  // both stand for one counted stone or hide a gap. It has 30 entries because the highest stone
  // count a setting allows is 30.
  std::vector<bool> used(30, false);
  for (int p = 1; p <= 26; ++p) {
    for (int k = 0; k < f.View().board(p, player); ++k) {
      bool found = false;
      // Any free image will do, since which stone lies on which slot does not matter. Only the
      // first gamestones images are in play. In slotpos a first argument of 1 gives the left edge
      // and 2 the top.
      for (int i = 0; i < f.View().gamestones && !found; ++i) {
        if (!used[i] && stones(i).Visible && stones(i).Left == f.View().slotpos(1, k, p, player) &&
            stones(i).Top == f.View().slotpos(2, k, p, player)) {
          used[i] = found = true;
        }
      }
      if (!found) {
        return ::testing::AssertionFailure() << "no stone on slot " << k << " of " << p;
      }
    }
  }
  // Runs over all 30 images and not just those in play, so that a stone left showing from a larger
  // count is found too.
  for (int i = 0; i <= 29; ++i) {
    if (stones(i).Visible && !used[i]) {
      return ::testing::AssertionFailure() << "stone " << i << " shown but not counted";
    }
  }
  return ::testing::AssertionSuccess();
}

TEST(ScenarioPosition, LaysTheStonesAndLeavesTurnDiceAndLogAlone) {
  Session session;
  Outcome run = session.Run(kHumanBeginsWith35 + "drop 1 4\nshow\n");
  ASSERT_EQ(run.status, kExitOk) << run.err;
  const std::string before = run.out;

  // Each side's counts add up to VNumb, 3 + 4 + 2 + 6 and 1 + 14, as the command demands. The
  // positions may be named in any order.
  run = session.Run(
      "position human 1:3 20:4 25:2 26:6\n"
      "position computer 26:1 2:14\n"
      "show\n");
  ASSERT_EQ(run.status, kExitOk) << run.err;
  EXPECT_TRUE(Holds(run.out, {"human: 3 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 4 0 0 0 0 2 6\n"
                              "computer: 0 14 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 1\n"}));
  // Everything but the boards and the sounds is as it was.
  const std::vector<std::string> boardsAndSounds = {"human", "computer", "sounds"};
  // Sounds are left out because the first show has already used up those of the throw and the
  // drop.
  EXPECT_EQ(Without(run.out, boardsAndSounds), Without(before, boardsAndSounds));
  const Form1& f = session.scenario.Game();
  // The printed counts come from the board alone; these two calls check that the images were moved
  // to match it.
  EXPECT_TRUE(StonesLaidOut(f, 1));
  EXPECT_TRUE(StonesLaidOut(f, 2));
}

// A layout for a changed stone count lays the box slots for that count, and every stone of it
// can be found and dragged.
TEST(ScenarioPosition, FollowsAChangedStoneCount) {
  Session session;
  // The position command takes up the new VNumb at once, without a newgame. The drop from 1 to 7
  // uses the 6 of the throw, which leaves 24 stones behind.
  const Outcome run = session.Run(
      "set VNumb 25\n"
      "position human 1:25\n"
      "position computer 26:25\n"
      "turn 1\n"
      "throw 6 2\n"
      "drop 1 7\n"
      "show\n");
  ASSERT_EQ(run.status, kExitOk) << run.err;
  const Form1& f = session.scenario.Game();
  EXPECT_EQ(f.View().gamestones, 25);
  EXPECT_EQ(f.View().board(1, 1), 24);
  EXPECT_EQ(f.View().board(7, 1), 1);
  EXPECT_TRUE(StonesLaidOut(f, 1));
  EXPECT_TRUE(StonesLaidOut(f, 2));
  // Goes past the default 15 images on purpose: those added by the larger count must be draggable
  // in the human's turn as well.
  for (int k = 0; k < 25; ++k) EXPECT_EQ(f.View().Image1(k).Drag, DragMode::Automatic) << k;
}

// `turn 2` leaves the stones as they were; a drop is then the human's no longer and does nothing.
TEST(ScenarioTurn, TurnTwoLeavesTheStonesAndADropDoesNothing) {
  Session session;
  std::vector<std::string> shows;
  // RunToShows also demands that the script ends well. The drop must therefore pass without an
  // error, unlike one after an Undo into the computer's turn, where the stones can no longer be
  // dragged and the script stops.
  ASSERT_TRUE(session.RunToShows(kHumanBeginsWith35 + "turn 2\n"
                                                      "show\n"
                                                      "drop 1 4\n"
                                                      "show\n",
                                 2, shows));
  const std::string& first = shows[0];
  EXPECT_TRUE(Holds(first, {"menu: change=0 bestturn=0 undo=0 redo=0\n"}));
  // The expected text is the first block with its sounds emptied, so anything else the drop
  // changed would show. The replacement is made on a copy, and first itself stays as printed.
  EXPECT_EQ(shows[1],
            std::string(first).replace(first.find("sounds: dicethrw.wav"),
                                       std::string("sounds: dicethrw.wav").size(), "sounds: -"));
}

// The dice of `throw` are the throw's even while queued dice wait; those come out afterwards.
TEST(ScenarioThrow, NamedDiceComeBeforeQueuedOnes) {
  Session session;
  std::vector<std::string> shows;
  ASSERT_TRUE(
      session.RunToShows("set VStart 0\n"
                         "dice 4 4\n"
                         "dice 2 1\n"
                         "turn 1\n"
                         "throw 3 5\n"
                         "show\n"
                         "change\n"
                         "show\n",
                         2, shows));
  EXPECT_TRUE(Holds(shows[0], {"dice: 3 5\nmoves: 3 5\n", "log: 55 57\n"}));
  EXPECT_TRUE(Holds(shows[1], {"dice: 2 1\n"}));
  // Bytes 0 and 1 hold the human's 3 5, so byte 2 is the first die of the computer's throw.
  // Together with the empty queue below it shows that both pairs were drawn, in their order.
  EXPECT_EQ(session.scenario.Game().View().movebuffer(2), ThrowByte(2, 4));
  EXPECT_EQ(session.scenario.Random().Queued(), 0u);
}

// Without queued dice the seeded generator throws; the same seed plays the same game.
TEST(ScenarioSeed, SameSeedSameGame) {
  // No dice are queued, so the start throws and every throw after them come from the generator.
  // Each bestturn needs the human in turn, which newgame and the bestturn before it leave behind,
  // whoever began.
  const std::string script = "newgame\nbestturn\nbestturn\nbestturn\nshow\n";
  const Outcome a = RunScript(script, 12345);
  const Outcome b = RunScript(script, 12345);
  ASSERT_EQ(a.status, kExitOk) << a.err;
  EXPECT_EQ(a.out, b.out);
}

}  // namespace
}  // namespace klossa::cli
