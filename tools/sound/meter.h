// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

namespace klossa::sound {

// The tune is a jig in 6/8: two lilting beats of three eighths to the bar.
inline constexpr std::uint16_t kTicksPerQuarter = 480;
inline constexpr std::uint32_t kEighth = kTicksPerQuarter / 2;
inline constexpr int kBarEighths = 6;
inline constexpr std::uint32_t kBar = kEighth * kBarEighths;

// A dotted quarter at 76 a minute: relaxed, but still a dance.
inline constexpr std::uint32_t kMicrosPerQuarter = 60'000'000 / 114;

// A fixed small wobble in loudness, so repeated notes do not sound like a machine; it depends
// only on where the note is, so the file comes out the same every time.
int Humanise(std::uint32_t tick, int key, int velocity, int spread);

}  // namespace klossa::sound
