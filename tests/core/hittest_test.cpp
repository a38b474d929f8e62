// SPDX-License-Identifier: GPL-3.0-or-later
// From a point of the window to a board position, and from a position to its top stone.

#include <gtest/gtest.h>

#include <string>

#include "fixture.h"
#include "../support/planted.h"

namespace klossa::testing {
namespace {

// Controls 0 to stones - 1 are the human's. A control's number does not tell which position it
// stands on, so the first inner loop only asks for one that holds human stones; the second starts
// from the board's counts and can demand the exact position.
TEST(IconToBoard, EveryHumanStoneOfEveryLayoutIsFoundWhereItStands) {
  for (int start = 0; start <= 5; ++start) {
    for (int stones = 5; stones <= 30; stones += 5) {
      SCOPED_TRACE("VStart " + std::to_string(start) + " VNumb " + std::to_string(stones));
      Game game;
      Form1& f = *game.form;
      RuleSettings rules = f.View();
      rules.VStart = start;
      rules.VNumb = stones;
      f.SetRules(rules);
      f.ShowBoard();
      for (int k = 0; k < stones; ++k) {
        const int at = f.IconToBoard(f.View().Image1(k).Left, f.View().Image1(k).Top);
        ASSERT_GE(at, 1) << "control " << k;
        // The stone's slot belongs to the position found, and that position holds stones.
        ASSERT_GT(f.View().board(at, 1), 0) << "control " << k;
      }
      // slotpos takes 1 for the horizontal and 2 for the vertical coordinate. Slots count from 0,
      // so a row of five asks for slots 0 to 4 and an empty position for none.
      for (int p = 1; p <= 26; ++p) {
        for (int k = 0; k < f.View().board(p, 1); ++k) {
          ASSERT_EQ(f.IconToBoard(f.View().slotpos(1, k, p, 1), f.View().slotpos(2, k, p, 1)), p)
              << "slot " << k << " of " << p;
        }
      }
    }
  }
}

TEST(IconToBoard, TheHumanOutBoxIsFound) {
  Game game;
  game.Position(1, {{26, 15}});
  const Form1& f = *game.form;
  for (int k = 0; k < 15; ++k) {
    EXPECT_EQ(game.form->IconToBoard(f.View().slotpos(1, k, 26, 1), f.View().slotpos(2, k, 26, 1)),
              26)
        << k;
  }
}

struct EdgeCase {
  const char* what;
  double x, y;  // the slot's Left and Top
  // How far off the slot the point lies, negative for left or up.
  double dx, dy;
  int expected;
};

// A slot takes a point up to 317.5 away on either axis; 318 is already outside. Row 3 stands to
// the left of row 2, so x = 7840 - 317.5 = 7522.5 is within reach of both and gives 2, while 7522
// leaves row 3 alone. The computer's boxes give 0 at their own slots, since the search is for the
// human's places.
TEST(IconToBoard, EdgesOfASlotsSquare) {
  const EdgeCase cases[] = {
      {"row 2, 317.5 left (row 3's square touches: the lower row wins)", 7840, 270, -317.5, 0, 2},
      {"row 2, 318 left lands in row 3", 7840, 270, -318, 0, 3},
      {"row 2, 317.5 right", 7840, 270, 317.5, 0, 2},
      {"row 2, 318 right", 7840, 270, 318, 0, 0},
      {"row 2, 317.5 above", 7840, 270, 0, -317.5, 2},
      {"row 2, 318 above", 7840, 270, 0, -318, 0},
      {"row 2, corner", 7840, 270, 317.5, -317.5, 2},
      {"row 13, 317.5 left", 295, 270, -317.5, 0, 13},
      {"row 13, 318 left", 295, 270, -318, 0, 0},
      {"row 25, 317.5 below", 7840, 5820, 0, 317.5, 25},
      {"row 25, 318 below", 7840, 5820, 0, 318, 0},
      {"row 14, 318 left", 295, 5820, -318, 0, 0},
      {"row 13 slot 4, 317.5 below", 295, 2382, 0, 317.5, 13},
      {"row 13 slot 4, 318 below", 295, 2382, 0, 318, 0},
      {"human in-box, 317.5 above", 4075, 270, 0, -317.5, 1},
      {"human in-box, 318 above", 4075, 270, 0, -318, 0},
      {"human out-box, 317.5 right", 8920, 5920, 317.5, 0, 26},
      {"human out-box, 318 right", 8920, 5920, 318, 0, 0},
      {"human out-box, 318 below", 8920, 5920, 0, 318, 0},
      {"beside the large dice", 8640, 3300, 0, 0, 0},
      {"the computer's out-box column", 8920, 170, 0, 0, 0},
      {"the computer's in-box", 4075, 5820, 0, 0, 0},
  };
  Game game;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(game.form->IconToBoard(c.x + c.dx, c.y + c.dy), c.expected);
  }
}

struct StoneCountCase {
  const char* what;
  int laidOut;  // VNumb when the board was laid out
  int dialog;   // VNumb set afterwards, as the rules dialog would
  double x, y;
  int expected;
};

// The count that limits the search is the one the board was laid out with. Row slots are (2382 -
// 270) / 4 = 528 apart, and the sixth place at 534 lies 264 from both the first at 270 and the
// second at 798, so a game of five still finds row 2 there. In the in-box 2350 + 318 = 2668 is
// past the fifth slot, but with fifteen stones the slot at 2697 takes it.
TEST(IconToBoard, OnlyTheSlotsOfTheStonesInPlayAreTested) {
  const StoneCountCase cases[] = {
      {"5: a row's sixth place is covered by its first two", 5, 5, 7840, 534, 2},
      {"5: the fifth place of a row", 5, 5, 7840, 2382, 2},
      {"5: below the fifth stone", 5, 5, 7840, 2382 + 318, 0},
      {"5: just inside the in-box's fifth slot", 5, 5, 4075, 2350 + 317.5, 1},
      {"5: below the in-box's fifth slot", 5, 5, 4075, 2350 + 318, 0},
      {"15: the same point finds the in-box", 15, 15, 4075, 2350 + 318, 1},
      {"5: above the out-box's fifth slot", 5, 5, 8920, 4320 - 318, 0},
      {"15: the same point finds the out-box", 15, 15, 8920, 4320 - 318, 26},
      {"15 laid out, 5 in the dialog: the in-box's last stone is still found", 15, 5, 4075, 2697,
       1},
      {"5 laid out, 30 in the dialog: no slot beyond the fifth is tested", 5, 30, 4075, 2697, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Game game;
    Form1& f = *game.form;
    RuleSettings rules = f.View();
    rules.VNumb = c.laidOut;
    f.SetRules(rules);
    f.ShowBoard();
    rules = f.View();
    // No ShowBoard follows, so the laid-out count must go on limiting the search.
    rules.VNumb = c.dialog;
    f.SetRules(rules);
    EXPECT_EQ(f.IconToBoard(c.x, c.y), c.expected);
  }
}

// ---------------------------------------------------------------------------------------------

struct PieceCase {
  int player, position, expected;
};

// The controls are numbered along the rows: the human's are 0 and 1 on row 2, 2 to 6 on row 13, 7
// to 9 on row 18 and 10 to 14 on row 20, so the number expected is the last of its group. -1 means
// no stone of that player.
TEST(FindPiece, TopStonesOfTheBackgammonLayout) {
  const PieceCase cases[] = {
      {1, 2, 1},  {1, 13, 6}, {1, 18, 9},  {1, 20, 14},  // human: rows 2, 13, 18, 20
      {2, 7, 4},  {2, 9, 7},  {2, 14, 12}, {2, 25, 14},  // computer: rows 7, 9, 14, 25
      {1, 5, -1}, {2, 5, -1}, {1, 1, -1},  {2, 26, -1},  // nothing there
  };
  Game game;
  for (const auto& c : cases) {
    SCOPED_TRACE("player " + std::to_string(c.player) + " position " + std::to_string(c.position));
    EXPECT_EQ(game.form->FindPiece(c.player, c.position), c.expected);
  }
}

TEST(FindPiece, BoxesOfBothPlayers) {
  Game game;
  game.Position(2, {{26, 10}, {1, 5}});  // in-box first (controls 0..9), then the out-box
  game.Position(1, {{1, 4}, {26, 11}});
  EXPECT_EQ(game.form->FindPiece(2, 26), 9);
  EXPECT_EQ(game.form->FindPiece(2, 1), 14);
  EXPECT_EQ(game.form->FindPiece(1, 1), 3);
  EXPECT_EQ(game.form->FindPiece(1, 26), 14);
}

TEST(FindPiece, ASlotNineUpFindsTheStoneNineBelow) {
  Game game;
  // Controls 0 to 11 fill slots 0 to 11 of row 2. The top stone is in slot 11, but 11 - 9 = 2 lies
  // at the same place.
  game.Position(1, {{2, 12}, {1, 3}});
  // Slot 11 shares its place with slot 2; control 2 comes first in the scan.
  EXPECT_EQ(game.form->FindPiece(1, 2), 2);
  EXPECT_EQ(game.form->View().Image1(11).Top, game.form->View().Image1(2).Top);
}

TEST(FindPiece, HiddenStonesAreFoundTooButACountWithoutAStoneIsNot) {
  Game game;
  Form1& f = *game.form;
  // Planted: a hidden stone on a counted position, then a count with no stone, which play never
  // leaves.
  Planted(f).Image1(1).Visible = false;
  EXPECT_EQ(f.FindPiece(1, 2), 1);
  // Only the count is raised, so there is a slot to look at but no control at its place, and the
  // answer must be -1 rather than some other stone.
  Planted(f).board(5, 1) = 1;  // counted, but no control stands there
  EXPECT_EQ(f.FindPiece(1, 5), -1);
}

}  // namespace
}  // namespace klossa::testing
