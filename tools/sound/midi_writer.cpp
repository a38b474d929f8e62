// SPDX-License-Identifier: GPL-3.0-or-later
#include "midi_writer.h"

#include <algorithm>
#include <fstream>
#include <stdexcept>

namespace klossa::sound {
namespace {

// Most significant byte first, as MIDI files require. Bits above the requested number of bytes are
// dropped.
void PutBe(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
  for (int i = bytes - 1; i >= 0; --i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// Splits value into groups of seven bits, collected lowest first and written highest first, with
// the top bit set on all but the last. 480 is 3 * 128 + 96, so it becomes 0x83 0x60. Five groups
// are enough for 32 bits, and zero still yields one byte.
void PutVarLen(std::vector<std::uint8_t>& out, std::uint32_t value) {
  std::uint8_t groups[5];
  int n = 0;
  do {
    groups[n++] = static_cast<std::uint8_t>(value & 0x7F);
    value >>= 7;
  } while (value != 0);
  while (n > 1) out.push_back(groups[--n] | 0x80);
  out.push_back(groups[0]);
}

// Data bytes must keep their top bit clear, since a set one marks a status byte; throwing here
// stops a bad value from corrupting the event stream.
std::uint8_t Data(int value) {
  if (value < 0 || value > 127) throw std::out_of_range("MIDI data byte out of range");
  return static_cast<std::uint8_t>(value);
}

std::uint8_t Status(int kind, int channel) {
  if (channel < 0 || channel > 15) throw std::out_of_range("MIDI channel out of range");
  return static_cast<std::uint8_t>(kind | channel);
}

}  // namespace

// Events are stored in call order with absolute ticks, so callers may add them out of time order;
// Encode sorts them and works out the deltas.
void MidiTrack::Add(std::uint32_t tick, Order order, std::vector<std::uint8_t> bytes) {
  events_.push_back({tick, order, std::move(bytes)});
}

void MidiTrack::Name(const std::string& name) {
  std::vector<std::uint8_t> bytes = {0xFF, 0x03};
  PutVarLen(bytes, static_cast<std::uint32_t>(name.size()));
  bytes.insert(bytes.end(), name.begin(), name.end());
  Add(0, Order::kMeta, std::move(bytes));
}

void MidiTrack::Tempo(std::uint32_t tick, std::uint32_t micros_per_quarter) {
  std::vector<std::uint8_t> bytes = {0xFF, 0x51, 0x03};
  // The event holds exactly three bytes: 526315 microseconds is written as 08 07 EB.
  PutBe(bytes, micros_per_quarter, 3);
  Add(tick, Order::kMeta, std::move(bytes));
}

// The denominator is given as a power of two, so 6 and 3 mean 6/8.
void MidiTrack::TimeSignature(std::uint32_t tick, int numerator, int denominator_power) {
  // 24 MIDI clocks per metronome click and 8 notated 32nd notes per quarter are the usual values.
  Add(tick, Order::kMeta, {0xFF, 0x58, 0x04, Data(numerator), Data(denominator_power), 24, 8});
}

// Flats are negative counts, stored in two's complement: -1 becomes 0xFF.
void MidiTrack::KeySignature(std::uint32_t tick, int sharps, bool minor) {
  Add(tick, Order::kMeta,
      {0xFF, 0x59, 0x02, static_cast<std::uint8_t>(static_cast<std::int8_t>(sharps)),
       static_cast<std::uint8_t>(minor ? 1 : 0)});
}

void MidiTrack::Program(std::uint32_t tick, int channel, int program) {
  Add(tick, Order::kSetting, {Status(0xC0, channel), Data(program)});
}

void MidiTrack::Control(std::uint32_t tick, int channel, int controller, int value) {
  Add(tick, Order::kSetting, {Status(0xB0, channel), Data(controller), Data(value)});
}

// Velocity 0 is refused because players would take the note-on for a release. The release at tick
// + length also counts as an event, so it must not fall after the track's end or Encode throws.
void MidiTrack::Note(std::uint32_t tick, std::uint32_t length, int channel, int key, int velocity) {
  if (length == 0 || velocity < 1) throw std::invalid_argument("empty note");
  Add(tick, Order::kNoteOn, {Status(0x90, channel), Data(key), Data(velocity)});
  // Note-off as note-on with velocity 0 is just as standard, but the explicit form is clearer
  // to anyone reading a dump of the file.
  Add(tick + length, Order::kNoteOff, {Status(0x80, channel), Data(key), 64});
}

std::vector<std::uint8_t> MidiTrack::Encode() const {
  std::vector<Event> sorted = events_;
  // Order settles which kind of event goes first on a shared tick; the stable sort keeps call
  // order among events equal in both.
  std::stable_sort(sorted.begin(), sorted.end(), [](const Event& a, const Event& b) {
    return a.tick != b.tick ? a.tick < b.tick : a.order < b.order;
  });
  // After sorting, the last event has the greatest tick, so this one test covers them all. It also
  // keeps the unsigned subtraction for the end marker from wrapping.
  if (!sorted.empty() && sorted.back().tick > end_tick_) {
    throw std::logic_error("MIDI event after the end of its track");
  }
  std::vector<std::uint8_t> out;
  std::uint32_t now = 0;
  for (const Event& e : sorted) {
    // Each event is preceded by the ticks since the previous one, so events at 0, 240 and 240 get
    // deltas 0, 240 and 0.
    PutVarLen(out, e.tick - now);
    now = e.tick;
    out.insert(out.end(), e.bytes.begin(), e.bytes.end());
  }
  // The end marker carries the remaining time, which preserves any silence after the last event.
  PutVarLen(out, end_tick_ - now);
  out.insert(out.end(), {0xFF, 0x2F, 0x00});
  return out;
}

std::vector<std::uint8_t> EncodeMidiFile(const std::vector<MidiTrack>& tracks,
                                         std::uint16_t ticks_per_quarter) {
  std::vector<std::uint8_t> out = {'M', 'T', 'h', 'd'};
  PutBe(out, 6, 4);
  // Format 0 is for a single track; format 1 is for tracks played together.
  PutBe(out, tracks.size() == 1 ? 0 : 1, 2);
  PutBe(out, static_cast<std::uint32_t>(tracks.size()), 2);
  PutBe(out, ticks_per_quarter, 2);
  for (const MidiTrack& track : tracks) {
    // Encoded before its header is written, because the chunk's byte count comes ahead of the
    // data.
    const std::vector<std::uint8_t> body = track.Encode();
    out.insert(out.end(), {'M', 'T', 'r', 'k'});
    PutBe(out, static_cast<std::uint32_t>(body.size()), 4);
    out.insert(out.end(), body.begin(), body.end());
  }
  return out;
}

bool WriteBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
  // If the file cannot be opened, the stream is already in a failed state, the write does nothing
  // and the result is false.
  return static_cast<bool>(file);
}

}  // namespace klossa::sound
