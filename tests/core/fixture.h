#pragma once
// A game on the table: a Form1 with quiet services, loaded, with positions and throws set up by
// hand.

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/form1.h"
#include "support/quietplatform.h"

namespace klossa::testing {

struct Game {
  explicit Game(std::uint64_t seed = 7);

  // Counts for one player, every other position 0, the stones laid on their slots.
  void Position(int player, std::initializer_list<std::pair<int, int>> counts);
  // The turn throw for the player in `turn`, with these dice.
  void Throw(int die0, int die1);
  void SetTurn(int player);  // as a scenario would: DoMenu and free stones for the human
  // The human drags the top stone of `from` and drops it on the first slot of `to`.
  void Drop(int from, int to);
  std::vector<int> Log() const;  // movebuffer(0 .. bufferpos - 1)
  std::vector<std::string> Sounds();  // the waves played since the last call
  // Every counted stone stands on a slot of its position and no shown stone is uncounted.
  ::testing::AssertionResult StonesMatchBoard() const;

  QuietPlatform quiet;
  std::unique_ptr<Form1> form;
  std::size_t soundsSeen = 0;
};

}  // namespace klossa::testing
