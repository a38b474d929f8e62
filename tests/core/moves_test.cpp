// SPDX-License-Identifier: GPL-3.0-or-later
// Carrying out the human's moves: for real, and as trials on the counts alone. MoveDo and the
// trials take their move from the registers b, d and c (and the search's line counters) as the
// drop and the search set them, so the tests plant those.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "fixture.h"
#include "../support/planted.h"

namespace klossa::testing {
namespace {

// One trial move of the stone on b to d with entry c, the first of the line tried.
void TrialMove(Form1& f, int b, int d, int c) {
  Planted(f).bestmovenum = 0;
  Planted(f).b = b;
  Planted(f).d = d;
  Planted(f).c = c;
  f.MoveIntern();
}

std::vector<std::pair<int, int>> Places(const ControlArray<PictureControl, 0, 29>& stones) {
  std::vector<std::pair<int, int>> places;
  for (int k = 0; k <= 29; ++k) places.emplace_back(stones(k).Left, stones(k).Top);
  return places;
}

struct DoCase {
  const char* what;
  Counts human, computer;
  int die0, die1;
  int b, d, c;
  int movedStone;               // the human control that moves
  std::pair<int, int> landing;  // where it lands
  int takenStone;               // the computer control taken, or -1
  std::pair<int, int> takenTo;
  std::vector<int> record;
};

TEST(MoveDo, MovesCountsPicturesDieLogAndSound) {
  const DoCase cases[] = {
      {"onto an empty row",
       kBackgammonHuman,
       kBackgammonComputer,
       3,
       5,
       13,
       16,
       1,
       6,
       {1565, 5820},
       -1,
       {},
       {1, 13, 16}},
      {"onto a row with own stones",
       kBackgammonHuman,
       kBackgammonComputer,
       5,
       3,
       13,
       18,
       2,
       6,
       {2835, 4236},
       -1,
       {},
       {2, 13, 18}},
      {"taking a single computer stone, the in-box empty",
       kBackgammonHuman,
       {{7, 5}, {9, 3}, {14, 5}, {16, 1}, {25, 1}},
       3,
       5,
       13,
       16,
       1,
       6,
       {1565, 5820},
       13,
       {4075, 5820},
       {27, 13, 16}},
      {"taking a single computer stone, two in the in-box",
       kBackgammonHuman,
       {{7, 12}, {16, 1}, {26, 2}},
       3,
       5,
       13,
       16,
       1,
       6,
       {1565, 5820},
       12,
       {4075, 5473},
       {27, 13, 16}},
      {"taking with the second die",
       {{1, 15}},
       {{6, 1}, {26, 14}},
       3,
       5,
       1,
       6,
       2,
       14,
       {5300, 270},
       0,
       {4075, 3393},
       {28, 1, 6}},
      // Row 25 is the computer's first row out of its in-box and the human's last on the board.
      {"taking a single computer stone on row 25",
       {{2, 2}, {13, 5}, {22, 3}, {20, 5}},
       {{7, 14}, {25, 1}},
       3,
       5,
       22,
       25,
       1,
       14,
       {7840, 5820},
       14,
       {4075, 5820},
       {27, 22, 25}},
      {"into the out-box over a lone stone of the computer's in-box",
       {{24, 1}, {26, 14}},
       {{7, 14}, {26, 1}},
       2,
       6,
       24,
       26,
       1,
       0,
       {8920, 4053},
       -1,
       {},
       {1, 24, 26}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Game game;
    Form1& f = *game.form;
    HumanToMove(game, c.human, c.computer, c.die0, c.die1);
    game.Sounds();
    const std::vector<int> before = BoardCounts(f);
    const auto computerBefore = Places(f.View().Image2);
    const auto humanBefore = Places(f.View().Image1);
    const long repaints = game.quiet.host.repaints;
    const int logStart = f.View().bufferpos;

    ASSERT_EQ(f.FindPiece(1, c.b), c.movedStone);
    Planted(f).b = c.b;
    Planted(f).d = c.d;
    Planted(f).c = c.c;
    f.MoveDo();

    // Counts: one stone from b to d, and the computer stone to its in-box when taken.
    std::vector<int> expected = before;
    --expected[static_cast<std::size_t>(c.b - 1)];
    ++expected[static_cast<std::size_t>(c.d - 1)];
    if (c.takenStone >= 0) {
      --expected[static_cast<std::size_t>(26 + c.d - 1)];
      ++expected[static_cast<std::size_t>(26 + 26 - 1)];
    }
    EXPECT_EQ(BoardCounts(f), expected);

    // Pictures: the top stone of b moves to the first free slot of d; nothing else moves.
    auto human = humanBefore;
    human[static_cast<std::size_t>(c.movedStone)] = c.landing;
    EXPECT_EQ(Places(f.View().Image1), human);
    EXPECT_TRUE(f.View().Image1(c.movedStone).Visible);
    auto computer = computerBefore;
    if (c.takenStone >= 0) computer[static_cast<std::size_t>(c.takenStone)] = c.takenTo;
    EXPECT_EQ(Places(f.View().Image2), computer);
    EXPECT_TRUE(game.StonesMatchBoard());

    // The die: used, its small picture hidden, the other still shown.
    EXPECT_EQ(f.View().donemoves, 1);
    EXPECT_EQ(f.View().dicemoves(2, c.c), 1);
    EXPECT_EQ(f.View().dicemoves(2, 3 - c.c), 0);
    EXPECT_FALSE(f.View().ImDiceS(c.c - 1).Visible);
    // A move that wins puts every die away.
    EXPECT_EQ(f.View().ImDiceS(2 - c.c).Visible, f.View().winner == 0);
    EXPECT_GT(game.quiet.host.repaints, repaints);

    // One record of three bytes after the throw's two.
    std::vector<int> log = game.Log();
    ASSERT_EQ(f.View().bufferpos, logStart + 3);
    EXPECT_EQ(std::vector<int>(log.begin() + logStart, log.end()), c.record);
    EXPECT_EQ(f.View().bufferend, f.View().bufferpos);
    EXPECT_TRUE(f.View().MUndo.Enabled);
    EXPECT_FALSE(f.View().MRedo.Enabled);
    // A move that brings the last stone out wins the game, and the jingle follows the stone.
    if (f.View().board(26, 1) == 15) {
      EXPECT_EQ(game.Sounds(), (std::vector<std::string>{"stone.wav", "win.wav"}));
      EXPECT_EQ(f.View().winner, 1);
    } else {
      EXPECT_EQ(game.Sounds(), std::vector<std::string>{"stone.wav"});
      EXPECT_EQ(f.View().Sample, "stone.wav");
      EXPECT_EQ(f.View().winner, 0);
    }
  }
}

TEST(MoveDo, AnyStoneOfARowDraggedMovesTheTopStone) {
  for (int dragged : {2, 3, 4, 5, 6}) {  // the five stones of row 13
    SCOPED_TRACE("dragged control " + std::to_string(dragged));
    Game game;
    Form1& f = *game.form;
    BackgammonThreeAndFive(game);
    const auto before = Places(f.View().Image1);
    f.Form_DragDrop(dragged, f.View().slotpos(1, 0, 16, 1) + 384,
                    f.View().slotpos(2, 0, 16, 1) + 384);
    auto expected = before;
    expected[6] = {1565, 5820};
    EXPECT_EQ(Places(f.View().Image1), expected);
    EXPECT_EQ(f.View().board(13, 1), 4);
    EXPECT_EQ(f.View().board(16, 1), 1);
  }
}

TEST(MoveDo, AnEntryBeyondTheEighthHidesItsOwnSmallDie) {
  Game game;
  Form1& f = *game.form;
  RuleSettings rules = f.View();
  rules.VTrans = 2;
  f.SetRules(rules);
  HumanToMove(game, {{2, 15}}, {{26, 15}}, 2, 2);  // 2 2 3 3 4 4 5 5 6 6
  ASSERT_EQ(f.View().movesnum, 10);
  Planted(f).b = 2;
  Planted(f).d = 8;
  Planted(f).c = 10;
  f.MoveDo();
  EXPECT_FALSE(f.View().ImDiceS(9).Visible);
  for (int k = 0; k <= 8; ++k) EXPECT_TRUE(f.View().ImDiceS(k).Visible) << k;
  const std::vector<int> log = game.Log();
  EXPECT_EQ(std::vector<int>(log.end() - 3, log.end()), (std::vector<int>{10, 2, 8}));
}

// ---------------------------------------------------------------------------------------------

TEST(MoveIntern, ThreeTrialsAndOneUndoRestoreEverything) {
  Game game;
  Form1& f = *game.form;
  HumanToMove(game, {{2, 14}, {14, 1}}, {{17, 1}, {26, 14}}, 3, 3);  // four entries of 3
  game.Sounds();
  f.MoveCheckInit();
  const std::vector<int> board = BoardCounts(f);
  const auto human = Places(f.View().Image1);
  const auto computer = Places(f.View().Image2);
  const int logAt = f.View().bufferpos;
  const int field13 = f.View().field13;
  ASSERT_EQ(field13, 15);

  Planted(f).bestmovenum = 0;
  const int path[][3] = {{14, 17, 1}, {17, 20, 2}, {20, 23, 3}};
  for (const auto& step : path) {
    Planted(f).b = step[0];
    Planted(f).d = step[1];
    Planted(f).c = step[2];
    f.MoveCheck();
    ASSERT_EQ(f.View().movemessage, "") << step[0] << " to " << step[1];
    f.MoveIntern();
  }
  EXPECT_EQ(f.View().curfield13, field13 - 1);  // the check of 17 to 20 counted the stone in
  EXPECT_EQ(f.View().bestmovenum, 3);
  EXPECT_EQ(f.View().board(14, 1), 0);
  EXPECT_EQ(f.View().board(23, 1), 1);
  EXPECT_EQ(f.View().board(17, 2), 0);
  EXPECT_EQ(f.View().board(26, 2), 15);
  for (int e = 1; e <= 3; ++e) EXPECT_EQ(f.View().dicemoves(2, e), 1) << e;
  EXPECT_EQ(f.View().dicemoves(2, 4), 0);
  // The trial line: the stone's own moves and what each took.
  const int line[][5] = {{14, 17, 1, 17, 26}, {17, 20, 2, 0, 0}, {20, 23, 3, 0, 0}};
  for (int n = 1; n <= 3; ++n) {
    SCOPED_TRACE("trial move " + std::to_string(n));
    EXPECT_EQ(f.View().movelist(1, 1, 1, n), line[n - 1][0]);
    EXPECT_EQ(f.View().movelist(2, 1, 1, n), line[n - 1][1]);
    EXPECT_EQ(f.View().movelist(3, 1, 1, n), line[n - 1][2]);
    EXPECT_EQ(f.View().movelist(1, 2, 1, n), line[n - 1][3]);
    EXPECT_EQ(f.View().movelist(2, 2, 1, n), line[n - 1][4]);
  }
  // Nothing of it reached the screen, the log, the turn's count or the speaker.
  EXPECT_EQ(Places(f.View().Image1), human);
  EXPECT_EQ(Places(f.View().Image2), computer);
  EXPECT_EQ(f.View().bufferpos, logAt);
  EXPECT_EQ(f.View().donemoves, 0);
  for (int k = 0; k <= 3; ++k) EXPECT_TRUE(f.View().ImDiceS(k).Visible) << k;
  EXPECT_TRUE(game.Sounds().empty());

  f.MoveInternUndo();
  EXPECT_EQ(BoardCounts(f), board);
  for (int e = 1; e <= 4; ++e) EXPECT_EQ(f.View().dicemoves(2, e), 0) << e;
  EXPECT_EQ(f.View().curfield13, field13);
  EXPECT_EQ(f.View().bestmovenum, 0);
  EXPECT_TRUE(game.StonesMatchBoard());
}

TEST(MoveIntern, IntoTheOutBoxTakesNothing) {
  Game game;
  Form1& f = *game.form;
  HumanToMove(game, {{24, 1}, {26, 14}}, {{7, 14}, {26, 1}}, 2, 6);
  TrialMove(f, 24, 26, 1);
  EXPECT_EQ(f.View().board(26, 2), 1);
  EXPECT_EQ(f.View().board(26, 1), 15);
  EXPECT_EQ(f.View().movelist(1, 2, 1, 1), 0);
  EXPECT_EQ(f.View().movelist(2, 2, 1, 1), 0);
  f.MoveInternUndo();
  EXPECT_EQ(f.View().board(24, 1), 1);
  EXPECT_EQ(f.View().board(26, 1), 14);
  EXPECT_EQ(f.View().board(26, 2), 1);
}

// The search tries the human's moves too (Best Move): a trial onto row 25 takes a lone stone there
// like any other row, and its undo puts it back.
TEST(MoveIntern, OntoRow25TakesALoneStone) {
  Game game;
  Form1& f = *game.form;
  HumanToMove(game, {{22, 1}, {26, 14}}, {{7, 14}, {25, 1}}, 3, 6);
  const std::vector<int> board = BoardCounts(f);
  TrialMove(f, 22, 25, 1);
  EXPECT_EQ(f.View().board(25, 2), 0);
  EXPECT_EQ(f.View().board(26, 2), 1);
  EXPECT_EQ(f.View().board(25, 1), 1);
  EXPECT_EQ(f.View().movelist(1, 2, 1, 1), 25);
  EXPECT_EQ(f.View().movelist(2, 2, 1, 1), 26);
  f.MoveInternUndo();
  EXPECT_EQ(BoardCounts(f), board);
}

TEST(MoveInternUndo, WithNoTrialChangesNothing) {
  Game game;
  Form1& f = *game.form;
  BackgammonThreeAndFive(game);
  f.MoveCheckInit();
  Planted(f).dicemoves(2, 1) = 1;
  Planted(f).curfield13 = Planted(f).field13 - 2;
  Planted(f).bestmovenum = 0;
  const std::vector<int> board = BoardCounts(f);
  f.MoveInternUndo();
  EXPECT_EQ(BoardCounts(f), board);
  EXPECT_EQ(f.View().dicemoves(2, 1), 1);
  EXPECT_EQ(f.View().curfield13, f.View().field13 - 2);
  EXPECT_EQ(f.View().bestmovenum, 0);
}

}  // namespace
}  // namespace klossa::testing
