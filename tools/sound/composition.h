// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <vector>

#include "midi_writer.h"

namespace klossa::sound {

// "start.mid": the tavern jig heard from start-up until the first game. The last bar turns back
// into the first, so the piece can be restarted from its beginning without a seam.
std::vector<MidiTrack> ComposeStartTune();

// Its length in ticks of meter.h.
std::uint32_t StartTuneLength();

}  // namespace klossa::sound
