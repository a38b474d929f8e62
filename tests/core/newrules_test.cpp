// SPDX-License-Identifier: GPL-3.0-or-later
// Pins, the bar, taking from the last field, the leftover moves and the chosen double, played
// through the game: what the status line says and whose voice says it when a move is refused,
// how each side plays each rule, and Undo and Redo through each giving back exactly the state
// they left.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/movelog.h"
#include "fixture.h"
#include "../support/planted.h"
#include "invariants.h"

namespace klossa::testing {
namespace {

struct NewRules {
  int single = 0, take = 0, in = 0, stuck = 0, trik = 0, extra = 0;
};

// Five stones a side, the rules given, the rest as a new window has them; no automatic passing.
void FiveStones(Game& game, const NewRules& r) {
  RuleSettings rules = game.form->View();
  rules.VNumb = 5;
  rules.VSingle = r.single;
  rules.VTake = r.take;
  rules.VIn = static_cast<std::uint8_t>(r.in);
  rules.VStuck = r.stuck;
  rules.VTrik = r.trik;
  rules.VExtra = r.extra;
  rules.VTrans = 0;
  rules.VOrder = 0;
  rules.VField = 0;
  rules.VRow = 0;
  rules.VOut = 0;
  rules.VEnd = 0;
  game.form->SetRules(rules);
  game.form->SetAutoPass(false);
}

// The computer's only line with a 3 and a 6 is its stone from 13 onto the human's lone stone on
// 10: 13 to 7 and 10 to 4 land on the human's blocks. The human gives up a 5 and a 5 first and
// then throws a 1 and a 3.
void ComputerLandsOnTheLoneStone(Game& game, const NewRules& rules) {
  FiveStones(game, rules);
  game.Position(1, {{10, 1}, {7, 2}, {4, 2}});
  game.Position(2, {{13, 1}, {1, 4}});
  game.SetTurn(1);
  game.Throw(5, 5);
  game.QueueDice({3, 6, 1, 3});
  game.form->MChange_Click();
  ASSERT_EQ(game.form->View().turn, 1);
  ASSERT_EQ(game.form->View().board(10, 2), 1) << "the computer did not land on the lone stone";
}

// What Undo and Redo must give back: the board with its pins and its bar, the throw and its
// list, the turn and whatever the rules of the leftover moves and the chosen double hold.
struct TurnState {
  Board board;
  int dice0 = 0, dice1 = 0, turn = 0, movesnum = 0, donemoves = 0, bufferpos = 0;
  std::vector<int> pips, used;
  int leftoverfor = 0, doublechosen = 0, winner = 0;
  bool choicedue = false;
  std::string status;

  static TurnState Of(const Form1& f) {
    const Form1State& v = f.View();
    TurnState s;
    s.board = v.board;
    s.dice0 = v.dice(0);
    s.dice1 = v.dice(1);
    s.turn = v.turn;
    s.movesnum = v.movesnum;
    s.donemoves = v.donemoves;
    s.bufferpos = v.bufferpos;
    for (int e = 1; e <= v.movesnum; ++e) {
      s.pips.push_back(v.dicemoves(1, e));
      s.used.push_back(v.dicemoves(2, e));
    }
    s.leftoverfor = v.leftoverfor;
    s.doublechosen = v.doublechosen;
    s.winner = v.winner;
    s.choicedue = v.choicedue;
    s.status = v.Label1.Caption;
    return s;
  }
  bool operator==(const TurnState& o) const {
    return board == o.board && dice0 == o.dice0 && dice1 == o.dice1 && turn == o.turn &&
           movesnum == o.movesnum && donemoves == o.donemoves && bufferpos == o.bufferpos &&
           pips == o.pips && used == o.used && leftoverfor == o.leftoverfor &&
           doublechosen == o.doublechosen && winner == o.winner && choicedue == o.choicedue;
  }
};

std::ostream& operator<<(std::ostream& out, const TurnState& s) {
  out << "turn " << s.turn << " dice " << s.dice0 << s.dice1 << " list";
  for (std::size_t e = 0; e < s.pips.size(); ++e) out << ' ' << s.pips[e] << (s.used[e] ? "*" : "");
  out << " done " << s.donemoves << " at " << s.bufferpos << " leftoverfor " << s.leftoverfor
      << " doublechosen " << s.doublechosen << " choicedue " << s.choicedue << " winner "
      << s.winner << " pinned";
  for (int p = 1; p <= 26; ++p) {
    if (s.board.pinned(p) != 0) out << ' ' << p << ':' << int{s.board.pinned(p)};
  }
  out << " bar " << s.board.bar(1) << ' ' << s.board.bar(2) << " board";
  for (int player = 1; player <= 2; ++player) {
    out << " |";
    for (int p = 1; p <= 26; ++p) {
      if (s.board(p, player) != 0) out << ' ' << p << ':' << s.board(p, player);
    }
  }
  return out << " \"" << s.status << '"';
}

// Every state from `states.front()` on is reached again by Undo in reverse order and by Redo in
// order: each Undo lands exactly where the state before the move stood.
void UndoAndRedoThrough(Game& game, const std::vector<TurnState>& states) {
  Form1& f = *game.form;
  for (std::size_t i = states.size() - 1; i > 0; --i) {
    ASSERT_TRUE(f.View().MUndo.Enabled) << "Undo is not offered at step " << i;
    f.MUndo_Click();
    EXPECT_EQ(TurnState::Of(f), states[i - 1]) << "after the Undo back to step " << i - 1;
  }
  for (std::size_t i = 1; i < states.size(); ++i) {
    ASSERT_TRUE(f.View().MRedo.Enabled) << "Redo is not offered at step " << i;
    f.MRedo_Click();
    EXPECT_EQ(TurnState::Of(f), states[i]) << "after the Redo to step " << i;
  }
  EXPECT_FALSE(f.View().MRedo.Enabled);
  EXPECT_TRUE(game.StonesMatchBoard());
}

// ---- A move refused: the words and both opponents' voices ----

struct RefusalCase {
  const char* what;
  NewRules rules;
  bool computerLandsFirst;  // the scene above, then the human's 1 and 2
  Counts human, computer;   // otherwise: laid, the human to move with die0 and die1
  int die0, die1;
  int from, to;
  const char* words;
  const char* speech;  // Korvel's file; Tamsa's has "tm" in place of "kv"
};

void PrintTo(const RefusalCase& c, std::ostream* os) {
  *os << c.what;
}

const RefusalCase kRefusals[] = {
    {"a pinned stone moves", {.single = 1}, true, {}, {}, 0, 0, 10, 11,
     "That stone is blokked !", "kvstoblk.wav"},
    {"onto the pinner's row", {.single = 1}, true, {}, {}, 0, 0, 7, 10,
     "That move is blokked !", "kvblokke.wav"},
    {"past a taken stone on the bar", {.in = 1}, true, {}, {}, 0, 0, 7, 8,
     "First bring your taken stones back in !", "kvbarfir.wav"},
    {"a take with no stone in the last field", {.take = 1}, false, {{5, 1}, {12, 4}},
     {{8, 1}, {1, 4}}, 3, 4, 5, 8, "You can only take with a stone in your last field !",
     "kvtaklas.wav"},
    {"a pin with no stone in the last field", {.single = 1, .take = 1}, false, {{5, 1}, {12, 4}},
     {{8, 1}, {1, 4}}, 3, 4, 5, 8, "You can only take with a stone in your last field !",
     "kvtaklas.wav"},
};

class Refused : public ::testing::TestWithParam<std::tuple<RefusalCase, int>> {};

TEST_P(Refused, SaysWhyInTheOpponentsVoiceAndChangesNothing) {
  const auto& [c, opponent] = GetParam();
  Game game;
  if (c.computerLandsFirst) {
    ComputerLandsOnTheLoneStone(game, c.rules);
  } else {
    FiveStones(game, c.rules);
    HumanToMove(game, c.human, c.computer, c.die0, c.die1);
  }
  game.form->MOppSel_Click(opponent);
  game.Sounds();
  const TurnState before = TurnState::Of(*game.form);
  game.Drop(c.from, c.to);
  EXPECT_EQ(game.form->View().Label1.Caption, c.words);
  const std::string voice = opponent == 0 ? c.speech : "tm" + std::string(c.speech).substr(2);
  EXPECT_EQ(game.Sounds(), std::vector<std::string>{voice});
  TurnState after = TurnState::Of(*game.form);
  after.status = before.status;
  EXPECT_EQ(after, before);
  EXPECT_TRUE(game.StonesMatchBoard());
}

INSTANTIATE_TEST_SUITE_P(Cases, Refused,
                         ::testing::Combine(::testing::ValuesIn(kRefusals), ::testing::Values(0, 2)),
                         [](const auto& info) {
                           return TestName(std::get<0>(info.param).what) +
                                  (std::get<1>(info.param) == 0 ? "_Korvel" : "_Tamsa");
                         });

// ---- Each side plays each rule ----

TEST(ComputerPlays, PinsTheLoneStoneItLandsOnAndKeepsIt) {
  Game game;
  ComputerLandsOnTheLoneStone(game, {.single = 1});
  const Form1State& v = game.form->View();
  EXPECT_EQ(v.board.pinned(10), 1);
  EXPECT_EQ(v.board(10, 1), 1) << "a pinned stone still counts where it stands";
  EXPECT_EQ(v.board(1, 1), 0);
  EXPECT_EQ(v.board.bar(1), 0);
  // The human's other stones still play.
  game.Drop(7, 8);
  EXPECT_EQ(v.board(8, 1), 1);
  EXPECT_TRUE(game.StonesMatchBoard());
}

TEST(ComputerPlays, TakesToTheBarAndTheHumanEntersFromItFirst) {
  Game game;
  ComputerLandsOnTheLoneStone(game, {.in = 1});
  const Form1State& v = game.form->View();
  ASSERT_EQ(v.board.bar(1), 1);
  EXPECT_EQ(v.board(1, 1), 1) << "a stone on the bar counts in its owner's in-box";
  EXPECT_EQ(v.board.pinned(10), 0);
  game.Drop(1, 2);  // from the bar, with the 1
  EXPECT_EQ(v.board.bar(1), 0);
  EXPECT_EQ(v.board(2, 1), 1);
  EXPECT_EQ(MovesLogged(*game.form).back(), (Record{1, BarByte(1), 2}));
  game.Drop(4, 7);  // and now another stone may move, with the 3
  EXPECT_EQ(v.board(7, 1), 3);
  EXPECT_TRUE(game.StonesMatchBoard());
}

struct TakeCase {
  const char* what;
  Counts human;
  int from, to;
  bool allowed;
};
void PrintTo(const TakeCase& c, std::ostream* os) {
  *os << c.what;
}
const TakeCase kTakes[] = {
    {"refused without a stone in the last field", {{5, 1}, {12, 4}}, 5, 8, false},
    {"allowed with one", {{5, 1}, {12, 3}, {22, 1}}, 5, 8, true},
    {"allowed for the moving stone itself in the last field", {{20, 1}, {12, 4}}, 20, 23, true},
    {"a stone that only reaches the last field does not count", {{17, 1}, {12, 4}}, 17, 20,
     false},
};

class TakeLast : public ::testing::TestWithParam<TakeCase> {};

TEST_P(TakeLast, OnlyWithAStoneInTheLastFieldBeforeTheMove) {
  const TakeCase& c = GetParam();
  Game game;
  FiveStones(game, {.take = 1});
  HumanToMove(game, c.human, {{c.to, 1}, {1, 4}}, 3, 4);
  game.Drop(c.from, c.to);
  const Form1State& v = game.form->View();
  EXPECT_EQ(v.board(c.to, 1), c.allowed ? 1 : 0);
  EXPECT_EQ(v.board(c.to, 2), c.allowed ? 0 : 1);
  EXPECT_EQ(v.board(26, 2), c.allowed ? 1 : 0) << "the stone taken goes to the computer's in-box";
  EXPECT_TRUE(game.StonesMatchBoard());
}

INSTANTIATE_TEST_SUITE_P(Cases, TakeLast, ::testing::ValuesIn(kTakes),
                         [](const auto& info) { return TestName(info.param.what); });

// ---- Undo and Redo through each rule, state by state ----

TEST(UndoRedo, ThroughAPinAndItsRelease) {
  Game game;
  FiveStones(game, {.single = 1});
  HumanToMove(game, {{5, 1}, {12, 4}}, {{8, 1}, {1, 4}}, 3, 3);
  std::vector<TurnState> states{TurnState::Of(*game.form)};
  game.Drop(5, 8);
  ASSERT_EQ(game.form->View().board.pinned(8), 2);
  states.push_back(TurnState::Of(*game.form));
  game.Drop(8, 11);
  ASSERT_EQ(game.form->View().board.pinned(8), 0) << "the last pinner left";
  states.push_back(TurnState::Of(*game.form));
  UndoAndRedoThrough(game, states);
}

TEST(UndoRedo, ThroughAStoneTakenToTheBarAndEnteredAgain) {
  Game game;
  ComputerLandsOnTheLoneStone(game, {.in = 1});
  std::vector<TurnState> states{TurnState::Of(*game.form)};
  game.Drop(1, 2);
  ASSERT_EQ(game.form->View().board.bar(1), 0);
  states.push_back(TurnState::Of(*game.form));
  UndoAndRedoThrough(game, states);
  // Back across the computer's take: the human's stone stands on its row again.
  Form1& f = *game.form;
  while (f.View().MUndo.Enabled) f.MUndo_Click();
  EXPECT_EQ(f.View().board.bar(1), 0);
  EXPECT_EQ(f.View().board(10, 1), 1);
  EXPECT_EQ(f.View().board(10, 2), 0);
  EXPECT_TRUE(game.StonesMatchBoard());
}

// ---- The leftover moves ----

// The human's 2 and 2 cannot leave the in-box (the computer holds row 3); the computer can play
// them with its own stones on 3 and 10 without finishing.
Board HumanStuckWithTwos(Game& game) {
  FiveStones(game, {.stuck = 1});
  game.Position(1, {{1, 5}});
  game.Position(2, {{3, 2}, {10, 1}, {1, 2}});
  const Board laid = game.form->View().board;
  game.SetTurn(1);
  game.Throw(2, 2);
  return laid;
}

// Change Turn, Best Turn and the automatic passing of a turn with no move all hand them over.
class HumanStuck : public ::testing::TestWithParam<int> {};

TEST_P(HumanStuck, TheHumansPassToTheComputerAndItThrowsAfter) {
  Game game;
  const Board laid = HumanStuckWithTwos(game);
  game.QueueDice({6, 5, 3, 4});
  const int handOver = game.form->View().bufferpos;
  switch (GetParam()) {
    case 0:
      game.form->MChange_Click();
      break;
    case 1:
      game.form->DoBestTurn_Click();
      break;
    default:
      game.form->SetAutoPass(true);
      game.form->PassWhenStuck();
      break;
  }
  const std::vector<int> log = game.Log();
  ASSERT_GE(log.size(), static_cast<std::size_t>(handOver + 4));
  EXPECT_EQ(log[handOver], LeftoverByte(2));
  EXPECT_EQ(log[handOver + 1], 53);
  // The computer's moves of the human's twos, then its own throw.
  int at = handOver + 2;
  while (at < static_cast<int>(log.size()) && !IsThrowByte(log[at])) at += kMoveRecordSize;
  ASSERT_LT(at + 1, static_cast<int>(log.size()));
  EXPECT_EQ(log[at], ThrowByte(2, 6));
  EXPECT_EQ(log[at + 1], ThrowByte(2, 5));
  EXPECT_EQ(game.form->View().turn, 1);
  EXPECT_EQ(game.form->View().leftoverfor, 0);
  EXPECT_EQ(soak::CheckLog(*game.form, laid), std::string{});
}

INSTANTIATE_TEST_SUITE_P(Ways, HumanStuck, ::testing::Values(0, 1, 2), [](const auto& info) {
  return std::string(info.param == 0 ? "ChangeTurn" : info.param == 1 ? "BestTurn" : "AutoPass");
});

TEST(Leftover, TheHumansStayWhileOneCanBePlayed) {
  Game game;
  FiveStones(game, {.stuck = 1});
  game.Position(1, {{1, 5}});
  game.Position(2, {{5, 2}, {10, 1}, {1, 2}});
  game.SetTurn(1);
  game.Throw(2, 2);
  game.Drop(1, 3);
  game.QueueDice({6, 5, 3, 4});
  const int end = game.form->View().bufferpos;
  game.form->MChange_Click();  // three twos given up: the human could still play them
  EXPECT_EQ(game.form->View().movebuffer(end), ThrowByte(2, 6)) << "no hand-over";
}

// After the computer's leftover turn was stepped back into by Undo, Best Turn and Change Turn
// play on into the computer's own throw: the turn is the computer's, not handed to the human.
TEST(Leftover, BestTurnOrChangeTurnAfterUndoIntoTheComputersLeftoverTurnKeepItsOwnThrow) {
  for (const bool best : {true, false}) {
    SCOPED_TRACE(best ? "Best Turn" : "Change Turn");
    Game game;
    HumanStuckWithTwos(game);
    game.QueueDice({6, 5, 3, 4});
    const int handOver = game.form->View().bufferpos;
    game.form->MChange_Click();
    Form1& f = *game.form;
    // Back into the computer's play of the twos: past its own turn's moves.
    while (f.View().bufferpos > handOver + 2 + kMoveRecordSize) f.MUndo_Click();
    ASSERT_EQ(f.View().turn, 2);
    ASSERT_EQ(f.View().leftoverfor, 2);
    game.QueueDice({6, 5, 3, 4});
    if (best) {
      f.DoBestTurn_Click();
    } else {
      f.MChange_Click();
    }
    const std::vector<int> log = game.Log();
    int at = handOver + 2;
    while (at < static_cast<int>(log.size()) && !IsThrowByte(log[at])) at += kMoveRecordSize;
    ASSERT_LT(at, static_cast<int>(log.size()));
    EXPECT_EQ(ThrowPlayer(log[at]), 2) << "the human threw before the computer's own turn";
    EXPECT_EQ(f.View().turn, 1);
    EXPECT_EQ(f.View().leftoverfor, 0);
  }
}

// The computer's 2 and 3 finish with the human's twos: its stones on 3 bear off.
void ComputerWinsWithTheHumansTwos(Game& game) {
  FiveStones(game, {.stuck = 1});
  game.Position(1, {{1, 5}});
  game.Position(2, {{3, 2}, {1, 3}});
  game.SetTurn(1);
  game.Throw(2, 2);
  game.form->MChange_Click();
  ASSERT_EQ(game.form->View().winner, 2);
}

TEST(Leftover, AWinWithThemIsTakenBackIntoThem) {
  Game game;
  ComputerWinsWithTheHumansTwos(game);
  Form1& f = *game.form;
  f.MUndo_Click();
  EXPECT_EQ(f.View().winner, 0);
  EXPECT_EQ(f.View().turn, 2);
  EXPECT_EQ(f.View().leftoverfor, 2) << "the entry taken back is still the human's, for the computer";
  game.QueueDice({6, 5, 3, 4});
  f.DoBestTurn_Click();
  EXPECT_EQ(f.View().winner, 2);
}

TEST(Leftover, NewGameAfterAWinWithThemStartsAFreshLog) {
  Game game;
  ComputerWinsWithTheHumansTwos(game);
  Form1& f = *game.form;
  f.MUndo_Click();  // the win taken back and played again: its list is on the table once more
  f.MRedo_Click();
  ASSERT_EQ(f.View().winner, 2);
  RuleSettings rules = f.View();
  rules.VStart = 0;  // every stone in the in-box, where a stale entry finds one to move
  f.SetRules(rules);
  game.QueueDice({1, 1, 6, 6, 3, 4});  // the computer throws higher and starts
  f.NewGame_Click();
  ASSERT_GT(f.View().bufferpos, 0);
  EXPECT_EQ(f.View().movebuffer(0), ThrowByte(2, 3)) << "the log begins with a move";
  EXPECT_EQ(soak::CheckLog(f, soak::StartBoard(f.View().VStart, f.View().VNumb)), std::string{});
}

// The computer's in-box stones cannot enter with a 3 and a 4; the human's can.
TEST(Leftover, TheComputersPassToTheHumanWithTheStatusLineAndChangeTurnGivesThemUp) {
  Game game;
  RuleSettings rules = game.form->View();
  rules.VStuck = 1;
  game.form->SetRules(rules);
  game.form->SetAutoPass(false);
  ComputersThreeAndFourBlocked(game);
  game.SetTurn(1);
  game.Throw(6, 6);
  game.QueueDice({3, 4, 5, 6});
  game.form->MChange_Click();
  Form1& f = *game.form;
  EXPECT_EQ(f.View().turn, 1);
  EXPECT_EQ(f.View().leftoverfor, 1);
  EXPECT_EQ(f.View().Label1.Caption, "Korvel's leftover moves: yours to play");
  EXPECT_EQ(f.View().dice(0), 3);
  EXPECT_EQ(f.View().dice(1), 4);
  std::vector<TurnState> states{TurnState::Of(f)};
  game.Drop(1, 4);  // the human plays the computer's 3
  states.push_back(TurnState::Of(f));
  UndoAndRedoThrough(game, states);
  f.MChange_Click();  // gives up the 4, and the human's own throw follows
  EXPECT_EQ(f.View().turn, 1);
  EXPECT_EQ(f.View().leftoverfor, 0);
  EXPECT_EQ(f.View().dice(0), 5);
  EXPECT_EQ(f.View().dice(1), 6);
}

// ---- The chosen double ----

TEST(ChosenDouble, DueAfterTheOneAndTheTwoThenItsListAndUndoRedoThroughIt) {
  Game game;
  FiveStones(game, {.trik = 2});
  HumanToMove(game, {{5, 5}}, {{20, 5}}, 1, 2);
  Form1& f = *game.form;
  EXPECT_FALSE(f.View().choicedue);
  std::vector<TurnState> states{TurnState::Of(f)};
  game.Drop(5, 6);
  EXPECT_FALSE(f.View().choicedue);
  states.push_back(TurnState::Of(f));
  game.Drop(5, 7);
  EXPECT_TRUE(f.View().choicedue);
  EXPECT_EQ(f.View().Label1.Caption, Form1::ChooseCaption);
  f.ChooseDouble(3);
  EXPECT_FALSE(f.View().choicedue);
  EXPECT_EQ(f.View().doublechosen, 3);
  EXPECT_EQ(TurnState::Of(f).pips, (std::vector<int>{3, 3, 3, 3}));
  EXPECT_EQ(game.Log().back(), 52 + 3);
  states.push_back(TurnState::Of(f));
  game.Drop(5, 8);
  states.push_back(TurnState::Of(f));
  // Each Undo takes one move back: the first to the double's list with nothing played, the next
  // over the choice to the 1 and the 2 with only the 1 played; Redo the same way forth.
  UndoAndRedoThrough(game, states);
}

TEST(ChosenDouble, DueAtOnceWhenNeitherCanBePlayed) {
  Game game;
  FiveStones(game, {.trik = 2});
  HumanToMove(game, {{5, 5}}, {{6, 2}, {7, 2}, {1, 1}}, 2, 1);
  EXPECT_TRUE(game.form->View().choicedue);
  game.form->ChooseDouble(4);
  EXPECT_EQ(game.Log().back(), 52 + 4 + 6) << "the dice lay 2 and 1";
  game.Drop(5, 9);
  EXPECT_EQ(game.form->View().board(9, 1), 1);
}

TEST(ChosenDouble, NoChoiceOutsideItsTime) {
  Game game;
  FiveStones(game, {.trik = 2});
  HumanToMove(game, {{5, 5}}, {{20, 5}}, 1, 2);
  const TurnState before = TurnState::Of(*game.form);
  for (int face : {0, 1, 6, 7}) game.form->ChooseDouble(face);
  EXPECT_EQ(TurnState::Of(*game.form), before);
}

TEST(ChosenDouble, PlayedToItsEndGivesTheExtraTurnUnderTheAceyDeuceyRule) {
  for (const int extra : {0, 3}) {
    SCOPED_TRACE("VExtra " + std::to_string(extra));
    Game game;
    FiveStones(game, {.trik = 2, .extra = extra});
    HumanToMove(game, {{5, 5}}, {{20, 5}}, 1, 2);
    game.Drop(5, 6);
    game.Drop(5, 7);
    game.form->ChooseDouble(1);
    game.QueueDice({4, 5, 6, 3});
    for (int from : {5, 5, 5, 6}) game.Drop(from, from + 1);
    const std::vector<int> log = game.Log();
    // The throw after the double's four moves.
    const std::size_t next = 2 + 2 * 3 + 2 + 4 * 3;
    ASSERT_GT(log.size(), next);
    EXPECT_EQ(ThrowPlayer(log[next]), extra == 3 ? 1 : 2);
  }
}

TEST(ChosenDouble, BestTurnChoosesForTheHumanAndPlaysTheDouble) {
  Game game;
  FiveStones(game, {.trik = 2});
  HumanToMove(game, {{5, 5}}, {{20, 5}}, 1, 2);
  const Board laid = game.form->View().board;
  game.QueueDice({6, 5, 3, 4});
  game.form->DoBestTurn_Click();
  const std::vector<int> log = game.Log();
  ASSERT_GT(log.size(), 2U + 6 + 2);
  EXPECT_EQ(log[8], ChoiceByte(1)) << "the 1 and the 2, then the human's choice";
  EXPECT_FALSE(IsThrowByte(log[10])) << "then the double's moves";
  EXPECT_FALSE(game.form->View().choicedue);
  EXPECT_EQ(soak::CheckLog(*game.form, laid), std::string{});
}

TEST(ChosenDouble, TheComputerChoosesAndPlaysItInTheSameTurn) {
  Game game;
  FiveStones(game, {.trik = 2});
  game.Position(1, {{20, 5}});
  game.Position(2, {{22, 5}});
  const Board laid = game.form->View().board;
  game.SetTurn(1);
  game.Throw(6, 5);
  game.QueueDice({1, 2, 3, 4});
  const int end = game.form->View().bufferpos;
  game.form->MChange_Click();
  const std::vector<int> log = game.Log();
  // The computer's 1-2, its moves of the 1 and the 2, its choice, then the double's moves.
  ASSERT_GT(log.size(), static_cast<std::size_t>(end + 2));
  EXPECT_EQ(log[end], ThrowByte(2, 1));
  int at = end + 2;
  while (at < static_cast<int>(log.size()) && !IsThrowByte(log[at])) at += kMoveRecordSize;
  ASSERT_LT(at + 1, static_cast<int>(log.size()));
  EXPECT_EQ(log[at], ChoiceByte(2));
  EXPECT_GE(log[at + 1] - 52, 1);
  EXPECT_LE(log[at + 1] - 52, 6);
  EXPECT_EQ(soak::CheckLog(*game.form, laid), std::string{});
}

// ---- A board shut for good ----

// The human's last stone outside its home lies pinned on row 2 under Korvel's stack, Korvel's on
// row 25 under the human's; the human's stone from 22 joins its stack on 25 and then neither side
// can ever move (no bearing off with a stone outside home, no move off a pinned stone). The game
// ends with the race as it stands: fewer pips to go wins, equal pips the side that shut it.
struct ShutCase {
  const char* what;
  int computerOff;  // Korvel's stones borne off before
  int winner;
};

class ShutBoard : public ::testing::TestWithParam<ShutCase> {};

TEST_P(ShutBoard, EndsTheGameWithTheRaceAsItStandsAndUndoTakesItBack) {
  const ShutCase& c = GetParam();
  Game game;
  Form1& f = *game.form;
  FiveStones(game, {.single = 1});
  game.Position(1, {{25, 3}, {22, 1}, {2, 1}});
  game.Position(2, {{2, 4 - c.computerOff}, {1, c.computerOff}, {25, 1}});
  // Planted: two pins at once, which play reaches only over a long game.
  Planted(f).board.pinned(2) = 1;
  Planted(f).board.pinned(25) = 2;
  game.SetTurn(1);
  game.Throw(3, 4);
  ASSERT_FALSE(f.DeadEnd());
  game.Drop(22, 25);
  EXPECT_TRUE(f.DeadEnd());
  EXPECT_EQ(f.View().winner, c.winner) << c.what;
  EXPECT_EQ(f.View().Label1.Caption, Form1::DeadEndCaption);
  EXPECT_FALSE(f.View().MChange.Enabled) << "a game won has nothing left to play";
  f.MUndo_Click();
  EXPECT_EQ(f.View().winner, 0) << "the move that shut the board is taken back, and the win";
  EXPECT_FALSE(f.DeadEnd());
  f.MRedo_Click();
  EXPECT_EQ(f.View().winner, c.winner) << "Redo shuts it again";
}

INSTANTIATE_TEST_SUITE_P(Cases, ShutBoard,
                         ::testing::Values(ShutCase{"equal pips: the side that shut it", 0, 1},
                                           ShutCase{"Korvel fewer pips to go", 1, 2}));

// Pins alone do not shut a board a side can still move on.
TEST(ShutBoard, NotWhileASideCanStillMove) {
  Game game;
  Form1& f = *game.form;
  FiveStones(game, {.single = 1});
  game.Position(1, {{25, 3}, {22, 1}, {2, 1}});
  game.Position(2, {{2, 4}, {25, 1}});
  Planted(f).board.pinned(2) = 1;  // planted: as above
  Planted(f).board.pinned(25) = 2;
  game.SetTurn(1);
  game.Throw(1, 1);
  game.Drop(22, 23);
  EXPECT_FALSE(f.DeadEnd());
  EXPECT_EQ(f.View().winner, 0);
}

}  // namespace
}  // namespace klossa::testing
