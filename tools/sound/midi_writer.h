// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace klossa::sound {

// One track of a Standard MIDI File, filled in any order by absolute tick and written out
// sorted. Channels are 0-based (the drum channel "10" is 9).
class MidiTrack {
 public:
  void Name(const std::string& name);
  void Tempo(std::uint32_t tick, std::uint32_t micros_per_quarter);
  void TimeSignature(std::uint32_t tick, int numerator, int denominator_power);
  void KeySignature(std::uint32_t tick, int sharps, bool minor);
  void Program(std::uint32_t tick, int channel, int program);
  void Control(std::uint32_t tick, int channel, int controller, int value);
  // Adds the note-on and its note-off.
  void Note(std::uint32_t tick, std::uint32_t length, int channel, int key, int velocity);
  // Where the End of Track goes; every event must lie at or before it.
  void End(std::uint32_t tick) { end_tick_ = tick; }

  // The track's chunk body (without the MTrk header). Throws std::logic_error when an event lies
  // past the end, so a piece never silently grows a tail that would break its loop.
  std::vector<std::uint8_t> Encode() const;

 private:
  // At the same tick: meta events first, note-offs before anything that could start a note,
  // so a repeated key is released before it is struck again.
  enum class Order { kMeta, kNoteOff, kSetting, kNoteOn };
  struct Event {
    std::uint32_t tick;
    Order order;
    std::vector<std::uint8_t> bytes;
  };
  void Add(std::uint32_t tick, Order order, std::vector<std::uint8_t> bytes);

  std::vector<Event> events_;
  std::uint32_t end_tick_ = 0;
};

// A whole file: format 1 (or 0 with a single track), division in ticks per quarter note.
std::vector<std::uint8_t> EncodeMidiFile(const std::vector<MidiTrack>& tracks,
                                         std::uint16_t ticks_per_quarter);

bool WriteBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes);

}  // namespace klossa::sound
