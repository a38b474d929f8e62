// SPDX-License-Identifier: GPL-3.0-or-later
// The readers are what the shipped-file checks stand on, so they are tried here on small files
// built byte by byte, each showing one way a file can be wrong.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "midi_reader.h"
#include "wav_reader.h"

namespace klossa::assets {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Builds small wave and MIDI files in memory, passes them to ReadWav and ReadSmf, and compares the
// error text and measured values with what each case expects. Byte-level helpers feed the
// container builders: chunk bodies go through Chunk into Riff, and event lists go through Track
// into Smf. The builders work out the length fields themselves, so a faulty file differs from a
// good one only where its case means it to. Numbers are written little-endian for wave files and
// big-endian for MIDI.
void Append(Bytes& out, const Bytes& more) {
  out.insert(out.end(), more.begin(), more.end());
}

void Text(Bytes& out, const std::string& text) {
  out.insert(out.end(), text.begin(), text.end());
}

// Lowest byte first: 22050 is 0x5622, so four bytes come out as 22 56 00 00. Bits above the
// requested width are dropped, and the width must not exceed 4, the size of the value.
void Le(Bytes& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// Highest byte first, so 480 in two bytes becomes 01 E0.
void Be(Bytes& out, std::uint32_t value, int bytes) {
  for (int i = bytes - 1; i >= 0; --i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// ---- wave files

Bytes Chunk(const std::string& id, const Bytes& body) {
  Bytes out;
  Text(out, id);
  // The size leaves out the pad byte: a 5-byte body is recorded as 5 but fills 14 bytes with its
  // id, size and padding. ReadWav makes the same adjustment when it steps to the next chunk.
  Le(out, static_cast<std::uint32_t>(body.size()), 4);
  Append(out, body);
  if (body.size() % 2) out.push_back(0);
  return out;
}

// Gives the 16-byte body that is the shortest ReadWav accepts. Byte rate and block size follow
// from the other values: two channels of 16 bits at rate 4 give 16 bytes a second and 4 bytes a
// frame.
Bytes Format(int tag, int channels, int rate, int bits) {
  Bytes f;
  Le(f, static_cast<std::uint32_t>(tag), 2);
  Le(f, static_cast<std::uint32_t>(channels), 2);
  Le(f, static_cast<std::uint32_t>(rate), 4);
  Le(f, static_cast<std::uint32_t>(rate * channels * bits / 8), 4);
  Le(f, static_cast<std::uint32_t>(channels * bits / 8), 2);
  Le(f, static_cast<std::uint32_t>(bits), 2);
  return f;
}

// Brings the 16 basic bytes up to 40, the length from which ReadWav looks for the real format tag
// inside the GUID. The fields must keep this order, because the sub-format has to land at offset
// 24.
Bytes Extensible(int channels, int rate) {
  Bytes f = Format(0xFFFE, channels, rate, 16);
  Le(f, 22, 2);   // extension size
  Le(f, 16, 2);   // valid bits
  Le(f, 0x4, 4);  // channel mask
  Le(f, 1, 2);    // PCM sub-format ...
  Bytes rest = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};  // ... and the rest of its GUID
  Append(f, rest);
  return f;
}

Bytes Samples(const std::vector<int>& values) {
  Bytes out;
  // Going through int16_t first keeps the two's complement pattern of negative samples: -3000
  // becomes 0xF448, stored as 48 F4.
  for (int v : values) Le(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(v)), 2);
  return out;
}

Bytes Riff(const std::vector<Bytes>& chunks) {
  Bytes body;
  Text(body, "WAVE");
  for (const Bytes& c : chunks) Append(body, c);
  Bytes out;
  Text(out, "RIFF");
  // Counts "WAVE" and the chunks, but not the eight bytes of "RIFF" and the size itself.
  Le(out, static_cast<std::uint32_t>(body.size()), 4);
  Append(out, body);
  return out;
}

// For a file that should be refused, only the error is compared; the peak, full-scale and frame
// values are then fillers.
struct WavCase {
  const char* name;
  Bytes file;
  std::string error;  // expected, empty for a good file
  int peak;
  bool full_scale;
  std::size_t frames;
};

// gtest finds this through the namespace of WavCase and prints the name in failure messages
// instead of the object's raw bytes.
void PrintTo(const WavCase& c, std::ostream* out) {
  *out << c.name;
}

class WavReaderTest : public testing::TestWithParam<WavCase> {};

TEST_P(WavReaderTest, ReadsOrRefuses) {
  const WavCase& c = GetParam();
  const WavResult r = ReadWav(c.file);
  EXPECT_EQ(r.error, c.error);
  if (c.error.empty()) {
    EXPECT_EQ(r.info.peak, c.peak);
    EXPECT_EQ(r.info.full_scale, c.full_scale);
    EXPECT_EQ(r.info.frames, c.frames);
  }
}

// Drops the last sample but leaves the chunk size alone, so the data chunk still claims 6 bytes
// where 4 remain.
Bytes WithTruncatedData() {
  Bytes file = Riff({Chunk("fmt ", Format(1, 1, 22050, 16)), Chunk("data", Samples({1, 2, 3}))});
  file.resize(file.size() - 2);
  return file;
}

// Both ends of the 16-bit range are tried, since -32768 has a magnitude of 32768 that does not fit
// in int16_t. NotRiff is exactly 12 bytes long, so it passes the length check and is refused for
// its id.
INSTANTIATE_TEST_SUITE_P(
    Cases, WavReaderTest,
    testing::Values(
        WavCase{"Plain",
                Riff({Chunk("fmt ", Format(1, 1, 44100, 16)),
                      Chunk("data", Samples({0, 1200, -3000, 20}))}),
                "", 3000, false, 4},
        // A LIST chunk of odd length, with its pad byte, before the samples.
        WavCase{"OtherChunksSkipped",
                Riff({Chunk("fmt ", Format(1, 1, 22050, 16)), Chunk("LIST", Bytes(5, 'x')),
                      Chunk("data", Samples({-5, 7}))}),
                "", 7, false, 2},
        WavCase{"Extensible",
                Riff({Chunk("fmt ", Extensible(1, 44100)), Chunk("data", Samples({100}))}), "", 100,
                false, 1},
        WavCase{"NegativeFullScale",
                Riff({Chunk("fmt ", Format(1, 1, 44100, 16)),
                      Chunk("data", Samples({10, -32768, 10}))}),
                "", 32768, true, 3},
        WavCase{"PositiveFullScale",
                Riff({Chunk("fmt ", Format(1, 1, 44100, 16)), Chunk("data", Samples({32767}))}), "",
                32767, true, 1},
        WavCase{"EightBit",
                Riff({Chunk("fmt ", Format(1, 1, 22050, 8)), Chunk("data", Bytes{0x80, 0x90})}),
                "not 16-bit PCM", 0, false, 0},
        WavCase{"Float",
                Riff({Chunk("fmt ", Format(3, 1, 22050, 16)), Chunk("data", Samples({0}))}),
                "not 16-bit PCM", 0, false, 0},
        WavCase{"NoFormat", Riff({Chunk("data", Samples({1}))}), "data before the format chunk", 0,
                false, 0},
        WavCase{"NoData", Riff({Chunk("fmt ", Format(1, 1, 22050, 16))}), "no data chunk", 0, false,
                0},
        WavCase{"Truncated", WithTruncatedData(), "chunk runs past the end of the file", 0, false,
                0},
        WavCase{"NotRiff", Bytes{'R', 'I', 'F', 'X', 0, 0, 0, 0, 'W', 'A', 'V', 'E'},
                "not a RIFF/WAVE file", 0, false, 0}),
    [](const testing::TestParamInfo<WavCase>& info) { return std::string(info.param.name); });

// Ten values over two channels make 5 frames, and 5 frames at a rate of 4 last 1.25 seconds.
// Counting values instead of frames would double the result.
TEST(WavReader, DurationFollowsRateAndChannels) {
  const Bytes stereo = Riff({Chunk("fmt ", Format(1, 2, 4, 16)),
                             Chunk("data", Samples({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}))});
  const WavResult r = ReadWav(stereo);
  ASSERT_EQ(r.error, "");
  EXPECT_EQ(r.info.channels, 2);
  EXPECT_EQ(r.info.frames, 5u);
  EXPECT_DOUBLE_EQ(r.info.seconds, 1.25);
}

// ---- MIDI files

Bytes Header(int format, int tracks, int division) {
  Bytes out;
  Text(out, "MThd");
  // The header body is three 16-bit fields, hence 6 bytes.
  Be(out, 6, 4);
  Be(out, static_cast<std::uint32_t>(format), 2);
  Be(out, static_cast<std::uint32_t>(tracks), 2);
  Be(out, static_cast<std::uint32_t>(division), 2);
  return out;
}

Bytes Track(const Bytes& events) {
  Bytes out;
  Text(out, "MTrk");
  // Covers exactly the given events, so bytes placed after an End of Track still belong to the
  // track. MIDI chunks get no pad byte.
  Be(out, static_cast<std::uint32_t>(events.size()), 4);
  Append(out, events);
  return out;
}

// The track count comes from the list, so header and file agree; a case that needs them to differ
// must call Header itself.
Bytes Smf(int format, int division, const std::vector<Bytes>& tracks) {
  Bytes out = Header(format, static_cast<int>(tracks.size()), division);
  for (const Bytes& t : tracks) Append(out, Track(t));
  return out;
}

// Delta time 0, then the End of Track meta event with length 0, so the track ends on the tick of
// its last event.
const Bytes kEnd = {0x00, 0xFF, 0x2F, 0x00};

// Joins the parts with nothing in between, so each must carry its own delta times.
Bytes Events(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& p : parts) Append(out, p);
  return out;
}

TEST(SmfReader, DurationFollowsTempoChanges) {
  // One beat at 120 a minute (0.5 s), then one beat at 240 a minute (0.25 s), with the
  // tempo change in the conductor track and the End of Track of the longest track deciding.
  const Bytes conductor = Events({{0x00, 0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20},
                                  {0x83, 0x60, 0xFF, 0x51, 0x03, 0x03, 0xD0, 0x90},
                                  kEnd});
  const Bytes music = Events({{0x00, 0x90, 60, 100},
                              {0x87, 0x40, 0x80, 60, 0},  // 960 ticks later
                              {0x00, 0xFF, 0x2F, 0x00}});
  // The delta 83 60 is 3 * 128 + 96 = 480 ticks, which puts the second tempo halfway through the
  // 960-tick note. The total is right only if a tempo set in one track also governs the other.
  const SmfResult r = ReadSmf(Smf(1, 480, {conductor, music}));
  ASSERT_EQ(r.error, "");
  EXPECT_EQ(r.info.tracks, 2);
  EXPECT_DOUBLE_EQ(r.info.seconds, 0.5 + 0.25);
  EXPECT_EQ(r.info.first_tempo, 500000u);
  EXPECT_EQ(r.info.last_tempo, 250000u);
  EXPECT_DOUBLE_EQ(r.info.first_note_on, 0.0);
  EXPECT_DOUBLE_EQ(r.info.last_note_off, 0.75);
  EXPECT_EQ(r.info.hanging_notes, 0);
}

TEST(SmfReader, WithoutTempoTheDefaultHolds) {
  // The deltas 0x60 and 81 40 are 96 and 192 ticks, which add up to 288.
  const SmfResult r = ReadSmf(Smf(
      0, 96, {Events({{0x00, 0x90, 60, 1}, {0x60, 0x80, 60, 0}, {0x81, 0x40, 0xFF, 0x2F, 0x00}})}));
  ASSERT_EQ(r.error, "");
  EXPECT_DOUBLE_EQ(r.info.seconds, 1.5);  // 288 ticks at 96 a beat and 120 beats a minute
}

TEST(SmfReader, SmpteDivisionIgnoresTempo) {
  // 25 frames of 40 ticks: 1000 ticks a second.
  const int division = (static_cast<std::uint8_t>(-25) << 8) | 40;
  // The delta 87 68 is 1000 ticks, so the track lasts one second. The tempo event, a million
  // microseconds per quarter, must not change that.
  const SmfResult r = ReadSmf(
      Smf(0, division,
          {Events({{0x00, 0xFF, 0x51, 0x03, 0x0F, 0x42, 0x40}, {0x87, 0x68, 0xFF, 0x2F, 0x00}})}));
  ASSERT_EQ(r.error, "");
  EXPECT_DOUBLE_EQ(r.info.seconds, 1.0);
}

struct NotesCase {
  const char* name;
  Bytes events;
  int hanging;
};

void PrintTo(const NotesCase& c, std::ostream* out) {
  *out << c.name;
}

class SmfNotesTest : public testing::TestWithParam<NotesCase> {};

// Hanging notes are not an error: the file must still read cleanly, and only the count differs.
TEST_P(SmfNotesTest, CountsNotesLeftSounding) {
  const SmfResult r = ReadSmf(Smf(0, 480, {GetParam().events}));
  ASSERT_EQ(r.error, "");
  EXPECT_EQ(r.info.hanging_notes, GetParam().hanging);
}

// In the running status case, one 0x90 serves four events. OtherChannelDoesNotRelease sends its
// note-off as 0x81, one channel up, so the note on 0x90 stays on. After the sysex, 0xC0 takes a
// single data byte; reading two would throw off the events behind it.
INSTANTIATE_TEST_SUITE_P(
    Cases, SmfNotesTest,
    testing::Values(
        NotesCase{"Released", Events({{0x00, 0x90, 60, 90, 0x10, 0x80, 60, 0}, kEnd}), 0},
        NotesCase{"LeftOn",
                  Events({{0x00, 0x90, 60, 90, 0x00, 0x90, 64, 90, 0x10, 0x80, 60, 0}, kEnd}), 1},
        // Note-on with velocity 0 is a note-off, here under running status.
        NotesCase{"RunningStatusZeroVelocity",
                  Events({{0x00, 0x90, 60, 90, 0x00, 62, 90, 0x10, 60, 0, 0x00, 62, 0}, kEnd}), 0},
        NotesCase{"OtherChannelDoesNotRelease",
                  Events({{0x00, 0x90, 60, 90, 0x10, 0x81, 60, 0}, kEnd}), 1},
        NotesCase{"AllNotesOff",
                  Events({{0x00, 0x92, 60, 90, 0x00, 0x92, 67, 90, 0x10, 0xB2, 123, 0}, kEnd}), 0},
        NotesCase{"SysexSkipped",
                  Events({{0x00, 0xF0, 0x03, 0x7E, 0x09, 0xF7, 0x00, 0x90, 60, 90, 0x00, 0xC0, 5,
                           0x10, 0x80, 60, 0},
                          kEnd}),
                  0}),
    [](const testing::TestParamInfo<NotesCase>& info) { return std::string(info.param.name); });

struct BadSmfCase {
  const char* name;
  Bytes file;
  std::string error;
};

void PrintTo(const BadSmfCase& c, std::ostream* out) {
  *out << c.name;
}

class SmfRefusalTest : public testing::TestWithParam<BadSmfCase> {};

TEST_P(SmfRefusalTest, Refuses) {
  EXPECT_EQ(ReadSmf(GetParam().file).error, GetParam().error);
}

// Takes 3 of the 4 bytes of kEnd away while the track still claims 8, so the chunk length gives
// the fault away before any event matters.
Bytes CutOffTrack() {
  Bytes file = Smf(0, 480, {Events({{0x00, 0x90, 60, 90}, kEnd})});
  file.resize(file.size() - 3);
  return file;
}

// The header promises two tracks and one follows.
Bytes TooFewTracks() {
  Bytes file = Header(1, 2, 480);
  Append(file, Track(kEnd));
  return file;
}

// The texts are compared whole, including the track number, which counts from 1. OverlongDelta
// sets the continuation bit in all four bytes a delta time may have, so it would need a fifth.
// NotMidi is 14 bytes long, the size of a complete MIDI header, so its id is what gets it refused.
INSTANTIATE_TEST_SUITE_P(
    Cases, SmfRefusalTest,
    testing::Values(
        BadSmfCase{"NoEndOfTrack", Smf(0, 480, {Bytes{0x00, 0x90, 60, 90, 0x10, 0x80, 60, 0}}),
                   "track 1: track without End of Track"},
        BadSmfCase{"EventAfterEnd", Smf(0, 480, {Events({kEnd, {0x00, 0x90, 60, 90}})}),
                   "track 1: data after End of Track"},
        BadSmfCase{"RunningStatusAfterMeta",
                   Smf(0, 480, {Events({{0x00, 0xFF, 0x01, 0x01, 'x', 0x00, 60, 90}, kEnd})}),
                   "track 1: data byte without a status"},
        BadSmfCase{"OverlongDelta", Smf(0, 480, {Events({{0xFF, 0xFF, 0xFF, 0xFF, 0x00}, kEnd})}),
                   "track 1: bad delta time"},
        BadSmfCase{"CutOff", CutOffTrack(), "chunk runs past the end of the file"},
        BadSmfCase{"TrackCount", TooFewTracks(),
                   "header and file disagree on the number of tracks"},
        BadSmfCase{"FormatTwo", Smf(2, 480, {kEnd}), "only formats 0 and 1 are played"},
        BadSmfCase{"NotMidi", Bytes{'R', 'I', 'F', 'F', 0, 0, 0, 6, 0, 0, 0, 1, 0, 96},
                   "no MThd header"}),
    [](const testing::TestParamInfo<BadSmfCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace klossa::assets
