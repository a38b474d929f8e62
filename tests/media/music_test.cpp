// SPDX-License-Identifier: GPL-3.0-or-later
// The music from start-up on: it starts again each time it ends, until New Game closes it for
// good. The synthesizer lets a piece ring out for a couple of seconds after its end, so these
// pieces are short rests.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

#include "soundfolder.h"
#include "soundgame.h"

namespace klossa::mediatest {
namespace {

constexpr milliseconds kShortPiece{100};
// Past the piece's length, by which its end would have been told; with the music closed the
// mixer plays nothing that could end later.
constexpr milliseconds kPastTheEnd{kShortPiece + milliseconds(400)};
constexpr milliseconds kGiveUp{8000};

bool Sounding(MediaDevice& device) {
  return device.Mode() == MediaDevice::kModePlaying;
}

class Music : public ::testing::Test {
 protected:
  void SetUp() override {
    folder.FillWithGameSounds();
    folder.Piece("start.mid", kShortPiece, false);
    sound = std::make_unique<SoundGame>(folder.Path());
    if (sound->sequencer.Mode() == MediaDevice::kModeNotOpen) {
      GTEST_SKIP() << "no MIDI decoder or soundfont on this machine";
    }
  }

  // Pumps as the window does until the Done handler has run or the time is up.
  bool PumpUntilDone(int dones) {
    const auto end = Clock::now() + kGiveUp;
    while (sound->sequencer.dones < dones && Clock::now() < end) sound->host.WaitMoment();
    return sound->sequencer.dones >= dones;
  }

  SoundFolder folder;
  std::unique_ptr<SoundGame> sound;
};

TEST_F(Music, StartsAtLoadAndStartsAgainWhenThePieceEnds) {
  auto& sequencer = sound->sequencer;
  ASSERT_EQ(sequencer.plays.size(), 1u);
  EXPECT_EQ(sequencer.plays[0].file, "start.mid");
  EXPECT_EQ(sequencer.plays[0].modeAfter, MediaDevice::kModePlaying);

  ASSERT_TRUE(PumpUntilDone(1)) << "the end of the piece was never delivered";
  EXPECT_EQ(sequencer.commands, (std::vector<std::string>{"Open", "Play", "Seek", "Play"}));
  ASSERT_EQ(sequencer.plays.size(), 2u);
  EXPECT_EQ(sequencer.plays[1].modeAfter, MediaDevice::kModePlaying);
}

// A rewind the game asks for stops the piece; that is no end of it, so nothing restarts it.
TEST_F(Music, SeekStopsAtTheBeginningWithoutADone) {
  auto& sequencer = sound->sequencer;
  ASSERT_TRUE(Sounding(sequencer));
  sequencer.Command("Seek");
  sound->audio.DeliverNotifications();
  EXPECT_EQ(sequencer.dones, 0);
  EXPECT_EQ(sequencer.Mode(), MediaDevice::kModeStopped);
  sequencer.Command("Play");
  EXPECT_TRUE(Sounding(sequencer));
}

TEST_F(Music, NewGameSilencesItForGood) {
  sound->game.form->NewGame_Click();
  EXPECT_FALSE(Sounding(sound->sequencer));
  sound->Pump(kPastTheEnd);
  EXPECT_EQ(sound->sequencer.dones, 0);
  EXPECT_EQ(sound->sequencer.plays.size(), 1u);
  EXPECT_FALSE(Sounding(sound->sequencer));
}

// New Game clicked between the end of the piece and the moment the window hears of it.
TEST_F(Music, AnEndNotYetDeliveredIsForgottenOnClose) {
  auto& sequencer = sound->sequencer;
  const auto end = Clock::now() + kGiveUp;
  while (Sounding(sequencer) && Clock::now() < end) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  ASSERT_FALSE(Sounding(sequencer));
  sequencer.Command("close");
  sound->audio.DeliverNotifications();
  EXPECT_EQ(sequencer.dones, 0);
  EXPECT_EQ(sequencer.Mode(), MediaDevice::kModeNotOpen);
}

}  // namespace
}  // namespace klossa::mediatest
