// SPDX-License-Identifier: GPL-3.0-or-later
// The packed PCM: every kind of signal comes back to the bit, block by block in any order, and
// a reader beside the writer sees only what is published.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <functional>
#include <random>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "media/pcmpack.h"

namespace klossa::mediatest {
namespace {

using media::PcmPack;

constexpr std::size_t kBlock = PcmPack::kBlockFrames;

// Frames of `channels` samples, sample s of frame f from make(f, channel).
std::vector<std::int16_t> Signal(std::size_t frames, int channels,
                                 const std::function<int(std::size_t, int)>& make) {
  std::vector<std::int16_t> pcm(frames * static_cast<std::size_t>(channels));
  for (std::size_t f = 0; f < frames; ++f) {
    for (int c = 0; c < channels; ++c) {
      pcm[f * static_cast<std::size_t>(channels) + static_cast<std::size_t>(c)] =
          static_cast<std::int16_t>(make(f, c));
    }
  }
  return pcm;
}

// Everything published, read block by block in the order given.
std::vector<std::int16_t> ReadBack(const PcmPack& pack, const std::vector<std::size_t>& order) {
  const auto channels = static_cast<std::size_t>(pack.Channels());
  std::vector<std::int16_t> out(pack.Frames() * channels);
  PcmPack::Scratch scratch(pack);
  for (const std::size_t block : order) {
    const std::size_t from = block * kBlock;
    const std::size_t frames = std::min(kBlock, pack.Frames() - from);
    const std::int16_t* samples = pack.Read(block, scratch);
    std::copy_n(samples, frames * channels, out.begin() + static_cast<long>(from * channels));
  }
  return out;
}

std::vector<std::size_t> InOrder(const PcmPack& pack) {
  std::vector<std::size_t> order((pack.Frames() + kBlock - 1) / kBlock);
  for (std::size_t b = 0; b < order.size(); ++b) order[b] = b;
  return order;
}

struct Packed {
  const char* label;
  int channels;
  std::size_t frames;
  std::function<int(std::size_t, int)> make;
  double mostBytesPerSample;  // what the pack may take, as bytes for each sample
};

class RoundTrip : public ::testing::TestWithParam<Packed> {};

TEST_P(RoundTrip, ComesBackToTheBit) {
  const Packed& c = GetParam();
  const std::vector<std::int16_t> pcm = Signal(c.frames, c.channels, c.make);
  PcmPack pack(c.channels, c.frames);
  // As the render does: a step at a time, the last one short.
  for (std::size_t at = 0; at < c.frames; at += 1024) {
    const std::size_t n = std::min<std::size_t>(1024, c.frames - at);
    pack.Append(pcm.data() + at * static_cast<std::size_t>(c.channels), n);
  }
  pack.Finish();
  ASSERT_EQ(pack.Frames(), c.frames);
  EXPECT_EQ(ReadBack(pack, InOrder(pack)), pcm);
  EXPECT_LE(static_cast<double>(pack.PackedBytes()),
            c.mostBytesPerSample * static_cast<double>(pcm.size()));
}

int Noise(std::size_t f, int c) {
  // A fixed generator per sample, so that any frame's value is the same however it is asked.
  std::uint64_t x = (f * 8 + static_cast<std::size_t>(c)) * 0x9E3779B97F4A7C15ull;
  x ^= x >> 29;
  x *= 0xBF58476D1CE4E5B9ull;
  x ^= x >> 32;
  return static_cast<int>(static_cast<std::int16_t>(x));
}

int Sine(std::size_t f, int c) {
  return static_cast<int>(std::lround(12000 * std::sin(0.031 * static_cast<double>(f) + c)));
}

INSTANTIATE_TEST_SUITE_P(
    Signals, RoundTrip,
    ::testing::Values(
        // A bit a sample: the shortest code Rice has.
        Packed{"Silence", 2, 3 * kBlock, [](std::size_t, int) { return 0; }, 0.15},
        Packed{"FullScaleSquare", 2, 3 * kBlock,
               [](std::size_t f, int) { return (f / 50) % 2 ? 32767 : -32768; }, 0.5},
        // The largest residuals there are: the escape codes at every sample, or raw.
        Packed{"ExtremesAlternating", 2, 2 * kBlock + 7,
               [](std::size_t f, int c) {
                 return (f + static_cast<std::size_t>(c)) % 2 ? 32767 : -32768;
               },
               2.0},
        // Still but for a few clicks from one extreme to the other, the channels opposed: the
        // difference of the two swings by twice full scale, and the escapes carry it.
        Packed{"ExtremeClicksInSilence", 2, 3 * kBlock,
               [](std::size_t f, int c) {
                 if (f % 700 >= 4) return 0;
                 return (f + static_cast<std::size_t>(c)) % 2 ? 32767 : -32768;
               },
               0.5},
        // A wave smooth enough for a curve to predict it, struck by a spike from one extreme to
        // the other: the residuals there are three times full scale, and escape whole.
        Packed{"SpikesInASmoothWave", 2, 3 * kBlock,
               [](std::size_t f, int c) {
                 const int spike = c ? -1 : 1;
                 if (f % 900 == 450) return spike > 0 ? 32767 : -32768;
                 if (f % 900 == 451) return spike > 0 ? -32768 : 32767;
                 return static_cast<int>(
                     std::lround(30000 * std::sin(0.002 * static_cast<double>(f))));
               },
               0.75},
        Packed{"ExtremesAlternatingApart", 2, kBlock,
               [](std::size_t f, int) { return f % 2 ? 32767 : -32768; }, 2.0},
        Packed{"WhiteNoise", 2, 2 * kBlock, Noise, 2.0}, Packed{"Sine", 2, 4 * kBlock, Sine, 0.9},
        Packed{"NotAWholeBlock", 2, 2 * kBlock + 1000, Sine, 0.9},
        Packed{"OneFrame", 2, 1, [](std::size_t, int c) { return c ? -32768 : 32767; }, 2.0},
        Packed{"Mono", 1, 2 * kBlock + 333, Sine, 0.9},
        Packed{"SixChannels", 6, 2 * kBlock + 5,
               [](std::size_t f, int c) { return c == 3 ? Noise(f, c) : Sine(f, c) >> c; }, 1.3},
        Packed{"SixChannelsSilentButOne", 6, kBlock,
               [](std::size_t f, int c) { return c == 5 ? Sine(f, c) : 0; }, 0.3},
        // A loud left and a right that is the same but for a little: the difference packs better.
        Packed{"NearlyTheSameTwice", 2, 3 * kBlock,
               [](std::size_t f, int c) { return Sine(f, 0) + (c ? Noise(f, c) % 4 : 0); }, 0.7}),
    [](const auto& info) { return std::string(info.param.label); });

// Whatever shrinks shrinks well: a quiet sine takes a few bits a sample, not sixteen.
TEST(PcmPack, ASmoothSignalPacksToAFewBitsASample) {
  const std::vector<std::int16_t> pcm = Signal(8 * kBlock, 2, Sine);
  PcmPack pack(2, 8 * kBlock);
  pack.Append(pcm.data(), 8 * kBlock);
  pack.Finish();
  EXPECT_LT(pack.PackedBytes(), pcm.size() * 2 / 3);
}

TEST(PcmPack, BlocksReadInAnyOrderAndAgain) {
  const std::size_t frames = 6 * kBlock + 100;
  const std::vector<std::int16_t> pcm = Signal(
      frames, 2, [](std::size_t f, int c) { return f % 3000 < 1500 ? Sine(f, c) : Noise(f, c); });
  PcmPack pack(2, frames);
  pack.Append(pcm.data(), frames);
  pack.Finish();
  EXPECT_EQ(ReadBack(pack, {6, 0, 3, 3, 5, 1, 4, 2, 0, 6}), pcm);
}

TEST(PcmPack, NoMoreThanItsRoom) {
  std::vector<std::int16_t> pcm(2 * 100, 1);
  PcmPack pack(2, 5000);
  pack.Append(pcm.data(), 100);
  EXPECT_EQ(pack.Frames(), 0u) << "a block not yet whole is published";
  // The room is whole blocks: 8192 frames for 5000.
  std::vector<std::int16_t> more(2 * (2 * kBlock - 100), 2);
  pack.Append(more.data(), 2 * kBlock - 100);
  EXPECT_EQ(pack.Frames(), 2 * kBlock);
  EXPECT_THROW(pack.Append(pcm.data(), 1), std::length_error);
  pack.Finish();
  EXPECT_THROW(pack.Append(pcm.data(), 1), std::length_error);
}

// A reader beside the writer, as the audio thread plays while the music renders: it reads every
// block it sees published, as soon as it sees it, and each is exactly what was written.
TEST(PcmPack, AReaderSeesOnlyWhatIsPublished) {
  const std::size_t frames = 40 * kBlock + 555;
  const std::vector<std::int16_t> pcm = Signal(
      frames, 2, [](std::size_t f, int c) { return f % 7000 < 3000 ? Noise(f, c) : Sine(f, c); });
  PcmPack pack(2, frames);
  std::atomic<bool> done{false};
  std::size_t wrong = 0, checked = 0;
  std::thread reader([&] {
    PcmPack::Scratch scratch(pack);
    std::size_t next = 0;
    while (checked < frames) {
      const bool finished = done.load(std::memory_order_acquire);
      const std::size_t published = pack.Frames();
      for (; next * kBlock < published; ++next) {
        const std::size_t n = std::min(kBlock, published - next * kBlock);
        const std::int16_t* samples = pack.Read(next, scratch);
        if (!std::equal(samples, samples + 2 * n,
                        pcm.begin() + static_cast<long>(2 * next * kBlock))) {
          ++wrong;
        }
        checked += n;
      }
      if (finished && checked < frames) break;
    }
  });
  for (std::size_t at = 0; at < frames; at += 1024) {
    pack.Append(pcm.data() + 2 * at, std::min<std::size_t>(1024, frames - at));
    std::this_thread::yield();
  }
  pack.Finish();
  done.store(true, std::memory_order_release);
  reader.join();
  EXPECT_EQ(checked, frames);
  EXPECT_EQ(wrong, 0u);
}

}  // namespace
}  // namespace klossa::mediatest
