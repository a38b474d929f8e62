// SPDX-License-Identifier: GPL-3.0-or-later
#include "accompaniment.h"

#include <algorithm>
#include <cstdlib>

#include "meter.h"

namespace klossa::sound {
namespace {

// Writes single bars of accompaniment into a MIDI track: strummed or picked guitar, bass, and
// percussion. Each bar function takes the tick where its bar starts and places notes on eighths
// counted from there. The guitar and bass parts look up the chord sounding at an eighth, so a
// chord change within the bar reaches them at the same point. Velocities pass through `Humanise`
// together with the note's start and key. The functions share no state beyond the track they are
// given.
constexpr int kDrumChannel = 9;
// General MIDI percussion keys.
constexpr int kKick = 36;
constexpr int kTambourine = 54;
constexpr int kMaracas = 70;
constexpr int kLowFloorTom = 41;
constexpr int kLowTom = 45;
constexpr int kLowMidTom = 47;

// Leaves a hair of air before the next stroke or the bar line.
constexpr std::uint32_t kGap = 8;

const Chord& ChordAt(const std::vector<const Chord*>& chords, int eighth) {
  // Spreads the chords evenly over the bar: of two chords in six eighths, the first covers eighths
  // 0 to 2 and the second 3 to 5. The list must not be empty.
  return *chords[static_cast<std::size_t>(eighth) * chords.size() / kBarEighths];
}

std::uint32_t At(std::uint32_t bar_tick, int eighth) {
  return bar_tick + kEighth * static_cast<std::uint32_t>(eighth);
}

// The strings start one after another but all end together, `kGap` before `until`. Six keys on a
// down stroke start over 70 ticks, the last one 10 softer than the first before humanising. The
// lengths are unsigned, so `until` must lie more than `kGap` beyond the last start.
void Strum(MidiTrack& track, int channel, std::uint32_t from, std::uint32_t until,
           std::vector<int> keys, bool down, int velocity) {
  if (!down) std::reverse(keys.begin(), keys.end());
  const std::uint32_t spread = down ? 14 : 10;
  for (std::size_t i = 0; i < keys.size(); ++i) {
    const std::uint32_t start = from + spread * static_cast<std::uint32_t>(i);
    track.Note(start, until - kGap - start, channel, keys[i],
               Humanise(start, keys[i], velocity - static_cast<int>(i) * 2, 4));
  }
}

}  // namespace

void StrumBar(MidiTrack& track, int channel, std::uint32_t bar_tick,
              const std::vector<const Chord*>& chords) {
  struct Stroke {
    int eighth;
    int until;
    bool down;
    int velocity;
  };
  static constexpr Stroke kStrokes[] = {
      {0, 2, true, 70}, {2, 3, false, 46}, {3, 5, true, 60}, {5, 6, false, 44}};
  for (const Stroke& s : kStrokes) {
    const std::vector<int>& voicing = ChordAt(chords, s.eighth).guitar;
    std::vector<int> keys = voicing;
    // Needs a voicing of at least three keys.
    if (!s.down) keys.assign(voicing.end() - 3, voicing.end());  // an up strum hits the top
    Strum(track, channel, At(bar_tick, s.eighth), At(bar_tick, s.until), keys, s.down, s.velocity);
  }
}

void PickBar(MidiTrack& track, int channel, std::uint32_t bar_tick,
             const std::vector<const Chord*>& chords) {
  // Which string of the voicing each eighth plucks, counted from the top string for the last.
  static constexpr int kFromBottom[] = {0, 2, 3, 1, -1, 3};
  for (int e = 0; e < kBarEighths; ++e) {
    const std::vector<int>& voicing = ChordAt(chords, e).guitar;
    const int pick = kFromBottom[e];
    // The -1 entry takes the top string however many the voicing has; the other entries need at
    // least four.
    const int key = pick >= 0 ? voicing[static_cast<std::size_t>(pick)] : voicing.back();
    const std::uint32_t start = At(bar_tick, e);
    // Notes ring into each other for three eighths but stop at the bar line, so the next bar's
    // chord starts clear of them.
    const std::uint32_t end = std::min(start + 3 * kEighth, bar_tick + kBar) - kGap;
    track.Note(start, end - start, channel, key, Humanise(start, key, e % 3 == 0 ? 62 : 50, 5));
  }
}

void BassBar(MidiTrack& track, int channel, std::uint32_t bar_tick,
             const std::vector<const Chord*>& chords, const Chord& next, bool walk) {
  const Chord& first = ChordAt(chords, 0);
  const Chord& second = ChordAt(chords, 3);
  const int root = BassKey(first.bass);
  // With a single chord in the bar, the second beat moves to its alternate bass instead of
  // repeating the root.
  int answer = chords.size() > 1 ? BassKey(second.bass) : BassKey(first.alternate);
  // A leap of more than seven semitones is folded by an octave: from 40, an answer of 50 becomes
  // 38.
  if (std::abs(answer - root) > 7) answer += answer > root ? -12 : 12;
  const std::uint32_t beat = 3 * kEighth;
  track.Note(bar_tick, beat - 30, channel, root, Humanise(bar_tick, root, 84, 4));
  const std::uint32_t second_beat = At(bar_tick, 3);
  if (walk) {
    track.Note(second_beat, 2 * kEighth - 30, channel, answer,
               Humanise(second_beat, answer, 72, 4));
    // The last eighth leads into the next bar from a scale step below its bass, so `next` must be
    // the chord that follows.
    const int step = ScaleStepBelow(BassKey(next.bass));
    const std::uint32_t last = At(bar_tick, 5);
    track.Note(last, kEighth - 30, channel, step, Humanise(last, step, 70, 4));
  } else {
    track.Note(second_beat, beat - 30, channel, answer, Humanise(second_beat, answer, 74, 4));
  }
}

void DrumBar(MidiTrack& track, std::uint32_t bar_tick, bool fill) {
  static constexpr int kShaker[] = {50, 28, 36, 44, 28, 36};
  for (int e = 0; e < kBarEighths; ++e) {
    const std::uint32_t t = At(bar_tick, e);
    track.Note(t, kEighth / 2, kDrumChannel, kMaracas, Humanise(t, kMaracas, kShaker[e], 4));
  }
  track.Note(bar_tick, kEighth, kDrumChannel, kKick, Humanise(bar_tick, kKick, 62, 3));
  const std::uint32_t beat2 = At(bar_tick, 3);
  if (!fill) {
    track.Note(beat2, kEighth, kDrumChannel, kKick, Humanise(beat2, kKick, 44, 3));
    track.Note(beat2, kEighth, kDrumChannel, kTambourine, Humanise(beat2, kTambourine, 40, 4));
    return;
  }
  // In a fill, three toms replace the second beat's kick and tambourine, falling in pitch and
  // growing louder towards the bar line, while the shaker carries on.
  static constexpr int kToms[] = {kLowMidTom, kLowTom, kLowFloorTom};
  static constexpr int kTomVelocity[] = {54, 58, 66};
  for (int i = 0; i < 3; ++i) {
    const std::uint32_t t = At(bar_tick, 3 + i);
    track.Note(t, kEighth - kGap, kDrumChannel, kToms[i],
               Humanise(t, kToms[i], kTomVelocity[i], 3));
  }
}

}  // namespace klossa::sound
