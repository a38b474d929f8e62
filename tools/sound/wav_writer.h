// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace klossa::sound {

// Scales the signal so that its largest absolute sample lands exactly at peak_dbfs, then rounds
// to 16-bit. A silent signal stays silent.
std::vector<std::int16_t> NormaliseToPcm16(const std::vector<double>& signal, double peak_dbfs);

// Writes a mono 16-bit PCM RIFF/WAVE file with no extra chunks, so the bytes depend only on the
// samples. Returns false when the file could not be written completely.
bool WriteMonoWav(const std::filesystem::path& path, const std::vector<std::int16_t>& samples,
                  int sample_rate);

}  // namespace klossa::sound
