// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/turnreport.h"

#include <QCoreApplication>
#include <QStringList>
#include <vector>

#include "engine/walk.h"
#include "ui/shown.h"

namespace klossa {

namespace {

// The log read forwards: every record with the side whose stones it moves.
struct Record {
  bool move = false;
  int mover = 0;
  LoggedThrow list;  // a throw, a chosen double or a hand-over
  LoggedMove step;
  bool pinned = false;  // the move pinned the stone it landed on
};

std::vector<Record> ReadLog(const MoveLog& log, int end) {
  std::vector<Record> records;
  int mover = 0;
  for (int at = 0; at < end;) {
    Record record;
    if (IsThrowByte(log(at))) {
      if (at + kThrowRecordSize > end) break;
      record.list = ReadThrow(log, at);
      mover = record.list.player;
      at += kThrowRecordSize;
    } else {
      if (at + kMoveRecordSize > end) break;
      record.move = true;
      record.step = ReadMove(log, at);
      at += kMoveRecordSize;
    }
    record.mover = mover;
    records.push_back(record);
  }
  return records;
}

// The records of the computer's last turn, none when the human has moved after it.
std::vector<Record> LastComputerRun(const std::vector<Record>& records) {
  std::size_t last = records.size();
  while (last > 0 && records[last - 1].mover == 1) {
    if (records[last - 1].move) return {};
    --last;
  }
  std::size_t first = last;
  while (first > 0 && records[first - 1].mover == 2) --first;
  return {records.begin() + static_cast<std::ptrdiff_t>(first),
          records.begin() + static_cast<std::ptrdiff_t>(last)};
}

// Whether each move pinned a stone that stays pinned as the turn ends (a later move off the row
// frees it again), worked out by taking the turn back from the board it left, as Undo reads the
// log.
void FindPins(std::vector<Record>& run, Position position, const Rules& rules) {
  const Position end = position;
  for (auto record = run.rbegin(); record != run.rend(); ++record) {
    if (!record->move) continue;
    const Step step{2, record->step.from, record->step.to};
    const Undo undo = Recorded(position, step, record->step.captured, record->step.fromBar, rules);
    record->pinned = undo.pinned && end.pinned(step.to) == 1;
    Revert(position, undo);
  }
}

QString Row(int position) {
  return QString::number(position - 1);
}

// One move of the computer's stone, the rows as the player counts them.
QString MoveWords(const LoggedMove& move) {
  if (move.fromBar) return Words::tr("from the bar to %1").arg(Row(move.to));
  if (move.to == OutBox(2)) {
    if (move.from == InBox(2)) return Words::tr("from the in-box to the out-box");
    return Words::tr("%1 to the out-box").arg(Row(move.from));
  }
  if (move.from == InBox(2)) {
    return Words::tr("from the in-box to %1").arg(Row(move.to));
  }
  return Words::tr("%1 to %2").arg(Row(move.from), Row(move.to));
}

// "a", "a and b", "a, b and c".
QString Listed(const QStringList& items) {
  if (items.isEmpty()) return {};
  QString text = items.back();
  if (items.size() >= 2) {
    text = Words::tr("%1 and %2").arg(items[items.size() - 2], text);
  }
  for (qsizetype k = items.size() - 3; k >= 0; --k) {
    text = Words::tr("%1, %2").arg(items[k], text);
  }
  return text;
}

// The sentences of one part of the turn, their places filled in order: the opponent, the double
// it chose (if it chose one), the moves, the rows where the human's stones were taken or pinned.
struct Sentences {
  const char* none;  // nothing could be played
  const char* played;
  const char* tookOne;
  const char* tookMany;
  const char* pinnedOne;
  const char* pinnedMany;
};

constexpr Sentences kThrown{
    QT_TRANSLATE_NOOP("klossa::Words", "%1 could not move."),
    QT_TRANSLATE_NOOP("klossa::Words", "%1 played %2."),
    QT_TRANSLATE_NOOP("klossa::Words", "%1 played %2, and took your stone on %3."),
    QT_TRANSLATE_NOOP("klossa::Words", "%1 played %2, and took your stones on %3."),
    QT_TRANSLATE_NOOP("klossa::Words", "%1 played %2, and pinned your stone on %3."),
    QT_TRANSLATE_NOOP("klossa::Words", "%1 played %2, and pinned your stones on %3."),
};
constexpr Sentences kChosen{
    QT_TRANSLATE_NOOP("klossa::Words", "%1 chose the double %2 but could not play it."),
    QT_TRANSLATE_NOOP("klossa::Words", "%1 chose the double %2 and played %3."),
    QT_TRANSLATE_NOOP("klossa::Words",
                      "%1 chose the double %2 and played %3, and took your stone on %4."),
    QT_TRANSLATE_NOOP("klossa::Words",
                      "%1 chose the double %2 and played %3, and took your stones on %4."),
    QT_TRANSLATE_NOOP("klossa::Words",
                      "%1 chose the double %2 and played %3, and pinned your stone on %4."),
    QT_TRANSLATE_NOOP("klossa::Words",
                      "%1 chose the double %2 and played %3, and pinned your stones on %4."),
};
constexpr Sentences kLeftover{
    QT_TRANSLATE_NOOP("klossa::Words", "%1 could not play your leftover moves."),
    QT_TRANSLATE_NOOP("klossa::Words", "%1 played your leftover moves: %2."),
    QT_TRANSLATE_NOOP("klossa::Words",
                      "%1 played your leftover moves: %2, and took your stone on %3."),
    QT_TRANSLATE_NOOP("klossa::Words",
                      "%1 played your leftover moves: %2, and took your stones on %3."),
    QT_TRANSLATE_NOOP("klossa::Words",
                      "%1 played your leftover moves: %2, and pinned your stone on %3."),
    QT_TRANSLATE_NOOP("klossa::Words",
                      "%1 played your leftover moves: %2, and pinned your stones on %3."),
};

// One part of the turn: the record that made its list and the moves played from it.
QString PartText(const QString& opponent, const Record& opening,
                 const std::vector<const Record*>& moves) {
  const LoggedThrow& list = opening.list;
  const Sentences& sentences = list.chosen != 0 ? kChosen : list.leftover ? kLeftover : kThrown;
  QStringList played, took, pinned;
  for (const Record* move : moves) {
    played << MoveWords(move->step);
    if (move->step.captured) took << Row(move->step.to);
    if (move->pinned) pinned << Row(move->step.to);
  }
  const char* sentence = sentences.played;
  QStringList hit = took;
  if (moves.empty()) {
    sentence = sentences.none;
  } else if (!took.isEmpty()) {
    sentence = took.size() == 1 ? sentences.tookOne : sentences.tookMany;
  } else if (!pinned.isEmpty()) {
    sentence = pinned.size() == 1 ? sentences.pinnedOne : sentences.pinnedMany;
    hit = pinned;
  }
  QString text = Words::tr(sentence).arg(opponent);
  if (list.chosen != 0) text = text.arg(list.chosen);
  if (!played.isEmpty()) text = text.arg(Listed(played));
  if (!hit.isEmpty()) text = text.arg(Listed(hit));
  return text;
}

}  // namespace

QString ComputerTurnText(const QString& opponent, const MoveLog& log, int end, const Position& now,
                         const Rules& rules) {
  std::vector<Record> run = LastComputerRun(ReadLog(log, end));
  FindPins(run, now, rules);
  QStringList parts;
  for (std::size_t k = 0; k < run.size(); ++k) {
    if (run[k].move) continue;
    std::vector<const Record*> moves;
    for (std::size_t m = k + 1; m < run.size() && run[m].move; ++m) moves.push_back(&run[m]);
    parts << PartText(opponent, run[k], moves);
  }
  return parts.join(' ');
}

QString ComputerTurnText(const Form1& form) {
  return ComputerTurnText(QString::fromStdString(form.OpponentName()), form.View().movebuffer,
                          form.View().bufferpos, form.View().board, form.MoveRules());
}

}  // namespace klossa
