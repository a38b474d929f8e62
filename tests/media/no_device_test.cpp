// SPDX-License-Identifier: GPL-3.0-or-later
// No sound card must never mean no game: the whole game runs without a single wait, and the
// player is told once why it is quiet.

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "media/sdlaudio.h"
#include "soundfolder.h"
#include "soundgame.h"

namespace klossa::mediatest {
namespace {

int Lines(const std::string& text) {
  int lines = 0;
  for (char ch : text) lines += ch == '\n';
  return lines;
}

// Each side's out-box: 26 for the human, 1 for the computer.
bool GameOver(const Form1& form) {
  return form.View().board(26, 1) == form.View().gamestones ||
         form.View().board(1, 2) == form.View().gamestones;
}

TEST(NoAudioDevice, AWholeGameOfBestTurnNeverWaits) {
  const ScopedEnvironment driver("SDL_AUDIODRIVER", "klossa-no-such-driver");
  ::testing::internal::CaptureStderr();
  const auto start = Clock::now();
  {
    // The game's own sounds, so nothing is left unplayed for want of a file.
    SoundGame sound(KLOSSA_TEST_DATA_DIR);
    Form1& form = *sound.game.form;
    // A turn with no move stands for its moment on purpose; only the sound must never wait.
    form.SetAutoPass(false);
    form.NewGame_Click();
    for (int click = 0; click < 400 && !GameOver(form); ++click) form.DoBestTurn_Click();
    EXPECT_TRUE(GameOver(form));
    EXPECT_EQ(sound.host.waits, 0);
    EXPECT_GT(sound.wave.plays.size(), 20u);
    EXPECT_NE(sound.wave.Mode(), MediaDevice::kModePlaying);
    EXPECT_NE(sound.sequencer.Mode(), MediaDevice::kModePlaying);
  }
  const auto took = Clock::now() - start;
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_LT(took, std::chrono::seconds(3));
  EXPECT_EQ(Lines(said), 1) << said;
  EXPECT_NE(said.find("klossa: no audio device"), std::string::npos) << said;
}

// A machine without a sound card, as SDL's ALSA driver finds it: the sound library's own
// complaints must not bury the game's one line.
TEST(NoAudioDevice, NoSoundCardIsOneLine) {
  const ScopedEnvironment driver("SDL_AUDIODRIVER", "alsa");
  SoundFolder folder;
  folder.Tone("stone.wav", kStoneLength);
  ::testing::internal::CaptureStderr();
  std::string said;
  {
    SdlAudio audio(folder.Path(), "");
    audio.Wave().SetFileName("stone.wav");
    audio.Wave().Command("Open");
    said = ::testing::internal::GetCapturedStderr();
    if (audio.Wave().Mode() != MediaDevice::kModeNotOpen) GTEST_SKIP() << "this machine can play";
  }
  EXPECT_EQ(Lines(said), 1) << said;
  EXPECT_EQ(said.find("klossa: no audio device"), 0u) << said;
}

}  // namespace
}  // namespace klossa::mediatest
