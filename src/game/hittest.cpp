// SPDX-License-Identifier: GPL-3.0-or-later
// From a point of the window to a board position, and from a position to the stone on top.

#include "game/form1.h"

namespace klossa {

std::uint8_t Form1::IconToBoard(double s, double t) {
  for (int p = 1; p <= 26; ++p) {
    for (int k = 0; k < gamestones; ++k) {
      const double x = slotpos(1, k, p, 1);
      const double y = slotpos(2, k, p, 1);
      if (x <= s + 317.5 && s + 317.5 <= x + 635 && y <= t + 317.5 && t + 317.5 <= y + 635) {
        return static_cast<std::uint8_t>(p);
      }
    }
  }
  return 0;
}

int Form1::FindPiece(int s, int t) {
  const int k = board(t, s) - 1;
  if (k < 0) return -1;  // nobody asks for an empty position, but never read slot -1
  const int x = slotpos(1, k, t, s);
  const int y = slotpos(2, k, t, s);
  auto& stones = s == 1 ? Image1 : Image2;
  for (int i = 0; i <= 29; ++i) {
    if (stones(i).Left == x && stones(i).Top == y) return i;
  }
  return -1;
}

}  // namespace klossa
