// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/weights.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace klossa {

namespace {

// Turns a strategy's weights into one checksummed block of bytes and back, and carries that block
// to and from disk. Saving builds the whole block in memory, writes it to a side file and renames
// that into place. Loading reads the whole file, then checks length, magic, version, shape and
// checksum in that order before a network is built. The writer's order of fields and the reader's
// fixed offsets describe the same layout, so one can't change without the other.
constexpr char kMagic[8] = {'K', 'L', 'O', 'S', 'S', 'A', 'W', '\n'};
// The magic's 8 bytes, four 32-bit fields and the 64-bit count of games: 8 + 16 + 8 = 32.
constexpr std::size_t kHeader = 32;

void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  // Shifting picks the bytes by value, lowest first, so the result is the same whatever the
  // machine's own byte order.
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
void Put64(std::vector<std::uint8_t>& out, std::uint64_t v) {
  for (int i = 0; i < 8; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
std::uint32_t Get32(const std::uint8_t* p) {
  std::uint32_t v = 0;
  for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(p[i]) << (8 * i);
  return v;
}
std::uint64_t Get64(const std::uint8_t* p) {
  std::uint64_t v = 0;
  // The byte is widened before the shift: as a plain int it could not be shifted by 32 or more.
  for (int i = 0; i < 8; ++i) v |= static_cast<std::uint64_t>(p[i]) << (8 * i);
  return v;
}

// Built at the first call and kept. Entry n is byte n after eight shift steps: 128 shifts down to
// 1 in seven, and the eighth gives 0xedb88320.
const std::array<std::uint32_t, 256>& CrcTable() {
  static const std::array<std::uint32_t, 256> table = [] {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t n = 0; n < 256; ++n) {
      std::uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xedb88320u ^ (c >> 1) : c >> 1;
      t[n] = c;
    }
    return t;
  }();
  return table;
}

// The header's fields after the magic and the version, checked against what this game reads.
bool CheckShape(const std::uint8_t* b, std::size_t size, int strategy, std::string& error) {
  const std::uint32_t inputs = Get32(b + 12);
  const std::uint32_t hidden = Get32(b + 16);
  const std::uint32_t trained = Get32(b + 20);
  // Compared unsigned, so a huge count can't pass as a negative one, and settled before the count
  // is used to work out a size.
  if (inputs != static_cast<std::uint32_t>(Features::kInputs) || hidden < 1 ||
      hidden > static_cast<std::uint32_t>(Network::kMostHidden)) {
    error = "the network's shape (" + std::to_string(inputs) + " inputs, " +
            std::to_string(hidden) + " hidden units) is not one this game reads";
    return false;
  }
  if (trained >= static_cast<std::uint32_t>(kStrategies)) {
    error = "it names no strategy (" + std::to_string(trained) + ")";
    return false;
  }
  if (strategy >= 0 && trained != static_cast<std::uint32_t>(strategy)) {
    error = std::string("it was trained for ") + StrategyName(static_cast<int>(trained)) +
            ", not for " + StrategyName(strategy);
    return false;
  }
  // The length must match exactly, since the loop over the weights in ReadWeights has no bounds
  // check of its own.
  const std::size_t whole = kHeader + 4 * Network::WeightCount(static_cast<int>(hidden)) + 4;
  if (size != whole) {
    error = size < whole ? "it is cut short" : "it has bytes after its end";
    return false;
  }
  return true;
}

}  // namespace

std::uint32_t Crc32(const std::uint8_t* bytes, std::size_t size) {
  // With no bytes the two inversions cancel, and the result is 0.
  std::uint32_t c = 0xffffffffu;
  for (std::size_t i = 0; i < size; ++i) c = CrcTable()[(c ^ bytes[i]) & 0xffu] ^ (c >> 8);
  return c ^ 0xffffffffu;
}

std::vector<std::uint8_t> WeightsBytes(const StrategyWeights& weights) {
  std::vector<std::uint8_t> out(std::begin(kMagic), std::end(kMagic));
  Put32(out, kWeightsVersion);
  Put32(out, static_cast<std::uint32_t>(Features::kInputs));
  Put32(out, static_cast<std::uint32_t>(weights.network.Hidden()));
  Put32(out, static_cast<std::uint32_t>(weights.strategy));
  Put64(out, weights.games);
  for (float w : weights.network.Weights()) {
    std::uint32_t bits;
    std::memcpy(&bits, &w, sizeof bits);
    Put32(out, bits);
  }
  // The checksum is worked out before Put32 appends it, so it covers everything but itself.
  Put32(out, Crc32(out.data(), out.size()));
  return out;
}

std::optional<StrategyWeights> ReadWeights(const std::vector<std::uint8_t>& bytes, int strategy,
                                           std::string& error) {
  const std::uint8_t* b = bytes.data();
  // At least 36 bytes are needed before the magic, the header fields or the closing checksum can
  // be read, and the subtraction for the body can't wrap.
  if (bytes.size() < kHeader + 4) {
    error = bytes.empty() ? "it is empty" : "it is cut short";
    return std::nullopt;
  }
  if (std::memcmp(b, kMagic, sizeof kMagic) != 0) {
    error = "it is not a weights file";
    return std::nullopt;
  }
  const std::uint32_t version = Get32(b + 8);
  if (version != kWeightsVersion) {
    error = "it is of version " + std::to_string(version) + ", and this game reads version " +
            std::to_string(kWeightsVersion);
    return std::nullopt;
  }
  if (!CheckShape(b, bytes.size(), strategy, error)) return std::nullopt;
  const std::size_t body = bytes.size() - 4;
  if (Crc32(b, body) != Get32(b + body)) {
    error = "it is damaged (its checksum does not match)";
    return std::nullopt;
  }
  StrategyWeights weights;
  weights.strategy = static_cast<int>(Get32(b + 20));
  weights.games = Get64(b + 24);
  // The network gets its size from the hidden count first; the reference below then fills its
  // weights in place.
  weights.network = Network(static_cast<int>(Get32(b + 16)));
  std::vector<float>& w = weights.network.Weights();
  for (std::size_t i = 0; i < w.size(); ++i) {
    const std::uint32_t bits = Get32(b + kHeader + 4 * i);
    std::memcpy(&w[i], &bits, sizeof bits);
    // A checksum is no proof against a writer's own fault: a weight that is no number would
    // make every evaluation one.
    if (!std::isfinite(w[i])) {
      error = "it holds a weight that is not a number";
      return std::nullopt;
    }
  }
  return weights;
}

std::optional<StrategyWeights> LoadWeights(const std::string& path, int strategy,
                                           std::string& error) {
  std::error_code code;
  // The overload with an error code doesn't throw; a directory, or a path that can't be examined,
  // also counts as missing.
  if (!std::filesystem::is_regular_file(path, code)) {
    error = "The weights file " + path + " is missing";
    return std::nullopt;
  }
  std::vector<std::uint8_t> bytes;
  std::ifstream in(path, std::ios::binary);
  try {
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  } catch (const std::exception&) {
    // The iterators read the buffer directly, so a failure there doesn't mark the stream by
    // itself; this lets the test below report it.
    in.setstate(std::ios::badbit);
  }
  if (!in.is_open() || in.bad()) {
    error = "The weights file " + path + " cannot be read";
    return std::nullopt;
  }
  std::string why;
  std::optional<StrategyWeights> weights = ReadWeights(bytes, strategy, why);
  if (!weights) error = "The weights file " + path + " is refused: " + why;
  return weights;
}

bool SaveWeights(const std::string& path, const StrategyWeights& weights, std::string& error) {
  const std::vector<std::uint8_t> bytes = WeightsBytes(weights);
  const std::string part = path + ".part";
  {
    std::ofstream out(part, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    // Closing flushes what is still buffered, so the one test after it catches a failed open,
    // write or flush.
    out.close();
    if (!out) {
      error = "The weights file " + part + " cannot be written";
      std::remove(part.c_str());
      return false;
    }
  }
  if (std::rename(part.c_str(), path.c_str()) != 0) {
    error = "The weights file " + path + " cannot be replaced";
    std::remove(part.c_str());
    return false;
  }
  return true;
}

std::string WeightsFileName(int strategy) {
  return "strategy" + std::to_string(strategy) + ".klw";
}

}  // namespace klossa
