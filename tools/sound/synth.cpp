// SPDX-License-Identifier: GPL-3.0-or-later
#include "synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace klossa::sound {

// Generates and shapes sound samples: a seeded generator supplies noise, second-order filters
// colour it, and Canvas mixes strikes and hisses into one buffer. Strike and Hiss add to what is
// already there, so sounds can overlap, while HighPass, SoftenPeaks and FadeOut rework the mixed
// samples in place and therefore affect only what was added before them. Draws advance the
// caller's Rng, so changing their number or order changes whatever is drawn from it later.
std::uint64_t Rng::Next() {
  // splitmix64
  std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
  return z ^ (z >> 31);
}

double Rng::Uniform() {
  // Keeps the top 53 bits, as many as a double holds exactly, so the largest result is 1 - 2^-53
  // and never rounds up to 1.
  return static_cast<double>(Next() >> 11) * 0x1.0p-53;
}

double Rng::Range(double low, double high) {
  return low + (high - low) * Uniform();
}

// Dividing by a0 once here lets Process run without a division per sample.
Biquad::Biquad(double b0, double b1, double b2, double a0, double a1, double a2)
    : b0_(b0 / a0), b1_(b1 / a0), b2_(b2 / a0), a1_(a1 / a0), a2_(a2 / a0) {}

Biquad Biquad::LowPass(double rate, double freq, double q) {
  const double w = 2 * std::numbers::pi * freq / rate;
  const double alpha = std::sin(w) / (2 * q);
  const double c = std::cos(w);
  return Biquad((1 - c) / 2, 1 - c, (1 - c) / 2, 1 + alpha, -2 * c, 1 - alpha);
}

Biquad Biquad::HighPass(double rate, double freq, double q) {
  const double w = 2 * std::numbers::pi * freq / rate;
  const double alpha = std::sin(w) / (2 * q);
  const double c = std::cos(w);
  return Biquad((1 + c) / 2, -(1 + c), (1 + c) / 2, 1 + alpha, -2 * c, 1 - alpha);
}

Biquad Biquad::BandPass(double rate, double freq, double q) {
  const double w = 2 * std::numbers::pi * freq / rate;
  const double alpha = std::sin(w) / (2 * q);
  const double c = std::cos(w);
  // Constant 0 dB peak gain.
  return Biquad(alpha, 0, -alpha, 1 + alpha, -2 * c, 1 - alpha);
}

double Biquad::Process(double x) {
  const double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
  // The older value moves first; the other way round, x2_ and y2_ would receive the new sample.
  x2_ = x1_;
  x1_ = x;
  y2_ = y1_;
  y1_ = y;
  return y;
}

Canvas::Canvas(int rate, double length_s)
    : rate_(rate), samples_(static_cast<std::size_t>(std::lround(rate * length_s)), 0.0) {}

void Canvas::Strike(double start_s, double strength, double contact_ms,
                    const std::vector<Mode>& modes, double click, Rng& rng) {
  const auto start = static_cast<std::size_t>(std::lround(start_s * rate_));
  if (start >= samples_.size()) return;

  // Raised-cosine contact force with a little roughness: its length sets how far up the
  // spectrum the blow reaches.
  const int contact = std::max(2, static_cast<int>(std::lround(contact_ms * 1e-3 * rate_)));
  std::vector<double> force(static_cast<std::size_t>(contact));
  for (int i = 0; i < contact; ++i) {
    // The half-sample offset keeps the shape above zero at both ends, and the roughness factor is
    // at least 0.65, so force_sum is positive and can be divided by below.
    const double shape = 0.5 - 0.5 * std::cos(2 * std::numbers::pi * (i + 0.5) / contact);
    force[static_cast<std::size_t>(i)] = shape * (1.0 + 0.35 * rng.Bipolar());
  }
  double force_sum = 0;
  for (double f : force) force_sum += f;

  for (const Mode& mode : modes) {
    // A mode at or above half the sample rate would fold back to a lower, wrong pitch.
    if (mode.freq >= rate_ / 2.0) continue;
    // Two-pole resonator whose impulse response is r^n sin((n+1)w); scaling the input by the
    // contact's area keeps the ring level independent of the contact length.
    const double w = 2 * std::numbers::pi * mode.freq / rate_;
    // Chosen so that r to the power ring_s * rate_ is 1e-3, which is the 60 dB fall.
    const double r = std::exp(std::log(1e-3) / (mode.ring_s * rate_));
    const double a1 = 2 * r * std::cos(w);
    const double a2 = r * r;
    const double in_gain = strength * mode.gain * std::sin(w) / force_sum;
    // Counts the ring time from the end of the contact, so the tail is cut only once it has faded
    // to about a thousandth.
    const auto ring = static_cast<std::size_t>(mode.ring_s * rate_) + force.size();
    const std::size_t end = std::min(samples_.size(), start + ring);
    double y1 = 0, y2 = 0;
    for (std::size_t n = start; n < end; ++n) {
      const std::size_t k = n - start;
      const double x = k < force.size() ? force[k] * in_gain : 0.0;
      const double y = x + a1 * y1 - a2 * y2;
      y2 = y1;
      y1 = y;
      samples_[n] += y;
    }
  }

  if (click > 0) {
    Biquad bright = Biquad::HighPass(rate_, 2500, 0.7);
    // Runs on for two more contact lengths with zero input so the filter can settle.
    const std::size_t end = std::min(samples_.size(), start + force.size() * 3);
    for (std::size_t n = start; n < end; ++n) {
      const std::size_t k = n - start;
      const double x = k < force.size() ? force[k] * rng.Bipolar() : 0.0;
      samples_[n] += strength * click * bright.Process(x);
    }
  }
}

void Canvas::Hiss(double start_s, double length_s, double attack_s, double centre_hz, double q,
                  double strength, Rng& rng) {
  const auto start = static_cast<std::size_t>(std::lround(start_s * rate_));
  const auto length = static_cast<std::size_t>(std::lround(length_s * rate_));
  const auto attack = std::max<std::size_t>(1, static_cast<std::size_t>(attack_s * rate_));
  Biquad band = Biquad::BandPass(rate_, centre_hz, q);
  for (std::size_t k = 0; k < length && start + k < samples_.size(); ++k) {
    double env;
    if (k < attack) {
      env = static_cast<double>(k) / attack;
    } else {
      // Reached only when length is greater than attack, so the unsigned subtraction cannot wrap.
      // Halfway through the decay the level is 0.5 * 0.5 = 0.25.
      const double t = static_cast<double>(k - attack) / std::max<std::size_t>(1, length - attack);
      env = (1 - t) * (1 - t);
    }
    samples_[start + k] += strength * env * band.Process(rng.Bipolar());
  }
}

void Canvas::FadeOut(double length_s) {
  const auto length = std::min(samples_.size(), static_cast<std::size_t>(length_s * rate_));
  const std::size_t from = samples_.size() - length;
  for (std::size_t k = 0; k < length; ++k) {
    // Using k + 1 makes t reach 1 on the last sample, so the signal ends at zero.
    const double t = static_cast<double>(k + 1) / length;
    samples_[from + k] *= 0.5 + 0.5 * std::cos(std::numbers::pi * t);
  }
}

void Canvas::SoftenPeaks(double drive) {
  double peak = 0;
  for (double s : samples_) peak = std::max(peak, std::abs(s));
  // Silence has no peak to scale by and would divide zero by zero.
  if (peak == 0) return;
  const double norm = std::tanh(drive);
  // The peak maps to itself and quieter samples are raised towards it: with a drive of 1.2, a
  // sample at half the peak comes out at about 0.64 of it.
  for (double& s : samples_) s = peak * std::tanh(drive * s / peak) / norm;
}

void Canvas::HighPass(double freq) {
  Biquad filter = Biquad::HighPass(rate_, freq, 0.7071);
  for (double& s : samples_) s = filter.Process(s);
}

}  // namespace klossa::sound
