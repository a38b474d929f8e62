// SPDX-License-Identifier: GPL-3.0-or-later
#include "composition.h"

#include <algorithm>
#include <string_view>

#include "accompaniment.h"
#include "harmony.h"
#include "meter.h"
#include "notation.h"

namespace klossa::sound {
namespace {

// General MIDI programs, 0-based.
constexpr int kNylonGuitar = 24;
constexpr int kAcousticBass = 32;
constexpr int kPizzicato = 45;
constexpr int kFlute = 73;

enum Channel { kFluteChannel = 0, kPizzChannel = 1, kGuitarChannel = 2, kBassChannel = 3 };
constexpr int kDrumChannel = 9;

// The tune. A is the main theme, B the answering strain in the pizzicato strings, and the tag
// winds down onto the dominant and runs up into the first bar again.
constexpr std::string_view kThemeA =
    "D5:2 F#5:1 A5:2 F#5:1 | G5:1 F#5:1 E5:1 D5:2 B4:1 | A4:2 D5:1 F#5:2 E5:1 | "
    "E5:3 C#5:1 B4:1 A4:1 | D5:2 F#5:1 A5:1 B5:1 A5:1 | G5:2 B5:1 A5:2 G5:1 | "
    "G5:1 F#5:1 E5:1 C#5:1 D5:1 E5:1";
constexpr std::string_view kThemeAToRepeat = "C#5:3 A4:1 B4:1 C#5:1";
constexpr std::string_view kThemeAToB = "D5:3 F#4:1 G4:1 A4:1";
constexpr std::string_view kThemeAToTag = "D5:3 F#5:1 G5:1 A5:1";

constexpr std::string_view kStrainB =
    "B4:1 D5:1 G5:1 B5:2 A5:1 | A5:1 G5:1 F#5:1 E5:2 C#5:1 | C#5:1 E5:1 A5:1 F#5:2 E5:1 | "
    "D5:2 C#5:1 B4:3 | G5:1 F#5:1 G5:1 B5:2 G5:1";
constexpr std::string_view kStrainBToRepeat =
    "F#5:1 E5:1 F#5:1 A5:2 F#5:1 | E5:1 G5:1 B5:1 G5:1 F#5:1 E5:1 | A5:3 E5:1 C#5:1 A4:1";
constexpr std::string_view kStrainBToA =
    "A5:2 F#5:1 D5:2 F#5:1 | E5:1 G5:1 E5:1 C#5:1 B4:1 A4:1 | D5:3 A4:1 B4:1 C#5:1";

constexpr std::string_view kTagLine =
    "B5:3 A5:1 G5:1 F#5:1 | A5:3 F#5:3 | G5:1 F#5:1 E5:1 B4:2 E5:1 | C#5:3 A4:3 | "
    "B4:1 D5:1 G5:1 B5:2 G5:1 | A5:1 F#5:1 D5:1 A5:2 F#5:1 | G5:1 F#5:1 E5:1 D5:1 C#5:1 B4:1 | "
    "A4:3 A4:1 B4:1 C#5:1";

// Where each section starts, in bars from the top; each is eight bars long.
enum Section { kFirstA = 0, kSecondA = 8, kFirstB = 16, kSecondB = 24, kThirdA = 32, kTag = 40 };
constexpr int kSectionBars = 8;

// The chords, bar by bar, section by section.
constexpr std::string_view kHarmony[] = {
    "D | G | D | A | D | G | Em A | A",     // A, first time, ending open
    "D | G | D | A | D | G | Em A | D",     // A, second time, closing
    "G | A | F#m | Bm | G | D | Em | A",    // B, first time
    "G | A | F#m | Bm | G | D/A | A7 | D",  // B, second time, closing
    "D | G | D | A | D | G | Em A | D",     // A, third time, full band
    "G | D | Em | A | G | D | Em | A7",     // tag, back to the top
};

const std::vector<std::string_view>& Bars() {
  static const std::vector<std::string_view> bars = [] {
    std::vector<std::string_view> all;
    for (std::string_view section : kHarmony) {
      std::size_t from = 0;
      while (from <= section.size()) {
        const std::size_t bar_line = std::min(section.find('|', from), section.size());
        std::string_view bar = section.substr(from, bar_line - from);
        while (bar.starts_with(' ')) bar.remove_prefix(1);
        while (bar.ends_with(' ')) bar.remove_suffix(1);
        all.push_back(bar);
        from = bar_line + 1;
      }
    }
    return all;
  }();
  return bars;
}

std::vector<const Chord*> ChordsOfBar(int bar) {
  return BarChords(Bars()[static_cast<std::size_t>(bar) % Bars().size()]);
}

int BarCount() {
  return static_cast<int>(Bars().size());
}

std::uint32_t BarTick(int bar) {
  return static_cast<std::uint32_t>(bar) * kBar;
}

struct Voice {
  int channel;
  int transpose;
  int velocity;   // on the first beat; the rest of the bar a little softer
  bool detached;  // short eighths with air between them
};

// Plays a written line from the given bar on; returns the bar after it.
int Play(MidiTrack& track, std::string_view line, int first_bar, const Voice& voice) {
  const std::uint32_t origin = BarTick(first_bar);
  for (const WrittenNote& n : ReadLine(line, kBarEighths)) {
    const std::uint32_t start = origin + kEighth * static_cast<std::uint32_t>(n.start);
    std::uint32_t length = kEighth * static_cast<std::uint32_t>(n.length);
    length -= voice.detached && n.length == 1 ? 50 : 20;
    const int place = n.start % kBarEighths;
    const int accent = place == 0 ? 0 : place == 3 ? -5 : -10;
    const int key = n.key + voice.transpose;
    track.Note(start, length, voice.channel, key, Humanise(start, key, voice.velocity + accent, 4));
  }
  return first_bar + BarsIn(line, kBarEighths);
}

// Plays the lines one after another from first_bar on; returns the bar after the last.
int PlaySeq(MidiTrack& track, std::initializer_list<std::string_view> lines, int first_bar,
            const Voice& voice) {
  int bar = first_bar;
  for (std::string_view line : lines) bar = Play(track, line, bar, voice);
  return bar;
}

// A soft sustained line of chord tones under the strings' strain, moving as little as it can and
// staying below them.
void CounterLine(MidiTrack& track, int first_bar, int bars, int channel) {
  const int low = KeyNamed("D4");
  const int high = KeyNamed("B4");
  int key = KeyNamed("F#4");
  for (int bar = first_bar; bar < first_bar + bars; ++bar) {
    const Chord& chord = *ChordsOfBar(bar)[0];
    for (int step = 0;; ++step) {
      if (key - step >= low && ChordToneFrom(chord, key - step) == key - step) {
        key -= step;
        break;
      }
      if (key + step <= high && ChordToneFrom(chord, key + step) == key + step) {
        key += step;
        break;
      }
    }
    const std::uint32_t t = BarTick(bar);
    track.Note(t, kBar - 40, channel, key, Humanise(t, key, 52, 3));
  }
}

// Chord tones rising and falling in eighths, a quiet ripple beneath the flute.
void Arpeggio(MidiTrack& track, int first_bar, int bars, int channel) {
  static constexpr int kShape[] = {0, 1, 2, 3, 2, 1};
  for (int bar = first_bar; bar < first_bar + bars; ++bar) {
    const std::vector<const Chord*> chords = ChordsOfBar(bar);
    for (int e = 0; e < kBarEighths; ++e) {
      const Chord& chord = *chords[static_cast<std::size_t>(e) * chords.size() / kBarEighths];
      int key = ChordToneFrom(chord, KeyNamed("D4"));
      for (int step = 0; step < kShape[e]; ++step) key = ChordToneFrom(chord, key + 1);
      const std::uint32_t t = BarTick(bar) + kEighth * static_cast<std::uint32_t>(e);
      track.Note(t, kEighth - 40, channel, key, Humanise(t, key, e % 3 == 0 ? 50 : 40, 4));
    }
  }
}

void Setup(MidiTrack& track, const char* name, int channel, int program, int volume, int pan,
           int reverb) {
  track.Name(name);
  if (program >= 0) track.Program(0, channel, program);
  track.Control(0, channel, 7, volume);
  track.Control(0, channel, 10, pan);
  track.Control(0, channel, 91, reverb);
}

void Finish(MidiTrack& track, int channel) {
  // Everything is released at the loop point, so nothing hangs over into the next time round.
  track.Control(StartTuneLength(), channel, 123, 0);
  track.End(StartTuneLength());
}

MidiTrack Conductor() {
  MidiTrack track;
  track.Name("Klossa Medley - At the Board");
  track.Tempo(0, kMicrosPerQuarter);
  track.TimeSignature(0, 6, 3);
  track.KeySignature(0, 2, false);
  track.End(StartTuneLength());
  return track;
}

MidiTrack Flute() {
  MidiTrack track;
  Setup(track, "Flute", kFluteChannel, kFlute, 96, 74, 50);
  const Voice lead{kFluteChannel, 0, 84, true};
  PlaySeq(track, {kThemeA, kThemeAToRepeat, kThemeA, kThemeAToB}, kFirstA, lead);
  CounterLine(track, kFirstB, 2 * kSectionBars, kFluteChannel);
  PlaySeq(track, {kThemeA, kThemeAToTag}, kThirdA, lead);
  // The tag trades phrases with the strings: flute, strings, flute, then both together.
  const std::vector<WrittenNote> tag = ReadLine(kTagLine, kBarEighths);
  for (const WrittenNote& n : tag) {
    const int tag_bar = n.start / kBarEighths;
    if (tag_bar == 2 || tag_bar == 3) continue;
    const std::uint32_t start = BarTick(kTag) + kEighth * static_cast<std::uint32_t>(n.start);
    const std::uint32_t length = kEighth * static_cast<std::uint32_t>(n.length) - 30;
    track.Note(start, length, kFluteChannel, n.key, Humanise(start, n.key, 78, 4));
  }
  Finish(track, kFluteChannel);
  return track;
}

MidiTrack Strings() {
  MidiTrack track;
  Setup(track, "Pizzicato strings", kPizzChannel, kPizzicato, 100, 46, 40);
  Arpeggio(track, kSecondA, kSectionBars, kPizzChannel);
  const Voice lead{kPizzChannel, 0, 92, false};
  PlaySeq(track, {kStrainB, kStrainBToRepeat, kStrainB, kStrainBToA}, kFirstB, lead);
  const Voice under{kPizzChannel, -12, 70, false};
  PlaySeq(track, {kThemeA, kThemeAToTag}, kThirdA, under);
  const std::vector<WrittenNote> tag = ReadLine(kTagLine, kBarEighths);
  for (const WrittenNote& n : tag) {
    const int tag_bar = n.start / kBarEighths;
    if (tag_bar < 2 || (tag_bar > 3 && tag_bar < 6)) continue;
    const std::uint32_t start = BarTick(kTag) + kEighth * static_cast<std::uint32_t>(n.start);
    const std::uint32_t length = kEighth * static_cast<std::uint32_t>(n.length) - 20;
    const int key = tag_bar < 6 ? n.key : n.key - 12;
    track.Note(start, length, kPizzChannel, key, Humanise(start, key, tag_bar < 6 ? 90 : 72, 4));
  }
  Finish(track, kPizzChannel);
  return track;
}

MidiTrack Guitar() {
  MidiTrack track;
  Setup(track, "Guitar", kGuitarChannel, kNylonGuitar, 92, 40, 45);
  for (int bar = 0; bar < BarCount(); ++bar) {
    const std::vector<const Chord*> chords = ChordsOfBar(bar);
    // The first B strain is picked, for a breath of quiet in the middle.
    if (bar >= kFirstB && bar < kSecondB) {
      PickBar(track, kGuitarChannel, BarTick(bar), chords);
    } else {
      StrumBar(track, kGuitarChannel, BarTick(bar), chords);
    }
  }
  Finish(track, kGuitarChannel);
  return track;
}

MidiTrack Bass() {
  MidiTrack track;
  Setup(track, "Bass", kBassChannel, kAcousticBass, 104, 64, 20);
  for (int bar = 0; bar < BarCount(); ++bar) {
    const Chord& next = *ChordsOfBar(bar + 1)[0];
    BassBar(track, kBassChannel, BarTick(bar), ChordsOfBar(bar), next, bar % 4 == 3);
  }
  Finish(track, kBassChannel);
  return track;
}

MidiTrack Drums() {
  MidiTrack track;
  Setup(track, "Percussion", kDrumChannel, -1, 80, 60, 30);
  for (int bar = 0; bar < BarCount(); ++bar)
    DrumBar(track, BarTick(bar), bar % kSectionBars == kSectionBars - 1);
  Finish(track, kDrumChannel);
  return track;
}

}  // namespace

std::uint32_t StartTuneLength() {
  return BarTick(BarCount());
}

std::vector<MidiTrack> ComposeStartTune() {
  return {Conductor(), Flute(), Strings(), Guitar(), Bass(), Drums()};
}

}  // namespace klossa::sound
