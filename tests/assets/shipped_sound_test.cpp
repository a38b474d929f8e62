// SPDX-License-Identifier: GPL-3.0-or-later
// Every sound file the game plays, as the build leaves it in the data folder.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "data_folder.h"
#include "midi_reader.h"
#include "wav_reader.h"

namespace klossa::assets {
namespace {

std::optional<std::vector<std::uint8_t>> Slurp(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return std::nullopt;
  return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(file), {});
}

int Level(double dbfs) {
  return static_cast<int>(std::lround(32768.0 * std::pow(10.0, dbfs / 20)));
}

struct SoundFile {
  std::string name;
  double min_seconds;
  double max_seconds;
};

// Effects are kept short because each sound waits for the one before it, which paces the
// computer's moves; the remarks must not hold up play for long either.
const SoundFile kSounds[] = {
    {"dicethrw.wav", 0.5, 0.9}, {"stone.wav", 0.1, 0.3},    {"win.wav", 0.8, 2.0},
    {"lose.wav", 0.8, 2.0},     {"kvblokke.wav", 0.3, 3.0}, {"kvinbox.wav", 0.3, 3.0},
    {"kvmaxsto.wav", 0.3, 3.0}, {"kvfirout.wav", 0.3, 3.0}, {"kvfirst4.wav", 0.3, 3.0},
    {"kvlasfie.wav", 0.3, 3.0}, {"kvstaboa.wav", 0.3, 3.0}, {"kvlowfir.wav", 0.3, 3.0},
    {"kvalrdid.wav", 0.3, 3.0}, {"kvnotthr.wav", 0.3, 3.0}, {"kvothfir.wav", 0.3, 3.0},
    {"kvstoblk.wav", 0.3, 3.0}, {"kvtaklas.wav", 0.3, 3.0}, {"kvbarfir.wav", 0.3, 3.0},
    {"tmblokke.wav", 0.3, 3.0}, {"tminbox.wav", 0.3, 3.0},  {"tmmaxsto.wav", 0.3, 3.0},
    {"tmfirout.wav", 0.3, 3.0}, {"tmfirst4.wav", 0.3, 3.0}, {"tmlasfie.wav", 0.3, 3.0},
    {"tmstaboa.wav", 0.3, 3.0}, {"tmlowfir.wav", 0.3, 3.0}, {"tmalrdid.wav", 0.3, 3.0},
    {"tmnotthr.wav", 0.3, 3.0}, {"tmothfir.wav", 0.3, 3.0}, {"tmstoblk.wav", 0.3, 3.0},
    {"tmtaklas.wav", 0.3, 3.0}, {"tmbarfir.wav", 0.3, 3.0}, {"mrblokke.wav", 0.3, 3.0},
    {"mrinbox.wav", 0.3, 3.0},  {"mrmaxsto.wav", 0.3, 3.0}, {"mrfirout.wav", 0.3, 3.0},
    {"mrfirst4.wav", 0.3, 3.0}, {"mrlasfie.wav", 0.3, 3.0}, {"mrstaboa.wav", 0.3, 3.0},
    {"mrlowfir.wav", 0.3, 3.0}, {"mralrdid.wav", 0.3, 3.0}, {"mrnotthr.wav", 0.3, 3.0},
    {"mrothfir.wav", 0.3, 3.0}, {"mrstoblk.wav", 0.3, 3.0}, {"mrtaklas.wav", 0.3, 3.0},
    {"mrbarfir.wav", 0.3, 3.0},
};

// The opponents' remarks in German, Dutch and French: each English remark's name with the
// language's code before the extension, held to the same lengths.
std::vector<SoundFile> TranslatedRemarks() {
  std::vector<SoundFile> remarks;
  for (const SoundFile& sound : kSounds) {
    const std::string opponent = sound.name.substr(0, 2);
    if (opponent != "kv" && opponent != "tm" && opponent != "mr") continue;
    for (const char* code : {"de", "nl", "fr"}) {
      const std::string stem = sound.name.substr(0, sound.name.size() - 4);
      remarks.push_back({stem + "." + code + ".wav", sound.min_seconds, sound.max_seconds});
    }
  }
  return remarks;
}

void PrintTo(const SoundFile& sound, std::ostream* out) {
  *out << sound.name;
}

class ShippedWaveTest : public testing::TestWithParam<SoundFile> {};

TEST_P(ShippedWaveTest, IsPlayableAndSensiblyLoud) {
  const SoundFile& sound = GetParam();
  const auto bytes = Slurp(DataFolder() / sound.name);
  ASSERT_TRUE(bytes) << "missing from " << DataFolder();
  const WavResult wav = ReadWav(*bytes);
  ASSERT_EQ(wav.error, "");
  EXPECT_EQ(wav.info.channels, 1);
  EXPECT_TRUE(wav.info.sample_rate == 22050 || wav.info.sample_rate == 44100)
      << wav.info.sample_rate;
  EXPECT_GE(wav.info.seconds, sound.min_seconds);
  EXPECT_LE(wav.info.seconds, sound.max_seconds);
  EXPECT_FALSE(wav.info.full_scale) << "clipped";
  EXPECT_LE(wav.info.peak, Level(-1.0)) << "less than 1 dB of headroom";
  EXPECT_GE(wav.info.peak, Level(-30.0)) << "next to silent";
}

INSTANTIATE_TEST_SUITE_P(Sounds, ShippedWaveTest, testing::ValuesIn(kSounds),
                         [](const testing::TestParamInfo<SoundFile>& info) {
                           std::string name = info.param.name;
                           return name.substr(0, name.find('.'));
                         });

INSTANTIATE_TEST_SUITE_P(TranslatedRemarks, ShippedWaveTest, testing::ValuesIn(TranslatedRemarks()),
                         [](const testing::TestParamInfo<SoundFile>& info) {
                           std::string name = info.param.name;
                           name = name.substr(0, name.size() - 4);
                           name[name.find('.')] = '_';
                           return name;
                         });

TEST(ShippedMusic, LoopsCleanlyForOverAMinute) {
  const auto bytes = Slurp(DataFolder() / "start.mid");
  ASSERT_TRUE(bytes) << "missing from " << DataFolder();
  const SmfResult midi = ReadSmf(*bytes);
  ASSERT_EQ(midi.error, "");
  EXPECT_GE(midi.info.seconds, 60.0);
  EXPECT_LE(midi.info.seconds, 120.0);
  // The piece is restarted from its beginning when it ends: no dead air at either side of the
  // seam, nothing left sounding across it, and the same pace after it as before.
  EXPECT_GE(midi.info.first_note_on, 0.0);
  EXPECT_LE(midi.info.first_note_on, 0.5);
  EXPECT_GE(midi.info.last_note_off, midi.info.seconds - 1.0);
  EXPECT_EQ(midi.info.hanging_notes, 0);
  EXPECT_EQ(midi.info.last_tempo, midi.info.first_tempo);
}

}  // namespace
}  // namespace klossa::assets
