// SPDX-License-Identifier: GPL-3.0-or-later
// Which soundfont the music gets: the player's own choice when it can be read, else Debian's,
// and a plain "none" rather than a broken path when there is nothing.

#include "media/soundfont.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>

#include "media/sdlaudio.h"
#include "soundfolder.h"
#include "soundgame.h"

namespace klossa::mediatest {
namespace {

using media::FindSoundfont;
using media::SoundfontSearch;

// In the cases '@' stands for a folder holding a.sf2, b.sf2, c.txt and the folder sub/ with
// z.sf2 and y.sf2.
struct FontCase {
  const char* label;
  const char* asked;
  const char* environment;
  std::vector<const char*> preferred;
  std::vector<const char*> folders;
  const char* path;
  const char* unusable;
};

// Test names say which case it is; gtest need not dump the bytes.
void PrintTo(const FontCase& c, std::ostream* out) {
  *out << c.label;
}

class Soundfont : public ::testing::TestWithParam<FontCase> {};

TEST_P(Soundfont, IsFound) {
  const FontCase& font = GetParam();
  SoundFolder folder;
  for (const char* name : {"a.sf2", "b.sf2", "c.txt"}) folder.Bytes(name, "sfbk");
  std::filesystem::create_directory(std::filesystem::path(folder.Path()) / "sub");
  for (const char* name : {"sub/z.sf2", "sub/y.sf2"}) folder.Bytes(name, "sfbk");
  auto in = [&](const char* text) {
    std::string out;
    for (const char* ch = text; *ch; ++ch) out += *ch == '@' ? folder.Path() : std::string(1, *ch);
    return out;
  };
  SoundfontSearch search;
  search.asked = in(font.asked);
  search.environment = in(font.environment);
  for (const char* file : font.preferred) search.preferred.push_back(in(file));
  for (const char* dir : font.folders) search.folders.push_back(in(dir));

  const media::SoundfontChoice choice = FindSoundfont(search);
  EXPECT_EQ(choice.path, in(font.path));
  EXPECT_EQ(choice.unusable, in(font.unusable));
}

INSTANTIATE_TEST_SUITE_P(
    Places, Soundfont,
    ::testing::Values(
        FontCase{"AskedWins", "@/b.sf2", "@/a.sf2", {"@/a.sf2"}, {}, "@/b.sf2", ""},
        FontCase{"EnvironmentBeforeTheSystem", "", "@/b.sf2", {"@/a.sf2"}, {}, "@/b.sf2", ""},
        FontCase{
            "EnvironmentListSkipsMissing", "", "@/gone.sf2:@/b.sf2;@/a.sf2", {}, {}, "@/b.sf2", ""},
        FontCase{
            "AskedMissingFallsBack", "@/gone.sf2", "", {"@/a.sf2"}, {}, "@/a.sf2", "@/gone.sf2"},
        FontCase{"AskedFolderIsNoFont", "@/sub", "", {"@/a.sf2"}, {}, "@/a.sf2", "@/sub"},
        FontCase{
            "PreferredInOrder", "", "", {"@/gone.sf2", "@/b.sf2", "@/a.sf2"}, {}, "@/b.sf2", ""},
        FontCase{"AnyFontOfAFolderByName",
                 "",
                 "",
                 {"@/gone.sf2"},
                 {"@/none", "@/sub", "@"},
                 "@/sub/y.sf2",
                 ""},
        FontCase{"OnlyFontsInAFolder", "", "", {}, {"@"}, "@/a.sf2", ""},
        FontCase{
            "Nothing", "@/gone.sf2", "@/gone2.sf2", {"@/c.sf2"}, {"@/none"}, "", "@/gone.sf2"}),
    [](const auto& info) { return std::string(info.param.label); });

bool SystemHasSoundfont() {
  return !FindSoundfont(media::StandardSoundfontSearch("")).path.empty();
}

TEST(SoundfontChoice, AnUnreadableChoiceIsSaidOnceAndTheMusicStillPlays) {
  if (!SystemHasSoundfont()) GTEST_SKIP() << "no soundfont installed";
  SoundFolder folder;
  folder.Piece("start.mid", kPieceLength);
  const std::string asked = folder.Path() + "/gone.sf2";
  ::testing::internal::CaptureStderr();
  SdlAudio audio(folder.Path(), asked);
  MediaDevice& sequencer = audio.Sequencer();
  sequencer.SetFileName("start.mid");
  sequencer.Command("Open");
  sequencer.Command("Play");
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(said.find("klossa: soundfont " + asked + " not found; using /"), 0u) << said;
  EXPECT_EQ(said.find('\n'), said.size() - 1) << said;
  EXPECT_EQ(sequencer.Mode(), MediaDevice::kModePlaying);
}

}  // namespace
}  // namespace klossa::mediatest
