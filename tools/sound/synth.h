// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <vector>

namespace klossa::sound {

// A small generator of our own, so the sounds come out the same with every standard library.
class Rng {
 public:
  explicit Rng(std::uint64_t seed) : state_(seed) {}
  std::uint64_t Next();
  double Uniform();  // [0, 1)
  double Range(double low, double high);
  double Bipolar() { return Range(-1.0, 1.0); }

 private:
  std::uint64_t state_;
};

// Second-order filter after the well-known audio EQ cookbook formulas.
class Biquad {
 public:
  static Biquad LowPass(double rate, double freq, double q);
  static Biquad HighPass(double rate, double freq, double q);
  static Biquad BandPass(double rate, double freq, double q);
  double Process(double x);

 private:
  Biquad(double b0, double b1, double b2, double a0, double a1, double a2);
  double b0_, b1_, b2_, a1_, a2_;
  double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// One resonance of a struck body: its pitch, how long it rings (time to fall by 60 dB) and how
// strongly a blow excites it.
struct Mode {
  double freq;
  double ring_s;
  double gain;
};

// A mono signal at a fixed rate that sounds are mixed into.
class Canvas {
 public:
  Canvas(int rate, double length_s);
  int rate() const { return rate_; }
  const std::vector<double>& samples() const { return samples_; }

  // A blow at start_s: a short contact pulse of contact_ms (shorter is brighter) rings every mode.
  // The pulse itself is mixed in too, scaled by click, for the crack of a hard contact.
  void Strike(double start_s, double strength, double contact_ms, const std::vector<Mode>& modes,
              double click, Rng& rng);

  // Noise through a band-pass filter, rising over attack_s and dying away over the rest.
  void Hiss(double start_s, double length_s, double attack_s, double centre_hz, double q,
            double strength, Rng& rng);

  void FadeOut(double length_s);
  // Rounds off the highest peaks (a gentle tanh curve scaled to the signal's own peak), so the
  // sharpest blow does not alone decide how loud the whole sound may be.
  void SoftenPeaks(double drive);
  void HighPass(double freq);

 private:
  int rate_;
  std::vector<double> samples_;
};

}  // namespace klossa::sound
