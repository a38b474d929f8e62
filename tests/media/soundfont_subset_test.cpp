// SPDX-License-Identifier: GPL-3.0-or-later
// The soundfont cut to the presets a piece can play: on a small soundfont built here it keeps
// exactly those presets and the instruments they use, the synthesizer loads it and plays it the
// same to the sample as the whole; anything off in the file leaves the whole soundfont to load.

#include <fcntl.h>
#include <fluidsynth.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "media/soundfont.h"
#include "media/soundfontsubset.h"
#include "midibytes.h"
#include "soundfolder.h"

namespace klossa::mediatest {
namespace {

using media::KeptPrograms;
using media::ServedSoundfont;
using media::SoundfontSubset;
using Bytes = std::vector<std::uint8_t>;

constexpr std::uint16_t kKeyRange = 43;
constexpr std::uint16_t kPan = 17;
constexpr std::uint16_t kAttenuation = 48;
constexpr std::uint16_t kCoarseTune = 51;
constexpr std::uint16_t kInstrument = 41;
constexpr std::uint16_t kSampleId = 53;
constexpr std::uint16_t kSampleModes = 54;

void Put16(Bytes& out, std::uint32_t value) {
  out.push_back(static_cast<std::uint8_t>(value));
  out.push_back(static_cast<std::uint8_t>(value >> 8));
}

void Put32(Bytes& out, std::uint32_t value) {
  Put16(out, value & 0xffff);
  Put16(out, value >> 16);
}

void PutName(Bytes& out, const std::string& name) {
  Bytes field(20, 0);
  std::memcpy(field.data(), name.data(), std::min<std::size_t>(name.size(), 19));
  out.insert(out.end(), field.begin(), field.end());
}

std::uint16_t Get16(const Bytes& bytes, std::size_t at) {
  return static_cast<std::uint16_t>(bytes[at] | bytes[at + 1] << 8);
}

std::uint32_t Get32(const Bytes& bytes, std::size_t at) {
  return Get16(bytes, at) | static_cast<std::uint32_t>(Get16(bytes, at + 2)) << 16;
}

void Set16(Bytes& bytes, std::size_t at, std::uint32_t value) {
  bytes[at] = static_cast<std::uint8_t>(value);
  bytes[at + 1] = static_cast<std::uint8_t>(value >> 8);
}

void Set32(Bytes& bytes, std::size_t at, std::uint32_t value) {
  Set16(bytes, at, value & 0xffff);
  Set16(bytes, at + 2, value >> 16);
}

Bytes Chunk(const char* tag, const Bytes& body) {
  Bytes out(tag, tag + 4);
  Put32(out, static_cast<std::uint32_t>(body.size()));
  out.insert(out.end(), body.begin(), body.end());
  return out;
}

Bytes List(const char* name, const Bytes& body) {
  Bytes named(name, name + 4);
  named.insert(named.end(), body.begin(), body.end());
  return Chunk("LIST", named);
}

struct Gen {
  std::uint16_t id;
  std::uint16_t amount;
  bool operator==(const Gen&) const = default;
};

// A modulator's five words.
using Mod = std::array<std::uint16_t, 5>;

struct Zone {
  std::vector<Gen> gens;
  std::vector<Mod> mods;
  bool operator==(const Zone&) const = default;
};

struct Header {
  std::string name;
  std::uint16_t program = 0;
  std::uint16_t bank = 0;
  std::vector<Zone> zones;
};

// A soundfont's presets and instruments as written, read back, or compared.
struct Hydra {
  std::vector<Header> presets;
  std::vector<Header> instruments;
  Bytes shdr;
};

// Zones of either side into their bag, modulator and generator tables, each with its terminal.
void WriteZones(const std::vector<Header>& headers, bool presets, Bytes& hdr, Bytes& bag,
                Bytes& mod, Bytes& gen) {
  std::uint32_t bags = 0, mods = 0, gens = 0;
  const auto header = [&](const std::string& name, std::uint16_t program, std::uint16_t bank) {
    PutName(hdr, name);
    if (presets) {
      Put16(hdr, program);
      Put16(hdr, bank);
    }
    Put16(hdr, bags);
    if (presets) hdr.insert(hdr.end(), 12, 0);
  };
  for (const Header& h : headers) {
    header(h.name, h.program, h.bank);
    for (const Zone& zone : h.zones) {
      Put16(bag, gens);
      Put16(bag, mods);
      ++bags;
      for (const Gen& g : zone.gens) {
        Put16(gen, g.id);
        Put16(gen, g.amount);
        ++gens;
      }
      for (const Mod& m : zone.mods) {
        for (const std::uint16_t word : m) Put16(mod, word);
        ++mods;
      }
    }
  }
  header(presets ? "EOP" : "EOI", 0, 0);
  Put16(bag, gens);
  Put16(bag, mods);
  mod.insert(mod.end(), 10, 0);
  gen.insert(gen.end(), 4, 0);
}

Bytes WritePdta(const Hydra& hydra) {
  Bytes phdr, pbag, pmod, pgen, inst, ibag, imod, igen;
  WriteZones(hydra.presets, true, phdr, pbag, pmod, pgen);
  WriteZones(hydra.instruments, false, inst, ibag, imod, igen);
  Bytes out;
  for (const auto& [tag, bytes] :
       std::vector<std::pair<const char*, const Bytes*>>{{"phdr", &phdr},
                                                         {"pbag", &pbag},
                                                         {"pmod", &pmod},
                                                         {"pgen", &pgen},
                                                         {"inst", &inst},
                                                         {"ibag", &ibag},
                                                         {"imod", &imod},
                                                         {"igen", &igen},
                                                         {"shdr", &hydra.shdr}}) {
    const Bytes chunk = Chunk(tag, *bytes);
    out.insert(out.end(), chunk.begin(), chunk.end());
  }
  return out;
}

// The tables of preset data, by tag, as offsets of their records into pdta.
std::map<std::string, std::pair<std::size_t, std::size_t>> Tables(const Bytes& pdta) {
  std::map<std::string, std::pair<std::size_t, std::size_t>> tables;
  for (std::size_t at = 0; at + 8 <= pdta.size();) {
    const std::uint32_t size = Get32(pdta, at + 4);
    tables[std::string(pdta.begin() + static_cast<long>(at),
                       pdta.begin() + static_cast<long>(at) + 4)] = {at + 8, size};
    at += 8 + size;
  }
  return tables;
}

// The presets and instruments of a preset data as the synthesizer would take them: by the
// indices of each record, every table read to its terminal record.
std::vector<Header> ReadSide(const Bytes& pdta, bool presets) {
  const auto tables = Tables(pdta);
  const auto [hdrAt, hdrSize] = tables.at(presets ? "phdr" : "inst");
  const auto [bagAt, bagSize] = tables.at(presets ? "pbag" : "ibag");
  const auto [modAt, modSize] = tables.at(presets ? "pmod" : "imod");
  const auto [genAt, genSize] = tables.at(presets ? "pgen" : "igen");
  const std::size_t record = presets ? 38 : 22;
  const std::size_t bagField = presets ? 24 : 20;
  std::vector<Header> out;
  for (std::size_t h = 0; h + 1 < hdrSize / record; ++h) {
    const std::size_t at = hdrAt + h * record;
    Header header;
    header.name = reinterpret_cast<const char*>(pdta.data() + at);
    if (presets) {
      header.program = Get16(pdta, at + 20);
      header.bank = Get16(pdta, at + 22);
    }
    for (std::size_t b = Get16(pdta, at + bagField); b < Get16(pdta, at + record + bagField); ++b) {
      Zone zone;
      for (std::size_t g = Get16(pdta, bagAt + 4 * b); g < Get16(pdta, bagAt + 4 * b + 4); ++g) {
        zone.gens.push_back({Get16(pdta, genAt + 4 * g), Get16(pdta, genAt + 4 * g + 2)});
      }
      for (std::size_t m = Get16(pdta, bagAt + 4 * b + 2); m < Get16(pdta, bagAt + 4 * b + 6);
           ++m) {
        Mod mod{};
        for (std::size_t w = 0; w < 5; ++w) mod[w] = Get16(pdta, modAt + 10 * m + 2 * w);
        zone.mods.push_back(mod);
      }
      header.zones.push_back(zone);
    }
    out.push_back(header);
  }
  EXPECT_EQ(Get16(pdta, bagAt + bagSize - 4), genSize / 4 - 1) << "terminal bag's generators";
  EXPECT_EQ(Get16(pdta, bagAt + bagSize - 2), modSize / 10 - 1) << "terminal bag's modulators";
  return out;
}

// A preset as it sounds: each zone's instrument generator replaced by that instrument's name.
std::string Described(const Header& preset, const std::vector<Header>& instruments) {
  std::string out =
      preset.name + " " + std::to_string(preset.bank) + ":" + std::to_string(preset.program);
  for (const Zone& zone : preset.zones) {
    out += " [";
    for (const Gen& g : zone.gens) {
      out += g.id == kInstrument ? instruments.at(g.amount).name
                                 : std::to_string(g.id) + "=" + std::to_string(g.amount);
      out += " ";
    }
    out += std::to_string(zone.mods.size()) + " mods]";
  }
  return out;
}

constexpr std::uint32_t kSampleFrames = 2000;
constexpr std::uint32_t kBellFrames = 500;
constexpr std::uint32_t kGuard = 46;  // the silence every sample is followed by

struct Tone {
  const char* name;
  std::uint32_t at;
  std::uint32_t frames;
  int octave;
  std::uint16_t link;
};

// By number: two looped tones an octave apart, and a bell above them whose points lie first in
// the sample data; each linked to the next.
constexpr std::array<Tone, 3> kTones{{
    {"low", kBellFrames + kGuard, kSampleFrames, 1, 1},
    {"high", kBellFrames + kSampleFrames + 2 * kGuard, kSampleFrames, 2, 2},
    {"bell", 0, kBellFrames, 3, 0},
}};
constexpr std::uint32_t kSamplePoints = kBellFrames + 2 * kSampleFrames + 3 * kGuard;

Bytes SampleData() {
  Bytes out(2 * kSamplePoints, 0);
  for (const Tone& tone : kTones) {
    for (std::uint32_t i = 0; i < tone.frames; ++i) {
      const double wave = std::sin(2 * M_PI * tone.octave * i / 100.0);
      Set16(out, 2 * (tone.at + i),
            static_cast<std::uint16_t>(static_cast<std::int16_t>(12000 * wave)));
    }
  }
  return out;
}

Bytes SampleHeaders() {
  Bytes out;
  for (const Tone& tone : kTones) {
    PutName(out, tone.name);
    for (const std::uint32_t at :
         {tone.at, tone.at + tone.frames, tone.at + 100, tone.at + tone.frames - 100}) {
      Put32(out, at);
    }
    Put32(out, 44100);
    out.push_back(60);  // its key
    out.push_back(0);
    Put16(out, tone.link);
    Put16(out, 1);  // mono
  }
  PutName(out, "EOS");
  out.insert(out.end(), 26, 0);
  return out;
}

Zone Sample(std::uint16_t id, std::vector<Gen> before = {}) {
  before.push_back({kSampleModes, 1});
  before.push_back({kSampleId, id});
  return {before, {}};
}

const Mod kVelocityToPan{0x0502, kPan, 100, 0, 0};
const Mod kWheelToTune{0x0081, kCoarseTune, 2, 0, 0};

// Instruments shared between presets, others used by no kept preset; global zones and
// modulators at both levels; samples shared between instruments, and the bell played by none of
// those of program 0, which every piece keeps.
Hydra SmallHydra() {
  Hydra hydra;
  hydra.instruments = {
      {"organ", 0, 0, {Sample(2, {{kKeyRange, 0x7f00}})}},
      {"piano", 0, 0, {{{{kPan, 0xff38}}, {kVelocityToPan}}, Sample(0)}},
      {"brass", 0, 0, {Sample(1, {{kKeyRange, 0x3f00}}), Sample(2, {{kKeyRange, 0x7f40}})}},
      {"strings",
       0,
       0,
       {{{{kAttenuation, 30}}, {kVelocityToPan, kWheelToTune}},
        Sample(1, {{kKeyRange, 0x3f00}}),
        Sample(0, {{kKeyRange, 0x7f40}})}},
      {"kit", 0, 0, {Sample(1, {{kAttenuation, 60}})}},
  };
  hydra.presets = {
      {"Organ", 19, 0, {{{{kInstrument, 0}}, {}}, {{{kInstrument, 1}}, {}}}},
      {"Piano", 0, 0, {{{{kCoarseTune, 2}}, {kWheelToTune}}, {{{kInstrument, 1}}, {}}}},
      {"Strings", 48, 0, {{{{kInstrument, 3}}, {}}}},
      {"Brass", 61, 0, {{{{kInstrument, 2}}, {}}}},
      {"Drums", 0, 128, {{{{kInstrument, 4}}, {}}}},
      {"Strings2", 48, 8, {{{{kKeyRange, 0x7f00}, {kInstrument, 3}}, {kVelocityToPan}}}},
      {"Choir", 52, 8, {{{{kInstrument, 2}}, {}}}},
  };
  hydra.shdr = SampleHeaders();
  return hydra;
}

Bytes WriteFont(const Bytes& pdta) {
  Bytes info = Chunk("ifil", {2, 0, 1, 0});
  const Bytes name = Chunk("INAM", {'t', 'e', 's', 't', 0, 0});
  info.insert(info.end(), name.begin(), name.end());
  Bytes body = List("INFO", info);
  const Bytes sdta = List("sdta", Chunk("smpl", SampleData()));
  const Bytes hydra = List("pdta", pdta);
  body.insert(body.end(), sdta.begin(), sdta.end());
  body.insert(body.end(), hydra.begin(), hydra.end());
  const Bytes sfbk{'s', 'f', 'b', 'k'};
  body.insert(body.begin(), sfbk.begin(), sfbk.end());
  return Chunk("RIFF", body);
}

// Where the sample list begins: after the info list.
std::size_t SampleListAt(const Bytes& file) {
  return 12 + 8 + Get32(file, 16);
}

std::string ListName(const Bytes& file, std::size_t at) {
  return std::string(file.begin() + static_cast<long>(at) + 8,
                     file.begin() + static_cast<long>(at) + 12);
}

// Where the preset data's list begins: after the info and sample lists.
std::size_t PresetListAt(const Bytes& file) {
  std::size_t at = 12;
  for (int list = 0; list < 2; ++list) at += 8 + Get32(file, at + 4);
  return at;
}

KeptPrograms Keep(std::initializer_list<std::uint8_t> programs) {
  KeptPrograms keep{};
  for (const std::uint8_t p : programs) keep[p] = true;
  return keep;
}

class SoundfontCut : public ::testing::Test {
 protected:
  std::string Write(const std::string& name, const Bytes& bytes) {
    folder_.Bytes(name, std::string(bytes.begin(), bytes.end()));
    return folder_.Path() + "/" + name;
  }
  std::string SmallFont() { return Write("small.sf2", WriteFont(WritePdta(SmallHydra()))); }

  SoundFolder folder_;
};

TEST_F(SoundfontCut, KeepsThePresetsOfThePiecesProgramsAndTheirInstruments) {
  const Hydra hydra = SmallHydra();
  const Bytes pdta = WritePdta(hydra);
  const std::optional<Bytes> cut = media::CutPresetData(pdta, Keep({0, 48}));
  ASSERT_TRUE(cut.has_value());

  const std::vector<Header> presets = ReadSide(*cut, true);
  const std::vector<Header> instruments = ReadSide(*cut, false);
  std::vector<std::string> expected;
  for (const Header& preset : hydra.presets) {
    if (preset.program == 0 || preset.program == 48) {
      expected.push_back(Described(preset, hydra.instruments));
    }
  }
  std::vector<std::string> kept;
  for (const Header& preset : presets) kept.push_back(Described(preset, instruments));
  // In every bank, in the file's order, each zone with its own generators and modulators.
  EXPECT_EQ(kept, expected);
  ASSERT_EQ(expected.size(), 4u);

  std::vector<std::string> names;
  for (const Header& instrument : instruments) names.push_back(instrument.name);
  EXPECT_EQ(names, (std::vector<std::string>{"piano", "strings", "kit"}));
  for (std::size_t i = 0; i < instruments.size(); ++i) {
    for (const Header& original : hydra.instruments) {
      if (original.name == instruments[i].name) {
        EXPECT_EQ(instruments[i].zones, original.zones) << original.name;
      }
    }
  }
  const auto [shdrAt, shdrSize] = Tables(*cut).at("shdr");
  EXPECT_EQ(Bytes(cut->begin() + static_cast<long>(shdrAt),
                  cut->begin() + static_cast<long>(shdrAt + shdrSize)),
            hydra.shdr);
}

std::unique_ptr<fluid_settings_t, void (*)(fluid_settings_t*)> Settings() {
  std::unique_ptr<fluid_settings_t, void (*)(fluid_settings_t*)> settings(new_fluid_settings(),
                                                                          delete_fluid_settings);
  fluid_settings_setint(settings.get(), "synth.dynamic-sample-loading", 0);
  fluid_settings_setint(settings.get(), "synth.reverb.active", 0);
  return settings;
}

using SynthPtr = std::unique_ptr<fluid_synth_t, void (*)(fluid_synth_t*)>;

TEST_F(SoundfontCut, TheSynthesizerLoadsItAndFindsOnlyTheKeptPresets) {
  for (int i = 0; i < 3; ++i) fluid_set_log_function(i, nullptr, nullptr);
  const std::string font = SmallFont();
  std::shared_ptr<const SoundfontSubset> subset = SoundfontSubset::Make(font, Keep({0, 48}));
  ASSERT_TRUE(subset);
  const auto served = std::make_unique<ServedSoundfont>(subset);
  const auto settings = Settings();
  SynthPtr synth(new_fluid_synth(settings.get()), delete_fluid_synth);
  ASSERT_TRUE(ServedSoundfont::AddLoader(synth.get(), settings.get()));
  const int id = fluid_synth_sfload(synth.get(), served->Name().c_str(), 1);
  ASSERT_NE(id, FLUID_FAILED);
  fluid_sfont_t* sfont = fluid_synth_get_sfont_by_id(synth.get(), id);
  for (const auto& [bank, program] :
       std::vector<std::pair<int, int>>{{0, 0}, {0, 48}, {128, 0}, {8, 48}}) {
    EXPECT_NE(fluid_sfont_get_preset(sfont, bank, program), nullptr) << bank << ":" << program;
  }
  for (const auto& [bank, program] : std::vector<std::pair<int, int>>{{0, 19}, {0, 61}, {8, 52}}) {
    EXPECT_EQ(fluid_sfont_get_preset(sfont, bank, program), nullptr) << bank << ":" << program;
  }
  // The whole soundfont still loads by its own name beside it, through the synthesizer's loader.
  const int whole = fluid_synth_sfload(synth.get(), font.c_str(), 0);
  ASSERT_NE(whole, FLUID_FAILED);
  EXPECT_NE(fluid_sfont_get_preset(fluid_synth_get_sfont_by_id(synth.get(), whole), 0, 19),
            nullptr);
}

// The cut file read whole and in odd pieces, as the synthesizer's seeks and reads take it: the
// head and the info and sample lists are the real file's bytes, the preset data the cut.
TEST_F(SoundfontCut, ReadsTheSameInAnyPieces) {
  const Bytes original = WriteFont(WritePdta(SmallHydra()));
  const std::string font = Write("small.sf2", original);
  const std::shared_ptr<const SoundfontSubset> subset = SoundfontSubset::Make(font, Keep({48}));
  ASSERT_TRUE(subset);
  const int fd = open(font.c_str(), O_RDONLY);
  ASSERT_GE(fd, 0);
  Bytes whole(subset->Size());
  ASSERT_TRUE(subset->Read(fd, 0, whole.data(), whole.size()));
  Bytes pieces(subset->Size());
  for (std::size_t at = 0, step = 1; at < pieces.size(); at += step, step = step * 3 % 1001 + 1) {
    step = std::min(step, pieces.size() - at);
    ASSERT_TRUE(subset->Read(fd, at, pieces.data() + at, step)) << at;
  }
  EXPECT_EQ(pieces, whole);
  std::uint8_t byte = 0;
  EXPECT_FALSE(subset->Read(fd, whole.size(), &byte, 1));
  EXPECT_FALSE(subset->Read(fd, 0, whole.data(), whole.size() + 1));
  EXPECT_FALSE(subset->Read(fd, ~std::uint64_t{0}, &byte, 2));
  close(fd);

  EXPECT_EQ(Get32(whole, 4), whole.size() - 8);
  EXPECT_LT(whole.size(), original.size());
  // Up to the sample list the two files are one; the lists follow one another to the end.
  const std::size_t sdtaAt = SampleListAt(original);
  ASSERT_EQ(SampleListAt(whole), sdtaAt);
  EXPECT_TRUE(std::equal(whole.begin() + 8, whole.begin() + static_cast<long>(sdtaAt),
                         original.begin() + 8));
  EXPECT_EQ(ListName(whole, sdtaAt), "sdta");
  const std::size_t listAt = PresetListAt(whole);
  ASSERT_LT(listAt + 12, whole.size());
  EXPECT_EQ(ListName(whole, listAt), "pdta");
  EXPECT_EQ(Get32(whole, listAt + 4), whole.size() - listAt - 8);
}

// Two seconds of the synthesizer's samples, the piece played on the soundfont loaded whole or,
// when cut, through the loader the music uses.
Bytes Render(const std::string& font, const std::string& midiFile, bool cut, bool* wasCut = nullptr,
             int seconds = 2) {
  const auto settings = Settings();
  fluid_settings_setnum(settings.get(), "synth.sample-rate", 44100.0);
  std::unique_ptr<ServedSoundfont> served;
  SynthPtr synth(new_fluid_synth(settings.get()), delete_fluid_synth);
  const int id =
      cut ? media::LoadSoundfontForPiece(synth.get(), settings.get(), font, midiFile, served)
          : fluid_synth_sfload(synth.get(), font.c_str(), 1);
  if (wasCut) *wasCut = served != nullptr;
  if (id == FLUID_FAILED) return {};
  std::unique_ptr<fluid_player_t, void (*)(fluid_player_t*)> player(new_fluid_player(synth.get()),
                                                                    delete_fluid_player);
  fluid_player_add(player.get(), midiFile.c_str());
  fluid_player_play(player.get());
  // Whole steps of 1024 frames.
  Bytes out((static_cast<std::size_t>(seconds) * 44100 / 1024 + 1) * 4096);
  for (std::size_t at = 0; at < out.size(); at += 4096) {
    fluid_synth_write_s16(synth.get(), 1024, out.data() + at, 0, 2, out.data() + at, 1, 2);
  }
  return out;
}

bool Sounds(const Bytes& pcm) {
  for (std::size_t at = 0; at + 1 < pcm.size(); at += 2) {
    if (std::abs(static_cast<std::int16_t>(Get16(pcm, at))) > 1000) return true;
  }
  return false;
}

// Every way the piece reaches a preset: the starting program on a melodic and on the drum
// channel, a program change in bank 0 and in another bank, one to a bank the soundfont lacks
// (bank 0 the same program instead) and one to a program it lacks (bank 0 program 0 instead),
// and the drum channel's own program change to one it lacks.
TEST_F(SoundfontCut, ThePiecePlaysTheSameToTheSample) {
  const std::string font = SmallFont();
  const MidiBytes piece = MidiFile({MidiTrack()
                                        .At(0, {0x90, 0x3c, 0x64})
                                        .At(0, {0x99, 0x24, 0x64})
                                        .At(0, {0xc1, 48})
                                        .At(0, {0x91, 0x40, 0x50})
                                        .At(0, {0xb2, 0x00, 8})
                                        .At(0, {0xc2, 48})
                                        .At(0, {0x92, 0x43, 0x70})
                                        .At(0, {0xb3, 0x00, 5})
                                        .At(0, {0xc3, 48})
                                        .At(0, {0x93, 0x30, 0x60})
                                        .At(0, {0xc4, 99})
                                        .At(0, {0x94, 0x48, 0x60})
                                        .At(240, {0xc9, 99})
                                        .At(0, {0x99, 0x26, 0x64})
                                        .At(240, {0xe1, 0x00, 0x70})
                                        .End(960)});
  const std::string midi = Write("piece.mid", piece);
  bool wasCut = false;
  const Bytes cut = Render(font, midi, true, &wasCut);
  EXPECT_TRUE(wasCut);
  const Bytes whole = Render(font, midi, false);
  ASSERT_TRUE(Sounds(whole));
  EXPECT_TRUE(cut == whole);
}

// A piece without a program change, or one that cannot be read through, leaves nothing to go by:
// the soundfont loads whole, by its own name.
TEST_F(SoundfontCut, APieceWithoutProgramsLoadsTheWholeSoundfont) {
  const std::string font = SmallFont();
  for (const MidiBytes& piece :
       {MidiFile({MidiTrack().At(0, {0x90, 0x3c, 0x64}).End(960)}),
        MidiFile({MidiTrack().At(0, {0xc0, 0x05}).At(0, {0x90, 0x3c, 0x64})})}) {
    const std::string midi = Write("piece.mid", piece);
    bool wasCut = true;
    EXPECT_TRUE(Render(font, midi, true, &wasCut) == Render(font, midi, false));
    EXPECT_FALSE(wasCut);
  }
  EXPECT_FALSE(media::ProgramsToKeep({}).has_value());
}

struct Fault {
  const char* name;
  std::function<void(Bytes& file, std::size_t pdtaAt)> spoil;
};

void PrintTo(const Fault& fault, std::ostream* out) {
  *out << fault.name;
}

// Where in the file a table of the preset data has its records.
std::size_t TableAt(const Bytes& file, std::size_t pdtaAt, const std::string& tag) {
  const Bytes pdta(file.begin() + static_cast<long>(pdtaAt) + 12, file.end());
  return pdtaAt + 12 + Tables(pdta).at(tag).first;
}

// Takes bytes out of the file at at, the sizes of what held them made to match.
void Remove(Bytes& file, std::size_t pdtaAt, std::size_t tableAt, std::size_t at,
            std::size_t count) {
  file.erase(file.begin() + static_cast<long>(at), file.begin() + static_cast<long>(at + count));
  const auto less = [&](std::size_t sizeAt) {
    Set32(file, sizeAt, Get32(file, sizeAt) - static_cast<std::uint32_t>(count));
  };
  less(4);
  less(pdtaAt + 4);
  if (tableAt) less(tableAt - 4);
}

class SpoiledSoundfont : public SoundfontCut, public ::testing::WithParamInterface<Fault> {};

TEST_P(SpoiledSoundfont, IsNotCut) {
  Bytes file = WriteFont(WritePdta(SmallHydra()));
  GetParam().spoil(file, PresetListAt(file));
  const std::string font = Write("spoiled.sf2", file);
  EXPECT_FALSE(SoundfontSubset::Make(font, Keep({0, 48})));
  // The music loads it whole, as it would without the cut, when the game hands it over at all.
  if (!media::UsableSoundfont(font)) return;
  const std::string midi = Write(
      "piece.mid", MidiFile({MidiTrack().At(0, {0xc0, 48}).At(0, {0x90, 0x3c, 0x64}).End(960)}));
  bool wasCut = true;
  EXPECT_TRUE(Render(font, midi, true, &wasCut, 1) == Render(font, midi, false, nullptr, 1));
  EXPECT_FALSE(wasCut);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, SpoiledSoundfont,
    ::testing::Values(
        Fault{"NotRiff", [](Bytes& f, std::size_t) { f[0] = 'X'; }},
        Fault{"NotASoundfont", [](Bytes& f, std::size_t) { f[8] = 'X'; }},
        Fault{"RiffSizeNotTheFiles", [](Bytes& f, std::size_t) { Set32(f, 4, Get32(f, 4) + 2); }},
        Fault{"TruncatedInThePresets", [](Bytes& f, std::size_t p) { f.resize(p + 100); }},
        Fault{"TruncatedWithItsSizeMended",
              [](Bytes& f, std::size_t p) {
                f.resize(p + 100);
                Set32(f, 4, static_cast<std::uint32_t>(f.size() - 8));
              }},
        Fault{"TruncatedInTheSamples", [](Bytes& f, std::size_t) { f.resize(f.size() / 2); }},
        Fault{"TruncatedInTheHead", [](Bytes& f, std::size_t) { f.resize(10); }},
        Fault{"NoPresetData",
              [](Bytes& f, std::size_t p) {
                f.resize(p);
                Set32(f, 4, static_cast<std::uint32_t>(f.size() - 8));
              }},
        Fault{"InfoSizeOverflows", [](Bytes& f, std::size_t) { Set32(f, 16, 0xfffffff8); }},
        Fault{"PresetDataSizeOverflows",
              [](Bytes& f, std::size_t p) { Set32(f, p + 4, 0xffffffff); }},
        Fault{"TableSizeOverflows",
              [](Bytes& f, std::size_t p) { Set32(f, TableAt(f, p, "pgen") - 4, 0xfffffffc); }},
        Fault{"TableSizeNotWholeRecords",
              [](Bytes& f, std::size_t p) {
                const std::size_t at = TableAt(f, p, "pmod");
                Remove(f, p, at, at, 5);
              }},
        Fault{"TablesOutOfOrder",
              [](Bytes& f, std::size_t p) {
                const std::size_t mod = TableAt(f, p, "pmod") - 8;
                const std::size_t gen = TableAt(f, p, "pgen") - 8;
                std::swap_ranges(f.begin() + static_cast<long>(mod),
                                 f.begin() + static_cast<long>(mod) + 4,
                                 f.begin() + static_cast<long>(gen));
              }},
        Fault{"BagIndexPastTheEnd",
              [](Bytes& f, std::size_t p) {
                const std::size_t phdr = TableAt(f, p, "phdr");
                Set16(f, phdr + 7 * 38 + 24, 40);  // the terminal record's
              }},
        Fault{"GeneratorIndexPastTheEnd",
              [](Bytes& f, std::size_t p) { Set16(f, TableAt(f, p, "ibag") + 9 * 4, 900); }},
        Fault{"IndicesGoBack",
              [](Bytes& f, std::size_t p) { Set16(f, TableAt(f, p, "phdr") + 3 * 38 + 24, 1); }},
        Fault{"FirstIndexNotZero",
              [](Bytes& f, std::size_t p) { Set16(f, TableAt(f, p, "pbag") + 2, 1); }},
        Fault{"InstrumentPastTheEnd",
              [](Bytes& f, std::size_t p) {
                // Strings' zone: its one generator, the instrument.
                Set16(f, TableAt(f, p, "pgen") + 4 * 4 + 2, 5);
              }},
        Fault{"NoTerminalModulator",
              [](Bytes& f, std::size_t p) {
                const std::size_t at = TableAt(f, p, "imod");
                Remove(f, p, at, at + Get32(f, at - 4) - 10, 10);
              }},
        Fault{"NoTerminalPreset",
              [](Bytes& f, std::size_t p) {
                const std::size_t at = TableAt(f, p, "phdr");
                Remove(f, p, at, at + 7 * 38, 38);
              }},
        Fault{"NoPresetKept",
              [](Bytes& f, std::size_t p) {
                for (std::size_t preset = 0; preset < 7; ++preset) {
                  Set16(f, TableAt(f, p, "phdr") + preset * 38 + 20, 7);
                }
              }}),
    [](const ::testing::TestParamInfo<Fault>& info) { return info.param.name; });

// However the preset data ends early, the cut refuses it rather than reading past it.
TEST(CutPresetData, EveryTruncationIsRefused) {
  const Bytes pdta = WritePdta(SmallHydra());
  ASSERT_TRUE(media::CutPresetData(pdta, Keep({0})).has_value());
  for (std::size_t size = 0; size < pdta.size(); ++size) {
    const Bytes cut(pdta.begin(), pdta.begin() + static_cast<long>(size));
    EXPECT_FALSE(media::CutPresetData(cut, Keep({0})).has_value()) << size << " bytes";
  }
}

// Whatever one byte of the preset data says, the cut gives an answer and reads nothing past it;
// what it keeps is laid out as the synthesizer reads it.
TEST(CutPresetData, AnySpoiledByteGivesAnAnswer) {
  const Bytes pdta = WritePdta(SmallHydra());
  for (std::size_t at = 0; at < pdta.size(); ++at) {
    for (const std::uint8_t value : {std::uint8_t{0x00}, std::uint8_t{0x01}, std::uint8_t{0xff}}) {
      Bytes spoiled = pdta;
      spoiled[at] = value;
      const std::optional<Bytes> cut = media::CutPresetData(spoiled, Keep({0, 48}));
      if (!cut) continue;
      ReadSide(*cut, true);
      ReadSide(*cut, false);
    }
  }
}

// A sample header as the cut file has it.
struct SampleHeader {
  std::string name;
  std::uint32_t start, end, loopStart, loopEnd;
  std::uint16_t link;
  Bytes rest;  // its rate, key, correction and kind
};

std::vector<SampleHeader> ReadSamples(const Bytes& pdta) {
  const auto [at, size] = Tables(pdta).at("shdr");
  std::vector<SampleHeader> out;
  for (std::size_t h = at; h + 46 < at + size; h += 46) {
    Bytes rest(pdta.begin() + static_cast<long>(h) + 36, pdta.begin() + static_cast<long>(h) + 46);
    rest.erase(rest.begin() + 6, rest.begin() + 8);
    out.push_back({reinterpret_cast<const char*>(pdta.data() + h), Get32(pdta, h + 20),
                   Get32(pdta, h + 24), Get32(pdta, h + 28), Get32(pdta, h + 32),
                   Get16(pdta, h + 42), rest});
  }
  EXPECT_STREQ(reinterpret_cast<const char*>(pdta.data() + at + size - 46), "EOS");
  return out;
}

// Each instrument with the names of the samples its zones play.
std::vector<std::string> InstrumentSamples(const Bytes& pdta) {
  const std::vector<SampleHeader> samples = ReadSamples(pdta);
  std::vector<std::string> out;
  for (const Header& instrument : ReadSide(pdta, false)) {
    std::string played = instrument.name;
    for (const Zone& zone : instrument.zones) {
      for (const Gen& gen : zone.gens) {
        if (gen.id != kSampleId) continue;
        played += " " + (gen.amount < samples.size() ? samples[gen.amount].name : "?");
      }
    }
    out.push_back(played);
  }
  return out;
}

Bytes ReadCut(const SoundfontSubset& subset, const std::string& font) {
  Bytes out(subset.Size());
  const int fd = open(font.c_str(), O_RDONLY);
  EXPECT_GE(fd, 0);
  EXPECT_TRUE(subset.Read(fd, 0, out.data(), out.size()));
  close(fd);
  return out;
}

Bytes PresetData(const Bytes& file) {
  return Bytes(file.begin() + static_cast<long>(PresetListAt(file)) + 12, file.end());
}

struct SampleCase {
  const char* name;
  std::vector<std::uint8_t> programs;
  std::vector<std::string> kept;  // the sample headers, in their order
  std::uint32_t points;           // of the cut sample data
};

void PrintTo(const SampleCase& sampleCase, std::ostream* out) {
  *out << sampleCase.name;
}

class SampleCut : public SoundfontCut, public ::testing::WithParamInterface<SampleCase> {};

// The cut sample data holds the kept instruments' samples, each with the points the synthesizer
// may read around it as they are in the whole, and nothing else; their headers say where they now
// lie, and the instruments' zones and the samples' links name them by their new numbers.
TEST_P(SampleCut, HoldsOnlyTheSamplesOfTheKeptInstruments) {
  const std::string font = SmallFont();
  KeptPrograms keep{};
  for (const std::uint8_t program : GetParam().programs) keep[program] = true;
  const std::shared_ptr<const SoundfontSubset> subset = SoundfontSubset::Make(font, keep);
  ASSERT_TRUE(subset);
  EXPECT_TRUE(subset->SamplesCut());
  const Bytes file = ReadCut(*subset, font);
  const std::size_t sdtaAt = SampleListAt(file);
  ASSERT_EQ(ListName(file, sdtaAt), "sdta");
  ASSERT_EQ(std::string(file.begin() + static_cast<long>(sdtaAt) + 12,
                        file.begin() + static_cast<long>(sdtaAt) + 16),
            "smpl");
  const std::uint32_t bytes = Get32(file, sdtaAt + 16);
  EXPECT_EQ(Get32(file, sdtaAt + 4), bytes + 12);
  EXPECT_EQ(bytes, 2 * GetParam().points);
  ASSERT_EQ(PresetListAt(file), sdtaAt + 20 + bytes);
  const Bytes points(file.begin() + static_cast<long>(sdtaAt) + 20,
                     file.begin() + static_cast<long>(sdtaAt + 20 + bytes));

  const Bytes pdta = PresetData(file);
  const std::vector<SampleHeader> samples = ReadSamples(pdta);
  std::vector<std::string> names;
  for (const SampleHeader& sample : samples) names.push_back(sample.name);
  ASSERT_EQ(names, GetParam().kept);
  const Bytes original = SampleData();
  const std::vector<SampleHeader> originals = ReadSamples(WritePdta(SmallHydra()));
  for (const SampleHeader& sample : samples) {
    const auto was = std::find_if(originals.begin(), originals.end(),
                                  [&](const SampleHeader& o) { return o.name == sample.name; });
    ASSERT_NE(was, originals.end());
    EXPECT_EQ(sample.end - sample.start, was->end - was->start) << sample.name;
    EXPECT_EQ(sample.loopStart - sample.start, was->loopStart - was->start) << sample.name;
    EXPECT_EQ(sample.loopEnd - sample.start, was->loopEnd - was->start) << sample.name;
    EXPECT_EQ(sample.rest, was->rest) << sample.name;
    const std::uint32_t before = std::min(8u, was->start);
    const std::uint32_t after = std::min(kGuard, kSamplePoints - was->end);
    ASSERT_GE(sample.start, before) << sample.name;
    ASSERT_LE(2 * (sample.end + after), points.size()) << sample.name;
    EXPECT_TRUE(std::equal(points.begin() + 2 * (sample.start - before),
                           points.begin() + 2 * (sample.end + after),
                           original.begin() + 2 * (was->start - before)))
        << sample.name;
    const std::string linked = originals[was->link].name;
    const auto link = std::find(names.begin(), names.end(), linked);
    EXPECT_EQ(sample.link, link == names.end() ? 0 : link - names.begin()) << sample.name;
  }

  std::vector<std::string> played = InstrumentSamples(pdta);
  const std::vector<std::string> wholePlayed = InstrumentSamples(WritePdta(SmallHydra()));
  for (const std::string& instrument : played) {
    EXPECT_NE(std::find(wholePlayed.begin(), wholePlayed.end(), instrument), wholePlayed.end())
        << instrument;
  }
}

// By program: piano (low) and kit (high) for 0, strings (high, low) for 48, organ (bell) and
// piano for 19, brass (high, bell) for 61. The bell's points lie first, then low's, then high's.
INSTANTIATE_TEST_SUITE_P(
    Kept, SampleCut,
    ::testing::Values(
        // All but the bell and the points of its silence before low's eight.
        SampleCase{
            "BellDropped", {0, 48}, {"low", "high"}, kSamplePoints - (kBellFrames + kGuard - 8)},
        // The bell's silence reaches into what low keeps before it: one stretch.
        SampleCase{
            "BellAndLow", {19}, {"low", "bell"}, kBellFrames + kGuard + kSampleFrames + kGuard},
        // Two stretches, the one of low between them dropped.
        SampleCase{"BellAndHigh",
                   {61},
                   {"high", "bell"},
                   kBellFrames + kGuard + 8 + kSampleFrames + kGuard},
        SampleCase{"All", {19, 61}, {"low", "high", "bell"}, kSamplePoints}),
    [](const ::testing::TestParamInfo<SampleCase>& info) { return info.param.name; });

// The piece plays the same with the bell dropped and the tones moved to the head of the data.
TEST_F(SoundfontCut, APieceOnTheCutSamplesPlaysTheSameToTheSample) {
  const std::string font = SmallFont();
  const std::shared_ptr<const SoundfontSubset> subset = SoundfontSubset::Make(font, Keep({0, 48}));
  ASSERT_TRUE(subset);
  ASSERT_TRUE(subset->SamplesCut());
  // Notes at either end of the keys and held past the loops, a bend and a pan swinging.
  const MidiBytes piece = MidiFile({MidiTrack()
                                        .At(0, {0x90, 0x18, 0x64})
                                        .At(0, {0x99, 0x24, 0x7f})
                                        .At(0, {0xc1, 48})
                                        .At(0, {0x91, 0x7c, 0x50})
                                        .At(0, {0x91, 0x30, 0x50})
                                        .At(120, {0xb1, 0x0a, 0x10})
                                        .At(120, {0xe0, 0x7f, 0x7f})
                                        .At(240, {0x80, 0x18, 0x00})
                                        .At(0, {0x90, 0x6c, 0x7f})
                                        .End(1920)});
  const std::string midi = Write("piece.mid", piece);
  bool wasCut = false;
  const Bytes cut = Render(font, midi, true, &wasCut, 3);
  EXPECT_TRUE(wasCut);
  const Bytes whole = Render(font, midi, false, nullptr, 3);
  ASSERT_TRUE(Sounds(whole));
  EXPECT_TRUE(cut == whole);
}

// One field of a sample header in the file.
void SetSample(Bytes& file, std::size_t pdtaAt, std::size_t sample, std::size_t field,
               std::uint32_t value) {
  Set32(file, TableAt(file, pdtaAt, "shdr") + 46 * sample + field, value);
}

class SpoiledSamples : public SoundfontCut, public ::testing::WithParamInterface<Fault> {};

// A cut whose presets are cut as ever and whose sample list is the real file's, whole.
Bytes ExpectSamplesWhole(const std::shared_ptr<const SoundfontSubset>& subset, const Bytes& file,
                         const std::string& font) {
  if (!subset) {
    ADD_FAILURE() << "no cut";
    return {};
  }
  EXPECT_FALSE(subset->SamplesCut());
  Bytes cutFile = ReadCut(*subset, font);
  const std::size_t listAt = PresetListAt(file);
  EXPECT_EQ(PresetListAt(cutFile), listAt);
  if (PresetListAt(cutFile) == listAt) {
    EXPECT_TRUE(std::equal(cutFile.begin() + 8, cutFile.begin() + static_cast<long>(listAt),
                           file.begin() + 8));
  }
  return cutFile;
}

// A kept sample whose header the synthesizer, checking it against the size of the sample data,
// might take otherwise cut than whole, one it cannot take for points of the data, or sample data
// of more than 16-bit points: the presets are cut as ever, the sample data is the real file's
// whole, and the piece plays as it does on the whole soundfont.
TEST_P(SpoiledSamples, AreNotCut) {
  Bytes file = WriteFont(WritePdta(SmallHydra()));
  GetParam().spoil(file, PresetListAt(file));
  const std::string font = Write("spoiled.sf2", file);
  const std::shared_ptr<const SoundfontSubset> subset = SoundfontSubset::Make(font, Keep({0, 48}));
  const Bytes cutFile = ExpectSamplesWhole(subset, file, font);
  if (cutFile.empty()) return;
  const std::string midi = Write("piece.mid", MidiFile({MidiTrack()
                                                            .At(0, {0xc1, 48})
                                                            .At(0, {0x90, 0x3c, 0x64})
                                                            .At(0, {0x91, 0x48, 0x64})
                                                            .At(0, {0x99, 0x24, 0x64})
                                                            .End(960)}));
  EXPECT_TRUE(Render(font, midi, true, nullptr, 1) == Render(font, midi, false, nullptr, 1));
}

constexpr std::size_t kLow = 0;
constexpr std::size_t kHigh = 1;

INSTANTIATE_TEST_SUITE_P(
    Faults, SpoiledSamples,
    ::testing::Values(
        Fault{"StartAfterEnd",
              [](Bytes& f, std::size_t p) {
                SetSample(f, p, kLow, 20, kTones[kLow].at + kTones[kLow].frames + 1);
              }},
        Fault{"EndPastTheData",
              [](Bytes& f, std::size_t p) { SetSample(f, p, kHigh, 24, kSamplePoints + 1); }},
        Fault{"LoopBeforeTheSample",
              [](Bytes& f, std::size_t p) { SetSample(f, p, kLow, 28, kTones[kLow].at - 1); }},
        Fault{"LoopPastTheSample",
              [](Bytes& f, std::size_t p) {
                SetSample(f, p, kHigh, 32, kTones[kHigh].at + kTones[kHigh].frames + 1);
              }},
        Fault{"SampleInRom",
              [](Bytes& f, std::size_t p) {
                const std::size_t at = TableAt(f, p, "shdr") + 46 * kLow + 44;
                Set16(f, at, 0x8001);
              }},
        Fault{"TwentyFourBitSamples",
              [](Bytes& f, std::size_t) {
                Set16(f, 34, 4);  // a soundfont of version 2.04, which may have them
                const std::size_t sdtaAt = SampleListAt(f);
                const Bytes low = Chunk("sm24", Bytes(kSamplePoints, 0x40));
                f.insert(f.begin() + static_cast<long>(sdtaAt + 8 + Get32(f, sdtaAt + 4)),
                         low.begin(), low.end());
                Set32(f, sdtaAt + 4, Get32(f, sdtaAt + 4) + static_cast<std::uint32_t>(low.size()));
                Set32(f, 4, static_cast<std::uint32_t>(f.size() - 8));
              }},
        Fault{"MoreThanTheSamplesInTheList",
              [](Bytes& f, std::size_t) {
                const std::size_t sdtaAt = SampleListAt(f);
                const Bytes more = Chunk("junk", Bytes(16, 0));
                f.insert(f.begin() + static_cast<long>(sdtaAt + 8 + Get32(f, sdtaAt + 4)),
                         more.begin(), more.end());
                Set32(f, sdtaAt + 4,
                      Get32(f, sdtaAt + 4) + static_cast<std::uint32_t>(more.size()));
                Set32(f, 4, static_cast<std::uint32_t>(f.size() - 8));
              }}),
    [](const ::testing::TestParamInfo<Fault>& info) { return info.param.name; });

// Piano's sample, the first generator naming low, one past the last.
void NameNoSample(Bytes& file, std::size_t pdtaAt) {
  std::size_t at = TableAt(file, pdtaAt, "igen");
  while (Get16(file, at) != kSampleId || Get16(file, at + 2) != kLow) at += 4;
  Set16(file, at + 2, 3);
}

// A zone naming a sample past the headers leaves the headers and the sample data whole. (The
// synthesizer refuses such a soundfont, cut or whole.)
TEST_F(SoundfontCut, ASampleNumberPastTheHeadersLeavesTheSamplesWhole) {
  Bytes file = WriteFont(WritePdta(SmallHydra()));
  NameNoSample(file, PresetListAt(file));
  const std::string font = Write("spoiled.sf2", file);
  const std::shared_ptr<const SoundfontSubset> subset = SoundfontSubset::Make(font, Keep({0, 48}));
  const Bytes cutFile = ExpectSamplesWhole(subset, file, font);
  if (cutFile.empty()) return;
  const Bytes pdta = PresetData(cutFile);
  const auto [at, size] = Tables(pdta).at("shdr");
  EXPECT_EQ(
      Bytes(pdta.begin() + static_cast<long>(at), pdta.begin() + static_cast<long>(at + size)),
      SampleHeaders());
}

// A sample no kept instrument plays may be anything: it is dropped with the rest.
TEST_F(SoundfontCut, ASpoiledSampleNoKeptInstrumentPlaysIsDropped) {
  Bytes file = WriteFont(WritePdta(SmallHydra()));
  SetSample(file, PresetListAt(file), 2, 24, 0xffffffff);
  const std::string font = Write("spoiled.sf2", file);
  const std::shared_ptr<const SoundfontSubset> subset = SoundfontSubset::Make(font, Keep({0, 48}));
  ASSERT_TRUE(subset);
  EXPECT_TRUE(subset->SamplesCut());
  const std::string midi = Write(
      "piece.mid", MidiFile({MidiTrack().At(0, {0xc1, 48}).At(0, {0x91, 0x48, 0x64}).End(960)}));
  EXPECT_TRUE(Render(font, midi, true, nullptr, 1) == Render(font, midi, false, nullptr, 1));
}

// The music's own piece on the soundfont the game looks for first: its first seconds the same to
// the byte cut or whole.
TEST(SoundfontCutOfTheMusic, PlaysTheSameAsTheWholeSoundfont) {
  const std::string font = media::FindSoundfont(media::StandardSoundfontSearch("")).path;
  const std::filesystem::path piece = std::filesystem::path(KLOSSA_TEST_DATA_DIR) / "start.mid";
  if (font.empty() || !std::filesystem::exists(piece)) GTEST_SKIP() << "no soundfont or music";
  bool wasCut = false;
  const Bytes cut = Render(font, piece.string(), true, &wasCut, 12);
  EXPECT_TRUE(wasCut);
  const Bytes whole = Render(font, piece.string(), false, nullptr, 12);
  ASSERT_TRUE(Sounds(whole));
  EXPECT_TRUE(cut == whole);
}

}  // namespace
}  // namespace klossa::mediatest
