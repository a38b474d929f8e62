// SPDX-License-Identifier: GPL-3.0-or-later
#include "wav_writer.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <string_view>

namespace klossa::sound {
namespace {

// Converts a floating-point signal to 16-bit samples and stores them as a WAV file.
// NormaliseToPcm16 finds the largest absolute sample and scales by it; WriteMonoWav builds header
// and samples in memory through PutText and PutLe, then writes them in one call. The sizes in the
// header come from the sample count, before any sample is added.
void PutText(std::vector<char>& out, std::string_view text) {
  out.insert(out.end(), text.begin(), text.end());
}

void PutLe(std::vector<char>& out, std::uint32_t value, int bytes) {
  // Low byte first, whatever the byte order of the machine: 0x1234 in two bytes becomes 34 12.
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

}  // namespace

std::vector<std::int16_t> NormaliseToPcm16(const std::vector<double>& signal, double peak_dbfs) {
  double peak = 0.0;
  for (double s : signal) peak = std::max(peak, std::abs(s));
  std::vector<std::int16_t> pcm(signal.size(), 0);
  if (peak == 0.0) return pcm;
  // The decibel value becomes a factor of full scale: -6 gives about 0.501, so the loudest sample
  // lands at 16422.
  const double scale = std::pow(10.0, peak_dbfs / 20.0) * 32767.0 / peak;
  std::transform(signal.begin(), signal.end(), pcm.begin(), [scale](double s) {
    // The clamp matters when peak_dbfs is above 0, where the cast would otherwise overflow.
    return static_cast<std::int16_t>(std::clamp(std::lround(s * scale), -32767L, 32767L));
  });
  return pcm;
}

bool WriteMonoWav(const std::filesystem::path& path, const std::vector<std::int16_t>& samples,
                  int sample_rate) {
  const std::uint32_t data_bytes = static_cast<std::uint32_t>(samples.size() * 2);
  std::vector<char> out;
  out.reserve(44 + data_bytes);
  PutText(out, "RIFF");
  // The RIFF size leaves out its own first 8 bytes: 44 - 8 = 36 header bytes plus the samples.
  PutLe(out, 36 + data_bytes, 4);
  PutText(out, "WAVE");
  PutText(out, "fmt ");
  PutLe(out, 16, 4);                                           // fmt chunk size
  PutLe(out, 1, 2);                                            // PCM
  PutLe(out, 1, 2);                                            // mono
  PutLe(out, static_cast<std::uint32_t>(sample_rate), 4);      // frames per second
  PutLe(out, static_cast<std::uint32_t>(sample_rate) * 2, 4);  // bytes per second
  PutLe(out, 2, 2);                                            // bytes per frame
  PutLe(out, 16, 2);                                           // bits per sample
  PutText(out, "data");
  PutLe(out, data_bytes, 4);
  for (std::int16_t s : samples) PutLe(out, static_cast<std::uint16_t>(s), 2);

  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(out.data(), static_cast<std::streamsize>(out.size()));
  return static_cast<bool>(file);
}

}  // namespace klossa::sound
