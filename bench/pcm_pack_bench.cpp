// SPDX-License-Identifier: GPL-3.0-or-later
// The game's music as it is kept in memory: renders the piece as the game does (at 44.1 kHz,
// 16-bit stereo, the instruments the game finds), says how many bytes it holds packed beside
// its raw size, checks that the mixer hears it to the bit as it would the raw piece, and times
// the decoding, the cost the audio thread pays for every sample played.
//
//   klossa_pcm_pack_bench [MIDI_FILE]
//
// The game's own start.mid unless told.

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "media/midilength.h"
#include "media/musicrender.h"
#include "media/pcmpack.h"
#include "media/soundfont.h"

namespace {

using klossa::media::PcmFormat;
using klossa::media::PcmPack;
using klossa::media::RenderedPiece;
using Clock = std::chrono::steady_clock;

constexpr std::uint16_t kS16BigEndian = 0x9010;  // SDL's AUDIO_S16MSB

double Seconds(Clock::duration d) {
  return std::chrono::duration<double>(d).count();
}

// Every block decoded, over and over, for about a second: nanoseconds a sample.
double DecodeNs(const PcmPack& pack) {
  PcmPack::Scratch scratch(pack);
  const std::size_t blocks = (pack.Frames() + PcmPack::kBlockFrames - 1) / PcmPack::kBlockFrames;
  std::uint64_t samples = 0;
  std::int64_t sink = 0;
  const auto start = Clock::now();
  while (Clock::now() - start < std::chrono::seconds(1)) {
    // Backwards and forwards, so that the scratch never holds the block asked for.
    for (std::size_t b = 0; b < blocks; ++b) sink += pack.Read(b, scratch)[7];
    for (std::size_t b = blocks; b-- > 0;) sink += pack.Read(b, scratch)[7];
    samples += 2 * pack.Frames() * static_cast<std::size_t>(pack.Channels());
  }
  const double ns = Seconds(Clock::now() - start) * 1e9 / static_cast<double>(samples);
  if (sink == 42) std::puts("");
  return ns;
}

// What the mixer hears of `frames` from the start, a turn of 1024 frames at a time.
std::vector<std::int16_t> Heard(RenderedPiece& piece, std::size_t frames) {
  std::vector<std::int16_t> heard(2 * frames, 0);
  piece.Play();
  for (std::size_t at = 0; at < frames; at += 1024) {
    const std::size_t turn = std::min<std::size_t>(1024, frames - at);
    RenderedPiece::Hook(&piece, reinterpret_cast<std::uint8_t*>(heard.data() + 2 * at),
                        static_cast<int>(turn * 4));
  }
  return heard;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string file = argc > 1 ? argv[1] : KLOSSA_BENCH_DATA_DIR "/start.mid";
  const std::string font =
      klossa::media::FindSoundfont(klossa::media::StandardSoundfontSearch("")).path;
  if (font.empty()) {
    std::fprintf(stderr, "no soundfont installed\n");
    return 1;
  }
  const auto started = Clock::now();
  RenderedPiece piece(file, font, klossa::media::MidiFileLength(file), PcmFormat{});
  while (piece.Status() == RenderedPiece::State::Rendering) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  if (piece.Status() != RenderedPiece::State::Ready) {
    std::fprintf(stderr, "%s: %s\n", file.c_str(), piece.Failure().c_str());
    return 1;
  }
  const double renderSeconds = Seconds(Clock::now() - started);
  const std::size_t frames = piece.RenderedFrames();
  const std::size_t raw = frames * 4;
  std::printf("piece      %s\n", file.c_str());
  std::printf("render     %.3f s, %zu frames (%zu in a run, %zu ringing on)\n", renderSeconds,
              frames, piece.LoopFrames(), piece.RingingFrames());
  std::printf("held       %zu bytes packed of %zu raw: %.1f %%\n", piece.PcmBytes(), raw,
              100.0 * static_cast<double>(piece.PcmBytes()) / static_cast<double>(raw));

  // The first run as the mixer hears it, a turn of 1024 frames at a time.
  const std::size_t run = piece.LoopFrames();
  const auto hookStart = Clock::now();
  const std::vector<std::int16_t> heard = Heard(piece, run);
  const double hookNs = Seconds(Clock::now() - hookStart) * 1e9 / static_cast<double>(2 * run);

  // The same piece kept raw (big-endian samples are not packed; their bytes turned back here):
  // what the mixer hears of both, over two runs and the ringing-out between, to the bit.
  RenderedPiece rawPiece(file, font, klossa::media::MidiFileLength(file),
                         PcmFormat{44100, kS16BigEndian, 2});
  while (rawPiece.Status() == RenderedPiece::State::Rendering) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  std::vector<std::int16_t> raw2 = Heard(rawPiece, 2 * run);
  for (std::int16_t& v : raw2) {
    v = static_cast<std::int16_t>(static_cast<std::uint16_t>(v) << 8 |
                                  static_cast<std::uint16_t>(v) >> 8);
  }
  const bool same = Heard(piece, 2 * run) == raw2;
  std::printf("raw        %s to the bit over two runs\n", same ? "the same" : "NOT the same");

  PcmPack pack(2, run);
  const auto packStart = Clock::now();
  pack.Append(heard.data(), run);
  pack.Finish();
  const double packNs = Seconds(Clock::now() - packStart) * 1e9 / static_cast<double>(2 * run);
  std::printf("pack       %.2f ns a sample\n", packNs);
  std::printf("decode     %.2f ns a sample (every block, over and over)\n", DecodeNs(pack));
  std::printf("hook       %.2f ns a sample (the first run once, as the mixer asks for it)\n",
              hookNs);
  return same ? 0 : 1;
}
