// SPDX-License-Identifier: GPL-3.0-or-later
#include "media/musicrender.h"

#include <SDL.h>
#include <fluidsynth.h>
#include <malloc.h>
#include <sys/mman.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <mutex>
#include <new>

#include "media/openmp.h"
#include "media/soundfontsubset.h"

namespace klossa::media {
namespace {

// Past the piece's end the render goes on while the music still rings; a step this quiet (the
// synthesizer's dither and no more) has rung out.
constexpr int kQuietS16 = 2;
constexpr float kQuietFloat = 2.0f / 32768.0f;

bool FloatSamples(std::uint16_t format) {
  return SDL_AUDIO_BITSIZE(format) == 32;
}

// The synthesizer's own complaints would come as a handful of lines for one bad file; the
// device says in one line why the music is off.
void QuietSynthLog() {
  static std::once_flag once;
  std::call_once(once, [] {
    for (const int level : {FLUID_ERR, FLUID_WARN, FLUID_INFO}) {
      fluid_set_log_function(level, nullptr, nullptr);
    }
  });
}

struct Synth {
  fluid_settings_t* settings = nullptr;
  fluid_synth_t* synth = nullptr;
  fluid_player_t* player = nullptr;
  // Read by the synthesizer for samples while it plays: goes after it.
  std::unique_ptr<ServedSoundfont> served;
  ~Synth() {
    if (player) delete_fluid_player(player);
    if (synth) delete_fluid_synth(synth);
    if (settings) delete_fluid_settings(settings);
  }
};

// One past the last frame of [from, count) louder than the synthesizer's dither; from if none.
std::size_t PastLastLoud(const std::uint8_t* frames, std::size_t from, std::size_t count,
                         bool floats) {
  for (std::size_t f = count; f > from; --f) {
    for (std::size_t channel = 0; channel < 2; ++channel) {
      const std::size_t at = 2 * (f - 1) + channel;
      const bool loud =
          floats ? std::fabs(reinterpret_cast<const float*>(frames)[at]) > kQuietFloat
                 : std::abs(reinterpret_cast<const std::int16_t*>(frames)[at]) > kQuietS16;
      if (loud) return f;
    }
  }
  return from;
}

// The synthesizer writes two channels of 16-bit or of float samples, as the mixer's decoder has
// it write them, converted when the mixer wants other channels or samples.
class StepWriter {
 public:
  StepWriter(const PcmFormat& format, std::size_t frames)
      : floats_(FloatSamples(format.format)),
        frames_(frames),
        outBytes_(frames * format.FrameBytes()),
        stream_(nullptr, SDL_FreeAudioStream) {
    const std::uint16_t synthFormat = floats_ ? AUDIO_F32SYS : AUDIO_S16SYS;
    if (synthFormat == format.format && format.channels == 2) return;
    stream_.reset(SDL_NewAudioStream(synthFormat, 2, format.rate, format.format,
                                     static_cast<Uint8>(format.channels), format.rate));
    step_.resize(frames * (floats_ ? 4 : 2) * 2);
  }

  bool Ready() const { return step_.empty() || stream_; }
  bool Floats() const { return floats_; }

  // One step into out; written: the synthesizer's own samples of it.
  const char* Write(fluid_synth_t* synth, std::uint8_t* out, const std::uint8_t*& written) {
    std::uint8_t* target = stream_ ? step_.data() : out;
    const int frames = static_cast<int>(frames_);
    const int result = floats_
                           ? fluid_synth_write_float(synth, frames, target, 0, 2, target, 1, 2)
                           : fluid_synth_write_s16(synth, frames, target, 0, 2, target, 1, 2);
    if (result != FLUID_OK) return "the synthesizer stopped";
    written = target;
    if (!stream_) return nullptr;
    if (SDL_AudioStreamPut(stream_.get(), target, static_cast<int>(step_.size())) != 0 ||
        SDL_AudioStreamGet(stream_.get(), out, static_cast<int>(outBytes_)) < 0) {
      return "the mixer's format cannot be made";
    }
    return nullptr;
  }

 private:
  bool floats_;
  std::size_t frames_;
  std::size_t outBytes_;
  std::unique_ptr<SDL_AudioStream, void (*)(SDL_AudioStream*)> stream_;
  std::vector<std::uint8_t> step_;
};

// The synthesizer as the mixer's decoder sets it up: its defaults (reverb and chorus on) at the
// mixer's rate and the decoder's gain.
const char* StartSynth(Synth& s, int rate, const std::string& midiFile,
                       const std::string& soundfont) {
  s.settings = new_fluid_settings();
  if (!s.settings) return "no synthesizer settings";
  fluid_settings_setnum(s.settings, "synth.sample-rate", static_cast<double>(rate));
  // The sample data is read whole, as the synthesizer reads every soundfont by default: read
  // sample by sample instead, each in a buffer of its own, the music comes out slightly other than
  // it is. The cut soundfont's sample data holds only the samples of the instruments the piece can
  // play, so the whole of it is little to hold; the music is the same to the sample as on the
  // whole soundfont (bench/music_compare.sh).
  fluid_settings_setint(s.settings, "synth.dynamic-sample-loading", 0);
  // Each voice the synthesizer may sound at once is some ten kilobytes held through the render.
  // The piece sounds at most 33 at a time with the soundfont we look for first (twice that with
  // one of stereo samples); past 128 the synthesizer would cut the oldest note short.
  fluid_settings_setint(s.settings, "synth.polyphony", 128);
  s.synth = new_fluid_synth(s.settings);
  if (!s.synth) return "no synthesizer";
  // Only the presets the piece can select are loaded: the synthesizer's zones for the rest of the
  // soundfont would be megabytes held through the render unheard.
  if (LoadSoundfontForPiece(s.synth, s.settings, soundfont, midiFile, s.served) == FLUID_FAILED) {
    return "the soundfont cannot be loaded";
  }
  s.player = new_fluid_player(s.synth);
  if (!s.player) return "no MIDI player";
  if (fluid_player_add(s.player, midiFile.c_str()) != FLUID_OK) return "the file cannot be read";
  fluid_synth_set_gain(s.synth, RenderedPiece::kGain);
  fluid_player_set_loop(s.player, 1);
  if (fluid_player_play(s.player) != FLUID_OK) return "the file cannot be played";
  return nullptr;
}

}  // namespace

std::size_t PcmFormat::FrameBytes() const {
  return static_cast<std::size_t>(SDL_AUDIO_BITSIZE(format) / 8) *
         static_cast<std::size_t>(channels);
}

RenderedPiece::RenderedPiece(std::string midiFile, std::string soundfont,
                             std::optional<double> seconds, const PcmFormat& format)
    : format_(format),
      frameBytes_(format.FrameBytes()),
      ownLength_(seconds ? std::max<std::size_t>(
                               1, static_cast<std::size_t>(std::llround(*seconds * format.rate)))
                         : 0),
      maxFrames_(static_cast<std::size_t>(kLongestSeconds * format.rate)),
      loopEnd_(ownLength_ ? std::min(ownLength_, maxFrames_) : SIZE_MAX) {
  if (format.format == AUDIO_S16SYS) {
    pack_ = std::make_unique<PcmPack>(format.channels, maxFrames_ + kStepFrames);
    step_.resize(kStepFrames * static_cast<std::size_t>(format.channels));
    head_.resize(PcmPack::kBlockFrames * static_cast<std::size_t>(format.channels));
    runReading_ = std::make_unique<PcmPack::Scratch>(*pack_);
    carryReading_ = std::make_unique<PcmPack::Scratch>(*pack_);
  } else {
    reservedBytes_ = (maxFrames_ + kStepFrames) * frameBytes_;
    void* room = mmap(nullptr, reservedBytes_, PROT_READ | PROT_WRITE,
                      MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (room == MAP_FAILED) throw std::bad_alloc();
    pcm_ = static_cast<std::uint8_t*>(room);
  }
  QuietSynthLog();
  worker_ = std::thread([this, midiFile = std::move(midiFile), soundfont = std::move(soundfont)] {
    Render(midiFile, soundfont);
  });
}

RenderedPiece::~RenderedPiece() {
  cancel_.store(true);
  if (worker_.joinable()) worker_.join();
  if (pcm_) munmap(pcm_, reservedBytes_);
}

void RenderedPiece::Reap() {
  if (worker_.joinable() && Status() != State::Rendering) worker_.join();
}

std::size_t RenderedPiece::PcmBytes() const {
  return pack_ ? pack_->PackedBytes() + head_.size() * sizeof head_[0]
               : RenderedFrames() * frameBytes_;
}

void RenderedPiece::Fail(std::string why) {
  failure_ = std::move(why);
  state_.store(State::Failed, std::memory_order_release);
}

void RenderedPiece::Render(const std::string& midiFile, const std::string& soundfont) {
  SetOpenMpThreads(1);
  // The start-up's freed pictures go back first: the render adds the soundfont and the music to
  // what the game holds, and this is its highest point.
  malloc_trim(0);
  try {
    Synth synth;
    if (const char* why = StartSynth(synth, format_.rate, midiFile, soundfont)) return Fail(why);
    if (const char* why = RenderSteps(synth.synth, synth.player)) return Fail(why);
    // The synthesizer and its soundfont go now, as soon as the music is in: they are the
    // larger part of what the music needs.
  } catch (const std::bad_alloc&) {
    return Fail("not enough memory");
  }
  // The soundfont's samples were allocated on this thread's own heap, which keeps freed memory
  // for later unless told to hand it back.
  malloc_trim(0);
  state_.store(State::Ready, std::memory_order_release);
}

const char* RenderedPiece::RenderSteps(fluid_synth_t* synth, fluid_player_t* player) {
  StepWriter writer(format_, kStepFrames);
  if (!writer.Ready()) return "the mixer's format cannot be made";
  std::size_t frames = 0;
  bool rungOut = false;
  while (!cancel_.load(std::memory_order_relaxed) && frames < maxFrames_) {
    const bool playing = fluid_player_get_status(player) == FLUID_PLAYER_PLAYING;
    if (ownLength_ ? frames >= ownLength_ && (rungOut || !playing) : !playing) break;
    const std::uint8_t* written = nullptr;
    std::uint8_t* step = StepRoom(frames);
    if (const char* why = writer.Write(synth, step, written)) return why;
    if (ownLength_ && frames + kStepFrames > ownLength_) {
      rungOut = RungOut(written, frames, writer.Floats());
    }
    frames += kStepFrames;
    if (pack_) pack_->Append(reinterpret_cast<const std::int16_t*>(step), kStepFrames);
    // Packed, the audio thread may read the head step by step, and past it whole blocks.
    rendered_.store(
        pack_ ? std::max(std::min(frames, PcmPack::kBlockFrames), pack_->Frames()) : frames,
        std::memory_order_release);
  }
  if (pack_) {
    pack_->Finish();
    rendered_.store(pack_->Frames(), std::memory_order_release);
  }
  // A file the player could not read plays as a moment's silence that would end over and over.
  if (frames == 0 || fluid_player_get_total_ticks(player) <= 0) return "the file cannot be read";
  loopEnd_.store(std::min(loopEnd_.load(), frames), std::memory_order_release);
  tailEnd_ = std::clamp(tailEnd_, loopEnd_.load(), frames);
  return nullptr;
}

std::uint8_t* RenderedPiece::StepRoom(std::size_t frames) {
  if (!pack_) return pcm_ + frames * frameBytes_;
  if (frames < PcmPack::kBlockFrames) {
    return reinterpret_cast<std::uint8_t*>(head_.data()) + frames * frameBytes_;
  }
  return reinterpret_cast<std::uint8_t*>(step_.data());
}

// Past the end only what still rings is kept, for the next run's start; a step wholly past it
// and quiet ends the render.
bool RenderedPiece::RungOut(const std::uint8_t* step, std::size_t at, bool floats) {
  const std::size_t from = at < ownLength_ ? ownLength_ - at : 0;
  const std::size_t loud = PastLastLoud(step, from, kStepFrames, floats);
  if (loud > from) tailEnd_ = at + loud;
  return from == 0 && loud == 0;
}

void RenderedPiece::Play() {
  playSerial_ = serial_.load(std::memory_order_relaxed) + 1;
  serial_.store(playSerial_, std::memory_order_release);
  nextEndHeard_.store(0, std::memory_order_release);
  playing_.store(true, std::memory_order_release);
}

void RenderedPiece::Stop() {
  playing_.store(false, std::memory_order_release);
}

unsigned RenderedPiece::EndsHeard() const {
  const std::uint64_t ends = ends_.load(std::memory_order_acquire);
  if (static_cast<std::uint32_t>(ends >> 32) != playSerial_) return 0;
  auto count = static_cast<std::uint32_t>(ends);
  const auto now = Clock::now().time_since_epoch().count();
  if (count > 0 && now < lastEndHeard_.load(std::memory_order_acquire)) --count;
  return count;
}

std::optional<RenderedPiece::Clock::duration> RenderedPiece::UntilNextEnd() const {
  if (!playing_.load(std::memory_order_acquire)) return {};
  const Clock::duration now = Clock::now().time_since_epoch();
  // An end the mixer has passed but that has not yet left it comes first.
  const Clock::duration passed(lastEndHeard_.load(std::memory_order_acquire));
  if (passed > now) return passed - now;
  const std::int64_t at = nextEndHeard_.load(std::memory_order_acquire);
  if (at == 0) return {};
  return Clock::duration(at) - now;
}

void RenderedPiece::Hook(void* piece, std::uint8_t* stream, int bytes) {
  auto* self = static_cast<RenderedPiece*>(piece);
  if (bytes <= 0 || !self->playing_.load(std::memory_order_acquire)) return;
  self->Mix(stream, static_cast<std::size_t>(bytes) / self->frameBytes_);
}

void RenderedPiece::Mix(std::uint8_t* stream, std::size_t frames) {
  const std::uint32_t serial = serial_.load(std::memory_order_acquire);
  if (serial != mixSerial_) {
    mixSerial_ = serial;
    position_ = carryAt_ = carryEnd_ = 0;
    endsInRun_ = 0;
    ends_.store(std::uint64_t{serial} << 32, std::memory_order_release);
  }
  if (state_.load(std::memory_order_acquire) == State::Failed) return;
  std::size_t done = 0;
  while (done < frames) {
    const std::size_t end = loopEnd_.load(std::memory_order_acquire);
    if (end == 0) return;
    if (position_ >= end) {
      Wrap(end, done);
      continue;
    }
    const std::size_t ready = rendered_.load(std::memory_order_acquire);
    if (position_ >= ready) return;  // the worker is behind: the music waits for it
    const std::size_t n = std::min({frames - done, end - position_, ready - position_});
    std::uint8_t* out = stream + done * frameBytes_;
    CopyOut(runReading_.get(), position_, n, out, false);
    if (carryAt_ < carryEnd_) {
      const std::size_t carried = std::min(n, carryEnd_ - carryAt_);
      CopyOut(carryReading_.get(), carryAt_, carried, out, true);
      carryAt_ += carried;
    }
    position_ += n;
    done += n;
  }
  // The run's end comes after this buffer and the frames of the run still to come after it; not
  // known while a piece without a length of its own renders.
  const std::size_t end = loopEnd_.load(std::memory_order_acquire);
  nextEndHeard_.store(end == SIZE_MAX ? 0 : HeardAt(frames + end - std::min(position_, end)),
                      std::memory_order_release);
}

// When the frame this many frames into the buffer being filled will sound, on the steady clock.
std::int64_t RenderedPiece::HeardAt(std::size_t frames) const {
  const auto ahead = std::chrono::duration_cast<Clock::duration>(
      std::chrono::duration<double>(static_cast<double>(frames) / format_.rate));
  return (Clock::now() + ahead).time_since_epoch().count();
}

// The run ends and the next begins on the following frame; what rang past the end sounds over
// its start. The end is heard once the frames before it have left the mixer.
void RenderedPiece::Wrap(std::size_t end, std::size_t framesOut) {
  carryAt_ = end;
  carryEnd_ = Status() == State::Ready ? tailEnd_ : rendered_.load(std::memory_order_acquire);
  position_ = 0;
  ++endsInRun_;
  lastEndHeard_.store(HeardAt(framesOut), std::memory_order_release);
  ends_.store(std::uint64_t{mixSerial_} << 32 | endsInRun_, std::memory_order_release);
}

void RenderedPiece::CopyOut(PcmPack::Scratch* reading, std::size_t from, std::size_t frames,
                            std::uint8_t* out, bool mix) const {
  while (frames > 0) {
    const std::uint8_t* source = nullptr;
    std::size_t n = frames;
    if (pack_) {
      const std::size_t block = from / PcmPack::kBlockFrames, within = from % PcmPack::kBlockFrames;
      n = std::min(frames, PcmPack::kBlockFrames - within);
      const std::int16_t* samples = block == 0 ? head_.data() : pack_->Read(block, *reading);
      source = reinterpret_cast<const std::uint8_t*>(samples) + within * frameBytes_;
    } else {
      source = pcm_ + from * frameBytes_;
    }
    const std::size_t bytes = n * frameBytes_;
    if (mix) {
      SDL_MixAudioFormat(out, source, format_.format, static_cast<Uint32>(bytes),
                         SDL_MIX_MAXVOLUME);
    } else {
      std::memcpy(out, source, bytes);
    }
    from += n;
    frames -= n;
    out += bytes;
  }
}

}  // namespace klossa::media
