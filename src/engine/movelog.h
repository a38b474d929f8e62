// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The move log's bytes. It starts with the classic 10001 bytes and grows when a long game needs
// more, so a record never lands past its end and Undo still reaches back to the first move.

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/table.h"

namespace klossa {

// The bytes of a record. A throw is two bytes, its dice on a base of 52 for the human and 58 for
// the computer, so every throw byte is above 52; a move is three: the entry of the move list it
// played (26 more when it took a stone), then from and to, none of them above 38. Two more
// records of two bytes, every byte above 52 as well, turn the move list of a throw: the double a
// player chose for the 1-2 (66 for the human, 67 for the computer, then 52 and the face, 6 more
// when the dice lay 2 and 1), and
// the entries left that pass to the other side (68 and the player who plays them, then 53).
inline constexpr int kThrowRecordSize = 2;
inline constexpr int kMoveRecordSize = 3;

constexpr int ThrowBase(int player) {
  return player == 1 ? 52 : 58;
}
constexpr std::uint8_t ThrowByte(int player, int pips) {
  return static_cast<std::uint8_t>(ThrowBase(player) + pips);
}
// The first byte of any two-byte record: a throw, a chosen double or a hand-over.
constexpr bool IsThrowByte(int byte) {
  return byte > 52;
}
constexpr int ChoiceByte(int player) {
  return 65 + player;
}
constexpr int LeftoverByte(int player) {
  return 68 + player;
}
constexpr bool IsChoiceByte(int byte) {
  return byte == ChoiceByte(1) || byte == ChoiceByte(2);
}
constexpr bool IsLeftoverByte(int byte) {
  return byte == LeftoverByte(1) || byte == LeftoverByte(2);
}
constexpr int ThrowPlayer(int byte) {
  return byte <= 58 ? 1 : 2;
}
constexpr int ThrowPips(int byte) {
  return byte - ThrowBase(ThrowPlayer(byte));
}
constexpr std::uint8_t MoveByte(int entry, bool captured) {
  return static_cast<std::uint8_t>(entry + (captured ? 26 : 0));
}
constexpr bool MoveCaptured(int byte) {
  return byte > 26;
}
constexpr int MoveEntry(int byte) {
  return MoveCaptured(byte) ? byte - 26 : byte;
}

class MoveLog {
 public:
  static constexpr int kInitialSize = 10001;

  MoveLog() : bytes_(kInitialSize, 0) {}

  std::uint8_t& operator()(int position) {
    Check(position);
    return bytes_[static_cast<std::size_t>(position)];
  }
  std::uint8_t operator()(int position) const {
    Check(position);
    return bytes_[static_cast<std::size_t>(position)];
  }

  // Makes room for a record of `length` bytes at `position`.
  void Reserve(int position, int length) {
    const auto needed = static_cast<std::size_t>(position + length);
    if (needed > bytes_.size()) bytes_.resize(std::max(needed, bytes_.size() * 2), 0);
  }
  int Size() const { return static_cast<int>(bytes_.size()); }

 private:
  void Check(int position) const {
    if constexpr (kBoundsChecks) {
      if (position < 0 || position >= Size())
        TableIndexFault("movebuffer", position, 0, Size() - 1);
    }
  }
  std::vector<std::uint8_t> bytes_;
};

// A throw record at `at`, growing the log when it must; returns the position after it.
inline int AppendThrow(MoveLog& log, int at, int player, int die0, int die1) {
  log.Reserve(at, kThrowRecordSize);
  log(at) = ThrowByte(player, die0);
  log(at + 1) = ThrowByte(player, die1);
  return at + kThrowRecordSize;
}

// The double `player` chose for the 1-2; 6 more when the dice lay 2 and 1.
inline int AppendChoice(MoveLog& log, int at, int player, int face, bool twoFirst) {
  log.Reserve(at, kThrowRecordSize);
  log(at) = static_cast<std::uint8_t>(ChoiceByte(player));
  log(at + 1) = static_cast<std::uint8_t>(52 + face + (twoFirst ? 6 : 0));
  return at + kThrowRecordSize;
}

// The entries left of the throw in play pass to `player`, who plays them with its own stones.
inline int AppendLeftover(MoveLog& log, int at, int player) {
  log.Reserve(at, kThrowRecordSize);
  log(at) = static_cast<std::uint8_t>(LeftoverByte(player));
  log(at + 1) = 53;
  return at + kThrowRecordSize;
}

// A stone that comes in from the bar (under the bar rule) is logged as coming from just outside
// the board: 0 for the human, 27 for the computer, so Undo knows it goes back onto the bar.
constexpr int BarByte(int player) {
  return player == 1 ? 0 : 27;
}

// A move record at `at`: the entry of the throw's list it played, whether it took a stone, from
// (or the bar) and to. Returns the position after it.
inline int AppendMove(MoveLog& log, int at, int entry, bool took, int from, int to,
                      bool fromBar = false) {
  log.Reserve(at, kMoveRecordSize);
  log(at) = MoveByte(entry, took);
  log(at + 1) = static_cast<std::uint8_t>(fromBar ? BarByte(from == 1 ? 1 : 2) : from);
  log(at + 2) = static_cast<std::uint8_t>(to);
  return at + kMoveRecordSize;
}

}  // namespace klossa
