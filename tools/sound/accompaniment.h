// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <vector>

#include "harmony.h"
#include "midi_writer.h"

namespace klossa::sound {

// Each call plays one bar starting at bar_tick over the bar's chords (one or two).

// Down strums on the beats, lighter up strums on the last eighth of each beat.
void StrumBar(MidiTrack& track, int channel, std::uint32_t bar_tick,
              const std::vector<const Chord*>& chords);

// The same voicing picked string by string and left to ring, for the quieter verses.
void PickBar(MidiTrack& track, int channel, std::uint32_t bar_tick,
             const std::vector<const Chord*>& chords);

// Root and fifth on the beats; with walk set, the last eighth steps into the next bar's root.
void BassBar(MidiTrack& track, int channel, std::uint32_t bar_tick,
             const std::vector<const Chord*>& chords, const Chord& next, bool walk);

// A soft shaker and kick with a tambourine on the second beat; a fill on the toms ends a phrase.
void DrumBar(MidiTrack& track, std::uint32_t bar_tick, bool fill);

}  // namespace klossa::sound
