// SPDX-License-Identifier: GPL-3.0-or-later
#include "board_body.h"
#include "effects.h"
#include "synth.h"

namespace klossa::sound {
namespace {

// A dense stone rings a little higher than the board and dies quickly.
std::vector<Mode> StoneModes() {
  return {{2650, 0.012, 0.35}, {3920, 0.008, 0.25}, {5480, 0.005, 0.15}};
}

}  // namespace

std::vector<double> MakeStoneDown(int rate) {
  Rng rng(0x6B6C6F73'73746F6EULL);
  Canvas canvas(rate, 0.20);
  // The main blow, then the stone rocks once on its rim as it settles.
  canvas.Strike(0.002, 1.0, 0.7, BoardModes(rng, 0.0), 0.25, rng);
  canvas.Strike(0.002, 0.8, 0.35, StoneModes(), 0.0, rng);
  canvas.Strike(0.021, 0.22, 0.5, BoardModes(rng, 0.03), 0.1, rng);
  canvas.Strike(0.021, 0.15, 0.3, StoneModes(), 0.0, rng);
  canvas.HighPass(70);
  canvas.SoftenPeaks(1.2);
  canvas.FadeOut(0.04);
  return canvas.samples();
}

}  // namespace klossa::sound
