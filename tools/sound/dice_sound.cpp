// SPDX-License-Identifier: GPL-3.0-or-later
#include <cmath>

#include "board_body.h"
#include "effects.h"
#include "synth.h"

namespace klossa::sound {
namespace {

// Small hard dice ring high and briefly.
std::vector<Mode> DieModes(Rng& rng) {
  std::vector<Mode> modes = {
      {3150, 0.012, 0.9},
      {4480, 0.009, 0.7},
      {6230, 0.007, 0.5},
      {8050, 0.005, 0.35},
  };
  for (Mode& m : modes) m.freq *= 1.0 + 0.06 * rng.Bipolar();
  return modes;
}

// The cup muffles the dice and adds its own hollow, short ring.
std::vector<Mode> CupModes(Rng& rng) {
  std::vector<Mode> modes = {
      {640, 0.022, 0.5},
      {1380, 0.016, 0.6},
      {2240, 0.010, 0.5},
      {3300, 0.006, 0.25},
  };
  for (Mode& m : modes) m.freq *= 1.0 + 0.08 * rng.Bipolar();
  return modes;
}

void AddRattle(Canvas& canvas, Rng& rng) {
  // Two shakes of the hand; the dice knock against the cup and each other most at the turn of
  // each shake.
  const double shakes[] = {0.035, 0.165};
  for (double centre : shakes) {
    canvas.Hiss(centre - 0.03, 0.11, 0.04, 1800, 0.8, 0.05, rng);
    const int knocks = 7;
    double t = centre - 0.03;
    for (int i = 0; i < knocks; ++i) {
      const double closeness = 1.0 - std::abs(t - centre) / 0.08;
      const double strength = 0.25 + 0.3 * closeness * rng.Range(0.6, 1.0);
      if (rng.Uniform() < 0.5) {
        canvas.Strike(t, strength, 0.25, DieModes(rng), 0.25, rng);  // die on die
      } else {
        canvas.Strike(t, strength, 0.5, CupModes(rng), 0.1, rng);  // die on cup wall
      }
      t += rng.Range(0.008, 0.022);
    }
  }
}

// One die landing: a hard bounce excites both the board and the die itself.
void AddLanding(Canvas& canvas, double t, double strength, Rng& rng) {
  canvas.Strike(t, strength, 0.45, BoardModes(rng, 0.04), 0.3, rng);
  canvas.Strike(t, strength * 0.6, 0.2, DieModes(rng), 0.2, rng);
}

void AddBounces(Canvas& canvas, double first_s, double strength, Rng& rng) {
  // Each bounce is lower and sooner than the one before, like a ball; then the die tumbles over
  // its edges in quick small knocks and lies still.
  double t = first_s;
  double gap = 0.105;
  for (int i = 0; i < 4; ++i) {
    AddLanding(canvas, t, strength, rng);
    t += gap * rng.Range(0.9, 1.1);
    gap *= 0.62;
    strength *= 0.55;
  }
  for (int i = 0; i < 3; ++i) {
    canvas.Strike(t, strength * 0.8, 0.3, BoardModes(rng, 0.06), 0.15, rng);
    t += rng.Range(0.012, 0.02);
    strength *= 0.7;
  }
}

}  // namespace

std::vector<double> MakeDiceThrow(int rate) {
  Rng rng(0x6B6C6F73'64696365ULL);
  Canvas canvas(rate, 0.78);
  AddRattle(canvas, rng);
  // The dice slide out of the cup with a soft whoosh before they hit the board.
  canvas.Hiss(0.24, 0.09, 0.05, 900, 0.6, 0.03, rng);
  AddBounces(canvas, 0.330, 1.0, rng);
  AddBounces(canvas, 0.352, 0.8, rng);
  canvas.Strike(0.47, 0.12, 0.2, DieModes(rng), 0.2, rng);  // the dice tap each other once
  canvas.HighPass(60);
  canvas.SoftenPeaks(1.6);
  canvas.FadeOut(0.06);
  return canvas.samples();
}

}  // namespace klossa::sound
