// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>
#include <vector>

namespace klossa::sound {

struct Chord {
  std::string_view name;
  int bass;                 // pitch class the bass plays on the beat
  int alternate;            // pitch class the bass answers with (the fifth, or the root over a
                            // slash bass)
  std::vector<int> tones;   // pitch classes of the chord
  std::vector<int> guitar;  // keys of an open-position guitar voicing, low string first
};

// Throws std::invalid_argument for a chord the tune does not use.
const Chord& ChordNamed(std::string_view name);

// A bar's harmony as written, "D" or "Em A" (two chords share the bar equally).
std::vector<const Chord*> BarChords(std::string_view bar);

// The key of a bass pitch class in the acoustic bass's comfortable octave, C2 to B2.
int BassKey(int pitch_class);

// The nearest key at or above from that belongs to the chord.
int ChordToneFrom(const Chord& chord, int from);

// The D major scale step just below key.
int ScaleStepBelow(int key);

}  // namespace klossa::sound
