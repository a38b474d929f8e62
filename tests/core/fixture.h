// SPDX-License-Identifier: GPL-3.0-or-later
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
  std::vector<int> Log() const;       // movebuffer(0 .. bufferpos - 1)
  std::vector<std::string> Sounds();  // the waves played since the last call
  // Every counted stone stands on a slot of its position and no shown stone is uncounted.
  ::testing::AssertionResult StonesMatchBoard() const;

  QuietPlatform quiet;
  std::unique_ptr<Form1> form;
  std::size_t soundsSeen = 0;
};

// No stones in play: the board the "empty" start shows, for positions laid by hand.
void EmptyLayout(Game& game);
// Both players' counts, positions 1 to 26 of the human's and then of the computer's.
std::vector<int> BoardCounts(const Form1& f);

// A wave device for tests of sound and pacing: at every "Play" it notes the file and what the
// window showed at that moment, and it can answer "playing" (526) to a number of mode reads, as a
// long sound would.
class WaveProbe : public MediaDevice {
 public:
  explicit WaveProbe(const Form1* form = nullptr) : form_(form) {}
  struct Played {
    std::string file;
    std::string status;  // Label1 while the sound starts
    bool stonesFree;     // Image1(0) draggable while the sound starts
    int turn;
  };
  void SetFileName(const std::string& name) override;
  void Command(const std::string& command) override;
  int Mode() override;
  void SetDoneHandler(std::function<void()>) override {}
  std::vector<std::string> Files() const;  // the files of `played`

  long busyReads = 0;      // mode reads still to answer 526; negative: for ever
  long busyAfterPlay = 0;  // each sound lasts this many mode reads
  long modeReads = 0;
  std::string fileName;
  // "file NAME" and each command, with the number of mode reads made before it.
  std::vector<std::pair<std::string, long>> calls;
  std::vector<Played> played;

 private:
  const Form1* form_;
};

}  // namespace klossa::testing
