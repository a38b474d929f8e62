// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/droptarget.h"

namespace klossa {

bool Contains(const PictureControl& control, double x, double y) {
  return control.Visible && x >= control.Left && x < control.Left + control.Width &&
         y >= control.Top && y < control.Top + control.Height;
}

namespace {

bool InLabel(const LabelControl& label, double x, double y) {
  return x >= label.Left && x < label.Left + label.Width && y >= label.Top &&
         y < label.Top + label.Height;
}

}  // namespace

// The board view draws computer stones, then human stones, then the dice, the small dice and the
// status line; the search below runs from the top down. Markers and the thinking bar are drawn
// shapes, not controls a stone can land on, so a drop on them is a drop on the board.
DropTarget FindDropTarget(const Form1& form, double x, double y) {
  if (InLabel(form.View().Label1, x, y)) return {DropKind::Inert, -1};
  for (int k = Form1::kSmallDice - 1; k >= 0; --k) {
    if (Contains(form.View().ImDiceS(k), x, y)) return {DropKind::Inert, k};
  }
  for (int k = 1; k >= 0; --k) {
    if (Contains(form.View().ImDice(k), x, y)) return {DropKind::Inert, k};
  }
  const std::array<int, 30> human = StoneDrawingOrder(form, 1);
  for (auto k = human.rbegin(); k != human.rend(); ++k) {
    if (Contains(form.View().Image1(*k), x, y)) return {DropKind::Human, *k};
  }
  const std::array<int, 30> computer = StoneDrawingOrder(form, 2);
  for (auto k = computer.rbegin(); k != computer.rend(); ++k) {
    if (Contains(form.View().Image2(*k), x, y)) return {DropKind::Computer, *k};
  }
  return {DropKind::Window, -1};
}

int FindDraggableStone(const Form1& form, double x, double y) {
  const std::array<int, 30> human = StoneDrawingOrder(form, 1);
  for (auto k = human.rbegin(); k != human.rend(); ++k) {
    if (Contains(form.View().Image1(*k), x, y)) {
      return form.View().Image1(*k).Drag == DragMode::Automatic ? *k : -1;
    }
  }
  return -1;
}

std::array<int, 30> StoneDrawingOrder(const Form1& form, int player) {
  const auto& stones = player == 1 ? form.View().Image1 : form.View().Image2;
  std::array<bool, 30> placed{};
  std::array<int, 30> onSlots{};
  int counted = 0;
  for (int p = 1; p <= 26; ++p) {
    for (int slot = 0; slot < form.View().board(p, player) && slot <= 29; ++slot) {
      const int x = form.View().slotpos(1, slot, p, player);
      const int y = form.View().slotpos(2, slot, p, player);
      for (int k = 0; k <= 29; ++k) {
        if (!placed[k] && stones(k).Visible && stones(k).Left == x && stones(k).Top == y) {
          placed[k] = true;
          onSlots[counted++] = k;
          break;
        }
      }
    }
  }
  std::array<int, 30> order{};
  int next = 0;
  for (int k = 0; k <= 29; ++k) {
    if (!placed[k]) order[next++] = k;
  }
  for (int i = 0; i < counted; ++i) order[next++] = onSlots[i];
  return order;
}

}  // namespace klossa
