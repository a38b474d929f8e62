// SPDX-License-Identifier: GPL-3.0-or-later
// Every sound the build ships plays through SDL: the decoder takes it and the device reports it
// as playing. What the sounds are like is checked where they are made.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "media/sdlaudio.h"
#include "media/soundfont.h"

namespace klossa {
namespace {

// One speaker for all the sounds: opening and closing the output is most of a case's time.
class ShippedWave : public ::testing::TestWithParam<const char*> {
 protected:
  static void SetUpTestSuite() { audio = std::make_unique<SdlAudio>(KLOSSA_TEST_DATA_DIR, ""); }
  static void TearDownTestSuite() { audio.reset(); }
  static std::unique_ptr<SdlAudio> audio;
};

std::unique_ptr<SdlAudio> ShippedWave::audio;

TEST_P(ShippedWave, Plays) {
  ::testing::internal::CaptureStderr();
  MediaDevice& wave = audio->Wave();
  wave.SetFileName(GetParam());
  wave.Command("Open");
  wave.Command("Play");
  EXPECT_EQ(wave.Mode(), MediaDevice::kModePlaying);
  wave.Command("Close");
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
}

INSTANTIATE_TEST_SUITE_P(Data, ShippedWave,
                         ::testing::Values("dicethrw.wav", "stone.wav", "kvblokke.wav",
                                           "kvinbox.wav", "kvmaxsto.wav", "kvfirout.wav",
                                           "kvfirst4.wav", "kvlasfie.wav", "kvstaboa.wav",
                                           "kvlowfir.wav", "kvalrdid.wav", "kvnotthr.wav",
                                           "kvothfir.wav"),
                         [](const auto& info) {
                           const std::string name = info.param;
                           return name.substr(0, name.find('.'));
                         });

TEST(ShippedMusic, Plays) {
  if (media::FindSoundfont(media::StandardSoundfontSearch("")).path.empty()) {
    GTEST_SKIP() << "no soundfont installed";
  }
  SdlAudio audio(KLOSSA_TEST_DATA_DIR, "");
  MediaDevice& sequencer = audio.Sequencer();
  sequencer.SetFileName("start.mid");
  sequencer.Command("Open");
  ASSERT_EQ(sequencer.Mode(), MediaDevice::kModeStopped);
  sequencer.Command("Play");
  EXPECT_EQ(sequencer.Mode(), MediaDevice::kModePlaying);
}

}  // namespace
}  // namespace klossa
