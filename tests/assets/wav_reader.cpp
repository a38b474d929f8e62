// SPDX-License-Identifier: GPL-3.0-or-later
#include "wav_reader.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>

namespace klossa::assets {
namespace {

// Checks the RIFF/WAVE header, then walks the chunks in file order until it has read the first
// data chunk or met an error. The format chunk must come first, because its block size is needed
// to count frames. Every multi-byte number is put together by Le, whatever the byte order of the
// machine.
std::uint32_t Le(const std::uint8_t* p, int bytes) {
  std::uint32_t value = 0;
  for (int i = bytes - 1; i >= 0; --i) value = (value << 8) | p[i];
  return value;
}

bool IdIs(const std::uint8_t* p, std::string_view id) {
  return std::equal(id.begin(), id.end(), p,
                    [](char a, std::uint8_t b) { return static_cast<std::uint8_t>(a) == b; });
}

constexpr std::uint32_t kPcm = 1;
constexpr std::uint32_t kExtensible = 0xFFFE;

}  // namespace

WavResult ReadWav(const std::vector<std::uint8_t>& bytes) {
  WavResult result;
  if (bytes.size() < 12 || !IdIs(bytes.data(), "RIFF") || !IdIs(bytes.data() + 8, "WAVE")) {
    result.error = "not a RIFF/WAVE file";
    return result;
  }
  bool have_format = false;
  int block_align = 0;
  std::size_t pos = 12;
  while (pos + 8 <= bytes.size()) {
    const std::uint8_t* chunk = bytes.data() + pos;
    const std::size_t size = Le(chunk + 4, 4);
    const std::size_t body = pos + 8;
    // The loop condition keeps body within the file, so this subtraction cannot wrap, whereas
    // adding a huge size to the position might.
    if (size > bytes.size() - body) {
      result.error = "chunk runs past the end of the file";
      return result;
    }
    if (IdIs(chunk, "fmt ")) {
      if (size < 16) {
        result.error = "format chunk too short";
        return result;
      }
      const std::uint8_t* f = bytes.data() + body;
      std::uint32_t tag = Le(f, 2);
      // A shorter extensible chunk keeps its 0xFFFE tag and is refused below.
      if (tag == kExtensible && size >= 40) tag = Le(f + 24, 2);  // the sub-format GUID
      const int bits = static_cast<int>(Le(f + 14, 2));
      result.info.channels = static_cast<int>(Le(f + 2, 2));
      result.info.sample_rate = static_cast<int>(Le(f + 4, 4));
      block_align = static_cast<int>(Le(f + 12, 2));
      if (tag != kPcm || bits != 16) {
        result.error = "not 16-bit PCM";
        return result;
      }
      // Also guarantees a block size of at least 2, so the frame count never divides by zero.
      if (result.info.channels < 1 || result.info.sample_rate < 1 ||
          block_align != 2 * result.info.channels) {
        result.error = "inconsistent format chunk";
        return result;
      }
      have_format = true;
    } else if (IdIs(chunk, "data")) {
      if (!have_format) {
        result.error = "data before the format chunk";
        return result;
      }
      result.info.frames = size / static_cast<std::size_t>(block_align);
      result.info.seconds = static_cast<double>(result.info.frames) / result.info.sample_rate;
      for (std::size_t i = 0; i + 1 < size; i += 2) {
        const auto sample = static_cast<std::int16_t>(Le(bytes.data() + body + i, 2));
        // Widened to int first, because the magnitude of -32768 does not fit in 16 bits.
        result.info.peak = std::max(result.info.peak, std::abs(static_cast<int>(sample)));
        result.samples.push_back(sample);
      }
      result.info.full_scale = result.info.peak >= 32767;
      return result;
    }
    // A 5-byte chunk therefore moves pos on by 14: header, body and pad.
    pos = body + size + (size & 1);  // chunks are padded to an even length
  }
  result.error = have_format ? "no data chunk" : "no format chunk";
  return result;
}

}  // namespace klossa::assets
