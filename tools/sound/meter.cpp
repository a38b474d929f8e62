// SPDX-License-Identifier: GPL-3.0-or-later
#include "meter.h"

#include <algorithm>

namespace klossa::sound {

int Humanise(std::uint32_t tick, int key, int velocity, int spread) {
  std::uint32_t h = tick * 2654435761u ^ static_cast<std::uint32_t>(key) * 40503u;
  h ^= h >> 15;
  h *= 2246822519u;
  h ^= h >> 13;
  // With spread 4 the remainder is 0 to 8 and the offset -4 to 4. The clamp avoids velocity 0,
  // which MIDI reads as a note-off.
  const int offset = static_cast<int>(h % static_cast<std::uint32_t>(2 * spread + 1)) - spread;
  return std::clamp(velocity + offset, 1, 127);
}

}  // namespace klossa::sound
