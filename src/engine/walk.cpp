// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/walk.h"

namespace klossa {

LoggedThrow ReadThrow(const MoveLog& log, int at) {
  const int first = log(at);
  return {ThrowPlayer(first), ThrowPips(first), log(at + 1) - ThrowBase(ThrowPlayer(first))};
}

LoggedMove ReadMove(const MoveLog& log, int at) {
  const int first = log(at);
  const int from = log(at + 1);
  const bool fromBar = from == BarByte(1) || from == BarByte(2);
  const int place = from == BarByte(1) ? 1 : from == BarByte(2) ? 26 : from;
  return {MoveEntry(first), MoveCaptured(first), place, log(at + 2), fromBar};
}

std::optional<UndoStep> PreviousMove(const MoveLog& log, int position) {
  UndoStep step;
  int p = position;
  if (p >= kThrowRecordSize && IsThrowByte(log(p - 2))) {
    // Turns in which nothing was played are stepped over in the same click.
    while (p >= kThrowRecordSize && IsThrowByte(log(p - 2))) p -= kThrowRecordSize;
    if (p <= 0) return std::nullopt;
    int opening = p;
    while (opening >= kThrowRecordSize && !IsThrowByte(log(opening - 2))) {
      opening -= kMoveRecordSize;
    }
    if (opening < kThrowRecordSize) return std::nullopt;
    step.enteredTurn = ReadThrow(log, opening - 2);
    for (int at = opening; at < p && !IsThrowByte(log(at)); at += kMoveRecordSize) {
      step.playedInTurn.push_back(MoveEntry(log(at)));
    }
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
  int p = position;
  while (throwAt(p)) {
    step.turnBefore = ReadThrow(log, p);
    p += kThrowRecordSize;
  }
  if (p + kMoveRecordSize <= end && !IsThrowByte(log(p))) {
    step.move = ReadMove(log, p);
    p += kMoveRecordSize;
    while (throwAt(p)) {
      step.turnAfter = ReadThrow(log, p);
      p += kThrowRecordSize;
    }
  }
  step.position = p;
  step.atEnd = !step.move || p >= end;
  return step;
}

}  // namespace klossa
