// SPDX-License-Identifier: GPL-3.0-or-later
#include "media/soundfontsubset.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <limits>
#include <map>
#include <mutex>
#include <new>

#include "media/midilength.h"

namespace klossa::media {
namespace {

// The preset data of a General MIDI soundfont is a few hundred kilobytes; far more is no font
// this cuts, and its size is not trusted for an allocation.
constexpr std::uint64_t kLargestPresetData = 32 * 1024 * 1024;
// "RIFF", its size, "sfbk".
constexpr std::size_t kHeadBytes = 12;
// A chunk's name and size; a list's name after them.
constexpr std::size_t kChunkHead = 8;
constexpr std::size_t kListHead = 12;

constexpr std::uint16_t kInstrumentGenerator = 41;
constexpr std::uint16_t kSampleGenerator = 53;

// A sample header's fields: where its points begin and end (the first after it), its loop's, the
// sample it is linked to and its kind.
constexpr std::size_t kSampleStartField = 20;
constexpr std::size_t kSampleEndField = 24;
constexpr std::size_t kSampleLoopStartField = 28;
constexpr std::size_t kSampleLoopEndField = 32;
constexpr std::size_t kSampleLinkField = 42;
constexpr std::size_t kSampleTypeField = 44;
// Mono, right, left and linked; the rest (samples in ROM, compressed ones) are not points of the
// sample data the way a cut can move them.
constexpr std::uint16_t kPlainSampleTypes = 0x000f;
// The synthesizer reads a sample's points and, interpolating, a few on either side of them; every
// sample is followed by 46 points of silence for that. The cut keeps those after and some before,
// so that whatever it reads around a sample is what it reads in the whole soundfont.
constexpr std::uint64_t kPointsBefore = 8;
constexpr std::uint64_t kPointsAfter = 46;
constexpr std::uint64_t kPointBytes = 2;

std::uint16_t Get16(const std::uint8_t* at) {
  return static_cast<std::uint16_t>(at[0] | at[1] << 8);
}

std::uint32_t Get32(const std::uint8_t* at) {
  return static_cast<std::uint32_t>(at[0]) | static_cast<std::uint32_t>(at[1]) << 8 |
         static_cast<std::uint32_t>(at[2]) << 16 | static_cast<std::uint32_t>(at[3]) << 24;
}

void Put16(std::uint8_t* at, std::size_t value) {
  at[0] = static_cast<std::uint8_t>(value);
  at[1] = static_cast<std::uint8_t>(value >> 8);
}

void Put32(std::uint8_t* at, std::uint64_t value) {
  for (int shift = 0; shift < 32; shift += 8) *at++ = static_cast<std::uint8_t>(value >> shift);
}

void Append32(std::vector<std::uint8_t>& out, std::uint64_t value) {
  for (int shift = 0; shift < 32; shift += 8)
    out.push_back(static_cast<std::uint8_t>(value >> shift));
}

void AppendTag(std::vector<std::uint8_t>& out, const char* tag) {
  out.insert(out.end(), tag, tag + 4);
}

// One of the preset data's tables: records of a fixed size, the last of them the terminal record.
struct Table {
  std::span<const std::uint8_t> bytes;
  std::size_t record = 1;

  std::size_t Count() const { return bytes.size() / record; }
  const std::uint8_t* At(std::size_t i) const { return bytes.data() + i * record; }
  std::uint16_t Index(std::size_t i, std::size_t field) const { return Get16(At(i) + field); }
};

// The tables in the order the synthesizer reads them, with their records' sizes.
struct TableKind {
  const char* tag;
  std::size_t record;
};
constexpr std::array<TableKind, 9> kTables{{{"phdr", 38},
                                            {"pbag", 4},
                                            {"pmod", 10},
                                            {"pgen", 4},
                                            {"inst", 22},
                                            {"ibag", 4},
                                            {"imod", 10},
                                            {"igen", 4},
                                            {"shdr", 46}}};
enum TableIndex { kPhdr, kPbag, kPmod, kPgen, kInst, kIbag, kImod, kIgen, kShdr };

// Where a header's first bag is, and a bag's first generator and modulator.
constexpr std::size_t kPresetBagField = 24;
constexpr std::size_t kInstrumentBagField = 20;
constexpr std::size_t kBagGenField = 0;
constexpr std::size_t kBagModField = 2;

// The nine tables, each a whole number of records with its terminal one, filling the data.
std::optional<std::array<Table, 9>> SplitTables(std::span<const std::uint8_t> pdta) {
  std::array<Table, 9> tables;
  std::size_t at = 0;
  for (std::size_t i = 0; i < kTables.size(); ++i) {
    if (pdta.size() - at < kChunkHead || std::memcmp(pdta.data() + at, kTables[i].tag, 4) != 0) {
      return std::nullopt;
    }
    const std::uint32_t size = Get32(pdta.data() + at + 4);
    at += kChunkHead;
    if (size > pdta.size() - at || size % kTables[i].record != 0 || size < kTables[i].record) {
      return std::nullopt;
    }
    tables[i] = {pdta.subspan(at, size), kTables[i].record};
    at += size;
  }
  if (at != pdta.size()) return std::nullopt;
  return tables;
}

// Each record of upper names its first record of lower at field: from the first of them, never
// going back, the terminal one naming lower's terminal. The synthesizer counts a record's share of
// lower from the differences, so only then are the indices what they say.
bool IndicesChained(const Table& upper, std::size_t field, const Table& lower) {
  std::size_t previous = 0;
  for (std::size_t i = 0; i < upper.Count(); ++i) {
    const std::size_t index = upper.Index(i, field);
    if (index < previous || (i == 0 && index != 0)) return false;
    previous = index;
  }
  return previous == lower.Count() - 1;
}

// One side of the data: presets with their zones, or instruments with theirs.
struct Side {
  const Table& headers;
  std::size_t bagField;
  const Table& bags;
  const Table& mods;
  const Table& gens;

  bool Chained() const {
    return IndicesChained(headers, bagField, bags) && IndicesChained(bags, kBagGenField, gens) &&
           IndicesChained(bags, kBagModField, mods);
  }
  std::size_t FirstBag(std::size_t header) const { return headers.Index(header, bagField); }
  std::size_t FirstGen(std::size_t bag) const { return bags.Index(bag, kBagGenField); }
  std::size_t FirstMod(std::size_t bag) const { return bags.Index(bag, kBagModField); }
};

struct CutSide {
  std::vector<std::uint8_t> headers, bags, mods, gens;
};

void AppendRecords(std::vector<std::uint8_t>& out, const Table& table, std::size_t from,
                   std::size_t to) {
  out.insert(out.end(), table.At(from), table.At(to));
}

// The kept headers with their zones, renumbered; a preset zone's instrument (the first instrument
// generator of the zone, the one the synthesizer takes) renamed through instruments.
CutSide Cut(const Side& side, const std::vector<std::size_t>& kept,
            const std::vector<std::size_t>* instruments) {
  CutSide out;
  const auto count = [](const std::vector<std::uint8_t>& bytes, const Table& table) {
    return bytes.size() / table.record;
  };
  for (const std::size_t header : kept) {
    AppendRecords(out.headers, side.headers, header, header + 1);
    Put16(out.headers.data() + out.headers.size() - side.headers.record + side.bagField,
          count(out.bags, side.bags));
    for (std::size_t bag = side.FirstBag(header); bag < side.FirstBag(header + 1); ++bag) {
      AppendRecords(out.bags, side.bags, bag, bag + 1);
      std::uint8_t* newBag = out.bags.data() + out.bags.size() - side.bags.record;
      Put16(newBag + kBagGenField, count(out.gens, side.gens));
      Put16(newBag + kBagModField, count(out.mods, side.mods));
      AppendRecords(out.mods, side.mods, side.FirstMod(bag), side.FirstMod(bag + 1));
      const std::size_t firstGen = count(out.gens, side.gens);
      AppendRecords(out.gens, side.gens, side.FirstGen(bag), side.FirstGen(bag + 1));
      if (!instruments) continue;
      for (std::size_t g = firstGen; g < count(out.gens, side.gens); ++g) {
        std::uint8_t* gen = out.gens.data() + g * side.gens.record;
        if (Get16(gen) != kInstrumentGenerator) continue;
        Put16(gen + 2, (*instruments)[Get16(gen + 2)]);
        break;
      }
    }
  }
  // The terminal records as they were, their indices now the new counts.
  const std::size_t bagCount = count(out.bags, side.bags);
  AppendRecords(out.headers, side.headers, side.headers.Count() - 1, side.headers.Count());
  Put16(out.headers.data() + out.headers.size() - side.headers.record + side.bagField, bagCount);
  AppendRecords(out.bags, side.bags, side.bags.Count() - 1, side.bags.Count());
  Put16(out.bags.data() + out.bags.size() - side.bags.record + kBagGenField,
        count(out.gens, side.gens));
  Put16(out.bags.data() + out.bags.size() - side.bags.record + kBagModField,
        count(out.mods, side.mods));
  AppendRecords(out.mods, side.mods, side.mods.Count() - 1, side.mods.Count());
  AppendRecords(out.gens, side.gens, side.gens.Count() - 1, side.gens.Count());
  return out;
}

// The instruments the kept presets' zones use, marked; false when one names no instrument.
bool MarkInstruments(const Side& presets, const std::vector<std::size_t>& kept,
                     std::size_t instrumentCount, std::vector<bool>& used) {
  used.assign(instrumentCount, false);
  for (const std::size_t preset : kept) {
    for (std::size_t bag = presets.FirstBag(preset); bag < presets.FirstBag(preset + 1); ++bag) {
      for (std::size_t g = presets.FirstGen(bag); g < presets.FirstGen(bag + 1); ++g) {
        if (presets.gens.Index(g, 0) != kInstrumentGenerator) continue;
        const std::size_t instrument = presets.gens.Index(g, 2);
        if (instrument >= instrumentCount) return false;
        used[instrument] = true;
        break;
      }
    }
  }
  return true;
}

void AppendTable(std::vector<std::uint8_t>& out, const char* tag,
                 std::span<const std::uint8_t> bytes) {
  AppendTag(out, tag);
  Append32(out, bytes.size());
  out.insert(out.end(), bytes.begin(), bytes.end());
}

// A stretch of points of the sample data, [from, to), and where it begins in the cut one.
struct PointRange {
  std::uint64_t from = 0;
  std::uint64_t to = 0;
  std::uint64_t at = 0;
};

// The preset data with only the sample headers its instruments name, and the stretches of the
// real sample data their points lie in, in their order there.
struct SampleCut {
  std::vector<std::uint8_t> pdta;
  std::vector<PointRange> ranges;
};

// The samples the instruments' zones name, marked; false when one names no sample.
bool MarkSamples(const Table& igen, std::size_t sampleCount, std::vector<bool>& used) {
  used.assign(sampleCount, false);
  for (std::size_t g = 0; g + 1 < igen.Count(); ++g) {
    if (igen.Index(g, 0) != kSampleGenerator) continue;
    const std::size_t sample = igen.Index(g, 2);
    if (sample >= sampleCount) return false;
    used[sample] = true;
  }
  return true;
}

// A sample whose points and loop lie within it, and it within the sample data; only then do the
// synthesizer's checks of it, which it makes against the size of the sample data, come out the
// same in the cut as in the whole.
bool SampleFits(const Table& shdr, std::size_t sample, std::uint64_t points) {
  const std::uint8_t* header = shdr.At(sample);
  const std::uint32_t start = Get32(header + kSampleStartField);
  const std::uint32_t end = Get32(header + kSampleEndField);
  const std::uint32_t loopStart = Get32(header + kSampleLoopStartField);
  const std::uint32_t loopEnd = Get32(header + kSampleLoopEndField);
  return start <= end && end <= points && loopStart >= start && loopStart <= end &&
         loopEnd >= start && loopEnd <= end &&
         (Get16(header + kSampleTypeField) & ~kPlainSampleTypes) == 0;
}

// The stretches of the kept samples with the points around them, those that overlap or touch
// made one, each placed after the one before.
std::vector<PointRange> KeptRanges(const Table& shdr, const std::vector<bool>& used,
                                   std::uint64_t points) {
  std::vector<PointRange> wanted;
  for (std::size_t i = 0; i < used.size(); ++i) {
    if (!used[i]) continue;
    const std::uint64_t start = Get32(shdr.At(i) + kSampleStartField);
    const std::uint64_t end = Get32(shdr.At(i) + kSampleEndField);
    wanted.push_back(
        {start - std::min(start, kPointsBefore), std::min(end + kPointsAfter, points)});
  }
  std::sort(wanted.begin(), wanted.end(),
            [](const PointRange& a, const PointRange& b) { return a.from < b.from; });
  std::vector<PointRange> ranges;
  std::uint64_t at = 0;
  for (const PointRange& range : wanted) {
    if (!ranges.empty() && range.from <= ranges.back().to) {
      at += std::max(range.to, ranges.back().to) - ranges.back().to;
      ranges.back().to = std::max(range.to, ranges.back().to);
      continue;
    }
    ranges.push_back({range.from, range.to, at});
    at += range.to - range.from;
  }
  return ranges;
}

// A kept sample's header with its points where they lie in the cut sample data and its link
// renumbered, to nothing when the linked sample is not kept.
void AppendSampleHeader(std::vector<std::uint8_t>& out, const Table& shdr, std::size_t sample,
                        const std::vector<PointRange>& ranges,
                        const std::vector<std::size_t>& renumbered, const std::vector<bool>& used) {
  AppendRecords(out, shdr, sample, sample + 1);
  std::uint8_t* header = out.data() + out.size() - shdr.record;
  const std::uint64_t start = Get32(header + kSampleStartField);
  // The last range beginning at or before the sample's start holds all of it.
  const auto holding = std::prev(std::upper_bound(
      ranges.begin(), ranges.end(), start,
      [](std::uint64_t point, const PointRange& range) { return point < range.from; }));
  for (const std::size_t field :
       {kSampleStartField, kSampleEndField, kSampleLoopStartField, kSampleLoopEndField}) {
    Put32(header + field, Get32(header + field) - holding->from + holding->at);
  }
  const std::size_t link = Get16(header + kSampleLinkField);
  Put16(header + kSampleLinkField, link < used.size() && used[link] ? renumbered[link] : 0);
}

// The preset data, as cut to the kept presets, with only the samples its instruments play, from
// sample data of points points. Nothing when a sample they name is missing or does not fit.
std::optional<SampleCut> CutSampleData(std::span<const std::uint8_t> pdta, std::uint64_t points) {
  const std::optional<std::array<Table, 9>> split = SplitTables(pdta);
  if (!split) return std::nullopt;
  const std::array<Table, 9>& t = *split;
  std::vector<bool> used;
  if (!MarkSamples(t[kIgen], t[kShdr].Count() - 1, used)) return std::nullopt;
  std::vector<std::size_t> renumbered(used.size(), 0);
  std::size_t kept = 0;
  for (std::size_t i = 0; i < used.size(); ++i) {
    if (!used[i]) continue;
    if (!SampleFits(t[kShdr], i, points)) return std::nullopt;
    renumbered[i] = kept++;
  }
  // Sample data of no points is not one the synthesizer can read.
  if (kept == 0) return std::nullopt;

  SampleCut out;
  out.ranges = KeptRanges(t[kShdr], used, points);
  std::vector<std::uint8_t> shdr;
  for (std::size_t i = 0; i < used.size(); ++i) {
    if (used[i]) AppendSampleHeader(shdr, t[kShdr], i, out.ranges, renumbered, used);
  }
  AppendRecords(shdr, t[kShdr], t[kShdr].Count() - 1, t[kShdr].Count());
  std::vector<std::uint8_t> igen(t[kIgen].bytes.begin(), t[kIgen].bytes.end());
  for (std::size_t g = 0; g + 1 < t[kIgen].Count(); ++g) {
    std::uint8_t* gen = igen.data() + g * t[kIgen].record;
    if (Get16(gen) == kSampleGenerator) Put16(gen + 2, renumbered[Get16(gen + 2)]);
  }
  for (std::size_t i = 0; i < kTables.size(); ++i) {
    const std::span<const std::uint8_t> bytes = i == kIgen   ? std::span<const std::uint8_t>(igen)
                                                : i == kShdr ? std::span<const std::uint8_t>(shdr)
                                                             : t[i].bytes;
    AppendTable(out.pdta, kTables[i].tag, bytes);
  }
  return out;
}

// Reads all of count bytes at offset of fd, or fails.
bool ReadAt(int fd, std::uint64_t offset, std::uint8_t* out, std::uint64_t count) {
  while (count > 0) {
    const std::size_t step =
        static_cast<std::size_t>(std::min<std::uint64_t>(count, std::uint64_t{1} << 30));
    const ssize_t got = pread(fd, out, step, static_cast<off_t>(offset));
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;
    const auto read = static_cast<std::uint64_t>(got);
    out += read;
    offset += read;
    count -= read;
  }
  return true;
}

class File {
 public:
  explicit File(const std::string& path) : fd_(open(path.c_str(), O_RDONLY | O_CLOEXEC)) {}
  ~File() {
    if (fd_ >= 0) close(fd_);
  }
  File(const File&) = delete;
  File& operator=(const File&) = delete;
  int Fd() const { return fd_; }

 private:
  int fd_;
};

// A top-level list of the file at offset: its name and the size of what follows the name.
bool ReadList(int fd, std::uint64_t offset, std::uint64_t fileSize, const char* name,
              std::uint64_t& contentSize) {
  std::uint8_t head[kListHead];
  if (fileSize < offset || fileSize - offset < kListHead || !ReadAt(fd, offset, head, kListHead) ||
      std::memcmp(head, "LIST", 4) != 0 || std::memcmp(head + 8, name, 4) != 0) {
    return false;
  }
  const std::uint32_t size = Get32(head + 4);
  if (size < 4 || size - 4 > fileSize - offset - kListHead) return false;
  contentSize = size - 4;
  return true;
}

struct Registry {
  std::mutex mutex;
  std::map<std::string, std::shared_ptr<const SoundfontSubset>> served;
  std::uint64_t serial = 0;
};

Registry& Served() {
  static Registry registry;
  return registry;
}

// One opening of a served soundfont by the synthesizer's loader.
struct OpenSubset {
  std::shared_ptr<const SoundfontSubset> subset;
  int fd;
  std::uint64_t position = 0;
};

void* OpenServed(const char* name) {
  try {
    std::shared_ptr<const SoundfontSubset> subset;
    {
      Registry& registry = Served();
      const std::lock_guard<std::mutex> lock(registry.mutex);
      const auto found = registry.served.find(name);
      if (found == registry.served.end()) return nullptr;
      subset = found->second;
    }
    const int fd = open(subset->Path().c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return nullptr;
    auto* file = new (std::nothrow) OpenSubset{std::move(subset), fd};
    if (!file) close(fd);
    return file;
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

int ReadServed(void* buffer, fluid_long_long_t count, void* handle) {
  auto* file = static_cast<OpenSubset*>(handle);
  if (count < 0) return FLUID_FAILED;
  const auto bytes = static_cast<std::uint64_t>(count);
  if (!file->subset->Read(file->fd, file->position, static_cast<std::uint8_t*>(buffer), bytes)) {
    return FLUID_FAILED;
  }
  file->position += bytes;
  return FLUID_OK;
}

int SeekServed(void* handle, fluid_long_long_t offset, int origin) {
  auto* file = static_cast<OpenSubset*>(handle);
  const auto size = static_cast<fluid_long_long_t>(file->subset->Size());
  fluid_long_long_t base = 0;
  if (origin == SEEK_CUR) {
    base = static_cast<fluid_long_long_t>(file->position);
  } else if (origin == SEEK_END) {
    base = size;
  } else if (origin != SEEK_SET) {
    return FLUID_FAILED;
  }
  // Never before the start or past the end.
  if (offset < -base || offset > size - base) return FLUID_FAILED;
  file->position = static_cast<std::uint64_t>(base + offset);
  return FLUID_OK;
}

fluid_long_long_t TellServed(void* handle) {
  return static_cast<fluid_long_long_t>(static_cast<OpenSubset*>(handle)->position);
}

int CloseServed(void* handle) {
  auto* file = static_cast<OpenSubset*>(handle);
  close(file->fd);
  delete file;
  return FLUID_OK;
}

std::unique_ptr<ServedSoundfont> ServeCut(const std::string& soundfont,
                                          const std::string& midiFile) {
  const std::optional<std::vector<std::uint8_t>> programs = MidiFilePrograms(midiFile);
  if (!programs) return nullptr;
  const std::optional<KeptPrograms> keep = ProgramsToKeep(*programs);
  if (!keep) return nullptr;
  std::shared_ptr<const SoundfontSubset> subset = SoundfontSubset::Make(soundfont, *keep);
  if (!subset) return nullptr;
  return std::make_unique<ServedSoundfont>(std::move(subset));
}

}  // namespace

std::optional<KeptPrograms> ProgramsToKeep(const std::vector<std::uint8_t>& programChanges) {
  if (programChanges.empty()) return std::nullopt;
  KeptPrograms keep{};
  keep[0] = true;
  for (const std::uint8_t program : programChanges) {
    if (program >= keep.size()) return std::nullopt;
    keep[program] = true;
  }
  return keep;
}

std::optional<std::vector<std::uint8_t>> CutPresetData(std::span<const std::uint8_t> pdta,
                                                       const KeptPrograms& keep) {
  const std::optional<std::array<Table, 9>> split = SplitTables(pdta);
  if (!split) return std::nullopt;
  const std::array<Table, 9>& t = *split;
  const Side presets{t[kPhdr], kPresetBagField, t[kPbag], t[kPmod], t[kPgen]};
  const Side instruments{t[kInst], kInstrumentBagField, t[kIbag], t[kImod], t[kIgen]};
  if (!presets.Chained() || !instruments.Chained()) return std::nullopt;

  // The preset number lies after the 20 bytes of the name.
  std::vector<std::size_t> keptPresets;
  for (std::size_t p = 0; p + 1 < t[kPhdr].Count(); ++p) {
    const std::size_t program = t[kPhdr].Index(p, 20);
    if (program < keep.size() && keep[program]) keptPresets.push_back(p);
  }
  if (keptPresets.empty()) return std::nullopt;

  std::vector<bool> used;
  if (!MarkInstruments(presets, keptPresets, t[kInst].Count() - 1, used)) return std::nullopt;
  std::vector<std::size_t> keptInstruments;
  std::vector<std::size_t> renumbered(used.size(), 0);
  for (std::size_t i = 0; i < used.size(); ++i) {
    if (!used[i]) continue;
    renumbered[i] = keptInstruments.size();
    keptInstruments.push_back(i);
  }

  const CutSide p = Cut(presets, keptPresets, &renumbered);
  const CutSide i = Cut(instruments, keptInstruments, nullptr);
  std::vector<std::uint8_t> out;
  AppendTable(out, "phdr", p.headers);
  AppendTable(out, "pbag", p.bags);
  AppendTable(out, "pmod", p.mods);
  AppendTable(out, "pgen", p.gens);
  AppendTable(out, "inst", i.headers);
  AppendTable(out, "ibag", i.bags);
  AppendTable(out, "imod", i.mods);
  AppendTable(out, "igen", i.gens);
  AppendTable(out, "shdr", t[kShdr].bytes);
  return out;
}

std::shared_ptr<const SoundfontSubset> SoundfontSubset::Make(const std::string& path,
                                                             const KeptPrograms& keep) {
  const File file(path);
  struct stat status {};
  if (file.Fd() < 0 || fstat(file.Fd(), &status) != 0 || !S_ISREG(status.st_mode)) {
    return nullptr;
  }
  const auto fileSize = static_cast<std::uint64_t>(status.st_size);
  std::uint8_t head[kHeadBytes];
  // The synthesizer reads the three lists one after the other and wants the RIFF's size to be
  // the file's.
  if (fileSize < kHeadBytes || !ReadAt(file.Fd(), 0, head, kHeadBytes) ||
      std::memcmp(head, "RIFF", 4) != 0 || std::memcmp(head + 8, "sfbk", 4) != 0 ||
      Get32(head + 4) != fileSize - kChunkHead) {
    return nullptr;
  }
  std::uint64_t sdtaAt = 0;
  std::uint64_t sdtaSize = 0;
  std::uint64_t at = kHeadBytes;
  std::uint64_t size = 0;
  for (const char* list : {"INFO", "sdta"}) {
    if (!ReadList(file.Fd(), at, fileSize, list, size)) return nullptr;
    sdtaAt = at;
    sdtaSize = size;
    at += kListHead + size;
  }
  const std::uint64_t pdtaAt = at;
  if (!ReadList(file.Fd(), pdtaAt, fileSize, "pdta", size) ||
      pdtaAt + kListHead + size != fileSize || size > kLargestPresetData) {
    return nullptr;
  }
  std::vector<std::uint8_t> pdta(static_cast<std::size_t>(size));
  if (!ReadAt(file.Fd(), pdtaAt + kListHead, pdta.data(), size)) return nullptr;
  const std::optional<std::vector<std::uint8_t>> cut = CutPresetData(pdta, keep);
  if (!cut) return nullptr;

  std::shared_ptr<SoundfontSubset> subset(new SoundfontSubset);
  subset->path_ = path;
  std::vector<std::uint8_t> riff;
  AppendTag(riff, "RIFF");
  Append32(riff, 0);  // its size once the rest is laid out
  AppendTag(riff, "sfbk");
  subset->AddMemory(riff);
  std::optional<SampleCut> samples;
  // Only sample data that is a plain chunk of 16-bit points and nothing else can be cut; a
  // soundfont with 24-bit samples has their low bytes in a second chunk beside it.
  std::uint8_t smpl[kChunkHead];
  if (sdtaSize >= kChunkHead && ReadAt(file.Fd(), sdtaAt + kListHead, smpl, kChunkHead) &&
      std::memcmp(smpl, "smpl", 4) == 0 && Get32(smpl + 4) == sdtaSize - kChunkHead &&
      Get32(smpl + 4) % kPointBytes == 0) {
    samples = CutSampleData(*cut, Get32(smpl + 4) / kPointBytes);
  }
  const std::vector<std::uint8_t>* presets = &*cut;
  if (samples) {
    subset->AddReal(kHeadBytes, sdtaAt - kHeadBytes);
    const PointRange& last = samples->ranges.back();
    const std::uint64_t pointBytes = (last.at + last.to - last.from) * kPointBytes;
    std::vector<std::uint8_t> lists;
    AppendTag(lists, "LIST");
    Append32(lists, 4 + kChunkHead + pointBytes);
    AppendTag(lists, "sdta");
    AppendTag(lists, "smpl");
    Append32(lists, pointBytes);
    subset->AddMemory(lists);
    const std::uint64_t pointsAt = sdtaAt + kListHead + kChunkHead;
    for (const PointRange& range : samples->ranges) {
      subset->AddReal(pointsAt + range.from * kPointBytes, (range.to - range.from) * kPointBytes);
    }
    presets = &samples->pdta;
    subset->samplesCut_ = true;
  } else {
    subset->AddReal(kHeadBytes, pdtaAt - kHeadBytes);
  }
  std::vector<std::uint8_t> list;
  AppendTag(list, "LIST");
  Append32(list, presets->size() + 4);
  AppendTag(list, "pdta");
  list.insert(list.end(), presets->begin(), presets->end());
  subset->AddMemory(list);
  const std::uint64_t riffSize = subset->size_ - kChunkHead;
  if (riffSize > std::numeric_limits<std::uint32_t>::max()) return nullptr;
  Put32(subset->memory_.data() + 4, riffSize);
  return subset;
}

void SoundfontSubset::AddReal(std::uint64_t from, std::uint64_t size) {
  if (size == 0) return;
  pieces_.push_back({size_, size, from, true});
  size_ += size;
}

void SoundfontSubset::AddMemory(std::span<const std::uint8_t> bytes) {
  if (bytes.empty()) return;
  pieces_.push_back({size_, bytes.size(), memory_.size(), false});
  memory_.insert(memory_.end(), bytes.begin(), bytes.end());
  size_ += bytes.size();
}

bool SoundfontSubset::Read(int fd, std::uint64_t offset, std::uint8_t* out,
                           std::uint64_t count) const {
  if (offset > size_ || count > size_ - offset) return false;
  if (count == 0) return true;
  // The piece offset lies in: the last beginning at or before it.
  auto piece = std::prev(std::upper_bound(
      pieces_.begin(), pieces_.end(), offset,
      [](std::uint64_t point, const Piece& candidate) { return point < candidate.at; }));
  while (count > 0) {
    const std::uint64_t within = offset - piece->at;
    const std::uint64_t step = std::min(count, piece->size - within);
    if (piece->real) {
      if (!ReadAt(fd, piece->from + within, out, step)) return false;
    } else {
      std::memcpy(out, memory_.data() + piece->from + within, static_cast<std::size_t>(step));
    }
    out += step;
    offset += step;
    count -= step;
    ++piece;
  }
  return true;
}

ServedSoundfont::ServedSoundfont(std::shared_ptr<const SoundfontSubset> subset) {
  Registry& registry = Served();
  const std::lock_guard<std::mutex> lock(registry.mutex);
  // A name of its own for every cut, so that the synthesizer's sample cache, which goes by name,
  // never takes one cut's samples for another's.
  name_ = subset->Path() + "#cut" + std::to_string(++registry.serial);
  registry.served.emplace(name_, std::move(subset));
}

ServedSoundfont::~ServedSoundfont() {
  Registry& registry = Served();
  const std::lock_guard<std::mutex> lock(registry.mutex);
  registry.served.erase(name_);
}

bool ServedSoundfont::AddLoader(fluid_synth_t* synth, fluid_settings_t* settings) {
  fluid_sfloader_t* loader = new_fluid_defsfloader(settings);
  if (!loader) return false;
  if (fluid_sfloader_set_callbacks(loader, OpenServed, ReadServed, SeekServed, TellServed,
                                   CloseServed) != FLUID_OK) {
    delete_fluid_sfloader(loader);
    return false;
  }
  fluid_synth_add_sfloader(synth, loader);
  return true;
}

int LoadSoundfontForPiece(fluid_synth_t* synth, fluid_settings_t* settings,
                          const std::string& soundfont, const std::string& midiFile,
                          std::unique_ptr<ServedSoundfont>& served) {
  try {
    std::unique_ptr<ServedSoundfont> cut = ServeCut(soundfont, midiFile);
    if (cut && ServedSoundfont::AddLoader(synth, settings)) {
      const int id = fluid_synth_sfload(synth, cut->Name().c_str(), 1);
      if (id != FLUID_FAILED) {
        served = std::move(cut);
        return id;
      }
    }
  } catch (const std::bad_alloc&) {
    // The cut is only ever a saving: the whole soundfont is loaded as ever.
  }
  return fluid_synth_sfload(synth, soundfont.c_str(), 1);
}

}  // namespace klossa::media
