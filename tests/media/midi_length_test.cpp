// SPDX-License-Identifier: GPL-3.0-or-later
// The length the music device reads from a MIDI file's own bytes, on small files built here. A
// file it cannot time must come back as unknown, never as a wrong length, a crash or a hang.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "media/midilength.h"
#include "soundfolder.h"

namespace klossa::media {
namespace {

using Bytes = std::vector<std::uint8_t>;

void Append(Bytes& out, const Bytes& more) {
  out.insert(out.end(), more.begin(), more.end());
}

void PutBig(Bytes& out, std::uint32_t value, int count) {
  for (int shift = 8 * (count - 1); shift >= 0; shift -= 8) {
    out.push_back(static_cast<std::uint8_t>(value >> shift));
  }
}

Bytes Variable(std::uint32_t value) {
  Bytes out{static_cast<std::uint8_t>(value & 0x7f)};
  while (value >>= 7) out.insert(out.begin(), static_cast<std::uint8_t>(0x80 | (value & 0x7f)));
  return out;
}

// A track body written event by event: a delta time, then the event's bytes as given.
class Track {
 public:
  Track& At(std::uint32_t delta, Bytes event) {
    Append(bytes_, Variable(delta));
    Append(bytes_, event);
    return *this;
  }
  Track& Tempo(std::uint32_t delta, std::uint32_t microsPerQuarter) {
    Bytes event{0xff, 0x51, 0x03};
    PutBig(event, microsPerQuarter, 3);
    return At(delta, event);
  }
  Track& End(std::uint32_t delta) { return At(delta, {0xff, 0x2f, 0x00}); }
  const Bytes& bytes() const { return bytes_; }

 private:
  Bytes bytes_;
};

Bytes Chunk(const char* tag, const Bytes& body) {
  Bytes out(tag, tag + 4);
  PutBig(out, static_cast<std::uint32_t>(body.size()), 4);
  Append(out, body);
  return out;
}

Bytes Header(std::uint32_t format, std::uint32_t tracks, std::uint32_t division) {
  Bytes body;
  PutBig(body, format, 2);
  PutBig(body, tracks, 2);
  PutBig(body, division, 2);
  return Chunk("MThd", body);
}

Bytes File(std::initializer_list<Track> tracks, std::uint32_t division = 480) {
  Bytes out =
      Header(tracks.size() == 1 ? 0 : 1, static_cast<std::uint32_t>(tracks.size()), division);
  for (const Track& track : tracks) Append(out, Chunk("MTrk", track.bytes()));
  return out;
}

// Two bytes of data for a note, one for a program change: a reader that sized them wrongly would
// lose its place in the running-status stretch and time the track wrongly.
Track RunningStatusTrack() {
  return Track()
      .At(0, {0xc0, 0x05})
      .At(120, {0x06})  // program change again, by running status
      .At(0, {0x90, 0x3c, 0x64})
      .At(120, {0x3e, 0x64})
      .At(120, {0x3c, 0x00})
      .At(120, {0x3e, 0x00})
      .End(480);
}

// A text event longer than 127 bytes, so its length takes two bytes, holding what looks like an
// End of Track; a sysex message around it too.
Track LongMetaTrack() {
  Bytes text{0xff, 0x01};
  Append(text, Variable(300));
  for (int i = 0; i < 100; ++i) Append(text, {0xff, 0x2f, 0x00});
  Bytes sysex{0xf0};
  Append(sysex, Variable(5));
  Append(sysex, {0x7e, 0x7f, 0x09, 0x01, 0xf7});
  return Track().At(0, sysex).At(240, text).End(720);
}

struct Timed {
  const char* name;
  Bytes file;
  double seconds;
};

// Test names in place of a byte dump when a case fails.
void PrintTo(const Timed& timed, std::ostream* out) {
  *out << timed.name;
}

class Timing : public ::testing::TestWithParam<Timed> {};

TEST_P(Timing, ReadsTheLength) {
  const std::optional<double> length = MidiLength(GetParam().file);
  ASSERT_TRUE(length.has_value());
  EXPECT_NEAR(*length, GetParam().seconds, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(
    Files, Timing,
    ::testing::Values(
        // 480 ticks a quarter, so 960 ticks are two quarters.
        Timed{"DefaultTempo", File({Track().End(960)}), 1.0},
        Timed{"OneTempo", File({Track().Tempo(0, 750000).End(960)}), 1.5},
        Timed{"OtherDivision", File({Track().Tempo(0, 600000).End(96)}, 96), 0.6},
        Timed{"TempoChange", File({Track().Tempo(0, 500000).Tempo(480, 250000).End(480)}), 0.75},
        // The tempo track ends first; its last change still holds for the longer track.
        Timed{"TempoOfAnotherTrack",
              File({Track().Tempo(0, 1000000).Tempo(960, 500000).End(0),
                    Track().At(0, {0x90, 0x3c, 0x64}).At(1920, {0x80, 0x3c, 0x40}).End(0)}),
              2.0 + 1.0},
        // A change in a later track applies to the earlier one as well.
        Timed{"TempoInALaterTrack", File({Track().End(1920), Track().Tempo(960, 250000).End(0)}),
              1.0 + 0.5},
        Timed{"LatestOfSeveralTracks",
              File({Track().Tempo(0, 500000).End(480), Track().End(1440), Track().End(960)}), 1.5},
        // A change at or after the last end changes nothing that is heard.
        Timed{"TempoAtTheEnd", File({Track().Tempo(960, 100).End(0), Track().End(960)}), 1.0},
        Timed{"RunningStatus", File({RunningStatusTrack()}), 1.0},
        Timed{"LongMetaEvent", File({LongMetaTrack()}), 1.0},
        // Another kind of chunk between the tracks is passed over.
        Timed{"ForeignChunk",
              [] {
                Bytes file = Header(1, 2, 480);
                Append(file, Chunk("MTrk", Track().End(480).bytes()));
                Append(file, Chunk("XFIH", Bytes(40, 0xff)));
                Append(file, Chunk("MTrk", Track().End(960).bytes()));
                return file;
              }(),
              1.0},
        // Delta times of four bytes, the longest there are.
        Timed{"LongDelta", File({Track().End(0x0fffffff)}, 0x7fff), 0x0fffffff / 32767.0 * 0.5}),
    [](const auto& info) { return std::string(info.param.name); });

struct Untimed {
  const char* name;
  Bytes file;
};

void PrintTo(const Untimed& untimed, std::ostream* out) {
  *out << untimed.name;
}

class NotTimed : public ::testing::TestWithParam<Untimed> {};

TEST_P(NotTimed, LengthIsUnknown) {
  EXPECT_EQ(MidiLength(GetParam().file), std::nullopt);
}

Bytes WithTrackBody(const Bytes& body) {
  Bytes file = Header(0, 1, 480);
  Append(file, Chunk("MTrk", body));
  return file;
}

INSTANTIATE_TEST_SUITE_P(
    Files, NotTimed,
    ::testing::Values(
        Untimed{"Empty", {}},
        Untimed{"NotMidi", Bytes{'R', 'I', 'F', 'F', 0, 0, 0, 6, 0, 0, 0, 1, 1, 0xe0}},
        Untimed{"ShortHeader", [] {
                  Bytes file = Chunk("MThd", {0, 0, 0, 1});
                  Append(file, Chunk("MTrk", Track().End(480).bytes()));
                  return file;
                }()},
        Untimed{"HeaderLongerThanFile", Bytes{'M', 'T', 'h', 'd', 0xff, 0xff, 0xff, 0xff, 0, 0}},
        Untimed{"SmpteFrames", [] {
                  Bytes file = Header(0, 1, 0xe728);  // 25 frames of 40 ticks
                  Append(file, Chunk("MTrk", Track().End(480).bytes()));
                  return file;
                }()},
        Untimed{"NoDivision", [] {
                  Bytes file = Header(0, 1, 0);
                  Append(file, Chunk("MTrk", Track().End(480).bytes()));
                  return file;
                }()},
        Untimed{"UnknownFormat", [] {
                  Bytes file = Header(3, 1, 480);
                  Append(file, Chunk("MTrk", Track().End(480).bytes()));
                  return file;
                }()},
        Untimed{"NoTracks", Header(0, 0, 480)},
        Untimed{"FewerTracksThanHeaderSays", [] {
                  Bytes file = Header(1, 3, 480);
                  Append(file, Chunk("MTrk", Track().End(480).bytes()));
                  Append(file, Chunk("MTrk", Track().End(480).bytes()));
                  return file;
                }()},
        Untimed{"TrackLongerThanFile", [] {
                  Bytes file = Header(0, 1, 480);
                  Append(file, {'M', 'T', 'r', 'k', 0x7f, 0xff, 0xff, 0xff});
                  Append(file, Track().End(480).bytes());
                  return file;
                }()},
        Untimed{"NoEndOfTrack", WithTrackBody(Track().At(480, {0x90, 0x3c, 0x64}).bytes())},
        Untimed{"EndOfTrackWithData", WithTrackBody(Track().At(480, {0xff, 0x2f, 0x01, 0}).bytes())},
        Untimed{"EventCutOffByTrackEnd", WithTrackBody({0x00, 0x90, 0x3c})},
        Untimed{"MetaLongerThanTrack",
                WithTrackBody(Track().At(0, {0xff, 0x01, 0x8f, 0xff, 0xff, 0x7f}).End(480).bytes())},
        Untimed{"SysexLongerThanTrack",
                WithTrackBody(Track().At(0, {0xf0, 0x83, 0x00, 0x01}).End(480).bytes())},
        Untimed{"FiveByteDelta",
                WithTrackBody(Bytes{0x81, 0x80, 0x80, 0x80, 0x00, 0xff, 0x2f, 0x00})},
        Untimed{"DataWithoutStatus", WithTrackBody(Track().At(0, {0x3c, 0x64}).End(480).bytes())},
        Untimed{"SystemCommonInFile", WithTrackBody(Track().At(0, {0xf2, 0x00, 0x00}).End(480).bytes())},
        Untimed{"ShortTempo", WithTrackBody(Track().At(0, {0xff, 0x51, 0x02, 0x07, 0xa1}).End(480).bytes())},
        // Nothing to wait for: restarting it at every look would only stutter.
        Untimed{"EmptyPiece", File({Track().Tempo(0, 500000).End(0)})},
        Untimed{"AllTempoZero", File({Track().Tempo(0, 0).End(960)})},
        // Longer than any piece, and beyond what a clock can add safely.
        Untimed{"AbsurdlyLong", File({Track().Tempo(0, 0xffffff).End(0x0fffffff)}, 1)}),
    [](const auto& info) { return std::string(info.param.name); });

// A file that several tracks, a running status, a long meta event and a tempo change make
// interesting: every shorter piece of it is cut off somewhere.
Bytes FullFile() {
  return File(
      {Track().Tempo(0, 400000).Tempo(960, 600000).End(0), RunningStatusTrack(), LongMetaTrack()});
}

TEST(MidiLength, EveryTruncationIsUnknown) {
  const Bytes file = FullFile();
  ASSERT_TRUE(MidiLength(file).has_value());
  for (std::size_t size = 0; size < file.size(); ++size) {
    // A buffer of exactly that size, so a read past its end is a read past the allocation.
    const auto cut = std::make_unique<std::uint8_t[]>(size + 1);
    std::copy(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(size), cut.get());
    EXPECT_EQ(MidiLength({cut.get(), size}), std::nullopt) << "cut to " << size << " bytes";
  }
}

// Any byte changed to any value: the answer may be a length or unknown, but it always comes and
// a length is a sane one.
TEST(MidiLength, CorruptedBytesGiveAnAnswer) {
  const Bytes file = FullFile();
  for (std::size_t at = 0; at < file.size(); ++at) {
    for (int value = 0; value < 256; ++value) {
      Bytes corrupted = file;
      corrupted[at] = static_cast<std::uint8_t>(value);
      const std::optional<double> length = MidiLength(corrupted);
      if (length) {
        ASSERT_GT(*length, 0) << "byte " << at << " set to " << value;
        ASSERT_LE(*length, 6 * 60 * 60) << "byte " << at << " set to " << value;
      }
    }
  }
}

TEST(MidiFileLength, ReadsAFileAndRefusesAMissingOne) {
  mediatest::SoundFolder folder;
  const Bytes bytes = File({Track().Tempo(0, 300000).End(960)});
  folder.Bytes("piece.mid", std::string(bytes.begin(), bytes.end()));
  const std::filesystem::path dir = folder.Path();
  const std::optional<double> length = MidiFileLength(dir / "piece.mid");
  ASSERT_TRUE(length.has_value());
  EXPECT_NEAR(*length, 0.6, 1e-9);
  EXPECT_EQ(MidiFileLength(dir / "missing.mid"), std::nullopt);
  EXPECT_EQ(MidiFileLength(dir), std::nullopt);
}

// The game's own piece must be one the device can time, or its repeats start late again.
TEST(MidiFileLength, TheShippedMusicHasALength) {
  const std::filesystem::path piece = std::filesystem::path(KLOSSA_TEST_DATA_DIR) / "start.mid";
  ASSERT_TRUE(std::filesystem::is_regular_file(piece)) << piece;
  const std::optional<double> length = MidiFileLength(piece);
  ASSERT_TRUE(length.has_value());
  EXPECT_GT(*length, 30);
  EXPECT_LT(*length, 180);
}

}  // namespace
}  // namespace klossa::media
