// SPDX-License-Identifier: GPL-3.0-or-later
// The computer's moves are paced by their sounds: each stone is heard to its end before the next
// one lands, and the human's throw waits for the last of them.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "soundfolder.h"
#include "soundgame.h"

namespace klossa::mediatest {
namespace {

using std::chrono::duration_cast;

// The dummy driver mixes a period (about 23 ms) ahead of the clock, so a sound is over for the
// mixer up to a period before its last sample would have been heard.
constexpr milliseconds kEarly{30};
// The game notices the end within a wait or two; far less, even on a loaded machine, than the
// seconds it would sit out a device that never said it had finished.
constexpr milliseconds kLate{500};

std::vector<std::string> Files(const std::vector<Heard>& plays) {
  std::vector<std::string> files;
  for (const Heard& heard : plays) files.push_back(heard.file);
  return files;
}

TEST(ComputerTurn, FourStonesAreHeardOneAfterAnotherThenTheHumansThrow) {
  SoundFolder folder;
  folder.FillWithGameSounds();
  SoundGame sound(folder.Path());
  auto& game = sound.game;
  game.SetTurn(1);
  game.Throw(1, 2);
  sound.wave.plays.clear();

  game.quiet.random.QueueDie(3);  // the computer's double: four moves of three
  game.quiet.random.QueueDie(3);
  game.form->MChange_Click();

  ASSERT_EQ(Files(sound.wave.plays),
            (std::vector<std::string>{"dicethrw.wav", "stone.wav", "stone.wav", "stone.wav",
                                      "stone.wav", "dicethrw.wav"}));
  EXPECT_EQ(game.form->View().turn, 1);
  EXPECT_TRUE(sound.wave.cutShort.empty()) << "closed while playing: " << sound.wave.cutShort[0];
  const auto& plays = sound.wave.plays;
  for (std::size_t i = 0; i < plays.size(); ++i) {
    EXPECT_EQ(plays[i].modeAfter, MediaDevice::kModePlaying) << "sound " << i << " is not heard";
    if (i == 0) continue;
    const auto gap = duration_cast<milliseconds>(plays[i].at - plays[i - 1].at);
    const milliseconds length = LengthOf(plays[i - 1].file);
    EXPECT_GE(gap, length - kEarly) << plays[i].file << " " << i << " cut into the one before";
    EXPECT_LE(gap, length + kLate) << plays[i].file << " " << i << " waited past the end";
  }
}

// With effects off nothing is heard, yet the stones land no faster: each silenced sound is
// waited out for its own length.
TEST(ComputerTurn, WithEffectsOffTheStonesKeepTheirPace) {
  SoundFolder folder;
  folder.FillWithGameSounds();
  SoundGame sound(folder.Path());
  auto& game = sound.game;
  game.form->MSoundSel_Click(0);
  game.SetTurn(1);
  game.Throw(1, 2);
  sound.wave.opens.clear();

  game.quiet.random.QueueDie(3);
  game.quiet.random.QueueDie(3);
  game.form->MChange_Click();

  EXPECT_TRUE(sound.wave.plays.empty()) << "heard: " << sound.wave.plays[0].file;
  ASSERT_EQ(sound.wave.opens.size(), 6u);
  const auto& opens = sound.wave.opens;
  for (std::size_t i = 1; i < opens.size(); ++i) {
    const auto gap = duration_cast<milliseconds>(opens[i].at - opens[i - 1].at);
    const milliseconds length = LengthOf(opens[i - 1].file);
    EXPECT_GE(gap, length - kEarly) << opens[i].file << " " << i << " came too soon";
    EXPECT_LE(gap, length + kLate) << opens[i].file << " " << i << " waited too long";
  }
}

}  // namespace
}  // namespace klossa::mediatest
