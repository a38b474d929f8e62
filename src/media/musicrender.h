// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The music rendered once: a worker thread plays the MIDI piece through FluidSynth as fast as it
// can into memory, at the mixer's own rate and format, and the mixer's music hook plays it from
// there and loops it. Live synthesis cost the game a hundredth of a core for as long as the music
// played; rendered, the piece costs about half a second of one core, once, after the first frame.
//
// At 16 bits a sample, as the mixer nearly always has it, the music is kept packed
// (media/pcmpack.h), in under half the memory, and each block the mixer reaches is decoded as it
// plays: a small part of the little the music costs the audio thread. Float samples stay raw.
//
// Playback begins as soon as the first step is in, rather than when the whole piece is: the
// worker runs some hundred and fifty times faster than the music, so it is far ahead before the
// listener could notice, and the music starts as early as it did live. Should the worker ever
// fall behind, the music waits for it rather than play what is not there.

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "media/pcmpack.h"

typedef struct _fluid_synth_t fluid_synth_t;
typedef struct _fluid_player_t fluid_player_t;

namespace klossa::media {

// What the mixer plays: its rate, its SDL sample format and its channels.
struct PcmFormat {
  int rate = 44100;
  std::uint16_t format = 0x8010;  // AUDIO_S16LSB
  int channels = 2;
  std::size_t FrameBytes() const;
};

class RenderedPiece {
 public:
  using Clock = std::chrono::steady_clock;
  enum class State { Rendering, Ready, Failed };

  // The synthesizer's gain as the mixer's own MIDI decoder sets it at full music volume: with it
  // the rendered music matches the live one sample for sample (bench/music_compare.sh).
  static constexpr float kGain = 1.2f;
  // Longer pieces are cut here, so that a stray file cannot fill the memory: about 50 MB.
  static constexpr double kLongestSeconds = 5 * 60;

  // Starts the worker. seconds: the piece's own length, when its file tells; the piece loops
  // there, and what still rings past it sounds over the next start, as it did live. Without one
  // the piece lasts until the synthesizer has played everything out.
  RenderedPiece(std::string midiFile, std::string soundfont, std::optional<double> seconds,
                const PcmFormat& format);
  // Stops the worker, if it still runs, and waits for it.
  ~RenderedPiece();
  RenderedPiece(const RenderedPiece&) = delete;
  RenderedPiece& operator=(const RenderedPiece&) = delete;

  // --- the game's thread
  State Status() const { return state_.load(std::memory_order_acquire); }
  // Why the render failed; only once Status() says so.
  const std::string& Failure() const { return failure_; }
  // Frames in one run of the piece; final once Ready.
  std::size_t LoopFrames() const { return loopEnd_.load(std::memory_order_acquire); }
  // Frames rendered so far: the run and what rings on past its end.
  std::size_t RenderedFrames() const { return rendered_.load(std::memory_order_acquire); }
  // Frames of the run's end that ring on past it; once Ready.
  std::size_t RingingFrames() const { return tailEnd_ - LoopFrames(); }
  // The bytes the rendered music takes in memory: packed (and its raw first block), when it is.
  std::size_t PcmBytes() const;
  // Waits for a worker that has finished, so its thread goes too. Never waits for one that runs.
  void Reap();

  // Plays from the beginning at the mixer's next turn.
  void Play();
  // Silences it at the mixer's next turn.
  void Stop();
  // How often the run begun by the last Play has passed its end by now, as heard.
  unsigned EndsHeard() const;
  // How long until the run sounding passes its end, as heard; nullopt while nothing plays or
  // the run's length is not yet known.
  std::optional<Clock::duration> UntilNextEnd() const;

  // --- SDL's audio thread: the mixer's music hook, its argument this piece.
  static void Hook(void* piece, std::uint8_t* stream, int bytes);

 private:
  static constexpr std::size_t kStepFrames = 1024;

  void Render(const std::string& midiFile, const std::string& soundfont);
  // Why it stopped short, or nothing.
  const char* RenderSteps(fluid_synth_t* synth, fluid_player_t* player);
  // Where the render writes the step that starts at frame `frames`.
  std::uint8_t* StepRoom(std::size_t frames);
  bool RungOut(const std::uint8_t* step, std::size_t at, bool floats);
  void Fail(std::string why);
  // Copies (or mixes in) frames [from, from + frames) of the PCM to out; a packed piece's blocks
  // are decoded into the reading's scratch.
  void CopyOut(PcmPack::Scratch* reading, std::size_t from, std::size_t frames, std::uint8_t* out,
               bool mix) const;
  void Mix(std::uint8_t* stream, std::size_t frames);
  void Wrap(std::size_t end, std::size_t framesOut);
  std::int64_t HeardAt(std::size_t frames) const;

  const PcmFormat format_;
  const std::size_t frameBytes_;
  const std::size_t ownLength_;  // frames; 0 when the file does not tell
  const std::size_t maxFrames_;
  // The longest piece's room, reserved as address space up front so that it never moves while
  // played; only the pages the render writes take memory, and all of it goes back at once.
  // Packed, the pack holds it instead, and the render's steps come through step_; the first
  // block stays raw in head_ as well, so that the music starts on the first step rendered, as
  // it did unpacked, rather than a whole block later (and a mixer's turn late).
  std::size_t reservedBytes_ = 0;
  std::uint8_t* pcm_ = nullptr;
  std::unique_ptr<PcmPack> pack_;
  std::vector<std::int16_t> step_;
  std::vector<std::int16_t> head_;
  // Where the run and the carry read, each decoding into its own scratch.
  std::unique_ptr<PcmPack::Scratch> runReading_, carryReading_;
  std::string failure_;        // written before state_ says Failed
  std::size_t tailEnd_ = 0;    // the end of what rings past the run; final before Ready

  std::atomic<State> state_{State::Rendering};
  std::atomic<bool> cancel_{false};
  std::atomic<std::size_t> rendered_{0};  // frames the audio thread may read
  std::atomic<std::size_t> loopEnd_;      // where a run ends and the next begins
  std::atomic<bool> playing_{false};
  std::atomic<std::uint32_t> serial_{0};       // one more for each Play
  std::atomic<std::uint64_t> ends_{0};         // the audio thread's serial and ends in its run
  std::atomic<std::int64_t> lastEndHeard_{0};  // when the latest end sounds, steady clock
  std::atomic<std::int64_t> nextEndHeard_{0};  // when the run sounding ends; 0 when unknown

  std::uint32_t playSerial_ = 0;  // the game's thread's copy of serial_

  // The audio thread's own.
  std::uint32_t mixSerial_ = 0;
  std::size_t position_ = 0;
  std::size_t carryAt_ = 0, carryEnd_ = 0;  // the last run's ringing-out, mixed over this one
  std::uint32_t endsInRun_ = 0;

  std::thread worker_;  // last: it starts once everything above is in place
};

}  // namespace klossa::media
