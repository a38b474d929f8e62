// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The move log's bytes. It starts with the classic 10001 bytes and grows when a long game needs
// more, so a record never lands past its end and Undo still reaches back to the first move.

#include <algorithm>
#include <cstdint>
#include <vector>

#include "game/table.h"

namespace klossa {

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

}  // namespace klossa
