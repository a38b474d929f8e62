// SPDX-License-Identifier: GPL-3.0-or-later
// The slot grid, the start layouts and the laying out of the stones.

#include <array>
#include <cmath>
#include <utility>

#include "engine/layout.h"
#include "game/form1.h"

namespace klossa {

void Form1::BuildSlotGrid() {
  int x = 7840;
  for (int h = 0; h <= 1; ++h) {
    for (int j = 1; j <= 6; ++j) {
      int yUp = 270;
      int yDown = 5820;
      for (int k = 0; k <= 29; ++k) {
        for (int player = 1; player <= 2; ++player) {
          slotpos(1, k, 6 * h + j + 1, player) = static_cast<std::int16_t>(x);
          slotpos(2, k, 6 * h + j + 1, player) = static_cast<std::int16_t>(yUp);
          slotpos(1, k, 26 - 6 * h - j, player) = static_cast<std::int16_t>(x);
          slotpos(2, k, 26 - 6 * h - j, player) = static_cast<std::int16_t>(yDown);
        }
        yUp += 528;
        if (yUp > 2640) yUp -= 2376;
        yDown -= 528;
        if (yDown < 3588) yDown += 2376;
      }
      x -= 635;
    }
    x -= 560;
  }
}

namespace {

// Box slots stand at start + k * span / n, rounded to the nearest twip with halves to even (the
// current rounding mode of nearbyint). The whole quotient is formed at once so no error creeps in
// from slot to slot.
std::int16_t BoxSlot(int start, int direction, int span, int k, int n) {
  const double exact =
      (static_cast<double>(start) * n + direction * static_cast<double>(k) * span) / n;
  return static_cast<std::int16_t>(std::nearbyint(exact));
}

}  // namespace

void Form1::ShowBoard() {
  ClearLineBox();
  for (int k = 0; k <= 29; ++k) {
    Image1(k).Visible = false;
    Image2(k).Visible = false;
  }
  // The layout's counts, with no pins and nobody on the bar.
  board = StartPosition(*this);

  gamestones = VNumb;
  FillBoxSlots(1);
  FillBoxSlots(2);
  PlaceStones(1);
  PlaceStones(2);
  for (int k = 0; k <= 29; ++k) {
    Image1(k).Visible = k < VNumb;
    Image2(k).Visible = k < VNumb;
  }
}

namespace {

// Where slot k of the in-box stands (its top). Under the bar rule the middle column holds two
// piles a side: the in-box's stones, drawn closer together at its far end, and the taken stones
// on the bar, piled from the board's middle line. The bar's stones stand on top of the in-box's
// pile (a move from the in-box takes them first), so the slots from the in-box's own stones up
// are the bar's.
std::int16_t InBoxSlotTop(int player, int k, int fresh, int n, bool withBar) {
  if (!withBar) return player == 1 ? BoxSlot(270, +1, 2600, k, n) : BoxSlot(5820, -1, 2600, k, n);
  if (k < fresh) return player == 1 ? BoxSlot(270, +1, 1500, k, n) : BoxSlot(5820, -1, 1500, k, n);
  return player == 1 ? BoxSlot(2765, -1, 1000, k - fresh, n)
                     : BoxSlot(3325, +1, 1000, k - fresh, n);
}

}  // namespace

// For the stones of the game on the board, which a change in the rules dialog leaves as they are.
void Form1::FillBoxSlots(int player) {
  const int n = gamestones;
  const int in = InBox(player);
  const int out = OutBox(player);
  const int fresh = board(in, player) - board.bar(player);
  for (int k = 0; k < n; ++k) {
    slotpos(1, k, in, player) = 4075;
    slotpos(2, k, in, player) = InBoxSlotTop(player, k, fresh, n, VIn == 1);
    slotpos(1, k, out, player) = 8920;
    slotpos(2, k, out, player) =
        player == 1 ? BoxSlot(5920, -1, 2000, k, n) : BoxSlot(170, +1, 2000, k, n);
  }
}

// The bar's pile grows and shrinks apart from the in-box's: after every move and every step of
// the log under the bar rule the boxes' slots and the stones on them are laid again.
void Form1::LayBar() {
  if (VIn != 1) return;
  for (int player = 1; player <= 2; ++player) {
    FillBoxSlots(player);
    PlaceStones(player);
  }
}

// Stone controls are used in board order: the rows from 2 up, then the in-box, then the out-box.
void Form1::PlaceStones(int player) {
  auto& stones = player == 1 ? Image1 : Image2;
  const int inbox = player == 1 ? 1 : 26;
  const int outbox = 27 - inbox;
  int next = 0;
  auto place = [&](int position) {
    for (int k = 0; k < board(position, player) && next <= 29; ++k) {
      stones(next).Left = slotpos(1, k, position, player);
      stones(next).Top = slotpos(2, k, position, player);
      ++next;
    }
  };
  for (int p = 2; p <= 25; ++p) place(p);
  place(inbox);
  place(outbox);
}

void Form1::LayPosition(int player, const std::vector<std::pair<int, int>>& counts) {
  for (int p = 1; p <= 26; ++p) board(p, player) = 0;
  for (auto [p, n] : counts) board(p, player) = static_cast<std::int16_t>(board(p, player) + n);
  // A position laid afresh has none of the old one's pins or taken stones.
  board.pinned.Fill(0);
  board.bar(player) = 0;
  gamestones = VNumb;
  FillBoxSlots(player);
  PlaceStones(player);
  auto& stones = player == 1 ? Image1 : Image2;
  for (int k = 0; k <= 29; ++k) stones(k).Visible = k < VNumb;
}

void Form1::ClearLineBox() {
  if (!SPoint(0).Visible) return;
  for (int k = 0; k <= 15; ++k) SPoint(k).Visible = false;
  for (int k = 0; k <= 7; ++k) Line1(k).Visible = false;
  // Best Move's words go with its marks.
  if (Label1.Caption == MarkedCaption) ShowWhoseTurn();
}

}  // namespace klossa
