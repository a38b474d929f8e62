// SPDX-License-Identifier: GPL-3.0-or-later
// Board and stone pictures, in three themes; the starting one follows the screen's colours.

#include <algorithm>

#include "game/form1.h"

namespace klossa {

// Fills three parallel tables, a board and two stone pictures, that share one theme index from 0
// to 2. Slots 0 and 2 are fixed here, while slot 1 depends on the screen and is filled or emptied
// when the starting theme is chosen. The two click handlers only look names up by index, so both
// fills must come before them.
void Form1::FillThemeTables() {
  boardpics(0) = "fltbrd4.bmp";
  stonepics1(0) = "fltsth4.ico";
  stonepics2(0) = "fltstc4.ico";
  boardpics(2) = "wodbrd8.bmp";
  stonepics1(2) = "wodsth8.ico";
  stonepics2(2) = "wodstc8.ico";
}

void Form1::ChooseStartingTheme() {
  const ScreenInfo screen = platform.Display->Info();
  // The clamp keeps the shift below within 64 bits; one plane of 8 bits gives 1 * 256 = 256
  // colours.
  const int bits = std::clamp(screen.BitsPerPixel, 0, 48);
  const double colours = static_cast<double>(screen.Planes) * static_cast<double>(1ULL << bits);
  if (colours == 8 || colours == 16) {
    startingtheme = 0;
    boardpics(1).clear();
    stonepics1(1).clear();
    stonepics2(1).clear();
    return;
  }
  startingtheme = 1;
  if (colours == 256) {
    boardpics(1) = "mrmbrd8.bmp";
    stonepics1(1) = "mrmsth4.ico";
    stonepics2(1) = "mrmstc4.ico";
  } else {
    boardpics(1) = "mrmbrd16.bmp";
    stonepics1(1) = "mrmsth8.ico";
    stonepics2(1) = "mrmstc8.ico";
  }
}

void Form1::MBoardSel_Click(int index) {
  if (index < 0 || index > 2) return;
  for (int k = 0; k <= 2; ++k) MBoardSel(k).Checked = false;
  MBoardSel(index).Checked = true;
  Picture = boardpics(index);
}

void Form1::MStonesSel_Click(int index) {
  if (index < 0 || index > 2) return;
  for (int k = 0; k <= 2; ++k) MStonesSel(k).Checked = false;
  MStonesSel(index).Checked = true;
  for (int k = 0; k <= 29; ++k) {
    Image1(k).Picture = stonepics1(index);
    Image2(k).Picture = stonepics2(index);
  }
}

}  // namespace klossa
