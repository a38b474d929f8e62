// SPDX-License-Identifier: GPL-3.0-or-later
// The opponents must not sound alike: Tamsa speaks clearly higher than Korvel, and Marit
// clearly apart from both, between them, in English and in each language they speak.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "data_folder.h"
#include "wav_reader.h"

namespace klossa::assets {
namespace {

// Estimates how high each opponent speaks from the recorded remarks and compares the results as
// ratios. For one opponent and language, the remarks named here are read from the data folder,
// decoded and cut into short frames, and every frame with a clear pitch adds one value to a common
// pool. The median of that pool stands for the voice, so a few misjudged frames hardly move it.
// The tests run once per language.
const char* const kRemarks[] = {"blokke", "inbox",  "maxsto", "firout", "first4",
                                "lasfie", "staboa", "lowfir", "alrdid", "notthr",
                                "othfir", "stoblk", "taklas", "barfir"};

// The voice's pitch in each loud 30 ms frame, from the lag of its strongest normalised
// autocorrelation between 70 and 450 Hz.
std::vector<double> Pitches(const std::vector<std::int16_t>& samples, int rate) {
  std::vector<double> pitches;
  const auto frame = static_cast<std::size_t>(rate * 3 / 100);
  // Frames overlap by half; at 22050 Hz a frame is 661 samples and the step 330. A clip no longer
  // than one frame yields nothing.
  for (std::size_t start = 0; start + frame < samples.size(); start += frame / 2) {
    const std::int16_t* x = samples.data() + start;
    double energy = 0;
    for (std::size_t i = 0; i < frame; ++i) energy += double(x[i]) * x[i];
    if (energy / static_cast<double>(frame) < 2000.0 * 2000.0) continue;  // pauses and breath
    double best = 0;
    int bestLag = 0;
    // The lag is the period in samples: at 22050 Hz it runs from 49 (450 Hz) to 315 (70 Hz), so
    // even the longest leaves 346 sample pairs to compare.
    for (int lag = rate / 450; lag <= rate / 70; ++lag) {
      double sum = 0, a = 0, b = 0;
      for (std::size_t i = 0; i + static_cast<std::size_t>(lag) < frame; ++i) {
        const double p = x[i], q = x[i + static_cast<std::size_t>(lag)];
        sum += p * q;
        a += p * p;
        b += q * q;
      }
      const double r = a > 0 && b > 0 ? sum / std::sqrt(a * b) : 0;
      // On a tie the shorter lag, and so the higher pitch, stays.
      if (r > best) {
        best = r;
        bestLag = lag;
      }
    }
    // Frames without a clear period are dropped; this also keeps a bestLag of 0 out of the
    // division.
    if (best > 0.5) pitches.push_back(double(rate) / bestLag);
  }
  return pitches;
}

// language: "" for English, else the code the remark's file carries before its extension.
double MedianPitch(const std::string& prefix, const std::string& language) {
  std::vector<double> all;
  for (const char* remark : kRemarks) {
    const std::string name = prefix + remark + (language.empty() ? "" : "." + language) + ".wav";
    std::ifstream file(DataFolder() / name, std::ios::binary);
    const std::vector<std::uint8_t> bytes(std::istreambuf_iterator<char>(file), {});
    const WavResult wav = ReadWav(bytes);
    EXPECT_EQ(wav.error, "") << name;
    // Samples are interleaved, so with more channels a lag would no longer measure time within one
    // signal.
    if (!wav.error.empty() || wav.info.channels != 1) continue;
    const std::vector<double> p = Pitches(wav.samples, wav.info.sample_rate);
    all.insert(all.end(), p.begin(), p.end());
  }
  if (all.empty()) return 0;
  std::nth_element(all.begin(), all.begin() + static_cast<long>(all.size() / 2), all.end());
  return all[all.size() / 2];
}

class Voices : public testing::TestWithParam<std::string> {};

TEST_P(Voices, TamsaSpeaksClearlyHigherThanKorvel) {
  const double korvel = MedianPitch("kv", GetParam());
  const double tamsa = MedianPitch("tm", GetParam());
  // A median of 0 means no pitch was found, and any positive Tamsa would then pass the ratio
  // below.
  EXPECT_GT(korvel, 80.0);
  EXPECT_GT(tamsa, korvel * 1.4) << "Korvel " << korvel << " Hz, Tamsa " << tamsa << " Hz";
}

TEST_P(Voices, MaritSpeaksClearlyApartFromBoth) {
  const double korvel = MedianPitch("kv", GetParam());
  const double tamsa = MedianPitch("tm", GetParam());
  const double marit = MedianPitch("mr", GetParam());
  EXPECT_GT(marit, korvel * 1.25) << "Korvel " << korvel << " Hz, Marit " << marit << " Hz";
  // With Korvel at 100 Hz, Marit must exceed 125 Hz and Tamsa 156.25 Hz or more.
  EXPECT_GT(tamsa, marit * 1.25) << "Marit " << marit << " Hz, Tamsa " << tamsa << " Hz";
}

INSTANTIATE_TEST_SUITE_P(Languages, Voices, testing::Values("", "de", "nl", "fr"),
                         [](const testing::TestParamInfo<std::string>& info) {
                           // Test names may not be empty, so English needs a name here.
                           return info.param.empty() ? std::string("en") : info.param;
                         });

}  // namespace
}  // namespace klossa::assets
