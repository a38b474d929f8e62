// SPDX-License-Identifier: GPL-3.0-or-later
// The computer's search: which moves it plays, in which order, and what it leaves behind.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <initializer_list>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "../support/planted.h"
#include "engine/movelog.h"
#include "fixture.h"

namespace klossa::testing {
namespace {

// The computer's throw and search, as the computer loop runs them, without the turn change.
void ComputerPlays(Game& game, int die0, int die1) {
  game.SetTurn(2);
  game.Throw(die0, die1);
  game.form->MoveStone();
}

// The human's two on row 25 hold the row a 1 takes the computer to from its in-box.
void RowTwentyFiveBlocked(Game& game) {
  game.Position(1, {{1, 13}, {25, 2}});
  game.Position(2, {{26, 15}});
}

struct Box {
  int left, top;
};
struct Marker {
  int n;  // pair n: SPoint(n), SPoint(n + 8) and Line1(n)
  Box from, to;
};

void ExpectMarkers(const Form1& f, std::initializer_list<Marker> markers, const std::string& what) {
  std::array<bool, 8> shown{};
  for (const Marker& m : markers) {
    shown[m.n] = true;
    EXPECT_TRUE(f.View().SPoint(m.n).Visible) << what << " SPoint " << m.n;
    EXPECT_TRUE(f.View().SPoint(m.n + 8).Visible) << what << " SPoint " << m.n + 8;
    EXPECT_TRUE(f.View().Line1(m.n).Visible) << what << " Line1 " << m.n;
    EXPECT_EQ(f.View().SPoint(m.n).Left, m.from.left) << what << " SPoint " << m.n;
    EXPECT_EQ(f.View().SPoint(m.n).Top, m.from.top) << what << " SPoint " << m.n;
    EXPECT_EQ(f.View().SPoint(m.n + 8).Left, m.to.left) << what << " SPoint " << m.n + 8;
    EXPECT_EQ(f.View().SPoint(m.n + 8).Top, m.to.top) << what << " SPoint " << m.n + 8;
    EXPECT_EQ(f.View().Line1(m.n).X1, m.from.left + 270) << what << " Line1 " << m.n;
    EXPECT_EQ(f.View().Line1(m.n).Y1, m.from.top + 270) << what << " Line1 " << m.n;
    EXPECT_EQ(f.View().Line1(m.n).X2, m.to.left + 270) << what << " Line1 " << m.n;
    EXPECT_EQ(f.View().Line1(m.n).Y2, m.to.top + 270) << what << " Line1 " << m.n;
  }
  for (int n = 0; n < 8; ++n) {
    if (shown[n]) continue;
    EXPECT_FALSE(f.View().SPoint(n).Visible) << what << " SPoint " << n;
    EXPECT_FALSE(f.View().SPoint(n + 8).Visible) << what << " SPoint " << n + 8;
    EXPECT_FALSE(f.View().Line1(n).Visible) << what << " Line1 " << n;
  }
}

// Marker squares stand 30 twips left of and above a stone's place.
// The computer's in-box with 15 stones: slot 14 at top 3393, slot 13 at 3567 (5820 - k * 2600 /
// 15).
constexpr Box kInboxSlot14{4045, 3363};
constexpr Box kInboxSlot13{4045, 3537};
constexpr Box kRow23Slot0{6540, 5790};
constexpr Box kRow22Slot0{5905, 5790};

struct WorkedCase {
  int order;
  std::vector<Record> records;
  Marker first, second;
};

TEST(Search, ThreeAndFourFromTheInBoxUnderEachDiceOrderRule) {
  const WorkedCase cases[] = {
      {0,
       {{1, 26, 23}, {2, 26, 22}},
       {0, kInboxSlot14, kRow23Slot0},
       {1, kInboxSlot13, kRow22Slot0}},
      {1,
       {{1, 26, 23}, {2, 26, 22}},
       {0, kInboxSlot14, kRow23Slot0},
       {1, kInboxSlot13, kRow22Slot0}},
      {2,
       {{2, 26, 22}, {1, 26, 23}},
       {0, kInboxSlot14, kRow22Slot0},
       {1, kInboxSlot13, kRow23Slot0}},
  };
  for (const WorkedCase& c : cases) {
    Game game;
    Form1& f = *game.form;
    RuleSettings rules = f.View();
    rules.VOrder = c.order;
    f.SetRules(rules);
    EmptyLayout(game);
    ComputerPlays(game, 4, 3);
    const std::string what = "VOrder " + std::to_string(c.order);
    EXPECT_EQ(game.Log(),
              (std::vector<int>{62, 61, c.records[0].k, c.records[0].from, c.records[0].to,
                                c.records[1].k, c.records[1].from, c.records[1].to}))
        << what;
    EXPECT_EQ(f.View().board(26, 2), 13) << what;
    EXPECT_EQ(f.View().board(23, 2), 1) << what;
    EXPECT_EQ(f.View().board(22, 2), 1) << what;
    EXPECT_EQ(f.View().bestpoints, 31350) << what;
    EXPECT_EQ(f.View().donemoves, 2) << what;
    EXPECT_EQ(f.View().dicemoves(2, 1), 1) << what;
    EXPECT_EQ(f.View().dicemoves(2, 2), 1) << what;
    EXPECT_EQ(f.View().dicemoves(1, 1), 0) << what << ": the pips are cleared at the end";
    EXPECT_EQ(f.View().dicemoves(1, 2), 0) << what;
    ExpectMarkers(f, {c.first, c.second}, what);
    EXPECT_EQ(game.Sounds(), (std::vector<std::string>{"dicethrw.wav", "stone.wav", "stone.wav"}))
        << what;
    EXPECT_TRUE(game.StonesMatchBoard()) << what;
    EXPECT_TRUE(f.View().MUndo.Enabled) << what;
    EXPECT_EQ(f.View().bufferend, 8) << what;
  }
}

struct LowerDieCase {
  int order;
  std::vector<Record> records;
};

TEST(Search, LowerDieBlockedUnderEachDiceOrderRule) {
  // The 1 would land on 25, which two human stones block; the 3 is free.
  const LowerDieCase cases[] = {
      {0, {{2, 26, 23}}},
      {1, {}},  // the lower die first, or nothing
      {2, {{2, 26, 23}}},
  };
  for (const LowerDieCase& c : cases) {
    Game game;
    RuleSettings rules = game.form->View();
    rules.VOrder = c.order;
    game.form->SetRules(rules);
    RowTwentyFiveBlocked(game);
    ComputerPlays(game, 1, 3);
    EXPECT_EQ(MovesLogged(*game.form, 0), c.records) << "VOrder " << c.order;
    EXPECT_EQ(game.form->View().donemoves, static_cast<int>(c.records.size()))
        << "VOrder " << c.order;
    EXPECT_TRUE(game.StonesMatchBoard());
  }
}

TEST(Search, KlossaWithItsFirstPairBlockedUnderEachDiceOrderRule) {
  // 1, 1, 2, 2, 5, 5, 6, 6 from the in-box with row 25 blocked: the two 1s cannot be played.
  const LowerDieCase cases[] = {
      {1, {}},
      {2, {{4, 26, 24}, {3, 26, 24}, {6, 26, 21}, {5, 26, 21}, {8, 26, 20}, {7, 26, 20}}},
  };
  for (const LowerDieCase& c : cases) {
    Game game;
    Form1& f = *game.form;
    RuleSettings rules = f.View();
    rules.VOrder = c.order;
    rules.VTrik = 1;
    f.SetRules(rules);
    RowTwentyFiveBlocked(game);
    ComputerPlays(game, 2, 1);
    ASSERT_EQ(f.View().movesnum, 8);
    EXPECT_EQ(MovesLogged(f, 0), c.records) << "VOrder " << c.order;
    EXPECT_EQ(f.View().donemoves, static_cast<int>(c.records.size()));
    for (int e = 1; e <= 8; ++e) EXPECT_EQ(f.View().dicemoves(1, e), 0) << e;
    EXPECT_TRUE(game.StonesMatchBoard());
  }
}

TEST(Search, LowerDieAloneIsPlayedWhenTheHigherCannotFollowIt) {
  // Under lowest-first the 3 goes to 23; the 5 can go neither from the in-box (21 is blocked) nor
  // from 23 (the in-box must empty first), so the line is the 3 alone.
  Game game;
  Form1& f = *game.form;
  RuleSettings rules = f.View();
  rules.VOrder = 1;
  f.SetRules(rules);
  game.Position(1, {{1, 13}, {21, 2}});
  game.Position(2, {{26, 15}});
  ComputerPlays(game, 5, 3);
  EXPECT_EQ(MovesLogged(f, 0), (std::vector<Record>{{1, 26, 23}}));
  EXPECT_EQ(f.View().donemoves, 1);
  EXPECT_EQ(f.View().dicemoves(2, 2), 0);
}

TEST(Search, OneMoveLineWhenNoSecondMoveExists) {
  // One stone left to play; after its 3 to 23 the 4 would land on 19, blocked, and the 4 from the
  // in-box lands on 22, blocked too.
  Game game;
  game.Position(1, {{1, 11}, {19, 2}, {22, 2}});
  game.Position(2, {{26, 1}, {1, 14}});
  ComputerPlays(game, 3, 4);
  const Form1& f = *game.form;
  EXPECT_EQ(MovesLogged(f, 0), (std::vector<Record>{{1, 26, 23}}));
  EXPECT_EQ(f.View().donemoves, 1);
  EXPECT_EQ(f.View().bestmovenum, 1);
  // The computer's in-box holds one stone (slot 0 at the bottom, top 5820).
  ExpectMarkers(f, {{0, {4045, 5790}, kRow23Slot0}}, "one move");
  EXPECT_TRUE(game.StonesMatchBoard());
}

TEST(Search, TwoMoveLineBeatsABetterScoringSingleMove) {
  // A lone stone with 1 and 2: the 1 alone to 25 would score 33555, the whole throw to 23 only
  // 33325; the longer line is played.
  Game game;
  game.Position(1, {{1, 15}});
  game.Position(2, {{26, 1}, {1, 14}});
  ComputerPlays(game, 1, 2);
  const Form1& f = *game.form;
  EXPECT_EQ(MovesLogged(f, 0), (std::vector<Record>{{2, 26, 24}, {1, 24, 23}}));
  EXPECT_EQ(f.View().bestpoints, 33325);
  EXPECT_EQ(f.View().board(23, 2), 1);
  EXPECT_EQ(f.View().board(26, 2), 0);
}

TEST(Search, CaptureInThePlayedLine) {
  Game game;
  EmptyLayout(game);
  game.Position(1, {{1, 14}, {23, 1}});
  ComputerPlays(game, 3, 4);
  Form1& f = *game.form;
  // The score ignores the taken stone, so the same line as without it; its record says "taken".
  EXPECT_EQ(game.Log(), (std::vector<int>{61, 62, 27, 26, 23, 2, 26, 22}));
  EXPECT_EQ(f.View().board(23, 1), 0);
  EXPECT_EQ(f.View().board(1, 1), 15);
  EXPECT_EQ(f.View().board(23, 2), 1);
  // The taken stone stands in the human's in-box, in the slot after the 14 already there.
  const int k = f.FindPiece(1, 1);
  ASSERT_GE(k, 0);
  EXPECT_EQ(f.View().Image1(k).Left, 4075);
  EXPECT_EQ(f.View().Image1(k).Top, 2697);  // 270 + 14 * 2600 / 15
  EXPECT_TRUE(f.View().Image1(k).Visible);
  ExpectMarkers(f, {{0, kInboxSlot14, kRow23Slot0}, {1, kInboxSlot13, kRow22Slot0}}, "capture");
  EXPECT_TRUE(game.StonesMatchBoard());
}

struct OutboxCase {
  int mover;
  std::initializer_list<std::pair<int, int>> human, computer;
  Record record;
  int lonePosition;  // where the opponent's lone stone sits, untouched
};

TEST(Search, ReachingTheOutBoxNeverTakesTheOpponentsLoneInBoxStone) {
  const OutboxCase cases[] = {
      {1, {{25, 1}, {26, 14}}, {{26, 1}, {1, 14}}, {1, 25, 26}, 26},
      {2, {{1, 1}, {26, 14}}, {{2, 1}, {1, 14}}, {1, 2, 1}, 1},
  };
  for (const OutboxCase& c : cases) {
    Game game;
    game.Position(1, c.human);
    game.Position(2, c.computer);
    game.SetTurn(c.mover);
    game.Throw(1, 3);
    game.form->MoveStone();
    const Form1& f = *game.form;
    EXPECT_EQ(MovesLogged(f, 0), (std::vector<Record>{c.record})) << "mover " << c.mover;
    EXPECT_EQ(f.View().board(c.lonePosition, 3 - c.mover), 1) << "mover " << c.mover;
    EXPECT_TRUE(game.StonesMatchBoard());
  }
}

TEST(Search, DoubleIsSearchedAsTwoPairs) {
  Game game;
  Form1& f = *game.form;
  EmptyLayout(game);
  ComputerPlays(game, 3, 3);
  ASSERT_EQ(f.View().movesnum, 4);
  EXPECT_EQ(MovesLogged(f, 0),
            (std::vector<Record>{{1, 26, 23}, {2, 26, 23}, {3, 26, 23}, {4, 26, 23}}));
  EXPECT_EQ(f.View().board(23, 2), 4);
  EXPECT_EQ(f.View().board(26, 2), 11);
  EXPECT_EQ(f.View().donemoves, 4);
  // The second pair starts from what the first left: its stones come from in-box slots 12 and 11
  // and land in slots 2 and 3 of row 23 (a bottom row stacks upward: 5820, 5292, 4764, 4236).
  ExpectMarkers(f,
                {{0, kInboxSlot14, kRow23Slot0},
                 {1, kInboxSlot13, {6540, 5262}},
                 {2, {4045, 3710}, {6540, 4734}},
                 {3, {4045, 3883}, {6540, 4206}}},
                "double");
  EXPECT_EQ(game.Sounds().size(), 5u);
  EXPECT_TRUE(game.StonesMatchBoard());
}

// The computer's Klossa from its last stone, under this dice order rule.
void KlossaAgainstRowTwentyTwo(Game& game, int order) {
  RuleSettings rules = game.form->View();
  rules.VTrik = 1;
  rules.VOrder = order;
  game.form->SetRules(rules);
  LoneStoneAgainstRowTwentyTwo(game);
  ComputerPlays(game, 1, 2);
}

TEST(Search, KlossaGetsAFurtherPassAndLogsEntriesAsTheThrowBuiltThem) {
  // A lone stone and five stones a side. The 2s are blocked (row 22) until the stone has gone on
  // with the 5s and 6s; the further pass then plays one 2 from row 2 into the out-box. Between the
  // passes the list is closed up to the two 2s, but the log names the entry the throw gave it.
  Game game;
  Form1& f = *game.form;
  KlossaAgainstRowTwentyTwo(game, 0);
  EXPECT_EQ(
      MovesLogged(f, 0),
      (std::vector<Record>{
          {2, 26, 25}, {1, 25, 24}, {6, 24, 19}, {5, 19, 14}, {8, 14, 8}, {7, 8, 2}, {3, 2, 1}}));
  EXPECT_EQ(f.View().donemoves, 7);
  EXPECT_EQ(f.View().turnmoves, 8);
  EXPECT_EQ(f.View().board(1, 2), 5);
  // The last stone out wins, and the turn ends there: the list closed up for the further pass
  // stands again as the throw built it, each entry the log names played, as Undo finds it.
  EXPECT_EQ(f.View().winner, 2);
  EXPECT_EQ(f.View().movesnum, 8);
  for (int e = 1; e <= 8; ++e) {
    EXPECT_EQ(f.View().dicemoves(2, e), e == 4 ? 0 : 1) << e;
    EXPECT_EQ(f.View().diceentry(e), e) << e;
  }
  EXPECT_EQ(f.View().dicemoves(1, 4), 2);
  for (int n = 0; n <= 6; ++n) EXPECT_TRUE(f.View().SPoint(n).Visible) << n;
  EXPECT_FALSE(f.View().SPoint(7).Visible);
  EXPECT_FALSE(f.View().Line1(7).Visible);
  EXPECT_TRUE(game.StonesMatchBoard());
}

TEST(Search, NoFurtherPassUnlessAnyDiceOrderIsAllowed) {
  // The same throw and position under the other dice orders: one pass only.
  struct Case {
    int order;
    std::vector<Record> records;
  };
  const Case cases[] = {
      // Lowest first: the 2s cannot follow the 1s, so the pass ends after the first pair.
      {1, {{1, 26, 25}, {2, 25, 24}}},
      {2, {{1, 26, 25}, {2, 25, 24}, {5, 24, 19}, {6, 19, 14}, {7, 14, 8}, {8, 8, 2}}},
  };
  for (const Case& c : cases) {
    Game game;
    Form1& f = *game.form;
    KlossaAgainstRowTwentyTwo(game, c.order);
    EXPECT_EQ(MovesLogged(f, 0), c.records) << "VOrder " << c.order;
    EXPECT_EQ(f.View().movesnum, 8) << "VOrder " << c.order << ": the list was not closed up";
  }
}

TEST(Search, DoubleWithOppositeSidesGetsAFurtherPass) {
  // Double 4 giving 4, 4, 3, 3: the 4s are blocked from the in-box (row 22); after the 3s the
  // further pass plays them from row 20, logged as entries 1 and 2.
  Game game;
  Form1& f = *game.form;
  RuleSettings rules = f.View();
  rules.VTrans = 1;
  f.SetRules(rules);
  LoneStoneAgainstRowTwentyTwo(game);
  ComputerPlays(game, 4, 4);
  EXPECT_EQ(MovesLogged(f, 0),
            (std::vector<Record>{{4, 26, 23}, {3, 23, 20}, {2, 20, 16}, {1, 16, 12}}));
  EXPECT_EQ(f.View().donemoves, 4);
  EXPECT_EQ(f.View().movesnum, 2);
}

TEST(Search, TwelveEntriesAreAllPlayedAndTheLatestEightMarked) {
  // A double 1 under the rule that adds two of every higher side: 1 1 2 2 3 3 4 4 5 5 6 6, every
  // move from the in-box.
  Game game;
  Form1& f = *game.form;
  RuleSettings rules = f.View();
  rules.VTrans = 2;
  f.SetRules(rules);
  EmptyLayout(game);
  ComputerPlays(game, 1, 1);
  ASSERT_EQ(f.View().turnmoves, 12);
  const std::vector<Record> expected = {{1, 26, 25}, {2, 26, 25},  {3, 26, 24},  {4, 26, 24},
                                        {5, 26, 23}, {6, 26, 23},  {7, 26, 22},  {8, 26, 22},
                                        {9, 26, 21}, {10, 26, 21}, {11, 26, 20}, {12, 26, 20}};
  EXPECT_EQ(MovesLogged(f, 0), expected);
  EXPECT_EQ(f.View().donemoves, 12);
  EXPECT_EQ(f.View().board(26, 2), 3);
  // Moves 9 to 12 reuse the first four markers; moves 5 to 8 keep theirs. Move 9 left in-box slot
  // 6 (top 4780) for row 21 (left 5300); move 5 left slot 10 (top 4087) for row 23.
  EXPECT_EQ(f.View().SPoint(0).Left, 4045);
  EXPECT_EQ(f.View().SPoint(0).Top, 4750);
  EXPECT_EQ(f.View().SPoint(8).Left, 5270);
  EXPECT_EQ(f.View().SPoint(8).Top, 5790);
  EXPECT_EQ(f.View().Line1(0).X2, 5540);
  EXPECT_EQ(f.View().SPoint(4).Top, 4057);
  EXPECT_EQ(f.View().SPoint(12).Left, 6540);
  for (int n = 0; n <= 15; ++n) EXPECT_TRUE(f.View().SPoint(n).Visible) << n;
  for (int n = 0; n <= 7; ++n) EXPECT_TRUE(f.View().Line1(n).Visible) << n;
  auto sounds = game.Sounds();
  EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "stone.wav"), 12);
  EXPECT_TRUE(game.StonesMatchBoard());
}

TEST(Search, NoMoveAtAllPlaysNothingAndClearsTheOldMarkers) {
  Game game;
  Form1& f = *game.form;
  ComputersThreeAndFourBlocked(game);
  MarkEightMoves(game);  // markers of an earlier turn
  ASSERT_TRUE(EveryMarkerUp(f));
  const auto board = f.View().board;
  std::vector<int> log = game.Log();
  game.SetTurn(2);
  game.Throw(3, 4);
  game.Sounds();
  f.MoveStone();
  log.insert(log.end(), {61, 62});
  EXPECT_EQ(game.Log(), log);
  EXPECT_TRUE(f.View().board == board);
  EXPECT_EQ(f.View().donemoves, 0);
  EXPECT_EQ(f.View().bestmovenum, 0);
  EXPECT_EQ(f.View().curline, 0);
  EXPECT_TRUE(game.Sounds().empty());
  ExpectMarkers(f, {}, "no move");
  EXPECT_EQ(f.View().dicemoves(1, 1), 0);
  EXPECT_EQ(f.View().dicemoves(1, 2), 0);
  EXPECT_EQ(f.View().dicemoves(2, 1), 0);
  EXPECT_FALSE(f.View().MUndo.Enabled);
}

// Nothing to search: the bar is not touched and stays at rest, never widened past the board.
TEST(Search, MoverWithEveryStoneBorneOffLeavesTheBarAtRest) {
  Game game;
  Form1& f = *game.form;
  game.Position(1, {{1, 15}});
  game.Position(2, {{1, 15}});
  ComputerPlays(game, 6, 5);
  EXPECT_EQ(game.Log(), (std::vector<int>{64, 63}));
  EXPECT_EQ(f.View().cbpstart, f.View().cbpend);
  for (int g = 0; g <= 24; ++g) {
    EXPECT_TRUE(f.View().Think(g).Visible) << g;
    EXPECT_EQ(f.View().Think(g).Width, 60) << g;
  }
  EXPECT_EQ(f.View().donemoves, 0);
}

TEST(Search, BestTurnAfterOneOfTwoEntriesPlaysOnlyTheOther) {
  Game game;
  Form1& f = *game.form;
  ThreePlayedFromTheInBox(game);
  ASSERT_EQ(f.View().donemoves, 1);
  f.MoveStone();
  EXPECT_EQ(game.Log(), (std::vector<int>{55, 57, 1, 1, 4, 2, 1, 6}));
  EXPECT_EQ(f.View().donemoves, 2);
  EXPECT_EQ(f.View().board(4, 1), 1);
  EXPECT_EQ(f.View().board(6, 1), 1);
  EXPECT_TRUE(game.StonesMatchBoard());
}

TEST(Search, BestTurnMenuPlaysTheRestThenTheComputerThenThrowsForTheHuman) {
  Game game;
  Form1& f = *game.form;
  ThreePlayedFromTheInBox(game);
  game.QueueDice({3, 4, 6, 2});  // the computer's throw, then the human's next
  f.DoBestTurn_Click();
  EXPECT_EQ(game.Log(),
            (std::vector<int>{55, 57, 1, 1, 4, 2, 1, 6, 61, 62, 1, 26, 23, 2, 26, 22, 58, 54}));
  EXPECT_EQ(f.View().turn, 1);
  EXPECT_EQ(f.View().Image1(0).Drag, DragMode::Automatic);
  EXPECT_TRUE(game.StonesMatchBoard());
}

// ---- Random positions ----

// Counts for both players laid out as a scenario would: no row held by both.
void RandomPosition(Game& game, std::mt19937& rng) {
  Form1& f = *game.form;
  RuleSettings rules = f.View();
  rules.VNumb = 5 * static_cast<int>(1 + rng() % 6);
  f.SetRules(rules);
  std::array<int, 27> owner{};  // 0 free, else the player holding the row
  for (int player = 1; player <= 2; ++player) {
    std::vector<std::pair<int, int>> stones;  // one stone at a time
    // Some games are nearly over, some barely begun.
    const int spread = static_cast<int>(rng() % 4);
    for (int s = 0; s < f.View().VNumb; ++s) {
      int p = 0;
      for (;;) {
        const int roll = static_cast<int>(rng() % 26) + 1;
        if (spread == 0) {
          p = player == 1 ? 1 : 26;
        } else if (spread == 1) {
          p = player == 1 ? 20 + roll % 7 : 7 - roll % 7;  // home and out
        } else {
          p = roll;
        }
        if (p == 1 || p == 26 || owner[p] == 0 || owner[p] == player) break;
        if (rng() % 3 == 0) {
          p = player == 1 ? 1 : 26;
          break;
        }
      }
      if (p >= 2 && p <= 25) owner[p] = player;
      stones.emplace_back(p, 1);
    }
    f.LayPosition(player, stones);
  }
}

TEST(Search, RandomPositionsLeaveExactlyThePlayedMovesOnTheBoard) {
  Game game(3);
  Form1& f = *game.form;
  std::mt19937 rng(424242);
  for (int round = 0; round < 600; ++round) {
    RuleSettings rules = f.View();
    rules.VOrder = static_cast<int>(rng() % 3);
    rules.VTrans = static_cast<int>(rng() % 3);
    // The one list of a throw: a chosen double (VTrik 2) makes a second, its own tests' matter.
    rules.VTrik = static_cast<int>(rng() % 3) == 1 ? 1 : 0;
    rules.VRow = static_cast<int>(rng() % 2);
    rules.VField = static_cast<int>(rng() % 3);
    rules.VOut = static_cast<int>(rng() % 2);
    f.SetRules(rules);
    RandomPosition(game, rng);
    // Planted: each round is a position of its own, not the next of a game an earlier round won.
    Planted(f).winner = 0;
    const int start = f.View().bufferpos;  // this round's records follow the earlier rounds'
    const int mover = static_cast<int>(rng() % 2) + 1;
    game.SetTurn(mover);
    game.Throw(static_cast<int>(rng() % 6) + 1, static_cast<int>(rng() % 6) + 1);
    const auto pips = f.View().dicemoves;
    const int listed = f.View().movesnum;
    const auto before = f.View().board;
    f.MoveStone();

    const std::string what = "round " + std::to_string(round);
    const auto records = MovesLogged(f, start);
    ASSERT_EQ(f.View().donemoves, static_cast<int>(records.size())) << what;
    auto expected = before;
    const int outbox = mover == 1 ? 26 : 1;
    std::vector<bool> used(13, false);
    for (const Record& r : records) {
      const bool took = MoveCaptured(r.k);
      const int entry = MoveEntry(r.k);
      ASSERT_TRUE(entry >= 1 && entry <= listed) << what << " " << r;
      EXPECT_FALSE(used[entry]) << what << ": entry " << entry << " played twice";
      used[entry] = true;
      const int distance = mover == 1 ? r.to - r.from : r.from - r.to;
      if (r.to == outbox) {
        EXPECT_GE(pips(1, entry), distance) << what << " " << r;
      } else {
        EXPECT_EQ(pips(1, entry), distance) << what << " " << r;
      }
      if (took) {
        EXPECT_EQ(expected(r.to, 3 - mover), 1) << what << " " << r;
        --expected(r.to, 3 - mover);
        ++expected(outbox, 3 - mover);
      } else if (r.to != outbox) {
        EXPECT_EQ(expected(r.to, 3 - mover), 0) << what << ": a lone stone left standing " << r;
      }
      EXPECT_GT(expected(r.from, mover), 0) << what << " " << r;
      --expected(r.from, mover);
      ++expected(r.to, mover);
    }
    ASSERT_TRUE(f.View().board == expected) << what << ": a trial move stayed on the board";
    for (int p = 2; p <= 25; ++p) {
      EXPECT_FALSE(f.View().board(p, 1) > 0 && f.View().board(p, 2) > 0) << what << " row " << p;
    }
    // The search clears the pips as it ends, unless a win cut the turn short and listed it again.
    if (f.View().winner == 0) {
      for (int e = 1; e <= f.View().movesnum; ++e) EXPECT_EQ(f.View().dicemoves(1, e), 0) << what;
    }
    ASSERT_TRUE(game.StonesMatchBoard()) << what;
  }
}

}  // namespace
}  // namespace klossa::testing
