// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/keyboardmove.h"

#include "ui/shown.h"

#include <QStringList>
#include <algorithm>

#include "ui/turnreport.h"

namespace klossa {

// True as soon as one visible stone of the human's is set to automatic dragging, the same mark
// PickableStone and FindDraggableStone go by, so keyboard and mouse agree on what may be lifted.
bool StonesFree(const Form1& form) {
  for (int k = 0; k <= 29; ++k) {
    if (form.View().Image1(k).Visible && form.View().Image1(k).Drag == DragMode::Automatic)
      return true;
  }
  return false;
}

// Gives the index of the Image1 control, or -1 when the position is out of range, holds none of
// the human's stones, or the stone FindPiece names may not be dragged. The range is tested first,
// so the board is not read outside 1 to 26.
int PickableStone(Form1& form, int position) {
  if (position < 1 || position > 26 || form.View().board(position, 1) <= 0) return -1;
  const int stone = form.FindPiece(1, position);
  if (stone < 0 || form.View().Image1(stone).Drag != DragMode::Automatic) return -1;
  return stone;
}

// The out-box is left out: a stone borne off has nowhere left to go.
std::vector<int> PickablePositions(Form1& form) {
  std::vector<int> positions;
  // Counting upwards leaves the list in ascending order, which the binary searches in StepThrough
  // rely on.
  for (int p = 1; p <= 25; ++p) {
    if (PickableStone(form, p) >= 0) positions.push_back(p);
  }
  return positions;
}

// Only the sign of step counts, and current need not be in the list. With positions 3, 7 and 12, a
// step forward from 7 gives 12 and from 12 wraps to 3; a step back from 5 gives 3 and from 3 wraps
// to 12. An empty list gives 0, which is no position.
int StepThrough(const std::vector<int>& positions, int current, int step) {
  if (positions.empty()) return 0;
  if (step > 0) {
    const auto next = std::upper_bound(positions.begin(), positions.end(), current);
    return next == positions.end() ? positions.front() : *next;
  }
  // lower_bound stops at the first position not below current, so the entry before it is strictly
  // smaller and the step never stays in place.
  const auto at = std::lower_bound(positions.begin(), positions.end(), current);
  return at == positions.begin() ? positions.back() : *(at - 1);
}

QRectF PositionArea(const Form1& form, int position) {
  // At least one slot is always measured, and none beyond index 29.
  const int count = std::clamp(form.View().gamestones, 1, 30);
  QRectF area;
  for (int k = 0; k < count; ++k) {
    const QRectF slot(form.View().slotpos(1, k, position, 1),
                      form.View().slotpos(2, k, position, 1), 480, 480);
    area = area.isNull() ? slot : area.united(slot);
  }
  return area;
}

// The point lies 384 twips into the first slot, measured both ways, so it is still inside the
// 480-twip square PositionArea gives a slot.
QPointF DropPoint(const Form1& form, int position) {
  return {form.View().slotpos(1, 0, position, 1) + 384.0,
          form.View().slotpos(2, 0, position, 1) + 384.0};
}

QPointF LandingSlot(const Form1& form, int position) {
  // Slots count from 0, so the number of stones already there is the index of the next free slot:
  // three stones give slot 3. On a full pile the last slot is used again, slot 14 when gamestones
  // is 15.
  const int slot = std::clamp<int>(form.View().board(position, 1), 0,
                                   std::clamp(form.View().gamestones, 1, 30) - 1);
  return {double(form.View().slotpos(1, slot, position, 1)),
          double(form.View().slotpos(2, slot, position, 1))};
}

// Takes the first move not yet played, without asking whether the rules allow it there. Moves past
// the end stop at the out-box: from 24 a 5 gives 26. With no move left the answer is from itself.
int FirstTarget(const Form1& form, int from) {
  for (int e = 1; e <= form.View().movesnum && e <= 12; ++e) {
    if (form.View().dicemoves(2, e) == 0 && form.View().dicemoves(1, e) > 0) {
      return std::min(26, from + form.View().dicemoves(1, e));
    }
  }
  return from;
}

QString PositionName(int position) {
  if (position == 1) return Words::tr("your in-box");
  if (position == 26) return Words::tr("your out-box");
  // Rows are numbered one below their positions: position 2 is row 1 and position 25 is row 24.
  return Words::tr("your row %1").arg(position - 1);
}

namespace {

QString YourStones(int count) {
  if (count == 0) return Words::tr("none of your stones");
  return Words::tr("%1 of your stones").arg(count);
}

QString ComputersStones(int count) {
  if (count == 0) return Words::tr("none of the computer's");
  return Words::tr("%1 of the computer's").arg(count);
}

}  // namespace

QString PositionText(const Form1& form, int position) {
  if (position < 1 || position > 26) return {};
  const Board& board = form.View().board;
  QString text = PositionName(position) + ": " + YourStones(board(position, 1));
  // The bar's stones are counted in the in-box, the top of its pile.
  if (position == 1 && board.bar(1) > 0) text += " " + Words::tr("(%1 on the bar)").arg(board.bar(1));
  text += ", " + ComputersStones(board(position, 2));
  if (position == 26 && board.bar(2) > 0) text += " " + Words::tr("(%1 on the bar)").arg(board.bar(2));
  // Pins are told for the rows only, not for the boxes at 1 and 26.
  if (position >= 2 && position <= 25) {
    if (board.pinned(position) == 1) text += ", " + Words::tr("your stone pinned");
    if (board.pinned(position) == 2) text += ", " + Words::tr("the computer's stone pinned");
  }
  return text;
}

namespace {

// Each part a sentence of its own; the status line's texts often end in " !" already.
QString Sentences(const QStringList& parts) {
  QString text;
  for (QString part : parts) {
    // Trimmed before the ending is tested, as a trailing blank would hide the closing mark and a
    // second one would be added.
    part = part.trimmed();
    if (part.isEmpty()) continue;
    if (!part.endsWith('.') && !part.endsWith('!') && !part.endsWith('?')) part += '.';
    text += (text.isEmpty() ? "" : " ") + part;
  }
  return text;
}

}  // namespace

QString BoardText(const Form1& form) {
  QStringList parts;
  // What the computer played comes first: it is what the player has not heard yet.
  parts << ComputerTurnText(form);
  parts << Shown(form.View().Label1.Caption).trimmed();
  const int die0 = form.View().dice(0);
  const int die1 = form.View().dice(1);
  if (form.View().turn != 0 && die0 > 0 && die1 > 0) {
    parts << Words::tr("Dice thrown: %1 and %2").arg(die0).arg(die1);
    QStringList open;
    for (int e = 1; e <= form.View().movesnum && e <= 12; ++e) {
      // A zero in the second field marks a move as still open, the same test FirstTarget makes.
      if (form.View().dicemoves(2, e) == 0)
        open << QString::number(int(form.View().dicemoves(1, e)));
    }
    if (form.View().doublechosen != 0) {
      parts << Words::tr("Double chosen: %1").arg(form.View().doublechosen);
    }
    parts << (open.isEmpty() ? Words::tr("No moves left to play")
                             : Words::tr("Moves still to play: %1").arg(open.join(", ")));
  }
  return Sentences(parts);
}

QString BannerText(const Form1& form) {
  QStringList lines;
  for (const std::string& line : form.WinnerBanner()) lines << Shown(line);
  return Sentences(lines);
}

QString KeyList() {
  return Words::tr(
      "Keys on the board:\n"
      "Right or Down: the next position; Left or Up: the one before\n"
      "Page Down, Page Up, Home, End: your positions with a stone to pick up\n"
      "Enter or Space: pick up its top stone, then move the target with the arrows\n"
      "(Page Down, Page Up, Home, End: the places it may go)\n"
      "Enter or Space again: put the stone there; Escape: put it back\n"
      "1 to 6: the double to play after a 1 and 2, when it is yours to choose\n"
      "F10: the menus; Alt+O Options, Alt+H Help, Alt+N New Game");
}

}  // namespace klossa
