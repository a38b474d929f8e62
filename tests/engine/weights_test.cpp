// SPDX-License-Identifier: GPL-3.0-or-later
// The weights file: what is written is read back exactly, and a file that is anything else is
// refused with words that say why, never read as weights.

#include "engine/weights.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace klossa {
namespace {

// Builds small weight sets with known contents and passes them through the byte form and the file
// form, expecting the same fields back. The refusal tests start from one good byte image and spoil
// it by a flipped bit, a cut, an added byte or a rewritten header field, then look at the error
// text. Where a later check is the target, the checksum is computed again so that it cannot be
// what refuses the file. The last test loads the installed file of each strategy.
StrategyWeights Sample(int strategy = 3, int hidden = 8) {
  StrategyWeights w;
  w.strategy = strategy;
  // Larger than 32 bits can hold, so a count cut to four bytes would fail the round trip.
  w.games = 123456789012ull;
  w.network = Network(hidden);
  // The seed is fixed because the save test builds Sample(5) twice and compares the weights of the
  // two.
  w.network.Randomize(77);
  return w;
}

TEST(WeightsFile, RoundTripsEveryWeightAndField) {
  const StrategyWeights w = Sample();
  std::string error;
  const auto back = ReadWeights(WeightsBytes(w), 3, error);
  ASSERT_TRUE(back) << error;
  EXPECT_EQ(back->strategy, 3);
  EXPECT_EQ(back->games, w.games);
  EXPECT_EQ(back->network.Hidden(), 8);
  EXPECT_EQ(back->network.Weights(), w.network.Weights());
  // Any strategy accepted when none is asked for.
  EXPECT_TRUE(ReadWeights(WeightsBytes(w), -1, error));
}

TEST(WeightsFile, TheChecksumIsZlibsCrc32) {
  const std::string text = "123456789";
  EXPECT_EQ(Crc32(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()), 0xcbf43926u);
}

TEST(WeightsFile, EveryFlippedBitIsRefused) {
  // Two hidden units keep the image small: it is read once per bit, so the work grows with the
  // square of its size.
  const std::vector<std::uint8_t> good = WeightsBytes(Sample(1, 2));
  for (std::size_t i = 0; i < good.size(); ++i) {
    for (int bit = 0; bit < 8; ++bit) {
      std::vector<std::uint8_t> bad = good;
      // The loop runs to the last byte, so the stored checksum's own bits are flipped too.
      bad[i] ^= static_cast<std::uint8_t>(1u << bit);
      std::string error;
      ASSERT_FALSE(ReadWeights(bad, 1, error)) << "byte " << i << " bit " << bit;
      ASSERT_FALSE(error.empty());
    }
  }
}

TEST(WeightsFile, EveryCutAndEveryAddedByteIsRefused) {
  const std::vector<std::uint8_t> good = WeightsBytes(Sample(1, 2));
  for (std::size_t size = 0; size < good.size(); ++size) {
    std::string error;
    ASSERT_FALSE(ReadWeights({good.begin(), good.begin() + static_cast<long>(size)}, 1, error))
        << size;
    ASSERT_FALSE(error.empty());
  }
  std::vector<std::uint8_t> longer = good;
  longer.push_back(0);
  std::string error;
  // The words matter here: the extra byte must be reported as trailing data, not merely refused.
  EXPECT_FALSE(ReadWeights(longer, 1, error));
  EXPECT_NE(error.find("after its end"), std::string::npos) << error;
}

// A file whose checksum is right again after the change: what the header says is checked too.
std::vector<std::uint8_t> Resealed(std::vector<std::uint8_t> bytes, std::size_t at,
                                   std::uint32_t value) {
  // Low byte first: 99 at offset 12 becomes 63 00 00 00 in hex. The four bytes must lie before the
  // checksum, or the second loop overwrites them.
  for (int i = 0; i < 4; ++i)
    bytes[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value >> (8 * i));
  // The last four bytes hold the checksum and are left out of the sum. An image shorter than four
  // bytes would make this wrap around.
  const std::size_t body = bytes.size() - 4;
  const std::uint32_t crc = Crc32(bytes.data(), body);
  for (int i = 0; i < 4; ++i)
    bytes[body + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(crc >> (8 * i));
  return bytes;
}

TEST(WeightsFile, SaysWhatIsWrong) {
  const std::vector<std::uint8_t> good = WeightsBytes(Sample(3, 4));
  // The bit pattern of a quiet NaN in a 32-bit float, laid over a weight at offset 32.
  std::uint32_t nan = 0x7fc00000u;
  const struct {
    const char* what;
    std::vector<std::uint8_t> bytes;
    int strategy;
    const char* words;
  } cases[] = {
      {"empty", {}, 3, "empty"},
      {"another version", Resealed(good, 8, 2), 3, "version 2"},
      {"another shape", Resealed(good, 12, 99), 3, "shape"},
      {"no hidden units", Resealed(good, 16, 0), 3, "shape"},
      {"no such strategy", Resealed(good, 20, 8), 3, "no strategy"},
      {"another strategy", good, 2, "trained for Acey Deucey, not for Dutch Klossa"},
      {"not a number", Resealed(good, 32, nan), 3, "not a number"},
      {"a damaged weight",
       [&] {
         // Not resealed, unlike the cases above, so the stale checksum is what gets reported.
         auto b = good;
         b[40] ^= 4;
         return b;
       }(),
       3, "checksum"},
      {"not a weights file",
       [&] {
         // The checksum is stale here as well, yet the message must say that this is no weights
         // file.
         auto b = good;
         b[0] = 'X';
         return b;
       }(),
       3, "not a weights"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(ReadWeights(c.bytes, c.strategy, error)) << c.what;
    EXPECT_NE(error.find(c.words), std::string::npos) << c.what << ": " << error;
  }
}

TEST(WeightsFile, SavesAndLoadsAndNamesAMissingFile) {
  // The process id keeps test runs going on at the same time out of each other's directory.
  const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                    ("klossa-weights-test-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  const std::string path = (dir / WeightsFileName(5)).string();
  std::string error;
  ASSERT_TRUE(SaveWeights(path, Sample(5), error)) << error;
  // A successful save must leave no partial file beside the finished one.
  EXPECT_FALSE(std::filesystem::exists(path + ".part"));
  const auto back = LoadWeights(path, 5, error);
  ASSERT_TRUE(back) << error;
  EXPECT_EQ(back->network.Weights(), Sample(5).network.Weights());
  std::filesystem::remove(path);
  EXPECT_FALSE(LoadWeights(path, 5, error));
  EXPECT_NE(error.find("missing"), std::string::npos) << error;
  EXPECT_NE(error.find(path), std::string::npos) << error;
  // A directory where the file should be is refused, not read.
  std::filesystem::create_directories(path);
  // The file was removed above, which is what lets a directory take its name.
  EXPECT_FALSE(LoadWeights(path, 5, error));
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace klossa

namespace klossa {
namespace {

// The files the game installs: each strategy's, whole, of this version and shape.
TEST(CommittedWeights, EveryStrategysFileLoads) {
  // The index picks the file name and is also the strategy asked for, so a file stored under
  // another strategy's name fails.
  for (int s = 0; s < kStrategies; ++s) {
    std::string error;
    const auto w =
        LoadWeights(std::string(KLOSSA_TEST_DATA_DIR) + "/" + WeightsFileName(s), s, error);
    ASSERT_TRUE(w) << error;
    EXPECT_GT(w->games, 0u) << StrategyName(s);
  }
}

}  // namespace
}  // namespace klossa
