// SPDX-License-Identifier: GPL-3.0-or-later
// Compares two recordings of the music, raw signed 16-bit little-endian stereo at one rate (what
// SDL's disk audio driver writes): finds where the music starts in each, lines them up to the
// sample, and tells how far apart they are over a stretch.
//
//   klossa_music_compare REFERENCE.raw CANDIDATE.raw [SECONDS [AT]]
//
// SECONDS of music are compared (20 unless told). The reference's first note is looked for in
// the candidate within three seconds of AT seconds into it (of its own first note unless told),
// so a later repeat of the piece in a long recording can be compared with the first.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

struct Recording {
  std::vector<double> left, right;
  std::size_t Frames() const { return left.size(); }
};

bool Read(const char* path, Recording& into) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  const std::vector<char> bytes{std::istreambuf_iterator<char>(in), {}};
  const std::size_t frames = bytes.size() / 4;
  into.left.resize(frames);
  into.right.resize(frames);
  auto sample = [&bytes](std::size_t at) {
    const auto low = static_cast<unsigned char>(bytes[at]);
    const auto high = static_cast<unsigned char>(bytes[at + 1]);
    return static_cast<double>(static_cast<std::int16_t>(low | high << 8));
  };
  for (std::size_t f = 0; f < frames; ++f) {
    into.left[f] = sample(4 * f);
    into.right[f] = sample(4 * f + 2);
  }
  return true;
}

// The first frame louder than the dither noise the synthesizer adds to silence.
std::size_t Onset(const Recording& r) {
  for (std::size_t f = 0; f < r.Frames(); ++f) {
    if (std::abs(r.left[f]) > 64 || std::abs(r.right[f]) > 64) return f;
  }
  return r.Frames();
}

double Score(const Recording& a, const Recording& b, std::size_t from, std::size_t frames,
             long shift, std::size_t step) {
  double score = 0;
  for (std::size_t f = from; f < from + frames && f < a.Frames(); f += step) {
    const long g = static_cast<long>(f) + shift;
    if (g < 0 || static_cast<std::size_t>(g) >= b.Frames()) continue;
    const auto at = static_cast<std::size_t>(g);
    score += a.left[f] * b.left[at] + a.right[f] * b.right[at];
  }
  return score;
}

// The shift of b against a (b's frame = a's frame + shift) that best matches a second of a from
// its frame "from", searched over [lowest, highest]: coarsely first, then to the frame.
long BestShift(const Recording& a, const Recording& b, std::size_t from, long lowest, long highest,
               double rate) {
  const auto window = static_cast<std::size_t>(rate);
  constexpr long kCoarse = 8;
  long best = lowest;
  double bestScore = -1e300;
  for (long shift = lowest; shift <= highest; shift += kCoarse) {
    const double score = Score(a, b, from, window, shift, kCoarse);
    if (score > bestScore) {
      bestScore = score;
      best = shift;
    }
  }
  const long coarse = best;
  bestScore = -1e300;
  for (long shift = coarse - 2 * kCoarse; shift <= coarse + 2 * kCoarse; ++shift) {
    const double score = Score(a, b, from, window, shift, 1);
    if (score > bestScore) {
      bestScore = score;
      best = shift;
    }
  }
  return best;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s REFERENCE.raw CANDIDATE.raw [SECONDS [AT]]\n", argv[0]);
    return 2;
  }
  const double seconds = argc > 3 ? std::atof(argv[3]) : 20.0;
  constexpr double rate = 44100.0;
  Recording a, b;
  if (!Read(argv[1], a) || !Read(argv[2], b)) {
    std::fprintf(stderr, "music_compare: cannot read the recordings\n");
    return 2;
  }
  const std::size_t onsetA = Onset(a), onsetB = Onset(b);
  if (onsetA >= a.Frames() || onsetB >= b.Frames()) {
    std::fprintf(stderr, "music_compare: a recording is silent\n");
    return 1;
  }
  const double at = argc > 4 ? std::atof(argv[4]) : static_cast<double>(onsetB) / rate;
  const long guess = static_cast<long>(at * rate) - static_cast<long>(onsetA);
  const auto reach = static_cast<long>(argc > 4 ? 3 * rate : rate / 20);
  const long shift = BestShift(a, b, onsetA, guess - reach, guess + reach, rate);

  // Compare from a little before the first note, so the attack is in it.
  const std::size_t lead = std::min<std::size_t>(onsetA, static_cast<std::size_t>(rate / 10));
  std::size_t from = onsetA - lead;
  if (shift < 0) from = std::max(from, static_cast<std::size_t>(-shift));
  std::size_t to = std::min(a.Frames(), from + static_cast<std::size_t>(seconds * rate));
  const auto last = static_cast<long>(b.Frames()) - shift;
  to = std::min(to, static_cast<std::size_t>(std::max(0L, last)));
  double aa = 0, bb = 0, ab = 0, dd = 0, peak = 0;
  std::size_t equal = 0, count = 0;
  for (std::size_t f = from; f < to; ++f) {
    const auto g = static_cast<std::size_t>(static_cast<long>(f) + shift);
    for (const auto& [x, y] :
         {std::pair{a.left[f], b.left[g]}, std::pair{a.right[f], b.right[g]}}) {
      aa += x * x;
      bb += y * y;
      ab += x * y;
      dd += (x - y) * (x - y);
      peak = std::max(peak, std::abs(x - y));
      equal += x == y ? 1 : 0;
      ++count;
    }
  }
  if (count == 0) {
    std::fprintf(stderr, "music_compare: the recordings do not overlap\n");
    return 1;
  }
  const double n = static_cast<double>(count);
  const double rmsA = std::sqrt(aa / n), rmsB = std::sqrt(bb / n), rmsD = std::sqrt(dd / n);
  const double correlation = ab / std::sqrt(aa * bb);
  std::printf("onsets              %.4f s and %.4f s\n", static_cast<double>(onsetA) / rate,
              static_cast<double>(onsetB) / rate);
  std::printf("alignment           candidate %+ld frames\n", shift);
  std::printf("compared            %.3f s from %.3f s\n", static_cast<double>(to - from) / rate,
              static_cast<double>(from) / rate);
  std::printf("rms                 reference %.2f, candidate %.2f (ratio %.5f)\n", rmsA, rmsB,
              rmsB / rmsA);
  std::printf("difference          rms %.3f, peak %.0f, %.1f dB below the music\n", rmsD, peak,
              20 * std::log10(rmsA / std::max(rmsD, 1e-9)));
  std::printf("correlation         %.7f\n", correlation);
  std::printf("identical samples   %.2f %%\n", 100.0 * static_cast<double>(equal) / n);
  return 0;
}
