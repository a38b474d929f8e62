// SPDX-License-Identifier: GPL-3.0-or-later
#include "board_body.h"

namespace klossa::sound {

// Draws from rng twice per mode, frequency then gain, so every call advances it by fourteen draws.
// The gains vary even when jitter is zero.
std::vector<Mode> BoardModes(Rng& rng, double jitter) {
  std::vector<Mode> modes = {
      {182, 0.070, 0.55},  {297, 0.060, 0.70},  {468, 0.045, 0.80},  {731, 0.034, 0.60},
      {1096, 0.024, 0.45}, {1590, 0.016, 0.30}, {2270, 0.011, 0.18},
  };
  for (Mode& m : modes) {
    m.freq *= 1.0 + jitter * rng.Bipolar();
    m.gain *= 1.0 + 0.4 * rng.Bipolar();
  }
  return modes;
}

}  // namespace klossa::sound
