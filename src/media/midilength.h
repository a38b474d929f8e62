// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How long a Standard MIDI File lasts by its own clock. The synthesizer goes on reporting a piece
// as playing for a grace time after its end, so the music device times the end itself from this.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <vector>

namespace klossa::media {

// Seconds from the start to the latest End of Track of any track, with every track's tempo
// changes in force for all of them, as the synthesizer plays them. Nothing when the bytes are not
// a file this can time: malformed, truncated, timed in SMPTE frames, empty, or absurdly long.
std::optional<double> MidiLength(std::span<const std::uint8_t> bytes);

// The same for a file on disk; nothing when it cannot be read or is too large to be a piece.
std::optional<double> MidiFileLength(const std::filesystem::path& file);

// The program numbers the file's program changes name, in rising order and each once; empty when
// it has none. Nothing when the bytes are not a file this can read to the end of every track, so
// that a program change the synthesizer would find could be missed.
std::optional<std::vector<std::uint8_t>> MidiPrograms(std::span<const std::uint8_t> bytes);

// The same for a file on disk; nothing when it cannot be read or is too large to be a piece.
std::optional<std::vector<std::uint8_t>> MidiFilePrograms(const std::filesystem::path& file);

}  // namespace klossa::media
