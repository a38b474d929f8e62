// SPDX-License-Identifier: GPL-3.0-or-later
// Which soundfont the music gets: the player's own choice when it can be read, else Debian's,
// and a plain "none" rather than a broken path when there is nothing.

#include "media/soundfont.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <memory>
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
  // A list of files parted by ':' or ';', of which the first that exists is taken.
  const char* environment;
  std::vector<const char*> preferred;
  std::vector<const char*> folders;
  const char* path;
  // The asked font when it had to be passed over, else empty. In the case Nothing that is the
  // asked gone.sf2, not the gone2.sf2 of the environment.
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
  // Four bytes will do here: FindSoundfont accepts files this short, while the damage cases below
  // have UsableSoundfont refuse the same bytes.
  for (const char* name : {"a.sf2", "b.sf2", "c.txt"}) folder.Bytes(name, "sfbk");
  // The folder has to be there first, since Bytes creates files but no folders.
  std::filesystem::create_directory(std::filesystem::path(folder.Path()) / "sub");
  for (const char* name : {"sub/z.sf2", "sub/y.sf2"}) folder.Bytes(name, "sfbk");
  // Puts the real folder in for '@', in the expected paths as well as the searched ones, because
  // its name is only known once the test runs.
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

// The places are tried in turn: asked, environment, preferred files, folders. In
// AnyFontOfAFolderByName the preferred file and the folder none are missing, so sub decides, ahead
// of the folder holding a.sf2; y.sf2 wins over z.sf2 though it was written later.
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

// The music opened and played with `soundfont` chosen, and what the game said on stderr meanwhile.
struct MusicStarted {
  std::unique_ptr<SdlAudio> audio;
  std::string said;
};
// The capture starts before SdlAudio is built and is read while it is still open, so what the
// constructor says is in and what closing says is not.
MusicStarted StartMusic(const SoundFolder& folder, const std::string& soundfont) {
  ::testing::internal::CaptureStderr();
  auto audio = std::make_unique<SdlAudio>(folder.Path(), soundfont);
  MediaDevice& sequencer = audio->Sequencer();
  sequencer.SetFileName("start.mid");
  sequencer.Command("Open");
  sequencer.Command("Play");
  return {std::move(audio), ::testing::internal::GetCapturedStderr()};
}

TEST(SoundfontChoice, AnUnreadableChoiceIsSaidOnceAndTheMusicStillPlays) {
  if (!SystemHasSoundfont()) GTEST_SKIP() << "no soundfont installed";
  SoundFolder folder;
  folder.Piece("start.mid", kPieceLength);
  const std::string asked = folder.Path() + "/gone.sf2";
  const MusicStarted music = StartMusic(folder, asked);
  MediaDevice& sequencer = music.audio->Sequencer();
  const std::string& said = music.said;
  // Only the slash that opens the path is fixed, since the font fallen back on differs by machine.
  EXPECT_EQ(said.find("klossa: soundfont " + asked + " not found; using /"), 0u) << said;
  // The first line break is the last character, which makes it exactly one line. For empty text
  // both sides would be npos, so this check needs the one above it.
  EXPECT_EQ(said.find('\n'), said.size() - 1) << said;
  EXPECT_EQ(sequencer.Mode(), MediaDevice::kModePlaying);
}

// A soundfont's bones: the RIFF form with its three lists, each list's chunks left out.
std::string Chunk(const std::string& id, const std::string& body) {
  std::string out = id;
  const auto size = static_cast<std::uint32_t>(body.size());
  for (int shift = 0; shift < 32; shift += 8) out += static_cast<char>((size >> shift) & 0xFF);
  // RIFF pads an odd body with a zero byte that the size does not count.
  return out + body + (body.size() % 2 ? std::string(1, '\0') : "");
}
std::string Form(const std::string& body) {
  return Chunk("RIFF", "sfbk" + body);
}
const std::string kLists = Chunk("LIST", "INFO" + Chunk("ifil", "\2\0\1\0")) +
                           Chunk("LIST", "sdta") +
                           Chunk("LIST", "pdta" + Chunk("phdr", std::string(38, '\0')));

struct FontFile {
  const char* label;
  std::string bytes;
  bool usable;
};

void PrintTo(const FontFile& c, std::ostream* out) {
  *out << c.label;
}

class SoundfontFile : public ::testing::TestWithParam<FontFile> {};

TEST_P(SoundfontFile, IsUsableOnlyWhenWhole) {
  SoundFolder folder;
  folder.Bytes("font.sf2", GetParam().bytes);
  EXPECT_EQ(media::UsableSoundfont(folder.Path() + "/font.sf2"), GetParam().usable);
}

// CutShort keeps a RIFF size larger than the 40 bytes left. NoPresets starts its search at 30,
// inside the second list, so it finds the third and drops it, and Form then writes a size that
// fits. In ChunkPastTheEnd the outer size is right too, but the added list claims 0x0fffffff bytes
// and has four.
INSTANTIATE_TEST_SUITE_P(
    Damage, SoundfontFile,
    ::testing::Values(FontFile{"Whole", Form(kLists), true}, FontFile{"Empty", "", false},
                      FontFile{"Junk", std::string(4096, 'x'), false},
                      FontFile{"OnlyTheMagic", "sfbk", false},
                      FontFile{"AWaveFile", Chunk("RIFF", "WAVE" + kLists), false},
                      FontFile{"CutShort", Form(kLists).substr(0, 40), false},
                      FontFile{"NoPresets", Form(kLists.substr(0, kLists.find("LIST", 30))), false},
                      FontFile{"ChunkPastTheEnd", Form(kLists + "LIST\xff\xff\xff\x0fpdta"),
                               false}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(SoundfontFile, NotThereIsNotUsable) {
  EXPECT_FALSE(media::UsableSoundfont("/nonexistent/font.sf2"));
  EXPECT_FALSE(media::UsableSoundfont("/"));
}

// What FindSoundfont picks from the standard places must also pass the check of the contents, not
// just the bones built above.
TEST(SoundfontFile, TheSystemsOwnIsUsable) {
  const std::string system = FindSoundfont(media::StandardSoundfontSearch("")).path;
  if (system.empty()) GTEST_SKIP() << "no soundfont installed";
  EXPECT_TRUE(media::UsableSoundfont(system)) << system;
}

// Unlike a missing choice, one that exists but is junk is not replaced by another font: the line
// names the asked file and the music stays off.
TEST(SoundfontChoice, AJunkSoundfontTurnsTheMusicOffInOneLine) {
  SoundFolder folder;
  folder.Piece("start.mid", kPieceLength);
  folder.Bytes("junk.sf2", std::string(1000, 'j'));
  const std::string asked = folder.Path() + "/junk.sf2";
  const MusicStarted music = StartMusic(folder, asked);
  MediaDevice& sequencer = music.audio->Sequencer();
  const std::string& said = music.said;
  // With no audio device the complaint is a different one, and silence would prove nothing about
  // the font.
  if (said.find("no audio device") != std::string::npos) GTEST_SKIP() << said;
  EXPECT_NE(said.find("music off: " + asked + " is not a usable soundfont\n"), std::string::npos)
      << said;
  EXPECT_NE(sequencer.Mode(), MediaDevice::kModePlaying);
}

}  // namespace
}  // namespace klossa::mediatest
