// SPDX-License-Identifier: GPL-3.0-or-later
// Throwing the dice and turning a throw into the list of single moves.

#include <algorithm>

#include "engine/entries.h"
#include "engine/translatable.h"
#include "game/form1.h"

namespace klossa {

// Turns two random dice into dicemoves, the list of single moves the turn is played from: row 1
// holds the pips, row 2 is 0 while an entry is still to play. DiceMoves reads the dice, so they
// must be set before it runs. After a 1-2, a chosen double can replace the list with its own.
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
  // Kept with the throw: KlossaToChoose, ApplyDouble and KeepListRules read these copies, so a
  // later change of VTrik or VTrans leaves this throw's rules as they were.
  throwtrik = VTrik;
  throwtrans = VTrans;
  doublechosen = 0;
  leftoverfor = 0;
  ListEntries(EntriesOf(dice(0), dice(1), VTrik, VTrans));
}

void Form1::ListEntries(const ThrowEntries& list) {
  choicedue = false;
  for (int e = 1; e <= 8; ++e) dicemoves(1, e) = dicemoves(2, e) = 0;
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
  // Centres the column whatever its length: two entries start at 3064, four at 2808. A played
  // entry stays hidden but keeps its place as a gap.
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
      // e is still the old length and a removed last entry keeps its played mark. Without the
      // break, a 3 and a played 5 would count down to no entries instead of one.
      if (movesnum < a) break;
    } else {
      ++a;
    }
  }
}


bool Form1::KlossaToChoose() const {
  const int lower = std::min(dice(0), dice(1));
  const int upper = std::max(dice(0), dice(1));
  return throwtrik == 2 && doublechosen == 0 && lower == 1 && upper == 2 && winner == 0 &&
         leftoverfor == 0;
}

// The double's entries as a double of that face thrown under the doubles rule of the throw give
// them: a list of its own, which the 1 and the 2 no longer belong to.
void Form1::ApplyDouble(int face) {
  ListEntries(EntriesOf(face, face, 0, throwtrans));
  doublechosen = face;
}

void Form1::KeepListRules(int at) {
  if (listrules.size() <= static_cast<std::size_t>(at)) {
    listrules.resize(std::max<std::size_t>(static_cast<std::size_t>(at) + 1, listrules.size() * 2));
  }
  // The added 1 sets a written code apart from the zeros resize fills in: throwtrik 2 and
  // throwtrans 1 give 8.
  listrules[static_cast<std::size_t>(at)] = static_cast<std::uint8_t>(1 + throwtrik * 3 + throwtrans);
}

void Form1::LogChoice(int face) {
  // Must run before bufferpos moves on, so the rules are filed under the place where the choice
  // starts.
  KeepListRules(bufferpos);
  bufferpos = AppendChoice(movebuffer, bufferpos, turn, face, dice(0) == 2);
  bufferend = bufferpos;
  MRedo.Enabled = false;
}

void Form1::OfferChoice() {
  const bool due = KlossaToChoose() && turn == 1 && !computerplays &&
                   (donemoves >= turnmoves || !HumanCanMove());
  choicedue = due;
  if (due) Label1.Caption = ChooseCaption;
}

void Form1::ChooseDouble(int face) {
  if (!choicedue || turn != 1 || computerplays || winner != 0 || face < 1 || face > 6) return;
  LogChoice(face);
  ApplyDouble(face);
  DiceSShow();
  Label1.Caption = KLOSSA_TR_NOOP("Human");
  Sample = "dicethrw.wav";
  PlayWav();
  PassWhenStuck();
}

}  // namespace klossa
