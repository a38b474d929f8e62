// SPDX-License-Identifier: GPL-3.0-or-later
// The two jingles at the end of a game, played on a small wooden bar instrument so they belong
// with the board's knocks: a bright rising call when the human wins, a drooping shrug when the
// computer does.
#include <cmath>

#include "effects.h"
#include "synth.h"

namespace klossa::sound {
namespace {

double Pitch(int midi) {
  return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

// A tuned wooden bar: the fundamental and the bar's own overtones near four and ten times it,
// which die much sooner; low notes ring longer.
std::vector<Mode> Bar(int midi, double ring_s) {
  const double f = Pitch(midi);
  return {{f, ring_s, 1.0}, {f * 3.93, ring_s * 0.25, 0.28}, {f * 9.2, ring_s * 0.08, 0.08}};
}

struct Note {
  double at_s;
  int midi;
  double strength;
};

std::vector<double> Play(int rate, double length_s, const std::vector<Note>& notes, double ring_s,
                         std::uint64_t seed) {
  Rng rng(seed);
  Canvas canvas(rate, length_s);
  for (const Note& n : notes) canvas.Strike(n.at_s, n.strength, 2.5, Bar(n.midi, ring_s), 0.0, rng);
  canvas.HighPass(60);
  canvas.SoftenPeaks(0.8);
  canvas.FadeOut(0.12);
  return canvas.samples();
}

}  // namespace

std::vector<double> MakeWinJingle(int rate) {
  // G, C, E, G up the C major chord, a quick turn and the top C held with its chord under it.
  const std::vector<Note> notes = {
      {0.00, 67, 0.7}, {0.11, 72, 0.75}, {0.22, 76, 0.8}, {0.33, 79, 0.85}, {0.50, 76, 0.6},
      {0.58, 79, 0.7}, {0.70, 84, 1.0},  {0.70, 76, 0.5}, {0.70, 72, 0.5},  {0.72, 60, 0.6},
  };
  return Play(rate, 1.6, notes, 0.9, 0x77696e6e'65727321ULL);
}

std::vector<double> MakeLoseJingle(int rate) {
  // Down by half steps, each a little slower, landing on a low minor chord: "oh well".
  const std::vector<Note> notes = {
      {0.00, 67, 0.8}, {0.20, 66, 0.75}, {0.42, 65, 0.7},  {0.68, 64, 0.75},
      {0.68, 60, 0.5}, {0.70, 55, 0.5},  {0.72, 51, 0.55},
  };
  return Play(rate, 1.7, notes, 1.1, 0x6f682077'656c6c21ULL);
}

}  // namespace klossa::sound
