// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The soundfont as the music's synthesizer reads it: only the presets the piece can select, the
// instruments they use and the samples those play. The synthesizer builds its zones for every
// preset and instrument of the file it loads, and reads all of its samples into memory, though a
// piece plays a handful; served a cut-down copy it builds and reads only theirs, and the music
// sounds the same to the sample. The samples are never copied by us: a read of them is a read of
// the real file where they lie.

#include <fluidsynth.h>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace klossa::media {

// Which program numbers a preset may have to be kept, by number.
using KeptPrograms = std::array<bool, 128>;

// The programs a piece can come to play: those its program changes name, and program 0, on which
// every channel starts and to which the synthesizer falls back. Nothing when the piece names none.
std::optional<KeptPrograms> ProgramsToKeep(const std::vector<std::uint8_t>& programChanges);

// The body of a soundfont's preset data (the "pdta" list after its name) with only the presets
// of kept programs, in any bank and in their order, and the instruments they use, every index
// renumbered to match; the sample headers stay whole, so sample numbers stay. Nothing when the
// data is not laid out exactly as the synthesizer reads it, or no preset is kept.
std::optional<std::vector<std::uint8_t>> CutPresetData(std::span<const std::uint8_t> pdta,
                                                       const KeptPrograms& keep);

// A soundfont file with its preset data cut and, where its samples are laid out plainly, its
// sample data cut to the samples the kept instruments play, each with the points around it the
// synthesizer may read: the info list and those samples read from the real file where they lie,
// the heads of the lists and the new preset data from memory. Where the samples are not laid out
// so (24-bit samples, a sample header that does not fit its data), the sample list is the real
// file's whole.
class SoundfontSubset {
 public:
  // Nothing when the file is not a soundfont laid out as this expects or cannot be read.
  static std::shared_ptr<const SoundfontSubset> Make(const std::string& path,
                                                     const KeptPrograms& keep);

  const std::string& Path() const { return path_; }
  std::uint64_t Size() const { return size_; }
  // Whether the sample data is cut too.
  bool SamplesCut() const { return samplesCut_; }
  // count bytes at offset of the cut file into out, from fd (the real file, opened for reading)
  // where they lie in it; false when they do not all lie within or cannot be read.
  bool Read(int fd, std::uint64_t offset, std::uint8_t* out, std::uint64_t count) const;

 private:
  // A stretch of the cut file: from the real file at from, or from memory_ at from.
  struct Piece {
    std::uint64_t at = 0;
    std::uint64_t size = 0;
    std::uint64_t from = 0;
    bool real = false;
  };

  SoundfontSubset() = default;
  void AddReal(std::uint64_t from, std::uint64_t size);
  void AddMemory(std::span<const std::uint8_t> bytes);

  std::string path_;
  std::vector<Piece> pieces_;  // in the cut file's order, one after the other
  std::vector<std::uint8_t> memory_;
  std::uint64_t size_ = 0;
  bool samplesCut_ = false;
};

// The soundfont loaded into synth as the piece in midiFile needs it: cut to the presets it can
// play when the piece and the soundfont can be read for that, whole as always otherwise. The
// synthesizer reads the cut file again for samples while it plays, so served must outlive it.
// The synthesizer's soundfont id, or FLUID_FAILED when even the whole one cannot be loaded.
class ServedSoundfont;
int LoadSoundfontForPiece(fluid_synth_t* synth, fluid_settings_t* settings,
                          const std::string& soundfont, const std::string& midiFile,
                          std::unique_ptr<ServedSoundfont>& served);

// A cut soundfont under a name of its own, by which the synthesizer's loader opens it as often as
// it asks, for as long as this lives.
class ServedSoundfont {
 public:
  explicit ServedSoundfont(std::shared_ptr<const SoundfontSubset> subset);
  ~ServedSoundfont();
  ServedSoundfont(const ServedSoundfont&) = delete;
  ServedSoundfont& operator=(const ServedSoundfont&) = delete;

  const std::string& Name() const { return name_; }

  // A soundfont loader for synth, tried before its own, that opens the names of served
  // soundfonts and no other file; false when it cannot be made.
  static bool AddLoader(fluid_synth_t* synth, fluid_settings_t* settings);

 private:
  std::string name_;
};

}  // namespace klossa::media
