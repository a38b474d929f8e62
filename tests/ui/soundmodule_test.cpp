// SPDX-License-Identifier: GPL-3.0-or-later
// The window's sound from its module, loaded at Start: what the game asked of the devices before
// then is held and handed on, as the module's own devices hold it until their output opens; a
// module missing, or a file that is none, leaves the game silent with one line on stderr.

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <fstream>
#include <string>
#include <vector>

#include "testdata.h"
#include "ui/soundmodule.h"

namespace klossa::test {
namespace {

struct Asked {
  const char* what;
  std::vector<const char*> commands;  // given to the music before Start, start.mid named
  int before;                         // the music's Mode before Start
  int opened;                         // and once the module's output is open
};

const std::vector<Asked> kAsked = {
    {"opened and played", {"Open", "Play"}, MediaDevice::kModePlaying, MediaDevice::kModePlaying},
    {"played, then rewound", {"Open", "Play", "Seek"}, MediaDevice::kModeStopped,
     MediaDevice::kModeStopped},
    {"played, then closed", {"Open", "Play", "close"}, MediaDevice::kModeNotOpen,
     MediaDevice::kModeNotOpen},
    {"played before it was opened", {"Play", "Open"}, MediaDevice::kModeStopped,
     MediaDevice::kModeStopped},
    {"nothing", {}, MediaDevice::kModeNotOpen, MediaDevice::kModeNotOpen},
};

std::string Module() {
  return KLOSSA_TEST_SOUND_MODULE;
}

void Ask(MediaDevice& music, const Asked& asked) {
  music.SetFileName("start.mid");
  for (const char* command : asked.commands) music.Command(command);
}

TEST(ModuleSound, WhatWasAskedBeforeTheModuleIsCarriedOutByIt) {
  for (const Asked& asked : kAsked) {
    ModuleSound sound(BuildDataDirectory().toStdString(), "", {Module()});
    Ask(sound.Sequencer(), asked);
    EXPECT_EQ(sound.Sequencer().Mode(), asked.before) << asked.what;
    EXPECT_FALSE(sound.Loaded());
    sound.Start();
    ASSERT_TRUE(sound.Loaded()) << asked.what;
    // A machine without a soundfont plays no music at all.
    if (asked.opened != MediaDevice::kModeNotOpen &&
        sound.Sequencer().Mode() == MediaDevice::kModeNotOpen) {
      GTEST_SKIP() << "no soundfont on this machine";
    }
    EXPECT_EQ(sound.Sequencer().Mode(), asked.opened) << asked.what;
  }
}

TEST(ModuleSound, TheWaveDeviceHeldItsNameAndPlaysOnceLoaded) {
  ModuleSound sound(BuildDataDirectory().toStdString(), "", {Module()});
  MediaDevice& wave = sound.Wave();
  wave.SetFileName("dicethrw.wav");
  wave.Command("Open");  // before the output opens a sound is not heard, as ever
  EXPECT_EQ(wave.Mode(), MediaDevice::kModeNotOpen);
  EXPECT_EQ(wave.Length(), 0);
  sound.Start();
  ASSERT_TRUE(sound.Loaded());
  wave.Command("Open");
  if (wave.Mode() == MediaDevice::kModeNotOpen) GTEST_SKIP() << "no audio device";
  EXPECT_GT(wave.Length(), 100);
}

TEST(ModuleSound, WithoutAModuleTheGamePlaysSilentAndSaysSoOnce) {
  const QTemporaryDir folder;
  const std::string junk = folder.path().toStdString() + "/klossa-sound.so";
  std::ofstream(junk) << "not a module";
  struct Places {
    const char* what;
    std::vector<std::string> places;
    const char* said;
  };
  for (const Places& places : std::vector<Places>{
           {"none there", {folder.path().toStdString() + "/gone.so"}, "it is not installed"},
           {"a file that is none", {junk}, "klossa-sound.so"},
       }) {
    ModuleSound sound(BuildDataDirectory().toStdString(), "", places.places);
    Ask(sound.Sequencer(), kAsked.front());
    testing::internal::CaptureStderr();
    sound.Start();
    sound.Start();
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(sound.Loaded()) << places.what;
    EXPECT_EQ(said.rfind("klossa: no sound module (", 0), 0u) << said;
    EXPECT_NE(said.find(places.said), std::string::npos) << said;
    EXPECT_EQ(said.find('\n'), said.size() - 1) << "once: " << said;
    EXPECT_EQ(sound.Sequencer().Mode(), MediaDevice::kModeNotOpen) << places.what;
    sound.Sequencer().Command("Play");
    EXPECT_EQ(sound.Sequencer().Mode(), MediaDevice::kModeNotOpen) << places.what;
    EXPECT_EQ(sound.DeliverNotifications(), std::chrono::milliseconds(1000));
  }
  // A file that is none is passed over for the next place.
  ModuleSound sound(BuildDataDirectory().toStdString(), "", {junk, Module()});
  sound.Start();
  EXPECT_TRUE(sound.Loaded());
}

}  // namespace
}  // namespace klossa::test
