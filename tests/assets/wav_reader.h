// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace klossa::assets {

struct WavInfo {
  int channels = 0;
  int sample_rate = 0;
  std::size_t frames = 0;
  double seconds = 0;
  int peak = 0;             // largest magnitude of any sample, 0 to 32768
  bool full_scale = false;  // some sample sits at +32767 or -32768
};

struct WavResult {
  std::string error;  // empty when the file is a readable 16-bit PCM wave
  WavInfo info;
  std::vector<std::int16_t> samples;  // interleaved, as stored
};

// Reads a RIFF/WAVE file held in memory. Only 16-bit PCM (plain or in the extensible format) is
// accepted, because that is what the game ships; chunks other than "fmt " and "data" are skipped.
WavResult ReadWav(const std::vector<std::uint8_t>& bytes);

}  // namespace klossa::assets
