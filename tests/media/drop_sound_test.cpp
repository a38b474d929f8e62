// SPDX-License-Identifier: GPL-3.0-or-later
// What the player hears on dropping a stone: Korvel's remark for a refused move, the stone
// being set down for a legal one, each really sounding on the device.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "soundfolder.h"
#include "soundgame.h"

namespace klossa::mediatest {
namespace {

struct DropCase {
  const char* name;
  int die0, die1;
  int from;
  int to;  // 0: dropped off the board
  const char* caption;
  const char* sound;
};

// Test names say which case it is; gtest need not dump the bytes.
void PrintTo(const DropCase& c, std::ostream* out) {
  *out << c.name;
}

class DropSound : public ::testing::TestWithParam<DropCase> {};

TEST_P(DropSound, IsHeard) {
  const DropCase& drop = GetParam();
  SoundFolder folder;
  folder.FillWithGameSounds();
  SoundGame sound(folder.Path());
  auto& game = sound.game;
  game.SetTurn(1);
  game.Throw(drop.die0, drop.die1);
  sound.wave.plays.clear();

  if (drop.to == 0) {
    const int k = game.form->FindPiece(1, drop.from);
    game.form->Form_DragDrop(k, 100, 100);
  } else {
    game.Drop(drop.from, drop.to);
  }

  EXPECT_EQ(game.form->View().Label1.Caption, drop.caption);
  ASSERT_FALSE(sound.wave.plays.empty());
  EXPECT_EQ(sound.wave.plays[0].file, drop.sound);
  EXPECT_EQ(sound.wave.plays[0].modeAfter, MediaDevice::kModePlaying);
  EXPECT_TRUE(sound.wave.cutShort.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Drops, DropSound,
    ::testing::Values(DropCase{"NotThrown", 1, 2, 2, 7, "You did not throw that move !",
                               "kvnotthr.wav"},
                      DropCase{"Blocked", 5, 6, 2, 7, "That move is blokked !", "kvblokke.wav"},
                      DropCase{"OffTheBoard", 1, 2, 2, 0, "Stay on the board !", "kvstaboa.wav"},
                      DropCase{"Legal", 1, 2, 2, 3, "Human moves", "stone.wav"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace klossa::mediatest
