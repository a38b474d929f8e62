// SPDX-License-Identifier: GPL-3.0-or-later
// The computer's judgement of a position and its choice of the best line.

#include <gtest/gtest.h>

#include <array>
#include <initializer_list>
#include <utility>

#include "../engine/points_table.h"
#include "fixture.h"
#include "../support/planted.h"

namespace klossa::testing {
namespace {

constexpr int kEmptyBoardScore = 29785;  // every position of the mover empty

// A form with the mover's context set and nothing on the board. MoveValue scores the line the
// search hands it in its registers (the trial line, its length f, the best line and its score),
// so those are planted; the board is laid as any position is.
struct Judge {
  explicit Judge(int mover) {
    Form1& f = *game.form;
    f.LayPosition(3 - mover, {});
    f.LayPosition(mover, {{mover == 1 ? 1 : 26, 1}});  // so the context has a first stone
    f.SetTurn(mover);
    f.MoveCheckInit();
    f.LayPosition(mover, {});
    Planted(f).bestmovenum = 0;
    Planted(f).bestpoints = 0;
  }
  void Stones(int player, std::initializer_list<std::pair<int, int>> counts) {
    game.form->LayPosition(player, counts);
  }
  // Writes move n of the trial line.
  void TrialMove(int n, int from, int to, int entry, int takenFrom = 0, int takenTo = 0) {
    Form1& f = *game.form;
    Planted(f).movelist(1, 1, 1, n) = static_cast<std::int16_t>(from);
    Planted(f).movelist(2, 1, 1, n) = static_cast<std::int16_t>(to);
    Planted(f).movelist(3, 1, 1, n) = static_cast<std::int16_t>(entry);
    Planted(f).movelist(1, 2, 1, n) = static_cast<std::int16_t>(takenFrom);
    Planted(f).movelist(2, 2, 1, n) = static_cast<std::int16_t>(takenTo);
  }
  // Scores whatever stands on the board as a one-move line against no best line.
  int Score() {
    Form1& f = *game.form;
    Planted(f).f = 1;
    Planted(f).bestmovenum = 0;
    Planted(f).bestpoints = 0;
    f.MoveValue();
    return f.View().bestpoints;
  }
  Game game;
};

TEST(Evaluation, EveryCellOfThePointsTableForBothPlayers) {
  for (int mover = 1; mover <= 2; ++mover) {
    Judge judge(mover);
    for (int i = 0; i <= 25; ++i) {
      const int position = mover == 1 ? 1 + i : 26 - i;
      for (int stones = 0; stones <= 3; ++stones) {
        judge.Stones(mover, {{position, stones}});
        const int expected = kEmptyBoardScore - kPoints[i][0] + kPoints[i][stones];
        EXPECT_EQ(judge.Score(), expected)
            << "mover " << mover << ", position " << position << ", " << stones << " stones";
      }
    }
  }
}

struct ScoreCase {
  const char* what;
  int mover;
  std::initializer_list<std::pair<int, int>> own;
  int expected;
};

TEST(Evaluation, ScoresOfWholePositions) {
  const ScoreCase cases[] = {
      {"human, all 15 in the in-box", 1, {{1, 15}}, 29785},
      {"human, all 15 borne off", 1, {{26, 15}}, 32485},
      {"computer, all 15 in its in-box", 2, {{26, 15}}, 29785},
      {"computer, all 15 borne off", 2, {{1, 15}}, 32485},
      {"human, 13 in the in-box, single stones on 4 and 5", 1, {{1, 13}, {4, 1}, {5, 1}}, 31350},
      {"human, 13 in the in-box, a pair on 5", 1, {{1, 13}, {5, 2}}, 31160},
      {"computer, 13 in its in-box, single stones on 23 and 22",
       2,
       {{26, 13}, {23, 1}, {22, 1}},
       31350},
      {"computer, 13 in its in-box, a pair on 22", 2, {{26, 13}, {22, 2}}, 31160},
      // 29785 - 2000 + 3000 (pair on 24) - 2000 + 2500 (three on 21) - 130 + 1200 (single on 2)
      {"human, mixed stacks", 1, {{1, 9}, {2, 1}, {21, 3}, {24, 2}}, 32355},
  };
  Judge human(1), computer(2);
  for (const ScoreCase& c : cases) {
    Judge& judge = c.mover == 1 ? human : computer;
    judge.Stones(c.mover, c.own);
    EXPECT_EQ(judge.Score(), c.expected) << c.what;
  }
}

TEST(Evaluation, FiveStonesOnAPositionScoreAsThree) {
  for (int mover = 1; mover <= 2; ++mover) {
    const int row = mover == 1 ? 10 : 17;  // the same distance from either in-box
    int three = 0;
    Judge judge(mover);
    for (int stones : {3, 4, 5, 15, 30}) {
      judge.Stones(mover, {{row, stones}});
      const int score = judge.Score();
      if (stones == 3) three = score;
      EXPECT_EQ(score, kEmptyBoardScore - 650 + 1600) << mover << ": " << stones << " stones";
    }
    EXPECT_EQ(three, kEmptyBoardScore - 650 + 1600);
  }
}

TEST(Evaluation, OnlyTheMoversOwnStonesCount) {
  Judge judge(2);
  judge.Stones(2, {{26, 13}, {23, 1}, {22, 1}});
  judge.Stones(1, {{1, 15}});
  const int before = judge.Score();
  // A human stone taken to its in-box, another on the computer's rows: the score stays.
  judge.Stones(1, {{1, 14}, {22, 1}});
  EXPECT_EQ(judge.Score(), before);
  judge.Stones(1, {{26, 5}, {7, 10}});
  EXPECT_EQ(judge.Score(), before);
  EXPECT_EQ(before, 31350);
}

// The state MoveValue may touch, to tell "nothing changed" exactly.
struct Snapshot {
  explicit Snapshot(const Form1& f)
      : board(f.View().board),
        movelist(f.View().movelist),
        f(f.View().f),
        best(f.View().bestmovenum),
        bestpoints(f.View().bestpoints) {}
  bool operator==(const Snapshot&) const = default;
  decltype(Form1State::board) board;
  decltype(Form1State::movelist) movelist;
  int f, best;
  std::int32_t bestpoints;
};

TEST(Evaluation, AnEmptyTrialLineChangesNothing) {
  for (int best : {0, 1, 2}) {
    Judge judge(1);
    Form1& f = *judge.game.form;
    judge.Stones(1, {{1, 14}, {4, 1}});
    judge.TrialMove(1, 1, 4, 1);
    Planted(f).f = 0;
    Planted(f).bestmovenum = best;
    Planted(f).bestpoints = 123;
    Planted(f).points = -7;
    const Snapshot before(f);
    f.MoveValue();
    EXPECT_TRUE(Snapshot(f) == before) << "best line of " << best;
    EXPECT_EQ(f.View().points, -7) << "not even scored";
  }
}

TEST(Evaluation, AShorterLineIsNotScoredEvenWhenItWouldScoreHigher) {
  Judge judge(1);
  Form1& f = *judge.game.form;
  judge.Stones(1, {{26, 15}});  // 32485, far above the best line's score
  judge.TrialMove(1, 20, 26, 1);
  Planted(f).f = 1;
  Planted(f).bestmovenum = 2;
  Planted(f).bestpoints = 100;
  Planted(f).points = -7;
  const Snapshot before(f);
  f.MoveValue();
  EXPECT_TRUE(Snapshot(f) == before);
  EXPECT_EQ(f.View().points, -7);
}

TEST(Evaluation, ALongerLineWinsWhateverItsScore) {
  Judge judge(1);
  Form1& f = *judge.game.form;
  judge.Stones(1, {{1, 14}, {5, 1}});  // 30510
  Planted(f).bestmovenum = 1;
  Planted(f).bestpoints = 40000;
  Planted(f).movelist(1, 1, 2, 1) = 9;  // the old best line
  judge.TrialMove(1, 1, 3, 2, 3, 26);
  judge.TrialMove(2, 3, 5, 1);
  Planted(f).f = 2;
  f.MoveValue();
  EXPECT_EQ(f.View().bestmovenum, 2);
  EXPECT_EQ(f.View().bestpoints, 30510);
  EXPECT_EQ(f.View().points, 30510);
  const int line2[2][5] = {{1, 3, 2, 3, 26}, {3, 5, 1, 0, 0}};
  for (int n = 1; n <= 2; ++n) {
    EXPECT_EQ(f.View().movelist(1, 1, 2, n), line2[n - 1][0]) << n;
    EXPECT_EQ(f.View().movelist(2, 1, 2, n), line2[n - 1][1]) << n;
    EXPECT_EQ(f.View().movelist(3, 1, 2, n), line2[n - 1][2]) << n;
    EXPECT_EQ(f.View().movelist(1, 2, 2, n), line2[n - 1][3]) << n;
    EXPECT_EQ(f.View().movelist(2, 2, 2, n), line2[n - 1][4]) << n;
  }
  EXPECT_EQ(f.View().f, 2);
}

struct TieCase {
  const char* what;
  int bestpoints;  // of the best line of the same length
  bool taken;
};

TEST(Evaluation, SameLengthLineIsTakenOnAHigherOrEqualScoreOnly) {
  // Two stones out of the in-box: 13 in it, single stones on 4 and 5: 31350.
  const TieCase cases[] = {
      {"lower best line", 31349, true},
      {"equal score: the later line wins", 31350, true},
      {"higher best line", 31351, false},
  };
  for (const TieCase& c : cases) {
    Judge judge(1);
    Form1& f = *judge.game.form;
    judge.Stones(1, {{1, 13}, {4, 1}, {5, 1}});
    // The old best line, with a capture so that every copied value is seen to change.
    for (int n = 1; n <= 2; ++n) {
      for (int item = 1; item <= 3; ++item) Planted(f).movelist(item, 1, 2, n) = 77;
      Planted(f).movelist(1, 2, 2, n) = 77;
      Planted(f).movelist(2, 2, 2, n) = 77;
    }
    Planted(f).bestmovenum = 2;
    Planted(f).bestpoints = c.bestpoints;
    judge.TrialMove(1, 1, 4, 1);
    judge.TrialMove(2, 1, 5, 2);
    Planted(f).f = 2;
    f.MoveValue();
    EXPECT_EQ(f.View().bestmovenum, 2) << c.what;
    EXPECT_EQ(f.View().points, 31350) << c.what;
    EXPECT_EQ(f.View().bestpoints, c.taken ? 31350 : c.bestpoints) << c.what;
    EXPECT_EQ(f.View().movelist(1, 1, 2, 1), c.taken ? 1 : 77) << c.what;
    EXPECT_EQ(f.View().movelist(2, 1, 2, 1), c.taken ? 4 : 77) << c.what;
    EXPECT_EQ(f.View().movelist(3, 1, 2, 2), c.taken ? 2 : 77) << c.what;
    EXPECT_EQ(f.View().movelist(1, 2, 2, 2), c.taken ? 0 : 77) << c.what;
    EXPECT_EQ(f.View().movelist(2, 2, 2, 2), c.taken ? 0 : 77) << c.what;
  }
}

TEST(Evaluation, TakingALineCopiesItsMovesOnlyAndLeavesTheTrialAlone) {
  Judge judge(2);
  Form1& f = *judge.game.form;
  judge.Stones(2, {{26, 14}, {20, 1}});
  judge.Stones(1, {{1, 14}, {20, 0}, {26, 1}});
  for (int item = 1; item <= 3; ++item)
    Planted(f).movelist(item, 1, 2, 2) = 55;  // beyond the new line
  Planted(f).movelist(1, 2, 2, 2) = 55;
  judge.TrialMove(1, 26, 20, 3, 20, 1);
  judge.TrialMove(2, 11, 12, 4, 5, 6);  // not part of a one-move line
  Planted(f).f = 1;
  const auto boardBefore = f.View().board;
  const auto line1 = f.View().movelist;
  f.MoveValue();
  EXPECT_EQ(f.View().bestmovenum, 1);
  EXPECT_EQ(f.View().movelist(1, 1, 2, 1), 26);
  EXPECT_EQ(f.View().movelist(2, 1, 2, 1), 20);
  EXPECT_EQ(f.View().movelist(3, 1, 2, 1), 3);
  EXPECT_EQ(f.View().movelist(1, 2, 2, 1), 20);
  EXPECT_EQ(f.View().movelist(2, 2, 2, 1), 1);
  EXPECT_EQ(f.View().movelist(1, 1, 2, 2), 55) << "move 2 of the best line keeps its old value";
  EXPECT_EQ(f.View().movelist(1, 2, 2, 2), 55);
  EXPECT_TRUE(f.View().board == boardBefore);
  for (int n = 1; n <= 8; ++n) {
    for (int item = 1; item <= 2; ++item) {
      EXPECT_EQ(f.View().movelist(item, 1, 1, n), line1(item, 1, 1, n));
      EXPECT_EQ(f.View().movelist(item, 2, 1, n), line1(item, 2, 1, n));
    }
  }
  EXPECT_EQ(f.View().f, 1);
}

TEST(Evaluation, TheFirstLineScoredAlwaysBecomesTheBest) {
  // Even the poorest position scores well above nothing, so a fresh search takes its first line.
  Judge judge(1);
  Form1& f = *judge.game.form;
  judge.Stones(1, {{1, 15}});
  judge.TrialMove(1, 1, 2, 1);
  Planted(f).f = 1;
  f.MoveValue();
  EXPECT_EQ(f.View().bestmovenum, 1);
  EXPECT_EQ(f.View().bestpoints, 29785);
}

}  // namespace
}  // namespace klossa::testing
