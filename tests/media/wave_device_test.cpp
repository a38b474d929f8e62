// SPDX-License-Identifier: GPL-3.0-or-later
// The wave device on its own: a sound plays without holding up the caller, reads as playing
// exactly as long as it lasts, and a sound that cannot be had never reads as playing.

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <thread>

#include "media/sdlaudio.h"
#include "soundfolder.h"
#include "soundgame.h"

namespace klossa::mediatest {
namespace {

using std::chrono::duration_cast;

milliseconds PlayToTheEnd(MediaDevice& wave, milliseconds& playReturnedAfter) {
  const auto start = Clock::now();
  wave.Command("Play");
  playReturnedAfter = duration_cast<milliseconds>(Clock::now() - start);
  while (wave.Mode() == MediaDevice::kModePlaying &&
         Clock::now() - start < std::chrono::seconds(2)) {
    std::this_thread::sleep_for(milliseconds(1));
  }
  return duration_cast<milliseconds>(Clock::now() - start);
}

TEST(WaveDevice, ReadsPlayingForTheLengthOfTheSound) {
  SoundFolder folder;
  folder.Tone("long.wav", milliseconds(300));
  SdlAudio audio(folder.Path(), "");
  MediaDevice& wave = audio.Wave();
  EXPECT_EQ(wave.Mode(), MediaDevice::kModeNotOpen);
  wave.SetFileName("long.wav");
  wave.Command("Open");
  EXPECT_EQ(wave.Mode(), MediaDevice::kModeStopped);

  milliseconds returned{};
  const milliseconds heard = PlayToTheEnd(wave, returned);
  EXPECT_LT(returned, milliseconds(20));
  EXPECT_GE(heard, milliseconds(300 - 30));
  EXPECT_LE(heard, milliseconds(300 + 200));
  EXPECT_EQ(wave.Mode(), MediaDevice::kModeStopped);
}

TEST(WaveDevice, CloseStopsTheSoundAtOnce) {
  SoundFolder folder;
  folder.Tone("long.wav", milliseconds(800));
  SdlAudio audio(folder.Path(), "");
  MediaDevice& wave = audio.Wave();
  wave.SetFileName("long.wav");
  wave.Command("OPEN");
  wave.Command("play");
  ASSERT_EQ(wave.Mode(), MediaDevice::kModePlaying);
  wave.Command("CLOSE");
  EXPECT_EQ(wave.Mode(), MediaDevice::kModeNotOpen);
  wave.Command("Play");  // a closed device has nothing to play
  EXPECT_EQ(wave.Mode(), MediaDevice::kModeNotOpen);
}

// The game closes and opens the device for every sound; the sound is read from disk once.
TEST(WaveDevice, ReopeningPlaysTheSoundAlreadyRead) {
  SoundFolder folder;
  folder.Tone("stone.wav", kStoneLength);
  SdlAudio audio(folder.Path(), "");
  MediaDevice& wave = audio.Wave();
  wave.SetFileName("stone.wav");
  wave.Command("Open");
  wave.Command("Close");
  std::filesystem::remove(std::filesystem::path(folder.Path()) / "stone.wav");
  wave.Command("Open");
  wave.Command("Play");
  EXPECT_EQ(wave.Mode(), MediaDevice::kModePlaying);
}

struct BadSound {
  const char* label;
  const char* name;
  const char* contents;  // written to the folder under that name; null: no such file
  const char* said;      // what stderr says, once; empty: nothing
};

// Test names say which case it is; gtest need not dump the bytes.
void PrintTo(const BadSound& c, std::ostream* out) {
  *out << c.label;
}

class UnplayableSound : public ::testing::TestWithParam<BadSound> {};

TEST_P(UnplayableSound, NeverPlaysAndIsReportedOnce) {
  const BadSound& bad = GetParam();
  SoundFolder folder;
  folder.Tone("stone.wav", kStoneLength);
  if (bad.contents) folder.Bytes(bad.name, bad.contents);
  SdlAudio audio(folder.Path(), "");
  MediaDevice& wave = audio.Wave();

  ::testing::internal::CaptureStderr();
  for (int time = 0; time < 3; ++time) {
    wave.Command("Close");
    wave.SetFileName(bad.name);
    wave.Command("Open");
    wave.Command("Play");
    EXPECT_NE(wave.Mode(), MediaDevice::kModePlaying);
  }
  const std::string said = ::testing::internal::GetCapturedStderr();

  if (*bad.said) {
    EXPECT_EQ(said.find(bad.said), 0u) << said;
    EXPECT_EQ(said.find('\n'), said.size() - 1) << "more than one line: " << said;
  } else {
    EXPECT_EQ(said, "");
  }
  // The device is not left broken by it.
  wave.SetFileName("stone.wav");
  wave.Command("Open");
  wave.Command("Play");
  EXPECT_EQ(wave.Mode(), MediaDevice::kModePlaying);
}

INSTANTIATE_TEST_SUITE_P(
    Names, UnplayableSound,
    ::testing::Values(BadSound{"Empty", "", nullptr, ""},
                      BadSound{"OutOfTheFolder", "../stone.wav", nullptr, ""},
                      BadSound{"InASubfolder", "sub/stone.wav", nullptr, ""},
                      BadSound{"TheFolderItself", ".", nullptr, ""},
                      BadSound{"Missing", "kvgone.wav", nullptr,
                               "klossa: sound kvgone.wav not found"},
                      BadSound{"NotAWave", "kvnoise.wav", "this is no sound at all",
                               "klossa: sound kvnoise.wav in "},
                      BadSound{"EmptyFile", "kvnull.wav", "", "klossa: sound kvnull.wav in "}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(Sequencer, MissingPieceIsReportedOnceAndNeverPlays) {
  SoundFolder folder;
  SdlAudio audio(folder.Path(), "");
  MediaDevice& sequencer = audio.Sequencer();
  ::testing::internal::CaptureStderr();
  for (int time = 0; time < 2; ++time) {
    sequencer.SetFileName("start.mid");
    sequencer.Command("Open");
    sequencer.Command("Play");
    EXPECT_EQ(sequencer.Mode(), MediaDevice::kModeNotOpen);
  }
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(said, "klossa: music start.mid not found in " + folder.Path() + "\n");
}

}  // namespace
}  // namespace klossa::mediatest
