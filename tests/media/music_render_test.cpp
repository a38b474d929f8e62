// SPDX-License-Identifier: GPL-3.0-or-later
// The music rendered once and played from memory: the mixer's hook driven by hand, frame by
// frame, and the device on SDL's dummy driver when the render goes wrong or is cut short.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "media/musicrender.h"
#include "media/sdlaudio.h"
#include "media/soundfont.h"
#include "soundfolder.h"

namespace klossa::mediatest {
namespace {

using media::PcmFormat;
using media::RenderedPiece;

using Clock = std::chrono::steady_clock;

constexpr int kRate = 44100;
// SDL's sample formats, as this little-endian machine names them.
constexpr std::uint16_t kU8 = 0x0008, kS16 = 0x8010, kS32 = 0x8020, kFloat = 0x8120;
constexpr std::size_t kFrameBytes = 4;  // 16-bit stereo
constexpr milliseconds kGiveUp{8000};

std::string SystemSoundfont() {
  return media::FindSoundfont(media::StandardSoundfontSearch("")).path;
}

std::size_t Frames(milliseconds time) {
  return static_cast<std::size_t>(time.count()) * kRate / 1000;
}

bool WaitWhileRendering(const RenderedPiece& piece) {
  const auto end = std::chrono::steady_clock::now() + kGiveUp;
  while (piece.Status() == RenderedPiece::State::Rendering &&
         std::chrono::steady_clock::now() < end) {
    std::this_thread::sleep_for(milliseconds(2));
  }
  return piece.Status() != RenderedPiece::State::Rendering;
}

// What the mixer would hear over `frames`, asked for a turn of 1024 frames at a time, its buffer
// filled with silence first as the mixer does.
std::vector<std::int16_t> Pull(RenderedPiece& piece, std::size_t frames) {
  std::vector<std::int16_t> heard(2 * frames, 0);
  for (std::size_t at = 0; at < frames; at += 1024) {
    const std::size_t turn = std::min<std::size_t>(1024, frames - at);
    RenderedPiece::Hook(&piece, reinterpret_cast<std::uint8_t*>(heard.data() + 2 * at),
                        static_cast<int>(turn * kFrameBytes));
  }
  return heard;
}

std::vector<std::int16_t> Slice(const std::vector<std::int16_t>& samples, std::size_t fromFrame,
                                std::size_t frames) {
  return {samples.begin() + static_cast<long>(2 * fromFrame),
          samples.begin() + static_cast<long>(2 * (fromFrame + frames))};
}

bool Silent(const std::vector<std::int16_t>& samples) {
  for (const std::int16_t s : samples) {
    if (s < -64 || s > 64) return false;
  }
  return true;
}

class Rendered : public ::testing::Test {
 protected:
  void SetUp() override {
    soundfont = SystemSoundfont();
    if (soundfont.empty()) GTEST_SKIP() << "no soundfont installed";
  }

  std::unique_ptr<RenderedPiece> Render(const std::string& name, std::optional<double> seconds) {
    auto piece = std::make_unique<RenderedPiece>(folder.Path() + "/" + name, soundfont, seconds,
                                                 PcmFormat{});
    EXPECT_TRUE(WaitWhileRendering(*piece)) << "the render never ended";
    return piece;
  }

  SoundFolder folder;
  std::string soundfont;
};

// A note that is over long before the piece ends: every run sounds the same, and each follows
// the one before on the very next frame.
TEST_F(Rendered, LoopsWithoutAGapAtTheFilesOwnLength) {
  folder.NoteThenRest("piece.mid", milliseconds(100), milliseconds(1500));
  auto piece = Render("piece.mid", 1.5);
  ASSERT_EQ(piece->Status(), RenderedPiece::State::Ready) << piece->Failure();
  const std::size_t run = piece->LoopFrames();
  EXPECT_EQ(run, Frames(milliseconds(1500)));
  EXPECT_EQ(piece->RingingFrames(), 0u);

  piece->Play();
  const std::vector<std::int16_t> heard = Pull(*piece, 3 * run + 1000);
  EXPECT_FALSE(Silent(Slice(heard, 0, Frames(milliseconds(100)))));
  EXPECT_EQ(Slice(heard, run, run), Slice(heard, 0, run));
  EXPECT_EQ(Slice(heard, 2 * run, run + 1000), Slice(heard, 0, run + 1000));
  std::this_thread::sleep_for(milliseconds(30));  // the last turn has left the mixer
  EXPECT_EQ(piece->EndsHeard(), 3u);
}

// A note held to the very end rings on past it: that sounds over the start of the next run, as
// it did when the synthesizer played on live, and has died away further in.
TEST_F(Rendered, WhatRingsPastTheEndSoundsOverTheNextStart) {
  folder.Piece("piece.mid", milliseconds(1500));
  auto piece = Render("piece.mid", 1.5);
  ASSERT_EQ(piece->Status(), RenderedPiece::State::Ready) << piece->Failure();
  const std::size_t run = piece->LoopFrames();
  const std::size_t ringing = piece->RingingFrames();
  ASSERT_GT(ringing, 0u);
  ASSERT_LT(ringing, run) << "the note rings for as long as the piece";

  piece->Play();
  const std::vector<std::int16_t> heard = Pull(*piece, 2 * run);
  EXPECT_NE(Slice(heard, run, ringing), Slice(heard, 0, ringing));
  EXPECT_EQ(Slice(heard, run + ringing, run - ringing), Slice(heard, ringing, run - ringing));
}

TEST_F(Rendered, StopSilencesAndPlayStartsFromTheBeginning) {
  folder.NoteThenRest("piece.mid", milliseconds(200), milliseconds(500));
  auto piece = Render("piece.mid", 0.5);
  ASSERT_EQ(piece->Status(), RenderedPiece::State::Ready) << piece->Failure();
  const std::size_t part = Frames(milliseconds(150));

  std::vector<std::int16_t> before = Pull(*piece, part);
  EXPECT_TRUE(Silent(before)) << "it sounds before Play";
  piece->Play();
  const std::vector<std::int16_t> first = Pull(*piece, part);
  piece->Stop();
  EXPECT_TRUE(Silent(Pull(*piece, part)));
  piece->Play();
  EXPECT_EQ(Pull(*piece, part), first);
  EXPECT_EQ(piece->EndsHeard(), 0u);
}

// The end of a run that a Play has replaced belongs to no one.
TEST_F(Rendered, EndsCountFromTheLatestPlay) {
  folder.NoteThenRest("piece.mid", milliseconds(50), milliseconds(100));
  auto piece = Render("piece.mid", 0.1);
  ASSERT_EQ(piece->Status(), RenderedPiece::State::Ready) << piece->Failure();
  piece->Play();
  Pull(*piece, 2 * piece->LoopFrames() + 10);
  std::this_thread::sleep_for(milliseconds(30));
  EXPECT_EQ(piece->EndsHeard(), 2u);
  piece->Play();
  EXPECT_EQ(piece->EndsHeard(), 0u);
  Pull(*piece, 10);
  EXPECT_EQ(piece->EndsHeard(), 0u);
}

// A piece far longer than any the game ships is cut where the memory it may take ends.
TEST_F(Rendered, ALongPieceIsCutAtFiveMinutes) {
  folder.Piece("long.mid", milliseconds(330000), false);
  auto piece = Render("long.mid", 330.0);
  ASSERT_EQ(piece->Status(), RenderedPiece::State::Ready) << piece->Failure();
  EXPECT_EQ(piece->LoopFrames(), static_cast<std::size_t>(RenderedPiece::kLongestSeconds * kRate));
  EXPECT_LE(piece->PcmBytes(), (piece->LoopFrames() + 1024) * kFrameBytes);
}

// At 16 bits a sample the music is held packed, in less than half its size; float samples raw.
TEST_F(Rendered, SixteenBitMusicIsHeldPacked) {
  folder.Piece("piece.mid", milliseconds(3000));
  auto piece = Render("piece.mid", 3.0);
  ASSERT_EQ(piece->Status(), RenderedPiece::State::Ready) << piece->Failure();
  EXPECT_GT(piece->PcmBytes(), 0u);
  EXPECT_LT(piece->PcmBytes(), piece->RenderedFrames() * kFrameBytes / 2);

  RenderedPiece floats(folder.Path() + "/piece.mid", soundfont, 3.0, {kRate, kFloat, 2});
  ASSERT_TRUE(WaitWhileRendering(floats));
  ASSERT_EQ(floats.Status(), RenderedPiece::State::Ready) << floats.Failure();
  EXPECT_EQ(floats.PcmBytes(), floats.RenderedFrames() * 8);
}

struct Unplayable {
  const char* label;
  const char* soundfont;  // "": the system's
  const char* bytes;      // nullptr: a good piece
  std::size_t size;
  const char* why;
};

class RenderFails : public Rendered, public ::testing::WithParamInterface<Unplayable> {};

// Whatever fails, the piece says so and the mixer hears nothing of it.
TEST_P(RenderFails, AndSaysWhy) {
  const Unplayable& c = GetParam();
  if (c.bytes) {
    folder.Bytes("piece.mid", std::string(c.bytes, c.size));
  } else {
    folder.Piece("piece.mid", milliseconds(300));
  }
  const std::string font = *c.soundfont ? folder.Path() + "/" + c.soundfont : soundfont;
  RenderedPiece piece(folder.Path() + "/piece.mid", font, std::nullopt, PcmFormat{});
  ASSERT_TRUE(WaitWhileRendering(piece));
  EXPECT_EQ(piece.Status(), RenderedPiece::State::Failed);
  EXPECT_EQ(piece.Failure(), c.why);
  piece.Play();
  std::vector<std::int16_t> heard(2048, 7);
  RenderedPiece::Hook(&piece, reinterpret_cast<std::uint8_t*>(heard.data()), 4096);
  EXPECT_EQ(heard, std::vector<std::int16_t>(2048, 7));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RenderFails,
    ::testing::Values(
        Unplayable{"SoundfontMissing", "gone.sf2", nullptr, 0, "the soundfont cannot be loaded"},
        // A track that says it is longer than the file.
        Unplayable{"TruncatedTrack", "",
                   "MThd\x00\x00\x00\x06\x00\x00\x00\x01\x01\xe0MTrk\x00\x00\x10\x00\x00\x90\x3c",
                   25, "the file cannot be read"},
        Unplayable{"NotMidi", "", "junk junk junk", 14, "the file cannot be read"}),
    [](const auto& info) { return std::string(info.param.label); });

// A sample as a level from -1 to 1.
double Level(const std::uint8_t* sample, std::uint16_t format) {
  switch (format) {
    case kU8:
      return (sample[0] - 128) / 128.0;
    case kS16: {
      std::int16_t v = 0;
      std::memcpy(&v, sample, 2);
      return v / 32768.0;
    }
    case kS32: {
      std::int32_t v = 0;
      std::memcpy(&v, sample, 4);
      return v / 2147483648.0;
    }
    default: {
      float v = 0;
      std::memcpy(&v, sample, 4);
      return v;
    }
  }
}

struct MixerFormat {
  const char* label;
  PcmFormat format;
};

class RenderedFor : public Rendered, public ::testing::WithParamInterface<MixerFormat> {};

// Whatever rate, samples and channels the mixer got from the sound card, the music comes in
// them: a run lasts the piece's length at that rate, and the note sounds in the front channels
// (SDL spreads stereo over more as it sees fit).
TEST_P(RenderedFor, TheMixersOwnFormat) {
  const PcmFormat& format = GetParam().format;
  folder.NoteThenRest("piece.mid", milliseconds(200), milliseconds(1000));
  RenderedPiece piece(folder.Path() + "/piece.mid", soundfont, 1.0, format);
  ASSERT_TRUE(WaitWhileRendering(piece));
  ASSERT_EQ(piece.Status(), RenderedPiece::State::Ready) << piece.Failure();
  EXPECT_EQ(piece.LoopFrames(), static_cast<std::size_t>(format.rate));

  const std::size_t frameBytes = format.FrameBytes();
  const std::uint8_t silence = format.format == kU8 ? 0x80 : 0;
  const std::size_t frames = static_cast<std::size_t>(format.rate) / 5;
  std::vector<std::uint8_t> heard(frames * frameBytes, silence);
  piece.Play();
  for (std::size_t at = 0; at < frames; at += 512) {
    const std::size_t turn = std::min<std::size_t>(512, frames - at);
    RenderedPiece::Hook(&piece, heard.data() + at * frameBytes, static_cast<int>(turn * frameBytes));
  }
  for (int channel = 0; channel < std::min(format.channels, 2); ++channel) {
    double loudest = 0;
    for (std::size_t f = 0; f < frames; ++f) {
      const std::uint8_t* sample = heard.data() + f * frameBytes +
                                   static_cast<std::size_t>(channel) * (frameBytes / static_cast<std::size_t>(format.channels));
      loudest = std::max(loudest, std::abs(Level(sample, format.format)));
    }
    EXPECT_GT(loudest, 0.05) << "channel " << channel;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Formats, RenderedFor,
    ::testing::Values(MixerFormat{"S16Stereo44k", {44100, kS16, 2}},
                      MixerFormat{"FloatStereo48k", {48000, kFloat, 2}},
                      MixerFormat{"S16Mono22k", {22050, kS16, 1}},
                      MixerFormat{"FloatSurround48k", {48000, kFloat, 6}},
                      MixerFormat{"S32Stereo44k", {44100, kS32, 2}},
                      MixerFormat{"U8Stereo11k", {11025, kU8, 2}}),
    [](const auto& info) { return std::string(info.param.label); });

// Closing the music while it is still being rendered: the worker stops and is waited for.
TEST_F(Rendered, GoesAwayWhileRendering) {
  folder.Piece("long.mid", milliseconds(120000));
  for (int i = 0; i < 10; ++i) {
    RenderedPiece piece(folder.Path() + "/long.mid", soundfont, 120.0, PcmFormat{});
    piece.Play();
    if (i % 2) std::this_thread::sleep_for(milliseconds(5 * i));
    Pull(piece, 4096);
    EXPECT_NE(piece.Status(), RenderedPiece::State::Failed) << piece.Failure();
  }
}

// --- the device

class RenderedMusic : public ::testing::Test {
 protected:
  void SetUp() override {
    if (SystemSoundfont().empty()) GTEST_SKIP() << "no soundfont installed";
  }

  // The device opens and plays `name`; false when this machine has no music.
  bool Start(const std::string& name) {
    MediaDevice& music = audio->Sequencer();
    music.SetFileName(name);
    music.Command("Open");
    if (music.Mode() == MediaDevice::kModeNotOpen) return false;
    music.Command("Play");
    return true;
  }

  // The window's looks for the end, every 50 ms, for `time`.
  void Look(milliseconds time) {
    const auto end = Clock::now() + time;
    for (auto next = Clock::now(); next < end; next += milliseconds(50)) {
      std::this_thread::sleep_until(next);
      audio->DeliverNotifications();
    }
  }

  // Until the device no longer says it is open, looking as the window does.
  bool LookUntilClosed() {
    const auto end = Clock::now() + kGiveUp;
    while (audio->Sequencer().Mode() != MediaDevice::kModeNotOpen && Clock::now() < end) {
      Look(milliseconds(50));
    }
    return audio->Sequencer().Mode() == MediaDevice::kModeNotOpen;
  }

  SoundFolder folder;
  std::unique_ptr<SdlAudio> audio;
  int dones = 0;
};

// The soundfont was there when the sound opened and is gone by the time the music renders.
TEST_F(RenderedMusic, ASoundfontGoneBeforeTheRenderSilencesTheMusicInOneLine) {
  folder.Piece("start.mid", milliseconds(300));
  const std::filesystem::path copy = folder.Path() + "/font.sf2";
  std::filesystem::copy_file(SystemSoundfont(), copy);
  ::testing::internal::CaptureStderr();
  audio = std::make_unique<SdlAudio>(folder.Path(), copy.string());
  audio->Sequencer().SetDoneHandler([this] { ++dones; });
  std::filesystem::remove(copy);
  // The render may fail before the device is first asked how it is.
  Start("start.mid");
  const bool closed = LookUntilClosed();
  Look(milliseconds(500));
  const std::string said = ::testing::internal::GetCapturedStderr();
  if (said.find("without") != std::string::npos) GTEST_SKIP() << "no music here: " << said;
  EXPECT_TRUE(closed) << "the music still says it is open";
  EXPECT_EQ(dones, 0);
  EXPECT_EQ(said, "klossa: music start.mid in " + folder.Path() +
                      " cannot be played (the soundfont cannot be loaded)\n");
}

// A file the synthesizer cannot read: told once, however often the game asks for it again.
TEST_F(RenderedMusic, AFileThatCannotBeRenderedIsToldOnce) {
  folder.Bytes("start.mid",
               std::string("MThd\x00\x00\x00\x06\x00\x00\x00\x01\x01\xe0MTrk\x00\x00\x10\x00", 22));
  ::testing::internal::CaptureStderr();
  audio = std::make_unique<SdlAudio>(folder.Path(), "");
  audio->Sequencer().SetDoneHandler([this] { ++dones; });
  bool closed = true;
  for (int i = 0; i < 3; ++i) {
    if (Start("start.mid")) closed = closed && LookUntilClosed();
  }
  const std::string said = ::testing::internal::GetCapturedStderr();
  if (said.find("without") != std::string::npos) GTEST_SKIP() << "no music here: " << said;
  EXPECT_TRUE(closed);
  EXPECT_EQ(dones, 0);
  EXPECT_EQ(said, "klossa: music start.mid in " + folder.Path() +
                      " cannot be played (the file cannot be read)\n");
}

// "Seek" and "close" while the worker is still at it, and the sound closed with it running.
TEST_F(RenderedMusic, SeekAndCloseWhileRendering) {
  folder.Piece("start.mid", milliseconds(240000));
  audio = std::make_unique<SdlAudio>(folder.Path(), "");
  MediaDevice& music = audio->Sequencer();
  music.SetDoneHandler([this] { ++dones; });
  if (!Start("start.mid")) GTEST_SKIP() << "no music on this machine";
  EXPECT_EQ(music.Mode(), MediaDevice::kModePlaying);
  music.Command("Seek");
  EXPECT_EQ(music.Mode(), MediaDevice::kModeStopped);
  music.Command("Play");
  EXPECT_EQ(music.Mode(), MediaDevice::kModePlaying);
  music.Command("close");
  EXPECT_EQ(music.Mode(), MediaDevice::kModeNotOpen);
  ASSERT_TRUE(Start("start.mid"));
  Look(milliseconds(100));
  EXPECT_EQ(music.Mode(), MediaDevice::kModePlaying);
  EXPECT_EQ(dones, 0);
  audio.reset();  // the render may still be running: the sound closes all the same
}

// The window busy for two runs and more: it hears of one end, answers it, and the run then
// sounding is the one it plays; its end comes when that run's time is up, and only once.
TEST_F(RenderedMusic, TheEndIsToldOnceHoweverLateTheWindowLooks) {
  constexpr milliseconds kLength{300};
  folder.Piece("start.mid", kLength);
  audio = std::make_unique<SdlAudio>(folder.Path(), "");
  MediaDevice& music = audio->Sequencer();
  music.SetDoneHandler([this, &music] {
    ++dones;
    music.Command("Seek");
    music.Command("Play");
  });
  if (!Start("start.mid")) GTEST_SKIP() << "no music on this machine";
  const auto started = Clock::now();
  std::this_thread::sleep_for(kLength * 5 / 2);
  EXPECT_EQ(music.Mode(), MediaDevice::kModeStopped) << "past its end, not yet told";
  audio->DeliverNotifications();
  EXPECT_EQ(dones, 1);
  EXPECT_EQ(music.Mode(), MediaDevice::kModePlaying);
  audio->DeliverNotifications();
  EXPECT_EQ(dones, 1);
  // The third run has sounded since 2 lengths in; it ends at 3.
  const auto end = started + 3 * kLength;
  while (dones < 2 && Clock::now() < started + kGiveUp) Look(milliseconds(10));
  EXPECT_EQ(dones, 2);
  // A mixer held back by a busy machine hears the second run's end only after the late look, and
  // that end is the next told; never one before it.
  EXPECT_GE(Clock::now(), started + 2 * kLength);
  EXPECT_LE(Clock::now(), end + milliseconds(150));
}

}  // namespace
}  // namespace klossa::mediatest
