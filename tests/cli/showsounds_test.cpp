// SPDX-License-Identifier: GPL-3.0-or-later
// The console tool's speaker lists each sound once, at the next show, and then forgets it.

#include "cli/showsounds.h"

#include <gtest/gtest.h>

namespace klossa::cli {
namespace {

// Each test drives a device through this Close, name, Open, Play sequence and then reads the
// collected names with Take, which also empties the list. Closing first lets one device go from
// file to file.
void Play(ShowSounds& device, const std::string& name) {
  device.Command("Close");
  device.SetFileName(name);
  device.Command("Open");
  device.Command("Play");
}

TEST(ShowSounds, ListsWhatWasPlayedSinceTheLastShowInOrder) {
  ShowSounds device;
  for (int turn = 0; turn < 50000; ++turn) {
    Play(device, "dicethrw.wav");
    Play(device, "stone.wav");
  }
  Play(device, "kvnotthr.wav");
  const std::vector<std::string> sounds = device.Take();
  ASSERT_EQ(sounds.size(), 100001u);
  EXPECT_EQ(sounds[0], "dicethrw.wav");
  // The 50000 turns fill indexes 0 to 99999 in pairs, so the last odd index holds stone.wav and
  // index 100000 the single kvnotthr.wav.
  EXPECT_EQ(sounds[99999], "stone.wav");
  EXPECT_EQ(sounds.back(), "kvnotthr.wav");
  EXPECT_TRUE(device.Take().empty());
  Play(device, "stone.wav");
  EXPECT_EQ(device.Take(), std::vector<std::string>{"stone.wav"});
}

// A byte names each of the first 255 names; the names past them take five, and every one comes
// back as it was played, in order.
TEST(ShowSounds, NamesPastTheFirstFewHundredComeBackToo) {
  ShowSounds device;
  std::vector<std::string> played;
  for (int round = 0; round < 2; ++round) {
    for (int n = 0; n < 300; ++n) {
      played.push_back("sound" + std::to_string((n * 7 + round) % 300) + ".wav");
      Play(device, played.back());
    }
  }
  EXPECT_EQ(device.Take(), played);
  EXPECT_TRUE(device.Take().empty());
}

TEST(ShowSounds, ASoundWithoutAFileOrAfterCloseIsNotPlayed) {
  ShowSounds device;
  Play(device, "");  // an empty speech slot
  device.SetFileName("stone.wav");
  device.Command("open");
  device.Command("close");
  // The commands come in lower and upper case here, and a play after the close must add no name.
  device.Command("PLAY");
  EXPECT_TRUE(device.Take().empty());
  EXPECT_EQ(device.Mode(), MediaDevice::kModeNotOpen);
}

TEST(ShowSounds, TheMusicDeviceKeepsNothing) {
  ShowSounds music(false);
  Play(music, "start.mid");
  EXPECT_EQ(music.Mode(), MediaDevice::kModeStopped);
  EXPECT_TRUE(music.Take().empty());
}

}  // namespace
}  // namespace klossa::cli
