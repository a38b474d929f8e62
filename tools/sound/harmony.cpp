// SPDX-License-Identifier: GPL-3.0-or-later
#include "harmony.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace klossa::sound {
namespace {

// The tune stays in D major, with its relative minor chords for colour.
const std::vector<Chord>& Chords() {
  // Built once on first use and never changed afterwards, so the references and pointers handed
  // out by ChordNamed and BarChords stay valid between calls.
  static const std::vector<Chord> chords = {
      {"D", 2, 9, {2, 6, 9}, {50, 57, 62, 66}},
      {"D/A", 9, 2, {2, 6, 9}, {45, 50, 57, 62, 66}},
      {"G", 7, 2, {7, 11, 2}, {43, 50, 55, 59, 67}},
      {"A", 9, 4, {9, 1, 4}, {45, 52, 57, 61, 64}},
      {"A7", 9, 4, {9, 1, 4, 7}, {45, 52, 55, 61, 64}},
      {"Bm", 11, 6, {11, 2, 6}, {47, 54, 59, 62, 66}},
      {"Em", 4, 11, {4, 7, 11}, {40, 47, 52, 55, 59, 64}},
      {"F#m", 6, 1, {6, 9, 1}, {42, 49, 54, 57, 61, 66}},
  };
  return chords;
}

bool InDMajor(int key) {
  static constexpr int kScale[] = {2, 4, 6, 7, 9, 11, 1};
  return std::find(std::begin(kScale), std::end(kScale), key % 12) != std::end(kScale);
}

}  // namespace

const Chord& ChordNamed(std::string_view name) {
  for (const Chord& chord : Chords()) {
    if (chord.name == name) return chord;
  }
  throw std::invalid_argument("unknown chord: " + std::string(name));
}

std::vector<const Chord*> BarChords(std::string_view bar) {
  std::vector<const Chord*> chords;
  std::size_t i = 0;
  while (i < bar.size()) {
    // For the last name find returns npos, which min turns into the bar's size, and the step past
    // it ends the loop. Repeated spaces give end == i and add nothing.
    const std::size_t end = std::min(bar.find(' ', i), bar.size());
    if (end > i) chords.push_back(&ChordNamed(bar.substr(i, end - i)));
    i = end + 1;
  }
  if (chords.empty() || chords.size() > 2) {
    throw std::invalid_argument("a bar holds one or two chords: " + std::string(bar));
  }
  return chords;
}

int BassKey(int pitch_class) {
  return 36 + pitch_class;
}

// The search has no upper limit and relies on the chord having at least one tone from 0 to 11. For
// G (7, 11, 2), from 63 climbs to 67, while 62 is returned as it stands.
int ChordToneFrom(const Chord& chord, int from) {
  for (int key = from;; ++key) {
    if (std::find(chord.tones.begin(), chord.tones.end(), key % 12) != chord.tones.end()) {
      return key;
    }
  }
}

// Strictly below, even when key is itself in the scale: 62 gives 61, and 61 skips 60 to give 59.
int ScaleStepBelow(int key) {
  int below = key - 1;
  while (!InDMajor(below)) --below;
  return below;
}

}  // namespace klossa::sound
