// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Fixed tables indexed the way the game reads them: board(p, z) with p 1..26, slotpos(axis, slot,
// position, player) and so on. Every formula in the game uses these bounds as written, so the
// table keeps them, and in checked builds an index outside them stops at once instead of quietly
// reading a neighbour's value.

#include <array>
#include <cstddef>
#include <cstdio>
#include <cstdlib>

namespace klossa {

template <int Lo, int Hi>
struct Range {
  static_assert(Lo <= Hi);
  static constexpr int lo = Lo;
  static constexpr int hi = Hi;
  static constexpr std::size_t size = static_cast<std::size_t>(Hi - Lo + 1);
};

[[noreturn]] inline void TableIndexFault(const char* what, int index, int lo, int hi) {
  std::fprintf(stderr, "klossa: %s index %d outside %d..%d\n", what, index, lo, hi);
  std::abort();
}

#ifdef KLOSSA_BOUNDS_CHECKS
inline constexpr bool kBoundsChecks = true;
#else
inline constexpr bool kBoundsChecks = false;
#endif

template <typename T, typename... Ranges>
class Table {
 public:
  static constexpr std::size_t kCells = (Ranges::size * ...);

  template <typename... I>
  T& operator()(I... index) {
    static_assert(sizeof...(I) == sizeof...(Ranges), "wrong number of indices");
    return cells_[Offset(static_cast<int>(index)...)];
  }
  template <typename... I>
  const T& operator()(I... index) const {
    static_assert(sizeof...(I) == sizeof...(Ranges), "wrong number of indices");
    return cells_[Offset(static_cast<int>(index)...)];
  }

  void Fill(const T& value) { cells_.fill(value); }
  T* data() { return cells_.data(); }
  const T* data() const { return cells_.data(); }
  bool operator==(const Table&) const = default;

 private:
  template <typename R>
  static void Check(int index) {
    if constexpr (kBoundsChecks) {
      if (index < R::lo || index > R::hi) TableIndexFault("table", index, R::lo, R::hi);
    }
  }
  // The first index varies fastest, like the byte files the order tables come from.
  static std::size_t Offset(auto... index) {
    std::size_t offset = 0, stride = 1;
    ((Check<Ranges>(index), offset += static_cast<std::size_t>(index - Ranges::lo) * stride,
      stride *= Ranges::size),
     ...);
    return offset;
  }

  std::array<T, kCells> cells_{};
};

// A control array: Image1(0..29) and its kin. Same checks, one index.
template <typename T, int Lo, int Hi>
using ControlArray = Table<T, Range<Lo, Hi>>;

}  // namespace klossa
