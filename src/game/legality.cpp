// Whether one move of one stone is allowed, for either player.

#include "game/form1.h"

namespace klossa {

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

  const int first = turn == 1 ? 1 : 8;
  const int last = turn == 1 ? 19 : 26;
  field13 = 0;
  for (int p = first; p <= last; ++p) field13 += board(p, turn);
  curfield13 = field13;
}

void Form1::MoveCheck() {
  movemessage.clear();
  Sample.clear();
  auto refuse = [this](const char* message, const Table<std::string, Range<0, 3>>& speech) {
    movemessage = message;
    Sample = speech(oppsel);
  };

  if (VOut == 0 && curfield13 == 0) {
    if (z == 1 && d > 26) {
      for (int p = 20; p <= b - 1; ++p) {
        if (board(p, z) > 0) return refuse("Lowest placed stones first !", wavlowestfirst);
      }
      d = 26;
    } else if (z == 2 && d < 1) {
      for (int p = 7; p >= b + 1; --p) {
        if (board(p, z) > 0) return refuse("Lowest placed stones first !", wavlowestfirst);
      }
      d = 1;
    }
  }
  if (!(0 < d && d < 27)) return refuse("Stay on the board !", wavstayon);
  if (!(d == u2 || board(d, w) < 2)) return refuse("That move is blokked !", wavblocked);
  if (board(u1, z) > 0 && b != u1) return refuse("First empty the In-box !", wavinbox);
  if (VRow == 1 && !(d == u2 || board(d, z) < 5)) {
    return refuse("Maximum 5 stones on a row !", wavmaxstones);
  }
  const bool intoOutbox = z == 1 ? d > 25 : d < 2;
  if (curfield13 > 0 && intoOutbox) {
    return refuse("First empty fields 1, 2 and 3 before you come out !", wavfirstout);
  }
  const bool fromLastField = z == 1 ? b > 19 : b < 8;
  if (VField == 1 && curfield13 > 0 && fromLastField) {
    return refuse("First empty fields 1, 2 and 3 before you move in field 4 !", wavfirst4);
  }
  if (VField == 2 && fromLastField && !intoOutbox) {
    return refuse("No movement in the last field !", wavlastfield);
  }
  const bool intoLastField = z == 1 ? (b < 20 && d > 19) : (b > 7 && d < 8);
  if (intoLastField) --curfield13;
}

}  // namespace klossa
