// SPDX-License-Identifier: GPL-3.0-or-later
// Throwing the dice and turning a throw into the list of single moves.

#include <algorithm>

#include "engine/entries.h"
#include "game/form1.h"

namespace klossa {

void Form1::DiceThrow() {
  for (int k = 0; k <= 1; ++k) {
    const double r = platform.Random->Next();
    dice(k) = static_cast<std::uint8_t>(DieFromRandom(r));
  }
  DiceShow();
}

void Form1::DiceShow() {
  for (int k = 0; k <= 1; ++k) {
    const int pips = dice(k);
    ImDice(k).Picture = pips >= 1 && pips <= 6 ? dicepics(pips) : std::string();
  }
}

void Form1::DiceMoves() {
  for (int e = 1; e <= 8; ++e) dicemoves(1, e) = dicemoves(2, e) = 0;
  const ThrowEntries list = EntriesOf(dice(0), dice(1), VTrik, VTrans);
  for (int e = 1; e <= list.count; ++e) {
    dicemoves(1, e) = static_cast<std::uint8_t>(list.pips[static_cast<std::size_t>(e)]);
  }
  movesnum = list.count;
  turnmoves = movesnum;
  donemoves = 0;
  for (int e = 1; e <= movesnum; ++e) dicemoves(2, e) = 0;
  for (int e = 1; e <= 12; ++e) diceentry(e) = static_cast<std::uint8_t>(e);
}

void Form1::DiceSShow() {
  for (int k = 0; k < kSmallDice; ++k) ImDiceS(k).Visible = false;
  const int n = movesnum;
  int t = 3320 - 128 * n;
  for (int i = 1; i <= n && i <= kSmallDice; ++i) {
    PictureControl& die = ImDiceS(i - 1);
    const int pips = dicemoves(1, i);
    die.Top = t;
    die.Picture = pips >= 1 && pips <= 6 ? smalldicepics(pips) : std::string();
    t += 256;
    if (dicemoves(2, i) == 0) die.Visible = true;
  }
}

void Form1::RemoveDoneMoves() {
  const int e = movesnum;
  int a = 1;
  while (a <= e) {
    if (dicemoves(2, a) == 1) {
      for (int j = a; j <= movesnum - 1; ++j) {
        dicemoves(1, j) = dicemoves(1, j + 1);
        dicemoves(2, j) = dicemoves(2, j + 1);
        diceentry(j) = diceentry(j + 1);
      }
      --movesnum;
      if (movesnum < a) break;
    } else {
      ++a;
    }
  }
}

}  // namespace klossa
