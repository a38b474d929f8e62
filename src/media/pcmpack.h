// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// 16-bit interleaved PCM kept packed, losslessly, in memory: the rendered music takes less than
// half its raw size this way. It is packed in blocks of a fixed number of frames, each on its
// own, so that any block decodes without the others: the music is read at two places at once
// (a run and the ringing-out of the one before it) and loops back to its start.
//
// Each channel of a block is predicted by a fixed polynomial (the sample before it, or the line
// or the curve through the two or three before), chosen per block, and what the prediction
// misses is Rice-coded with a parameter per part of the block; two channels may be packed as one
// of them and their difference instead. A block that would not shrink is kept as it is.
//
// One thread appends while others read: a block is published once it is whole (or once the
// writer finishes, for a last, shorter one), and readers only ever see published blocks. The
// storage is reserved up front for the most frames the writer may append, as address space: it
// never moves while read, and only the pages written take memory.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace klossa::media {

class PcmPack {
 public:
  static constexpr std::size_t kBlockFrames = 4096;

  // A reader's own room to decode a block into, and which block it holds. Allocate it on the
  // reader's side before reading; reads never allocate.
  class Scratch {
   public:
    explicit Scratch(const PcmPack& pack);

   private:
    friend class PcmPack;
    std::vector<std::int16_t> samples_;
    std::size_t block_ = SIZE_MAX;
    const std::int16_t* decoded_ = nullptr;
  };

  // channels: 1 or more; maxFrames: the most that will ever be appended.
  PcmPack(int channels, std::size_t maxFrames);
  ~PcmPack();
  PcmPack(const PcmPack&) = delete;
  PcmPack& operator=(const PcmPack&) = delete;

  // --- the writer's thread
  // Appends frames (channels samples each); every block they complete is packed and published.
  // Appending past maxFrames throws std::length_error.
  void Append(const std::int16_t* samples, std::size_t frames);
  // Publishes what is left as a last, shorter block. Nothing may be appended after.
  void Finish();

  // --- any thread
  int Channels() const { return channels_; }
  // Frames that may be read.
  std::size_t Frames() const { return published_.load(std::memory_order_acquire); }
  // Bytes the published blocks take.
  std::size_t PackedBytes() const;
  // The samples of block `block` (published), interleaved: kBlockFrames frames, fewer in a last
  // block. Valid until the scratch reads another block.
  const std::int16_t* Read(std::size_t block, Scratch& scratch) const;

 private:
  class Encoder;

  void Publish(std::size_t frames);
  void Decode(const std::uint8_t* block, std::size_t frames, Scratch& scratch) const;

  const int channels_;
  const std::size_t maxBlocks_;
  const std::size_t rawBlockBytes_;
  std::size_t reservedBytes_ = 0;
  std::uint8_t* store_ = nullptr;
  // Where each block starts, and one past the last; an entry is written before the block it
  // ends is published.
  std::vector<std::size_t> starts_;
  std::atomic<std::size_t> published_{0};

  // The writer's own.
  std::size_t appended_ = 0;
  std::vector<std::int16_t> pending_;  // the block being filled
  std::unique_ptr<Encoder> encoder_;   // gone once finished
};

}  // namespace klossa::media
