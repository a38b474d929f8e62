// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>
#include <vector>

namespace klossa::sound {

// A note of a written line, timed in eighth notes from the start of the line.
struct WrittenNote {
  int start;
  int length;
  int key;  // MIDI key number
};

// "C4" is key 60; sharps are written "F#5", flats "Bb3".
int KeyNamed(std::string_view name);

// Reads a line such as "D5:2 F#5:1 r:3 | ..." where each note is a pitch (or r for a rest) and
// its length in eighths, and | is a bar line. Throws std::invalid_argument when a bar does not
// hold exactly bar_eighths, so a slip in a tune shows up as an error and not as a limping bar.
std::vector<WrittenNote> ReadLine(std::string_view text, int bar_eighths);

// How many bars a line holds, under the same rules.
int BarsIn(std::string_view text, int bar_eighths);

}  // namespace klossa::sound
