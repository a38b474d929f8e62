// SPDX-License-Identifier: GPL-3.0-or-later
// The human's move: a stone picked up, dragged and dropped.

#include <algorithm>
#include <array>
#include <string>

#include "game/form1.h"

namespace klossa {

void Form1::Image1_DragDrop(int index, int source, double, double) {
  Form_DragDrop(source, Image1(index).Left + 240, Image1(index).Top + 240);
}

void Form1::Image2_DragDrop(int index, int source, double, double) {
  Form_DragDrop(source, Image2(index).Left + 240, Image2(index).Top + 240);
}

void Form1::Form_DragOver(int, double, double, int) {
  ClearLineBox();
}

void Form1::Form_DragDrop(int source, double X, double Y) {
  if (turn != 1 || source < 0 || source > 29) return;
  StonesDisable();
  b = IconToBoard(Image1(source).Left, Image1(source).Top);
  d = IconToBoard(X - 384, Y - 384);
  MoveCheckInit();
  if (d == 0 || b == 0) {
    Label1.Caption = "Stay on the board !";
    Sample = wavstayon(oppsel);
    PlayWav();
    StonesEnable();
    return;
  }

  bool moved = false;
  bool refused = false;
  movemessage.clear();
  auto refuse = [&](const char* message, const Table<std::string, Range<0, 3>>& speech) {
    movemessage = message;
    Sample = speech(oppsel);
    refused = true;
  };
  auto pips = [this](int e) { return static_cast<int>(dicemoves(1, e)); };
  auto unplayed = [this](int e) { return dicemoves(2, e) == 0; };

  int exact = 0;
  for (int e = 1; e <= movesnum; ++e) {
    if (pips(e) == d - b && pips(e) > 0) {
      exact = e;
      break;
    }
  }
  if (exact > 0) {
    if (!unplayed(exact)) refuse("You already did that move !", wavalreadydid);
  }

  if (b < 26 && d == 26 && VOut == 0 && curfield13 == 0) {
    bool reaches = false;
    for (int e = 1; e <= movesnum; ++e) reaches = reaches || (unplayed(e) && b + pips(e) >= 26);
    bool behind = false;
    for (int p = 20; p <= b - 1; ++p) behind = behind || board(p, 1) > 0;
    if (!reaches) {
      refuse("You did not throw that move !", wavnotthrown);
    } else if (behind) {
      refuse("Lowest placed stones first !", wavlowestfirst);
    } else {
      refused = false;
      const int distance = d - b;
      for (int e = 1; e <= movesnum; ++e) {
        if (unplayed(e) && pips(e) > distance) {
          d = b + pips(e);
          break;
        }
      }
    }
  } else if (exact == 0) {
    refuse("You did not throw that move !", wavnotthrown);
  }

  for (int e = 1; e <= movesnum; ++e) {
    if (!unplayed(e)) continue;
    if (pips(e) == d - b) {
      c = e;
      MoveCheck();
      if (!movemessage.empty()) {
        refused = true;
      } else {
        MoveDo();
        moved = true;
        refused = false;
      }
      break;
    }
    if (VOrder == 1) {
      if (!refused) refuse("Other moves first !", wavotherfirst);
      break;
    }
  }

  if (!moved) CombinedMove(moved, refused);

  if (moved) {
    Label1.Caption = "Human moves";
  } else if (refused) {
    Label1.Caption = movemessage;
    PlayWav();
  }

  if (turnmoves == donemoves) EndHumanTurn();
  StonesEnable();
}

// Several dice played one after another by the same stone. Every order of the entries is tried
// until one carries the stone exactly as far as it was dragged with every landing allowed. Lists
// of other lengths than 2, 4 and 8 use the orders of eight: on a shorter list an order's places
// beyond the list are skipped; on a longer one (10 or 12 entries) the places name the entries
// still to play, the first eight of them, so no entry is used twice or from beyond the list. A
// stone that reaches the out-box stays there: a path that would move it on is not played.
void Form1::CombinedMove(bool& moved, bool& refused) {
  int places = 2;
  int orders = 2;
  if (movesnum == 4) {
    places = 4;
    orders = 24;
  } else if (movesnum != 2) {
    places = 8;
    orders = 40320;
  }
  if (VOrder != 0) orders = 1;
  auto table = [&](int place, int order) -> int {
    if (places == 2) return perm2(place, order);
    if (places == 4) return perm4(place, order);
    return perm8(place, order);
  };

  std::array<int, Form1::kSmallDice + 1> stillToPlay{};
  int waiting = 0;
  for (int e = 1; e <= movesnum; ++e) {
    if (dicemoves(2, e) == 0) stillToPlay[++waiting] = e;
  }
  auto entryAt = [&](int value) -> int {
    if (movesnum <= 8) return value <= movesnum ? value : 0;
    return value <= waiting ? stillToPlay[value] : 0;
  };
  const int walk = std::min(movesnum, places);

  // Kept across the orders so that their buffers are reused: a drop may try thousands of orders.
  std::string keptMessage, keptSample;
  for (int a = 1; a <= orders && !moved; ++a) {
    const int dropFrom = b;
    const int dropTo = d;
    const int distance = d - b;
    std::array<int, 9> path{};
    int length = 0;
    int sum = 0;
    for (int place = 1; place <= walk && sum < distance; ++place) {
      const int e = entryAt(table(place, a));
      if (e == 0 || dicemoves(2, e) == 1) continue;
      sum += dicemoves(1, e);
      path[++length] = e;
    }
    if (sum != distance || length == 0) continue;

    keptMessage = movemessage;
    keptSample = Sample;
    bestmovenum = 0;
    for (int i = 1; i <= length; ++i) {
      c = path[i];
      d = b + dicemoves(1, c);
      MoveCheck();
      if (!movemessage.empty()) {
        MoveInternUndo();
        refused = true;
        b = dropFrom;
        d = dropTo;
        break;
      }
      if (i < length) {
        if (d >= 26) {
          MoveInternUndo();
          movemessage = keptMessage;
          Sample = keptSample;
          b = dropFrom;
          d = dropTo;
          break;
        }
        MoveIntern();
        b = d;
        continue;
      }
      MoveInternUndo();
      b = dropFrom;
      d = dropTo;
      for (int j = 1; j <= length; ++j) {
        c = path[j];
        d = std::min(b + static_cast<int>(dicemoves(1, c)), 26);
        MoveDo();
        b = d;
      }
      refused = false;
      moved = true;
    }
  }
}

}  // namespace klossa
