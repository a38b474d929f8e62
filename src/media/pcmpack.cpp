// SPDX-License-Identifier: GPL-3.0-or-later
#include "media/pcmpack.h"

#include <sys/mman.h>
#if defined(__x86_64__)
#include <cpuid.h>
#endif

#include <algorithm>
#include <array>
#include <bit>
#include <cstdlib>
#include <cstring>
#include <new>
#include <stdexcept>
#include <utility>

namespace klossa::media {
namespace {

// A coded block: a byte saying how two channels are paired, three spare, then where each
// channel's bits start (four bytes each, from the block's start), then the channels' bits, each
// from a whole byte: its predictor's order (two bits), then for every part of the block its Rice
// parameter (five bits) and the part's residuals.
//
// A residual r goes as u = zig-zag(r): u >> k zeros, a one, and u's low k bits. Past
// kEscapeZeros zeros u follows whole, in kEscapeBits bits, so that no residual (a difference's
// up to 2^20 at order 3) ever takes more than one refill of the reader.
constexpr std::size_t kPartFrames = 512;
constexpr unsigned kOrderBits = 2;
constexpr unsigned kParamBits = 5;
constexpr unsigned kMaxParam = 23;
constexpr unsigned kEscapeZeros = 24;
constexpr unsigned kEscapeBits = 24;
constexpr std::size_t kHeadBytes = 4;
// The reader loads eight bytes at a time and up to fifteen past the last bit it needs.
constexpr std::size_t kReadAhead = 16;
// Blocks start on this, so that one kept raw reads as samples where it lies.
constexpr std::size_t kAlign = 8;

// How two channels go: each as itself, or one of them and their difference (left - right).
enum Pairing : std::uint8_t { kApart = 0, kLeftSide = 1, kSideRight = 2 };

// The predictor of each order, on the three samples before: c1 * a + c2 * b + c3 * c.
constexpr std::array<std::array<std::int32_t, 3>, 4> kPredictors{
    {{0, 0, 0}, {1, 0, 0}, {2, -1, 0}, {3, -3, 1}}};

std::uint32_t ZigZag(std::int32_t r) {
  return (static_cast<std::uint32_t>(r) << 1) ^ static_cast<std::uint32_t>(r >> 31);
}

std::int32_t UnZigZag(std::uint32_t u) {
  return static_cast<std::int32_t>(u >> 1) ^ -static_cast<std::int32_t>(u & 1);
}

std::uint64_t RiceBits(std::uint32_t u, unsigned k) {
  const std::uint32_t zeros = u >> k;
  return zeros < kEscapeZeros ? zeros + 1 + k : kEscapeZeros + 1 + kEscapeBits;
}

void PutLe32(std::uint8_t* at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) at[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

std::uint32_t GetLe32(const std::uint8_t* at) {
  std::uint32_t v = 0;
  for (int i = 0; i < 4; ++i) v |= std::uint32_t{at[i]} << (8 * i);
  return v;
}

class BitWriter {
 public:
  explicit BitWriter(std::uint8_t* out) : out_(out) {}
  // bits: 1 to 32.
  void Put(std::uint32_t value, unsigned bits) {
    acc_ = acc_ << bits | value;
    held_ += bits;
    while (held_ >= 8) {
      held_ -= 8;
      *out_++ = static_cast<std::uint8_t>(acc_ >> held_);
    }
  }
  void PutRice(std::uint32_t u, unsigned k) {
    const std::uint32_t zeros = u >> k;
    if (zeros < kEscapeZeros) {
      Put(1, zeros + 1);
      if (k > 0) Put(u & ((1u << k) - 1), k);
    } else {
      Put(1, kEscapeZeros + 1);
      Put(u, kEscapeBits);
    }
  }
  // To the next whole byte; where the writing ends.
  std::uint8_t* Flush() {
    if (held_ > 0) *out_++ = static_cast<std::uint8_t>(acc_ << (8 - held_));
    held_ = 0;
    return out_;
  }

 private:
  std::uint8_t* out_;
  std::uint64_t acc_ = 0;
  unsigned held_ = 0;
};

// Reads bits from the top of a 64-bit word kept at least 56 bits full, refilled without a
// branch from unaligned loads (the bytes at and past `next_` fill the bits below `held_`).
class BitReader {
 public:
  explicit BitReader(const std::uint8_t* at) : next_(at) {}
  [[gnu::always_inline]] void Refill() {
    bits_ |= Load(next_) >> held_;
    next_ += (63 - held_) >> 3;
    held_ |= 56;
  }
  // At most 32 bits; after a refill.
  [[gnu::always_inline]] std::uint32_t Take(unsigned n) {
    const auto v = static_cast<std::uint32_t>(bits_ >> (64 - n));
    Skip(n);
    return v;
  }
  // A Rice-coded value; after a refill.
  [[gnu::always_inline]] std::uint32_t Rice(unsigned k) {
    const auto zeros = static_cast<unsigned>(std::countl_zero(bits_ | 1));
    std::uint32_t u;
    if (zeros < kEscapeZeros) [[likely]] {
      u = zeros << k | static_cast<std::uint32_t>((bits_ << (zeros + 1)) >> 1 >> (63 - k));
      Skip(zeros + 1 + k);
    } else {
      u = static_cast<std::uint32_t>((bits_ << (kEscapeZeros + 1)) >> (64 - kEscapeBits));
      Skip(kEscapeZeros + 1 + kEscapeBits);
    }
    return u;
  }

 private:
  [[gnu::always_inline]] void Skip(unsigned n) {
    bits_ <<= n;
    held_ -= n;
  }
  [[gnu::always_inline]] static std::uint64_t Load(const std::uint8_t* at) {
    std::uint64_t word = 0;
    std::memcpy(&word, at, sizeof word);
    if constexpr (std::endian::native == std::endian::little) word = __builtin_bswap64(word);
    return word;
  }

  const std::uint8_t* next_;
  std::uint64_t bits_ = 0;
  unsigned held_ = 0;
};

// One channel's predictor: the order's weights and the three samples before.
struct Predictor {
  explicit Predictor(unsigned order)
      : c1(kPredictors[order][0]), c2(kPredictors[order][1]), c3(kPredictors[order][2]) {}
  std::int32_t Predicted() const { return c1 * a + c2 * b + c3 * c; }
  std::int32_t Next(std::int32_t residual) {
    const std::int32_t x = residual + Predicted();
    c = b;
    b = a;
    a = x;
    return x;
  }
  std::int32_t c1, c2, c3;
  std::int32_t a = 0, b = 0, c = 0;
};

// The prediction of each order written out, so that a sample waits on the one before it for an
// add or two rather than for a multiply.
template <unsigned Order>
std::int32_t Predict(std::int32_t a, std::int32_t b, std::int32_t c) {
  if constexpr (Order == 0) return 0;
  if constexpr (Order == 1) return a;
  if constexpr (Order == 2) return 2 * a - b;
  if constexpr (Order == 3) return 3 * (a - b) + c;
}

// A channel's samples from its residuals, as they are decoded.
template <unsigned Order>
struct History {
  std::int32_t Next(std::int32_t residual) {
    const std::int32_t x = residual + Predict<Order>(a, b, c);
    c = b;
    b = a;
    a = x;
    return x;
  }
  std::int32_t a = 0, b = 0, c = 0;
};

// Where decoded samples go: every `stride`-th sample from `at`. Two channels decoded together
// are also turned back from a channel and their difference: first = a + firstB * b, second =
// secondA * a + secondB * b.
struct Out {
  std::int16_t* at;
  std::size_t stride;
  std::int32_t firstB = 0, secondA = 0, secondB = 1;
};

// Two channels at once: their bits are apart, so the two chains of reads overlap.
template <unsigned Order0, unsigned Order1>
[[gnu::always_inline]] inline void PairBody(BitReader r0, BitReader r1, std::size_t frames,
                                            Out out) {
  History<Order0> h0;
  History<Order1> h1;
  for (std::size_t part = 0; part < frames; part += kPartFrames) {
    r0.Refill();
    r1.Refill();
    const unsigned k0 = r0.Take(kParamBits), k1 = r1.Take(kParamBits);
    const std::size_t end = std::min(frames, part + kPartFrames);
    for (std::size_t i = part; i < end; ++i) {
      r0.Refill();
      r1.Refill();
      const std::int32_t a = h0.Next(UnZigZag(r0.Rice(k0)));
      const std::int32_t b = h1.Next(UnZigZag(r1.Rice(k1)));
      out.at[i * out.stride] = static_cast<std::int16_t>(a + out.firstB * b);
      out.at[i * out.stride + 1] = static_cast<std::int16_t>(out.secondA * a + out.secondB * b);
    }
  }
}

template <unsigned Order>
[[gnu::always_inline]] inline void OneBody(BitReader r, std::size_t frames, Out out) {
  History<Order> h;
  for (std::size_t part = 0; part < frames; part += kPartFrames) {
    r.Refill();
    const unsigned k = r.Take(kParamBits);
    const std::size_t end = std::min(frames, part + kPartFrames);
    for (std::size_t i = part; i < end; ++i) {
      r.Refill();
      out.at[i * out.stride] = static_cast<std::int16_t>(h.Next(UnZigZag(r.Rice(k))));
    }
  }
}

template <unsigned Order0, unsigned Order1>
void DecodePairAs(BitReader r0, BitReader r1, std::size_t frames, Out out) {
  PairBody<Order0, Order1>(r0, r1, frames, out);
}

template <unsigned Order>
void DecodeOneAs(BitReader r, std::size_t frames, Out out) {
  OneBody<Order>(r, frames, out);
}

using PairDecoder = void (*)(BitReader, BitReader, std::size_t, Out);
using OneDecoder = void (*)(BitReader, std::size_t, Out);
using PairDecoders = std::array<PairDecoder, 16>;
using OneDecoders = std::array<OneDecoder, 4>;

template <std::size_t... Orders>
constexpr PairDecoders PairsOf(std::index_sequence<Orders...>) {
  return {&DecodePairAs<Orders / 4, Orders % 4>...};
}

#if defined(__x86_64__)
// Most of a symbol's time goes on counting its leading zeros and shifting by what it took: with
// the processor's own instructions for both (every x86-64 of the last ten years has them) each
// is a cycle, where the baseline's take several and tie up the one shift register.
template <unsigned Order0, unsigned Order1>
[[gnu::target("lzcnt,bmi2")]] void DecodePairFast(BitReader r0, BitReader r1, std::size_t frames,
                                                  Out out) {
  PairBody<Order0, Order1>(r0, r1, frames, out);
}

template <unsigned Order>
[[gnu::target("lzcnt,bmi2")]] void DecodeOneFast(BitReader r, std::size_t frames, Out out) {
  OneBody<Order>(r, frames, out);
}

template <std::size_t... Orders>
constexpr PairDecoders FastPairsOf(std::index_sequence<Orders...>) {
  return {&DecodePairFast<Orders / 4, Orders % 4>...};
}

bool HasFastBits() {
  unsigned a = 0, b = 0, c = 0, d = 0;
  const bool lzcnt = __get_cpuid(0x80000001, &a, &b, &c, &d) && (c & bit_LZCNT);
  const bool bmi2 = __get_cpuid_count(7, 0, &a, &b, &c, &d) && (b & bit_BMI2);
  return lzcnt && bmi2;
}

const PairDecoders kPairDecoders = HasFastBits() ? FastPairsOf(std::make_index_sequence<16>())
                                                 : PairsOf(std::make_index_sequence<16>());
const OneDecoders kOneDecoders =
    HasFastBits()
        ? OneDecoders{&DecodeOneFast<0>, &DecodeOneFast<1>, &DecodeOneFast<2>, &DecodeOneFast<3>}
        : OneDecoders{&DecodeOneAs<0>, &DecodeOneAs<1>, &DecodeOneAs<2>, &DecodeOneAs<3>};
#else
constexpr PairDecoders kPairDecoders = PairsOf(std::make_index_sequence<16>());
constexpr OneDecoders kOneDecoders{&DecodeOneAs<0>, &DecodeOneAs<1>, &DecodeOneAs<2>,
                                   &DecodeOneAs<3>};
#endif

void DecodePair(const std::uint8_t* first, const std::uint8_t* second, std::size_t frames,
                Out out) {
  BitReader r0(first), r1(second);
  r0.Refill();
  r1.Refill();
  const unsigned order0 = r0.Take(kOrderBits), order1 = r1.Take(kOrderBits);
  kPairDecoders[order0 * 4 + order1](r0, r1, frames, out);
}

void DecodeOne(const std::uint8_t* bits, std::size_t frames, Out out) {
  BitReader r(bits);
  r.Refill();
  kOneDecoders[r.Take(kOrderBits)](r, frames, out);
}

}  // namespace

// The writer's room: a block's channels one after another, the side of two, their residuals and
// the bits of the block before it is known to shrink.
class PcmPack::Encoder {
 public:
  explicit Encoder(int channels)
      : channels_(static_cast<std::size_t>(channels)),
        lanes_((channels_ + 1) * kBlockFrames),
        residuals_(kBlockFrames),
        orders_(channels_ + 1),
        bits_(kHeadBytes + 4 * channels_ + channels_ * (kBlockFrames * 7 + 64) + kReadAhead) {}

  // The block packed; its size, or 0 when it is not smaller than raw.
  std::size_t Pack(const std::int16_t* samples, std::size_t frames) {
    Split(samples, frames);
    std::array<std::size_t, 2> coded{0, 1};
    std::uint8_t pairing = kApart;
    if (channels_ == 2) {
      pairing = ChoosePairing(frames, coded);
    } else {
      for (std::size_t c = 0; c < channels_; ++c) orders_[c] = BestOrder(Lane(c), frames, nullptr);
    }

    std::uint8_t* const head = bits_.data();
    std::memset(head, 0, kHeadBytes + 4 * channels_);
    head[0] = pairing;
    std::uint8_t* at = head + kHeadBytes + 4 * channels_;
    for (std::size_t c = 0; c < channels_; ++c) {
      const std::size_t lane = c < 2 ? coded[c] : c;
      PutLe32(head + kHeadBytes + 4 * c, static_cast<std::uint32_t>(at - head));
      at = PackLane(Lane(lane), frames, orders_[lane], at);
    }
    std::memset(at, 0, kReadAhead);
    const std::size_t size =
        (static_cast<std::size_t>(at - head) + kReadAhead + kAlign - 1) / kAlign * kAlign;
    return size < frames * channels_ * 2 ? size : 0;
  }
  const std::uint8_t* Bits() const { return bits_.data(); }

 private:
  std::int32_t* Lane(std::size_t lane) { return lanes_.data() + lane * kBlockFrames; }

  void Split(const std::int16_t* samples, std::size_t frames) {
    for (std::size_t c = 0; c < channels_; ++c) {
      std::int32_t* lane = Lane(c);
      for (std::size_t f = 0; f < frames; ++f) lane[f] = samples[f * channels_ + c];
    }
    if (channels_ != 2) return;
    std::int32_t* side = Lane(2);
    for (std::size_t f = 0; f < frames; ++f) side[f] = Lane(0)[f] - Lane(1)[f];
  }

  // The order whose residuals are smallest in sum; that sum, when asked.
  static unsigned BestOrder(const std::int32_t* lane, std::size_t frames, std::uint64_t* sum) {
    std::array<std::uint64_t, 4> sums{};
    std::int32_t a = 0, b = 0, c = 0;
    for (std::size_t f = 0; f < frames; ++f) {
      const std::int32_t x = lane[f];
      sums[0] += static_cast<std::uint32_t>(std::abs(x));
      sums[1] += static_cast<std::uint32_t>(std::abs(x - a));
      sums[2] += static_cast<std::uint32_t>(std::abs(x - 2 * a + b));
      sums[3] += static_cast<std::uint32_t>(std::abs(x - 3 * a + 3 * b - c));
      c = b;
      b = a;
      a = x;
    }
    const auto best =
        static_cast<unsigned>(std::min_element(sums.begin(), sums.end()) - sums.begin());
    if (sum) *sum = sums[best];
    return best;
  }

  // Two channels as they are, or one of them and their difference: whichever predicts better.
  std::uint8_t ChoosePairing(std::size_t frames, std::array<std::size_t, 2>& coded) {
    std::array<std::uint64_t, 3> cost{};
    for (std::size_t lane = 0; lane < 3; ++lane) {
      orders_[lane] = BestOrder(Lane(lane), frames, &cost[lane]);
    }
    const std::uint64_t apart = cost[0] + cost[1], leftSide = cost[0] + cost[2],
                        sideRight = cost[2] + cost[1];
    if (leftSide < apart && leftSide <= sideRight) {
      coded = {0, 2};
      return kLeftSide;
    }
    if (sideRight < apart) {
      coded = {2, 1};
      return kSideRight;
    }
    return kApart;
  }

  // One lane's bits from `at`; where they end.
  std::uint8_t* PackLane(const std::int32_t* lane, std::size_t frames, unsigned order,
                         std::uint8_t* at) {
    Predictor p(order);
    for (std::size_t f = 0; f < frames; ++f) {
      const std::int32_t residual = lane[f] - p.Predicted();
      residuals_[f] = ZigZag(residual);
      p.Next(residual);
    }
    BitWriter out(at);
    out.Put(order, kOrderBits);
    for (std::size_t part = 0; part < frames; part += kPartFrames) {
      const std::size_t end = std::min(frames, part + kPartFrames);
      const unsigned k = BestParam(part, end);
      out.Put(k, kParamBits);
      for (std::size_t f = part; f < end; ++f) out.PutRice(residuals_[f], k);
    }
    return out.Flush();
  }

  // The Rice parameter that codes residuals [from, to) in the fewest bits: near the one their
  // mean suggests, or one of the smallest when a few large ones make the mean (a jump now and
  // then, escaped, in a part that is otherwise still).
  unsigned BestParam(std::size_t from, std::size_t to) const {
    std::uint64_t sum = 0;
    for (std::size_t f = from; f < to; ++f) sum += residuals_[f];
    const std::uint64_t mean = sum / (to - from);
    const unsigned guess = mean == 0 ? 0 : static_cast<unsigned>(std::bit_width(mean)) - 1;
    unsigned best = 0;
    std::uint64_t fewest = UINT64_MAX;
    const auto tryParam = [&](unsigned k) {
      std::uint64_t bits = 0;
      for (std::size_t f = from; f < to; ++f) bits += RiceBits(residuals_[f], k);
      if (bits < fewest) {
        fewest = bits;
        best = k;
      }
    };
    for (unsigned k = 0; k < 3; ++k) tryParam(k);
    for (unsigned k = std::max(guess, 4u) - 1; k <= std::min(guess + 1, kMaxParam); ++k) {
      tryParam(k);
    }
    return best;
  }

  std::size_t channels_;
  std::vector<std::int32_t> lanes_;
  std::vector<std::uint32_t> residuals_;
  std::vector<unsigned> orders_;  // each lane's
  std::vector<std::uint8_t> bits_;
};

PcmPack::Scratch::Scratch(const PcmPack& pack)
    : samples_(kBlockFrames * static_cast<std::size_t>(pack.channels_)) {}

PcmPack::PcmPack(int channels, std::size_t maxFrames)
    : channels_(std::max(channels, 1)),
      maxBlocks_((maxFrames + kBlockFrames - 1) / kBlockFrames),
      rawBlockBytes_(kBlockFrames * static_cast<std::size_t>(channels_) * 2),
      starts_(maxBlocks_ + 1, 0),
      pending_(kBlockFrames * static_cast<std::size_t>(channels_)),
      encoder_(std::make_unique<Encoder>(channels_)) {
  // Each block takes its raw size at most.
  reservedBytes_ = std::max<std::size_t>(maxBlocks_ * rawBlockBytes_, 1);
  void* room = mmap(nullptr, reservedBytes_, PROT_READ | PROT_WRITE,
                    MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
  if (room == MAP_FAILED) throw std::bad_alloc();
  store_ = static_cast<std::uint8_t*>(room);
}

PcmPack::~PcmPack() {
  munmap(store_, reservedBytes_);
}

void PcmPack::Append(const std::int16_t* samples, std::size_t frames) {
  if (!encoder_ || frames > maxBlocks_ * kBlockFrames - appended_) {
    throw std::length_error("more frames than the pack has room for");
  }
  const auto channels = static_cast<std::size_t>(channels_);
  while (frames > 0) {
    const std::size_t filled = appended_ % kBlockFrames;
    const std::size_t n = std::min(frames, kBlockFrames - filled);
    std::copy_n(samples, n * channels, pending_.data() + filled * channels);
    samples += n * channels;
    frames -= n;
    appended_ += n;
    if (appended_ % kBlockFrames == 0) Publish(kBlockFrames);
  }
}

void PcmPack::Finish() {
  if (!encoder_) return;
  if (const std::size_t left = appended_ % kBlockFrames) Publish(left);
  // The writer's room goes with it.
  encoder_.reset();
  std::vector<std::int16_t>().swap(pending_);
}

void PcmPack::Publish(std::size_t frames) {
  const std::size_t block = (appended_ - 1) / kBlockFrames;
  std::uint8_t* at = store_ + starts_[block];
  std::size_t size = encoder_->Pack(pending_.data(), frames);
  if (size > 0) {
    std::memcpy(at, encoder_->Bits(), size);
  } else {
    size = frames * static_cast<std::size_t>(channels_) * 2;
    std::memcpy(at, pending_.data(), size);
  }
  starts_[block + 1] = starts_[block] + size;
  published_.store(appended_, std::memory_order_release);
}

std::size_t PcmPack::PackedBytes() const {
  const std::size_t frames = Frames();
  return starts_[(frames + kBlockFrames - 1) / kBlockFrames];
}

const std::int16_t* PcmPack::Read(std::size_t block, Scratch& scratch) const {
  if (scratch.block_ == block) return scratch.decoded_;
  const std::size_t frames =
      std::min(kBlockFrames, Frames() - std::min(Frames(), block * kBlockFrames));
  const std::uint8_t* at = store_ + starts_[block];
  const std::size_t size = starts_[block + 1] - starts_[block];
  if (size == frames * static_cast<std::size_t>(channels_) * 2) {
    scratch.decoded_ = reinterpret_cast<const std::int16_t*>(at);
  } else {
    Decode(at, frames, scratch);
    scratch.decoded_ = scratch.samples_.data();
  }
  scratch.block_ = block;
  return scratch.decoded_;
}

void PcmPack::Decode(const std::uint8_t* block, std::size_t frames, Scratch& scratch) const {
  const auto channels = static_cast<std::size_t>(channels_);
  const auto bits = [&](std::size_t c) { return block + GetLe32(block + kHeadBytes + 4 * c); };
  std::int16_t* const out = scratch.samples_.data();
  Out pair{out, channels};
  if (channels == 2 && block[0] == kLeftSide) pair = {out, 2, 0, 1, -1};
  if (channels == 2 && block[0] == kSideRight) pair = {out, 2, 1, 0, 1};
  std::size_t c = 0;
  for (; c + 1 < channels; c += 2) {
    pair.at = out + c;
    DecodePair(bits(c), bits(c + 1), frames, pair);
  }
  if (c < channels) DecodeOne(bits(c), frames, {out + c, channels});
}

}  // namespace klossa::media
