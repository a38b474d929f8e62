// SPDX-License-Identifier: GPL-3.0-or-later
// Where a picked-up stone may go: the targets are the drop's own answer, so a marked position is
// always played and any other refused; and a turn no stone can play passes by itself.

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "../support/planted.h"
#include "fixture.h"

namespace klossa::testing {
namespace {

// The drop of the top stone of `from` onto `to` (0: off the board), tried and taken back: whether
// it played. The turn is kept from ending (the turn's count planted out of reach, so no drop
// hands over to the computer, and the win a trial drop may decide put back), which play cannot
// do on its own.
bool DropPlays(Game& game, int from, int to) {
  Form1& f = *game.form;
  const Form1::Snapshot before = f.TakeSnapshot();
  const int winner = f.View().winner;
  Planted(f).turnmoves = 99;
  const int done = f.View().donemoves;
  const int k = f.FindPiece(1, from);
  const double x = to == 0 ? 8640 + 384 : f.View().slotpos(1, 0, to, 1) + 384;
  const double y = to == 0 ? 3300 + 384 : f.View().slotpos(2, 0, to, 1) + 384;
  f.Form_DragDrop(k, x, y);
  const bool played = f.View().donemoves != done;
  f.Restore(before);
  Planted(f).winner = winner;
  return played;
}

// A step of play: mostly a stone dropped as far as some of the entries left, now and then a turn
// given up or played by the computer's choice, so the walk meets lists partly played.
template <typename Pick>
void PlayOn(Game& game, Pick& pick) {
  Form1& f = *game.form;
  const int r = pick(0, 99);
  if (r < 4) {
    f.MChange_Click();
    return;
  }
  if (r < 10) {
    f.DoBestTurn_Click();
    return;
  }
  std::vector<int> froms;
  for (int p = 1; p <= 25; ++p) {
    if (!f.DropTargets(p).empty()) froms.push_back(p);
  }
  if (froms.empty()) {
    f.MChange_Click();
    return;
  }
  const int from = froms[static_cast<std::size_t>(pick(0, static_cast<int>(froms.size()) - 1))];
  const std::vector<int> targets = f.DropTargets(from);
  game.Drop(from, targets[static_cast<std::size_t>(pick(0, static_cast<int>(targets.size()) - 1))]);
}

TEST(DropTargets, EveryMarkedTargetPlaysAndEveryOtherPositionIsRefused) {
  std::mt19937 rng(20270102);
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  int positions = 0, marked = 0, refused = 0, stuck = 0;
  for (int round = 0; round < 40; ++round) {
    SCOPED_TRACE("game " + std::to_string(round));
    Game game(static_cast<std::uint64_t>(round) + 300);
    Form1& f = *game.form;
    f.SetAutoPass(false);
    RandomRules(f, pick);
    f.NewGame_Click();
    for (int step = 0; step < 60 && f.View().winner == 0; ++step) {
      SCOPED_TRACE("step " + std::to_string(step));
      ASSERT_EQ(f.View().turn, 1);
      ++positions;
      bool any = false;
      for (int from = 1; from <= 26; ++from) {
        if (f.View().board(from, 1) == 0) continue;
        const std::vector<int> targets = f.DropTargets(from);
        any = any || !targets.empty();
        for (int to = 0; to <= 26; ++to) {
          const bool isTarget = std::find(targets.begin(), targets.end(), to) != targets.end();
          ASSERT_EQ(DropPlays(game, from, to), isTarget) << "from " << from << " to " << to;
          ++(isTarget ? marked : refused);
        }
      }
      EXPECT_EQ(f.HumanCanMove(), any);
      if (!any) ++stuck;
      PlayOn(game, pick);
    }
  }
  // The walk really met targets, refusals and turns with no move.
  EXPECT_GT(positions, 1500);
  EXPECT_GT(marked, 2000);
  EXPECT_GT(refused, 20000);
  EXPECT_GT(stuck, 5);
}

}  // namespace
}  // namespace klossa::testing
