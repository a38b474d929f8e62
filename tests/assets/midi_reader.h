// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace klossa::assets {

struct SmfInfo {
  int format = 0;
  int tracks = 0;
  double seconds = 0;             // to the last End of Track, through the tempo map
  double first_note_on = -1;      // seconds; -1 when the piece has no notes
  double last_note_off = -1;      // seconds
  int hanging_notes = 0;          // notes still sounding when their track ends
  std::uint32_t first_tempo = 0;  // microseconds per quarter in force at the start
  std::uint32_t last_tempo = 0;   // and at the end
};

struct SmfResult {
  std::string error;  // empty when the file is a well-formed Standard MIDI File
  SmfInfo info;
};

// Reads a Standard MIDI File of format 0 or 1 held in memory. Every track must end with an End
// of Track event and hold nothing after it. Running status, sysex and unknown chunks are handled
// as the file format allows.
SmfResult ReadSmf(const std::vector<std::uint8_t>& bytes);

}  // namespace klossa::assets
