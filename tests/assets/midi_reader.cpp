// SPDX-License-Identifier: GPL-3.0-or-later
#include "midi_reader.h"

#include <algorithm>
#include <map>
#include <optional>
#include <string_view>
#include <utility>

namespace klossa::assets {
namespace {

// Reads a Standard MIDI File far enough to check its structure and time its notes. ReadSmf checks
// the header, walks the chunks and hands each MTrk body to ScanTrack, which steps through the
// events with a Cursor. Tempo changes from all tracks are then merged into one TempoMap, because a
// change in one track also times the notes of the others, so no tick is turned into seconds before
// every track is scanned. The first error ends the reading.
constexpr std::uint32_t kDefaultTempo = 500000;  // 120 quarters a minute

// Big-endian, up to four bytes, which the caller must know to be there. 07 A1 20 gives 500000.
std::uint32_t Be(const std::uint8_t* p, int bytes) {
  std::uint32_t value = 0;
  for (int i = 0; i < bytes; ++i) value = (value << 8) | p[i];
  return value;
}

bool IdIs(const std::uint8_t* p, std::string_view id) {
  return std::equal(id.begin(), id.end(), p,
                    [](char a, std::uint8_t b) { return static_cast<std::uint8_t>(a) == b; });
}

struct NoteEvent {
  std::uint32_t tick;
  bool on;
};

// Everything of one track that the checks need.
struct TrackScan {
  // Empty when the track was read to its End of Track; the other fields are complete only then.
  std::string error;
  std::uint32_t end_tick = 0;
  std::vector<std::pair<std::uint32_t, std::uint32_t>> tempos;  // (tick, micros per quarter)
  std::vector<NoteEvent> notes;
  int hanging = 0;
};

// Reads forward over bytes it does not own. pos_ never passes size_, so a read at the end yields
// nullopt.
class Cursor {
 public:
  Cursor(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  bool AtEnd() const { return pos_ >= size_; }
  std::optional<std::uint8_t> Byte() {
    if (pos_ >= size_) return std::nullopt;
    return data_[pos_++];
  }
  std::optional<std::uint8_t> Peek() const {
    if (pos_ >= size_) return std::nullopt;
    return data_[pos_];
  }
  // A variable-length quantity: at most four bytes of seven bits each.
  std::optional<std::uint32_t> VarLen() {
    std::uint32_t value = 0;
    for (int i = 0; i < 4; ++i) {
      const auto b = Byte();
      if (!b) return std::nullopt;
      // A set high bit means another byte follows: 81 48 gives 1, then 1 * 128 + 72 = 200.
      value = (value << 7) | (*b & 0x7F);
      if ((*b & 0x80) == 0) return value;
    }
    return std::nullopt;
  }
  bool Skip(std::size_t n) {
    // Compared by subtraction, since pos_ + n could wrap round for a huge n.
    if (n > size_ - pos_) return false;
    pos_ += n;
    return true;
  }
  const std::uint8_t* Here() const { return data_ + pos_; }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t pos_ = 0;
};

TrackScan ScanTrack(const std::uint8_t* data, std::size_t size) {
  TrackScan scan;
  Cursor in(data, size);
  std::uint32_t tick = 0;
  // 0 means no running status, as real status bytes start at 0x80.
  std::uint8_t running = 0;
  std::map<int, int> sounding;  // channel * 128 + key -> notes struck and not yet released
  const auto fail = [&scan](const char* why) {
    scan.error = why;
    return scan;
  };
  while (!in.AtEnd()) {
    const auto delta = in.VarLen();
    if (!delta) return fail("bad delta time");
    tick += *delta;
    const auto first = in.Peek();
    if (!first) return fail("event cut off");
    std::uint8_t status = *first;
    // A data byte here repeats the last channel status. It was only peeked at, so it is still
    // there to be read as the event's first value.
    if (status < 0x80) {
      if (running == 0) return fail("data byte without a status");
      status = running;
    } else {
      in.Byte();
    }
    if (status == 0xFF) {
      // Meta and sysex events cancel running status, so the next channel event must bring its own.
      running = 0;
      const auto type = in.Byte();
      std::optional<std::uint32_t> length;
      if (type) length = in.VarLen();
      if (!length) return fail("meta event cut off");
      // Taken before the skip, but read only once Skip has shown that the whole body is there.
      const std::uint8_t* body = in.Here();
      if (!in.Skip(*length)) return fail("meta event cut off");
      if (*type == 0x51) {
        if (*length != 3) return fail("tempo event of the wrong size");
        scan.tempos.emplace_back(tick, Be(body, 3));
      } else if (*type == 0x2F) {
        if (!in.AtEnd()) return fail("data after End of Track");
        scan.end_tick = tick;
        for (const auto& [key, count] : sounding) scan.hanging += count;
        return scan;
      }
    } else if (status == 0xF0 || status == 0xF7) {
      running = 0;
      const auto length = in.VarLen();
      if (!length || !in.Skip(*length)) return fail("sysex event cut off");
    } else if (status >= 0xF1) {
      return fail("system message inside a track");
    } else {
      running = status;
      const int kind = status & 0xF0;
      const int channel = status & 0x0F;
      const auto a = in.Byte();
      // Program change and channel pressure carry one data byte; the 0 lets them share the check
      // below.
      const auto b = (kind == 0xC0 || kind == 0xD0) ? std::optional<std::uint8_t>(0) : in.Byte();
      if (!a || !b || *a > 0x7F || *b > 0x7F) return fail("channel event cut off");
      // Key 60 on channel 1 gives 188, and 188 / 128 gives the channel back.
      const int slot = channel * 128 + *a;
      // A note-on with velocity 0 is a release in MIDI and falls through to the next branch.
      if (kind == 0x90 && *b > 0) {
        ++sounding[slot];
        scan.notes.push_back({tick, true});
      } else if (kind == 0x80 || kind == 0x90) {
        // Never below zero, or a stray release would hide a later note left hanging. Its tick is
        // recorded all the same.
        if (sounding[slot] > 0) --sounding[slot];
        scan.notes.push_back({tick, false});
      } else if (kind == 0xB0 && *a == 123) {  // all notes off
        // Silences the channel's notes without recording a release, so the last note-off time does
        // not move.
        for (auto& [key, count] : sounding) {
          if (key / 128 == channel) count = 0;
        }
      }
    }
  }
  // A good track returns from inside the loop, at its End of Track.
  return fail("track without End of Track");
}

// Seconds at a tick, through the tempo changes sorted by tick.
class TempoMap {
 public:
  TempoMap(std::vector<std::pair<std::uint32_t, std::uint32_t>> tempos, int division)
      : tempos_(std::move(tempos)), division_(division) {
    // Stable, so of several changes at one tick the last one merged wins.
    std::stable_sort(tempos_.begin(), tempos_.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
  }
  double Seconds(std::uint32_t tick) const {
    if (division_ & 0x8000) {  // SMPTE frames and ticks per frame; tempo has no say
      // The high byte is a negative frame rate: E728 hex gives 25 frames of 40 ticks, 1000 ticks a
      // second. 29 stands for 29.97.
      const int fps = -static_cast<std::int8_t>(division_ >> 8);
      const double frames = fps == 29 ? 29.97 : fps;
      return tick / (frames * (division_ & 0xFF));
    }
    double seconds = 0;
    std::uint32_t at = 0;
    std::uint32_t tempo = kDefaultTempo;
    for (const auto& [change, micros] : tempos_) {
      if (change >= tick) break;
      // Adds the stretch up to this change at the tempo before it. With 480 ticks a quarter and
      // 500000 microseconds, 960 ticks make one second.
      seconds += (change - at) * 1e-6 * tempo / division_;
      at = change;
      tempo = micros;
    }
    return seconds + (tick - at) * 1e-6 * tempo / division_;
  }
  std::uint32_t TempoAt(std::uint32_t tick) const {
    std::uint32_t tempo = kDefaultTempo;
    for (const auto& [change, micros] : tempos_) {
      // A change at the tick itself counts, so TempoAt(0) sees a tempo set at the very start.
      if (change <= tick) tempo = micros;
    }
    return tempo;
  }

 private:
  std::vector<std::pair<std::uint32_t, std::uint32_t>> tempos_;
  int division_;
};

}  // namespace

SmfResult ReadSmf(const std::vector<std::uint8_t>& bytes) {
  SmfResult result;
  // The length is tested first, because the header fields are read from these 14 bytes.
  if (bytes.size() < 14 || !IdIs(bytes.data(), "MThd") || Be(bytes.data() + 4, 4) < 6) {
    result.error = "no MThd header";
    return result;
  }
  const std::size_t header_size = Be(bytes.data() + 4, 4);
  result.info.format = static_cast<int>(Be(bytes.data() + 8, 2));
  const int declared_tracks = static_cast<int>(Be(bytes.data() + 10, 2));
  const int division = static_cast<int>(Be(bytes.data() + 12, 2));
  if (result.info.format > 1) {
    result.error = "only formats 0 and 1 are played";
    return result;
  }
  if (division == 0 || declared_tracks == 0 || (result.info.format == 0 && declared_tracks != 1)) {
    result.error = "impossible header";
    return result;
  }

  std::vector<TrackScan> scans;
  // Uses the header's stated size, so a header longer than six bytes is passed over whole.
  std::size_t pos = 8 + header_size;
  while (pos < bytes.size()) {
    if (bytes.size() - pos < 8) {
      result.error = "chunk header cut off";
      return result;
    }
    const std::size_t size = Be(bytes.data() + pos + 4, 4);
    // The check above leaves at least 8 bytes, so this subtraction cannot wrap.
    if (size > bytes.size() - pos - 8) {
      result.error = "chunk runs past the end of the file";
      return result;
    }
    if (IdIs(bytes.data() + pos, "MTrk")) {
      scans.push_back(ScanTrack(bytes.data() + pos + 8, size));
      if (!scans.back().error.empty()) {
        result.error = "track " + std::to_string(scans.size()) + ": " + scans.back().error;
        return result;
      }
    }
    pos += 8 + size;  // chunks of other kinds are to be skipped
  }
  result.info.tracks = static_cast<int>(scans.size());
  if (result.info.tracks != declared_tracks) {
    result.error = "header and file disagree on the number of tracks";
    return result;
  }

  std::vector<std::pair<std::uint32_t, std::uint32_t>> tempos;
  std::uint32_t end = 0;
  for (const TrackScan& scan : scans) {
    tempos.insert(tempos.end(), scan.tempos.begin(), scan.tempos.end());
    end = std::max(end, scan.end_tick);
  }
  const TempoMap map(std::move(tempos), division);
  result.info.seconds = map.Seconds(end);
  result.info.first_tempo = map.TempoAt(0);
  result.info.last_tempo = map.TempoAt(end);
  // Empty until a note is seen, so a file without notes leaves the result's two times untouched.
  std::optional<std::uint32_t> first_on, last_off;
  for (const TrackScan& scan : scans) {
    result.info.hanging_notes += scan.hanging;
    for (const NoteEvent& n : scan.notes) {
      if (n.on && (!first_on || n.tick < *first_on)) first_on = n.tick;
      if (!n.on && (!last_off || n.tick > *last_off)) last_off = n.tick;
    }
  }
  if (first_on) result.info.first_note_on = map.Seconds(*first_on);
  if (last_off) result.info.last_note_off = map.Seconds(*last_off);
  return result;
}

}  // namespace klossa::assets
