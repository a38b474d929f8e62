// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/pinnedstones.h"

#include <algorithm>

namespace klossa {

namespace {

// Part of a stone: the gap to the next row's stone is wider than this, so the crescent never
// lies under a neighbour.
constexpr double kSideways = 150;
constexpr double kTowardEdge = 40;

const PictureControl& Control(const Form1& form, int player, int index) {
  return player == 1 ? form.View().Image1(index) : form.View().Image2(index);
}

}  // namespace

std::vector<PinnedStone> PinnedStones(const Form1& form) {
  std::vector<PinnedStone> pinned;
  for (int p = 2; p <= 25; ++p) {
    const int owner = form.View().board.pinned(p);
    if ((owner != 1 && owner != 2) || form.View().board(p, owner) < 1) continue;
    const int x = form.View().slotpos(1, 0, p, owner);
    const int y = form.View().slotpos(2, 0, p, owner);
    for (int k = 0; k <= 29; ++k) {
      const PictureControl& stone = Control(form, owner, k);
      if (stone.Visible && stone.Left == x && stone.Top == y) {
        pinned.push_back({owner, k, p});
        break;
      }
    }
  }
  return pinned;
}

bool IsPinned(const std::vector<PinnedStone>& pinned, int player, int index) {
  return std::any_of(pinned.begin(), pinned.end(), [&](const PinnedStone& stone) {
    return stone.player == player && stone.index == index;
  });
}

QPointF PinnedShift(const Form1& form, int position) {
  const double left = form.View().slotpos(1, 0, position, 1);
  // The halves of the board: the rows left of the middle column and right of it.
  const double halfMiddle = left < 4075 ? 2120 : 6490;
  const double sideways = left + 240 < halfMiddle ? kSideways : -kSideways;
  const bool upper = form.View().slotpos(2, 0, position, 1) < Form1::ScaleHeight / 2;
  return {sideways, upper ? -kTowardEdge : kTowardEdge};
}

QRectF PinnedDrawnRect(const Form1& form, const PinnedStone& stone) {
  const PictureControl& control = Control(form, stone.player, stone.index);
  const QPointF shift = PinnedShift(form, stone.position);
  return QRectF(control.Left + shift.x(), control.Top + shift.y(), control.Width, control.Height)
      .adjusted(-kPinnedRim, -kPinnedRim, kPinnedRim, kPinnedRim);
}

}  // namespace klossa
