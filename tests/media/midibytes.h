// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Standard MIDI Files written byte by byte, for the tests that read or play them.

#include <cstdint>
#include <initializer_list>
#include <vector>

namespace klossa::mediatest {

using MidiBytes = std::vector<std::uint8_t>;

// A track body written event by event: a delta time, then the event's bytes as given.
class MidiTrack {
 public:
  MidiTrack& At(std::uint32_t delta, std::initializer_list<std::uint8_t> event) {
    MidiBytes variable{static_cast<std::uint8_t>(delta & 0x7f)};
    while (delta >>= 7) {
      variable.insert(variable.begin(), static_cast<std::uint8_t>(0x80 | (delta & 0x7f)));
    }
    bytes_.insert(bytes_.end(), variable.begin(), variable.end());
    bytes_.insert(bytes_.end(), event.begin(), event.end());
    return *this;
  }
  MidiTrack& End(std::uint32_t delta) { return At(delta, {0xff, 0x2f, 0x00}); }
  const MidiBytes& bytes() const { return bytes_; }

 private:
  MidiBytes bytes_;
};

inline void AppendChunk(MidiBytes& out, const char* tag, const MidiBytes& body) {
  out.insert(out.end(), tag, tag + 4);
  for (int shift = 24; shift >= 0; shift -= 8) {
    out.push_back(static_cast<std::uint8_t>(body.size() >> shift));
  }
  out.insert(out.end(), body.begin(), body.end());
}

// Format 1 (0 for one track) at 480 ticks a quarter.
inline MidiBytes MidiFile(std::initializer_list<MidiTrack> tracks) {
  const auto count = static_cast<std::uint8_t>(tracks.size());
  MidiBytes out;
  AppendChunk(out, "MThd",
              {0, static_cast<std::uint8_t>(count == 1 ? 0 : 1), 0, count, 0x01, 0xe0});
  for (const MidiTrack& track : tracks) AppendChunk(out, "MTrk", track.bytes());
  return out;
}

}  // namespace klossa::mediatest
