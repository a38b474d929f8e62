// SPDX-License-Identifier: GPL-3.0-or-later
// The sound opened after the window's first frame: what the game asked of the devices before
// then is carried out when they open, and the music still starts from its beginning.

#include <dirent.h>
#include <gtest/gtest.h>

#include <string>

#include "media/sdlaudio.h"
#include "soundfolder.h"

namespace klossa::mediatest {
namespace {

int Threads() {
  int count = 0;
  if (DIR* tasks = opendir("/proc/self/task")) {
    while (const dirent* entry = readdir(tasks)) count += entry->d_name[0] != '.';
    closedir(tasks);
  }
  return count;
}

// What the game asks of a device to hear a file.
void OpenAndPlay(MediaDevice& device, const char* file) {
  device.SetFileName(file);
  device.Command("Open");
  device.Command("Play");
}

class DeferredOpen : public ::testing::Test {
 protected:
  void SetUp() override {
    folder.FillWithGameSounds();
    folder.Piece("start.mid", std::chrono::milliseconds(2000), false);
  }
  SoundFolder folder;
};

TEST_F(DeferredOpen, MusicAskedForBeforeTheStartPlaysFromItsBeginningOnceOpen) {
  SdlAudio audio(folder.Path(), "", SdlAudio::Opening::AtStart);
  MediaDevice& music = audio.Sequencer();
  OpenAndPlay(music, "start.mid");
  // Nothing is open yet; the device answers as the game expects of a piece it was told to play.
  EXPECT_EQ(music.Mode(), MediaDevice::kModePlaying);
  audio.Start();
  if (music.Mode() == MediaDevice::kModeNotOpen) {
    GTEST_SKIP() << "no MIDI decoder or soundfont on this machine";
  }
  EXPECT_EQ(music.Mode(), MediaDevice::kModePlaying);
}

TEST_F(DeferredOpen, MusicClosedBeforeTheStartStaysSilent) {
  SdlAudio audio(folder.Path(), "", SdlAudio::Opening::AtStart);
  MediaDevice& music = audio.Sequencer();
  for (const char* command : {"Open", "Play", "close"}) {
    music.SetFileName("start.mid");
    music.Command(command);
  }
  EXPECT_EQ(music.Mode(), MediaDevice::kModeNotOpen);
  audio.Start();
  EXPECT_EQ(music.Mode(), MediaDevice::kModeNotOpen);
}

TEST_F(DeferredOpen, WavesWaitForTheStartAndPlayAfterIt) {
  SdlAudio audio(folder.Path(), "", SdlAudio::Opening::AtStart);
  MediaDevice& wave = audio.Wave();
  OpenAndPlay(wave, "stone.wav");
  EXPECT_EQ(wave.Mode(), MediaDevice::kModeNotOpen);  // never waited on
  audio.Start();
  wave.Command("Open");
  if (wave.Mode() == MediaDevice::kModeNotOpen) GTEST_SKIP() << "no audio device";
  wave.Command("Play");
  EXPECT_EQ(wave.Mode(), MediaDevice::kModePlaying);
}

TEST_F(DeferredOpen, TheSoundfontLoadsOnOneThread) {
  const int before = Threads();
  SdlAudio audio(folder.Path(), "");
  MediaDevice& music = audio.Sequencer();
  music.SetFileName("start.mid");
  music.Command("Open");
  if (music.Mode() == MediaDevice::kModeNotOpen) GTEST_SKIP() << "no music on this machine";
  // SDL's mixing thread, and no crowd of synthesizer workers.
  EXPECT_LE(Threads(), before + 2);
}

}  // namespace
}  // namespace klossa::mediatest
