// SPDX-License-Identifier: GPL-3.0-or-later
#include "media/midilength.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <system_error>
#include <vector>

namespace klossa::media {
namespace {

// A game's piece is a few kilobytes; anything far larger is not ours and is left to the mixer.
constexpr std::uintmax_t kLargestFile = 4 * 1024 * 1024;
// Longer than any piece of music; the cap also keeps the length within a clock's range.
constexpr double kLongestSeconds = 6 * 60 * 60;
// Until a tempo event says otherwise a quarter note lasts half a second.
constexpr std::uint32_t kDefaultMicrosPerQuarter = 500000;

// Every read is checked against the bytes left; a read that does not fit fails and reads nothing.
class Reader {
 public:
  Reader() = default;
  explicit Reader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  bool Byte(std::uint8_t& out) {
    if (pos_ >= bytes_.size()) return false;
    out = bytes_[pos_++];
    return true;
  }

  bool BigEndian(int count, std::uint32_t& out) {
    if (bytes_.size() - pos_ < static_cast<std::size_t>(count)) return false;
    out = 0;
    for (int i = 0; i < count; ++i) out = (out << 8) | bytes_[pos_++];
    return true;
  }

  // Delta times and lengths: seven bits a byte, at most four bytes as the players read them.
  bool Variable(std::uint32_t& out) {
    out = 0;
    for (int i = 0; i < 4; ++i) {
      std::uint8_t byte = 0;
      if (!Byte(byte)) return false;
      out = (out << 7) | (byte & 0x7f);
      if ((byte & 0x80) == 0) return true;
    }
    return false;
  }

  bool Tag(const char (&tag)[5]) {
    if (bytes_.size() - pos_ < 4) return false;
    const bool same = std::memcmp(bytes_.data() + pos_, tag, 4) == 0;
    pos_ += 4;
    return same;
  }

  bool Skip(std::uint32_t count) {
    if (bytes_.size() - pos_ < count) return false;
    pos_ += count;
    return true;
  }

  // The next count bytes as a reader of their own, so a chunk cannot read into the next one.
  bool Chunk(std::uint32_t count, Reader& out) {
    if (bytes_.size() - pos_ < count) return false;
    out = Reader(bytes_.subspan(pos_, count));
    pos_ += count;
    return true;
  }

 private:
  std::span<const std::uint8_t> bytes_;
  std::size_t pos_ = 0;
};

struct TempoChange {
  std::uint64_t tick;
  std::uint32_t microsPerQuarter;
};

// What reading one event of a track came to.
enum class Event { Read, EndOfTrack, Bad };

// A channel message's data bytes, less the first when running status put it where the status
// byte would be.
Event SkipChannelMessage(Reader& track, std::uint8_t status, bool firstDataRead) {
  // Program change and channel pressure carry one data byte, the other channel messages two.
  const int data = ((status & 0xe0) == 0xc0 ? 1 : 2) - (firstDataRead ? 1 : 0);
  return track.Skip(static_cast<std::uint32_t>(data)) ? Event::Read : Event::Bad;
}

Event SkipSystemExclusive(Reader& track) {
  std::uint32_t length = 0;
  return track.Variable(length) && track.Skip(length) ? Event::Read : Event::Bad;
}

// A meta event: a tempo change is added to tempos at tick, End of Track ends the track.
Event ReadMeta(Reader& track, std::uint64_t tick, std::vector<TempoChange>& tempos) {
  std::uint8_t type = 0;
  std::uint32_t length = 0;
  if (!track.Byte(type) || !track.Variable(length)) return Event::Bad;
  if (type == 0x2f) return length == 0 ? Event::EndOfTrack : Event::Bad;
  if (type == 0x51) {
    std::uint32_t micros = 0;
    // The synthesizer refuses a tempo of any other size, so such a file does not play.
    if (length != 3 || !track.BigEndian(3, micros)) return Event::Bad;
    tempos.push_back({tick, micros});
    return Event::Read;
  }
  return track.Skip(length) ? Event::Read : Event::Bad;
}

// The rest of the event whose status byte (or first data byte) was just read. running is the
// status a data byte in place of one repeats, 0 for none.
Event ReadEvent(Reader& track, std::uint8_t status, std::uint8_t& running, std::uint64_t tick,
                std::vector<TempoChange>& tempos) {
  bool firstDataRead = false;
  if (status < 0x80) {
    if (running == 0) return Event::Bad;
    firstDataRead = true;
    status = running;
  }
  if (status < 0xf0) {
    running = status;
    return SkipChannelMessage(track, status, firstDataRead);
  }
  running = 0;
  if (status == 0xf0 || status == 0xf7) return SkipSystemExclusive(track);
  if (status == 0xff) return ReadMeta(track, tick, tempos);
  return Event::Bad;  // system common and real-time messages have no place in a file
}

// The tick of the track's End of Track, its tempo changes added to tempos. Every pass of the loop
// takes at least two bytes or fails, so no track can keep it going.
std::optional<std::uint64_t> ReadTrack(Reader track, std::vector<TempoChange>& tempos) {
  std::uint64_t tick = 0;
  std::uint8_t running = 0;  // none at the start
  for (;;) {
    std::uint32_t delta = 0;
    std::uint8_t status = 0;
    if (!track.Variable(delta) || !track.Byte(status)) return std::nullopt;
    tick += delta;
    switch (ReadEvent(track, status, running, tick, tempos)) {
      case Event::Read:
        break;
      case Event::EndOfTrack:
        return tick;
      case Event::Bad:
        return std::nullopt;
    }
  }
}

// A program change notes its number in programs; the other events are read as ReadEvent reads
// them. A data byte with its top bit set is no program the synthesizer would take.
Event ReadProgramEvent(Reader& track, std::uint8_t status, std::uint8_t& running,
                       std::vector<std::uint8_t>& programs) {
  std::optional<std::uint8_t> firstData;
  if (status < 0x80) {
    if (running == 0) return Event::Bad;
    firstData = status;
    status = running;
  }
  if (status < 0xf0 && (status & 0xf0) == 0xc0) {
    running = status;
    std::uint8_t program = 0;
    if (firstData) {
      program = *firstData;
    } else if (!track.Byte(program)) {
      return Event::Bad;
    }
    if (program >= 0x80) return Event::Bad;
    programs.push_back(program);
    return Event::Read;
  }
  std::vector<TempoChange> tempos;  // not wanted here
  if (firstData) return ReadEvent(track, *firstData, running, 0, tempos);
  return ReadEvent(track, status, running, 0, tempos);
}

bool ReadTrackPrograms(Reader track, std::vector<std::uint8_t>& programs) {
  std::uint8_t running = 0;
  for (;;) {
    std::uint32_t delta = 0;
    std::uint8_t status = 0;
    if (!track.Variable(delta) || !track.Byte(status)) return false;
    switch (ReadProgramEvent(track, status, running, programs)) {
      case Event::Read:
        break;
      case Event::EndOfTrack:
        return true;
      case Event::Bad:
        return false;
    }
  }
}

struct MidiHeader {
  std::uint32_t format = 0;
  std::uint32_t trackCount = 0;
  std::uint32_t division = 0;
};

// The file's header chunk; nothing when it is malformed or tells of no track the synthesizer
// would play.
std::optional<MidiHeader> ReadHeader(Reader& file) {
  std::uint32_t headerLength = 0;
  Reader header;
  if (!file.Tag("MThd") || !file.BigEndian(4, headerLength) || headerLength < 6 ||
      !file.Chunk(headerLength, header)) {
    return std::nullopt;
  }
  MidiHeader head;
  header.BigEndian(2, head.format);
  header.BigEndian(2, head.trackCount);
  header.BigEndian(2, head.division);
  if (head.format > 2 || head.trackCount == 0) return std::nullopt;
  return head;
}

// The next track chunk into track; chunks of other kinds may lie between the tracks, and each
// costs eight bytes at least. False when the file ends or is malformed first.
bool NextTrack(Reader& file, Reader& track) {
  for (;;) {
    std::uint32_t length = 0;
    const bool isTrack = file.Tag("MTrk");
    if (!file.BigEndian(4, length) || !file.Chunk(length, track)) return false;
    if (isTrack) return true;
  }
}

std::optional<std::vector<std::uint8_t>> ReadSmallFile(const std::filesystem::path& file) {
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(file, error);
  if (error || size == 0 || size > kLargestFile) return std::nullopt;
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
  std::ifstream in(file, std::ios::binary);
  if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) {
    return std::nullopt;
  }
  return bytes;
}

}  // namespace

std::optional<double> MidiLength(std::span<const std::uint8_t> bytes) {
  Reader file(bytes);
  const std::optional<MidiHeader> head = ReadHeader(file);
  // A negative division counts SMPTE frames, which the synthesizer does not play.
  if (!head || head->division == 0 || (head->division & 0x8000) != 0) return std::nullopt;
  const std::uint32_t division = head->division;

  std::vector<TempoChange> tempos;
  std::uint64_t end = 0;
  for (std::uint32_t i = 0; i < head->trackCount; ++i) {
    Reader chunk;
    if (!NextTrack(file, chunk)) return std::nullopt;
    const std::optional<std::uint64_t> trackEnd = ReadTrack(chunk, tempos);
    if (!trackEnd) return std::nullopt;
    end = std::max(end, *trackEnd);
  }

  // One tempo map for all tracks, in the order the synthesizer meets the changes.
  std::stable_sort(tempos.begin(), tempos.end(),
                   [](const TempoChange& a, const TempoChange& b) { return a.tick < b.tick; });
  double microTicks = 0;  // microseconds a quarter, times ticks
  std::uint64_t at = 0;
  std::uint32_t micros = kDefaultMicrosPerQuarter;
  for (const TempoChange& change : tempos) {
    if (change.tick >= end) break;
    microTicks += static_cast<double>(change.tick - at) * micros;
    at = change.tick;
    micros = change.microsPerQuarter;
  }
  microTicks += static_cast<double>(end - at) * micros;
  const double seconds = microTicks / division / 1e6;
  // An empty piece would be started again at every look; leave it to the mixer's own end.
  if (!(seconds > 0) || seconds > kLongestSeconds) return std::nullopt;
  return seconds;
}

std::optional<double> MidiFileLength(const std::filesystem::path& file) {
  const std::optional<std::vector<std::uint8_t>> bytes = ReadSmallFile(file);
  if (!bytes) return std::nullopt;
  return MidiLength(*bytes);
}

std::optional<std::vector<std::uint8_t>> MidiPrograms(std::span<const std::uint8_t> bytes) {
  Reader file(bytes);
  const std::optional<MidiHeader> head = ReadHeader(file);
  if (!head) return std::nullopt;
  std::vector<std::uint8_t> programs;
  for (std::uint32_t i = 0; i < head->trackCount; ++i) {
    Reader chunk;
    if (!NextTrack(file, chunk) || !ReadTrackPrograms(chunk, programs)) return std::nullopt;
  }
  std::sort(programs.begin(), programs.end());
  programs.erase(std::unique(programs.begin(), programs.end()), programs.end());
  return programs;
}

std::optional<std::vector<std::uint8_t>> MidiFilePrograms(const std::filesystem::path& file) {
  const std::optional<std::vector<std::uint8_t>> bytes = ReadSmallFile(file);
  if (!bytes) return std::nullopt;
  return MidiPrograms(*bytes);
}

}  // namespace klossa::media
