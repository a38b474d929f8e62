// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/walk.h"

namespace klossa {

LoggedThrow ReadThrow(const MoveLog& log, int at) {
  const int first = log(at);
  LoggedThrow record;
  record.at = at;
  if (IsChoiceByte(first)) {
    record.player = first - ChoiceByte(0);
    const int second = log(at + 1) - 52;
    const bool twoFirst = second > 6;
    record.die0 = twoFirst ? 2 : 1;
    record.die1 = twoFirst ? 1 : 2;
    record.chosen = twoFirst ? second - 6 : second;
  } else if (IsLeftoverByte(first)) {
    record.player = first - LeftoverByte(0);
    record.leftover = true;
  } else {
    record.player = ThrowPlayer(first);
    record.die0 = ThrowPips(first);
    record.die1 = log(at + 1) - ThrowBase(record.player);
  }
  return record;
}

LoggedMove ReadMove(const MoveLog& log, int at) {
  const int first = log(at);
  const int from = log(at + 1);
  const bool fromBar = from == BarByte(1) || from == BarByte(2);
  const int place = from == BarByte(1) ? 1 : from == BarByte(2) ? 26 : from;
  return {MoveEntry(first), MoveCaptured(first), place, log(at + 2), fromBar};
}

// Back from `position` over the moves and hand-overs to the record that made the list.
std::optional<TurnInLog> TurnAt(const MoveLog& log, int position) {
  TurnInLog turn;
  int opening = position;
  for (;;) {
    while (opening >= kThrowRecordSize && !IsThrowByte(log(opening - 2))) {
      opening -= kMoveRecordSize;
    }
    if (opening < kThrowRecordSize) return std::nullopt;
    const LoggedThrow record = ReadThrow(log, opening - 2);
    if (!record.leftover) {
      turn.list = record;
      break;
    }
    if (turn.leftoverTo == 0) turn.leftoverTo = record.player;  // the last hand-over counts
    opening -= kThrowRecordSize;
  }
  for (int at = opening; at < position;) {
    if (IsThrowByte(log(at))) {
      at += kThrowRecordSize;
      continue;
    }
    turn.played.push_back(MoveEntry(log(at)));
    at += kMoveRecordSize;
  }
  return turn;
}

std::optional<UndoStep> PreviousMove(const MoveLog& log, int position) {
  UndoStep step;
  int p = position;
  if (p >= kThrowRecordSize && IsThrowByte(log(p - 2))) {
    // Turns in which nothing was played are stepped over in the same click.
    while (p >= kThrowRecordSize && IsThrowByte(log(p - 2))) p -= kThrowRecordSize;
    if (p <= 0) return std::nullopt;
    const std::optional<TurnInLog> turn = TurnAt(log, p);
    if (!turn) return std::nullopt;
    step.enteredTurn = turn->list;
    step.leftoverTo = turn->leftoverTo;
    step.playedInTurn = turn->played;
  }
  // A move needs its turn's throw before it.
  if (p < kThrowRecordSize + kMoveRecordSize || IsThrowByte(log(p - 3))) return std::nullopt;
  step.position = p - kMoveRecordSize;
  step.move = ReadMove(log, step.position);
  return step;
}

RedoStep NextMove(const MoveLog& log, int position, int end) {
  RedoStep step;
  // Only whole records before the end are replayed.
  auto throwAt = [&](int at) { return at + kThrowRecordSize <= end && IsThrowByte(log(at)); };
  // A throw or a choice makes a new list, and a hand-over after it gives it on.
  auto stepOver = [&](int& at, std::optional<LoggedThrow>& list, int& leftover) {
    while (throwAt(at)) {
      const LoggedThrow record = ReadThrow(log, at);
      if (record.leftover) {
        leftover = record.player;
      } else {
        list = record;
        leftover = 0;
      }
      at += kThrowRecordSize;
    }
  };
  int p = position;
  stepOver(p, step.turnBefore, step.leftoverBefore);
  if (p + kMoveRecordSize <= end && !IsThrowByte(log(p))) {
    step.move = ReadMove(log, p);
    p += kMoveRecordSize;
    stepOver(p, step.turnAfter, step.leftoverAfter);
  }
  step.position = p;
  step.atEnd = !step.move || p >= end;
  return step;
}

}  // namespace klossa
