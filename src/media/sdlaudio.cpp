// SPDX-License-Identifier: GPL-3.0-or-later
#include "media/sdlaudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdio>

#include "media/musicdevice.h"
#include "media/openmp.h"
#include "media/quietalsa.h"
#include "media/soundfont.h"
#include "media/wavedevice.h"

namespace klossa {
namespace {

constexpr int kWaveChannel = 0;
// About 23 ms at 44.1 kHz: short enough that a stone sounds as it lands, long enough not to
// stutter on a busy desktop.
constexpr int kChunkSamples = 1024;

// FluidSynth reads a soundfont's samples with OpenMP, one worker per core, and the workers then
// spin for a while before they sleep: a dozen busy threads for one small file. One thread does
// the job. The environment counts where the library is loaded only with the synthesizer (the
// window sets it before it loads the sound module); where it was loaded already, its own call
// sets the count for this thread, the one that opens the music.
void LimitSynthThreads() {
  media::SetOpenMpEnvironment();
  media::SetOpenMpThreads(1);
}

}  // namespace

SdlAudio::SdlAudio(std::string dataDirectory, std::string soundfont, Opening opening)
    : dataDirectory_(std::move(dataDirectory)), soundfont_(std::move(soundfont)) {
  wave_ = std::make_unique<media::WaveDevice>(dataDirectory_, -1);
  music_ = std::make_unique<media::MusicDevice>(dataDirectory_, false);
  music_->Hold();
  if (opening == Opening::Now) Start();
}

void SdlAudio::Start() {
  if (started_) return;
  started_ = true;
  LimitSynthThreads();
  const bool sound = OpenMixer();
  const bool music = sound && MusicReady(soundfont_);
  if (sound) wave_->Start(kWaveChannel);
  music_->Start(music, musicSoundfont_);
}

SdlAudio::~SdlAudio() {
  // Every chunk and the piece go before the output closes; the mixer frees nothing of ours.
  music_->Release();
  wave_->Release();
  if (mixer_) {
    Mix_CloseAudio();
    Mix_Quit();
  }
  if (sdlAudio_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

MediaDevice& SdlAudio::Wave() {
  return *wave_;
}

MediaDevice& SdlAudio::Sequencer() {
  return *music_;
}

std::chrono::milliseconds SdlAudio::DeliverNotifications() {
  music_->DeliverEnd();
  return music_->NextLook();
}

bool SdlAudio::OpenMixer() {
  // The window owns Ctrl+C and the quit events; SDL is here only for the speaker.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  media::SilenceAlsaLibraryErrors();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    std::fprintf(stderr, "klossa: no audio device (%s); playing without sound\n", SDL_GetError());
    return false;
  }
  sdlAudio_ = true;
  Mix_Init(MIX_INIT_MID);
  if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, kChunkSamples) != 0) {
    std::fprintf(stderr, "klossa: no audio device (%s); playing without sound\n", Mix_GetError());
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    sdlAudio_ = false;
    return false;
  }
  mixer_ = true;
  return Mix_AllocateChannels(kWaveChannel + 1) > kWaveChannel;
}

bool SdlAudio::MusicReady(const std::string& soundfont) {
  if (!Mix_HasMusicDecoder("MIDI")) {
    std::fprintf(stderr, "klossa: no MIDI decoder in SDL_mixer; playing without music\n");
    return false;
  }
  const media::SoundfontChoice choice =
      media::FindSoundfont(media::StandardSoundfontSearch(soundfont));
  if (choice.path.empty()) {
    if (choice.unusable.empty()) {
      std::fprintf(stderr, "klossa: no General MIDI soundfont found; playing without music\n");
    } else {
      std::fprintf(stderr, "klossa: soundfont %s not found, nor any other; playing without music\n",
                   choice.unusable.c_str());
    }
    return false;
  }
  if (!choice.unusable.empty()) {
    std::fprintf(stderr, "klossa: soundfont %s not found; using %s\n", choice.unusable.c_str(),
                 choice.path.c_str());
  }
  // FluidSynth would take a broken file without a word and play nothing.
  if (!media::UsableSoundfont(choice.path)) {
    std::fprintf(stderr, "music off: %s is not a usable soundfont\n", choice.path.c_str());
    return false;
  }
  musicSoundfont_ = choice.path;
  return true;
}

}  // namespace klossa
