// SPDX-License-Identifier: GPL-3.0-or-later
// Whether one move of one stone is allowed, for either player.

#include <iterator>

#include "engine/translatable.h"
#include "game/form1.h"

namespace klossa {

// Sets up the registers that describe the player to move, then judges a single move on them and
// turns the verdict into words and speech. MoveCheckInit depends on turn being 1 or 2 and fills z,
// the walk limits and the count of stones outside the last field. MoveVerdict passes these
// registers with b and d to the engine and writes the landing back. MoveCheck adds the texts
// through RefusalOf, which changes nothing itself.
void Form1::MoveCheckInit() {
  z = static_cast<std::int16_t>(turn);
  w = 3 - turn;
  if (turn == 1) {
    u1 = 1;
    u2 = 26;
    cbpstep = +1;
    cbpend = 26;
  } else {
    u1 = 26;
    u2 = 1;
    cbpstep = -1;
    cbpend = 1;
  }
  // A player always has stones somewhere, but the walk stops at the out-box all the same.
  cbpstart = u1;
  while (cbpstart != cbpend && board(cbpstart, z) == 0) cbpstart += cbpstep;

  // The ranges mirror each other, leaving out 20 to 26 for the human and 1 to 7 for the computer:
  // 15 human stones with 12 on 20 or beyond give 3.
  const int first = turn == 1 ? 1 : 8;
  const int last = turn == 1 ? 19 : 26;
  field13 = 0;
  for (int p = first; p <= last; ++p) field13 += board(p, turn);
  curfield13 = field13;
}

namespace {

// What each refusal says, and in whose voice: one row per MoveRefusal, in its order.
struct RefusalText {
  const char* message;
  Table<std::string, Range<0, 3>> Form1State::*speech;
};

constexpr RefusalText kRefusalTexts[] = {
    {"", nullptr},
    {KLOSSA_TR_NOOP("Lowest placed stones first !"), &Form1State::wavlowestfirst},
    {KLOSSA_TR_NOOP("Stay on the board !"), &Form1State::wavstayon},
    {KLOSSA_TR_NOOP("That move is blokked !"), &Form1State::wavblocked},
    {KLOSSA_TR_NOOP("First empty the In-box !"), &Form1State::wavinbox},
    {KLOSSA_TR_NOOP("Maximum 5 stones on a row !"), &Form1State::wavmaxstones},
    {KLOSSA_TR_NOOP("First empty fields 1, 2 and 3 before you come out !"),
     &Form1State::wavfirstout},
    {KLOSSA_TR_NOOP("First empty fields 1, 2 and 3 before you move in field 4 !"),
     &Form1State::wavfirst4},
    {KLOSSA_TR_NOOP("No movement in the last field !"), &Form1State::wavlastfield},
    {KLOSSA_TR_NOOP("That stone is blokked !"), &Form1State::wavpinned},
    {KLOSSA_TR_NOOP("First bring your taken stones back in !"), &Form1State::wavbarfirst},
    {KLOSSA_TR_NOOP("You can only take with a stone in your last field !"),
     &Form1State::wavtakelast},
};
// Catches a missing or extra row, but not two rows swapped: the verdict's number is the index.
static_assert(std::size(kRefusalTexts) == static_cast<std::size_t>(MoveRefusal::kTakeLast) + 1);

}  // namespace

MoveRefusal Form1::MoveVerdict() {
  const Verdict verdict = klossa::MoveVerdict(board, {z, b, d, curfield13}, MoveRules());
  d = verdict.landing;
  // The count carries over from move to move, so judging the same entering move twice would count
  // its stone twice.
  if (verdict.entersLastField) --curfield13;
  return verdict.refusal;
}

void Form1::MoveCheck() {
  MoveWords(MoveVerdict());
}

void Form1::MoveWords(MoveRefusal verdict) {
  const std::optional<Refusal> refusal = RefusalOf(verdict);
  movemessage = refusal ? refusal->words : std::string();
  Sample = refusal ? refusal->speech : std::string();
}

std::optional<Refusal> Form1::RefusalOf(MoveRefusal verdict) const {
  // Must come before the lookup, because the first row has a null speech pointer.
  if (verdict == MoveRefusal::kAllowed) return std::nullopt;
  const RefusalText& text = kRefusalTexts[static_cast<std::size_t>(verdict)];
  return Refusal{text.message, (this->*text.speech)(oppsel)};
}

}  // namespace klossa
