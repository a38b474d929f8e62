// SPDX-License-Identifier: GPL-3.0-or-later
// The program numbers read from a MIDI file's program changes: every one the synthesizer would
// meet, or nothing at all when the file cannot be read through, never a short list.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <ostream>
#include <vector>

#include "media/midilength.h"
#include "midibytes.h"

namespace klossa::mediatest {
namespace {

using Programs = std::vector<std::uint8_t>;

struct ProgramCase {
  const char* name;
  MidiBytes file;
  std::optional<Programs> programs;
};

void PrintTo(const ProgramCase& c, std::ostream* out) {
  *out << c.name;
}

class ProgramsRead : public ::testing::TestWithParam<ProgramCase> {};

TEST_P(ProgramsRead, AreThoseOfTheFile) {
  EXPECT_EQ(media::MidiPrograms(GetParam().file), GetParam().programs);
}

MidiBytes WithoutLastByte(MidiBytes file) {
  file.pop_back();
  return file;
}

INSTANTIATE_TEST_SUITE_P(
    Files, ProgramsRead,
    ::testing::Values(
        ProgramCase{"NoProgramChange", MidiFile({MidiTrack().At(0, {0x90, 0x3c, 0x64}).End(480)}),
                    Programs{}},
        // Running status carries a program change over to the next data byte, and a note's
        // two data bytes must not be taken for one program.
        ProgramCase{"RunningStatus",
                    MidiFile({MidiTrack()
                                  .At(0, {0x90, 0x3c, 0x64})
                                  .At(0, {0x3e, 0x64})
                                  .At(0, {0xc3, 0x30})
                                  .At(10, {0x13})
                                  .At(0, {0xb0, 0x00, 0x08})
                                  .At(0, {0x0a, 0x02})
                                  .End(480)}),
                    Programs{0x13, 0x30}},
        // Every track, every channel (the drums' too), each number once and in order; a sysex
        // message and a meta event in between.
        ProgramCase{
            "EveryTrack",
            MidiFile({MidiTrack().At(0, {0xc9, 0x19}).At(0, {0xff, 0x01, 0x02, 0xc0, 0x7f}).End(0),
                      MidiTrack()
                          .At(0, {0xf0, 0x03, 0x7e, 0x09, 0xf7})
                          .At(0, {0xc1, 0x7f})
                          .At(5, {0xc2, 0x19})
                          .At(5, {0xc4, 0x00})
                          .End(0)}),
            Programs{0x00, 0x19, 0x7f}},
        ProgramCase{"ProgramWithTopBitSet",
                    MidiFile({MidiTrack().At(0, {0xc0, 0x05}).At(0, {0xc0, 0x85}).End(0)}),
                    std::nullopt},
        ProgramCase{"NoEndOfTrack", MidiFile({MidiTrack().At(0, {0xc0, 0x05})}), std::nullopt},
        ProgramCase{"CutShort", WithoutLastByte(MidiFile({MidiTrack().At(0, {0xc0, 0x05}).End(0)})),
                    std::nullopt},
        ProgramCase{"DataWithoutStatus", MidiFile({MidiTrack().At(0, {0x05}).End(0)}),
                    std::nullopt},
        ProgramCase{"NotMidi", MidiBytes{'R', 'I', 'F', 'F', 0, 0, 0, 0}, std::nullopt}),
    [](const ::testing::TestParamInfo<ProgramCase>& info) { return info.param.name; });

// A program change in a track that cannot be read would be missed: one bad track leaves the
// whole file unread, whatever the others name.
TEST(MidiPrograms, EveryTruncationIsUnread) {
  const MidiBytes file =
      MidiFile({MidiTrack().At(0, {0xc0, 0x05}).End(0),
                MidiTrack().At(0, {0xc1, 0x30}).At(0, {0x91, 0x3c, 0x40}).End(480)});
  ASSERT_EQ(media::MidiPrograms(file), (Programs{0x05, 0x30}));
  for (std::size_t size = 0; size < file.size(); ++size) {
    const MidiBytes cut(file.begin(), file.begin() + static_cast<long>(size));
    EXPECT_EQ(media::MidiPrograms(cut), std::nullopt) << size << " bytes";
  }
}

TEST(MidiFilePrograms, TheShippedMusicNamesItsPrograms) {
  const std::filesystem::path piece = std::filesystem::path(KLOSSA_TEST_DATA_DIR) / "start.mid";
  if (!std::filesystem::exists(piece)) GTEST_SKIP() << "the music is not built";
  const std::optional<Programs> programs = media::MidiFilePrograms(piece);
  ASSERT_TRUE(programs.has_value());
  EXPECT_FALSE(programs->empty());
  EXPECT_EQ(media::MidiFilePrograms(piece.string() + ".gone"), std::nullopt);
}

}  // namespace
}  // namespace klossa::mediatest
