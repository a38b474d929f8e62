// SPDX-License-Identifier: GPL-3.0-or-later
#include "soundfolder.h"

#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <vector>

namespace klossa::mediatest {
namespace {

constexpr const char* kRemarks[] = {"kvblokke.wav", "kvinbox.wav",  "kvmaxsto.wav", "kvfirout.wav",
                                    "kvfirst4.wav", "kvlasfie.wav", "kvstaboa.wav", "kvlowfir.wav",
                                    "kvalrdid.wav", "kvnotthr.wav", "kvothfir.wav"};

// Low byte first, as RIFF wants its numbers; the MIDI chunks take theirs from PutBig32 instead.
void Put16(std::string& out, unsigned value) {
  out += static_cast<char>(value & 0xff);
  out += static_cast<char>((value >> 8) & 0xff);
}

void Put32(std::string& out, std::uint32_t value) {
  Put16(out, value & 0xffff);
  Put16(out, value >> 16);
}

void PutBig32(std::string& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((value >> shift) & 0xff);
}

// MIDI's variable-length number: seven bits a byte, highest group first, the top bit set on every
// byte but the last. 480 becomes 83 60 in hex, and zero still gives one byte.
void PutVariable(std::string& out, std::uint32_t value) {
  std::vector<char> bytes{static_cast<char>(value & 0x7f)};
  while (value >>= 7) bytes.insert(bytes.begin(), static_cast<char>(0x80 | (value & 0x7f)));
  out.append(bytes.begin(), bytes.end());
}

}  // namespace

SoundFolder::SoundFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "klossa-media-XXXXXX").string();
  // mkdtemp writes the name it made over the X's, so path_ can only be taken from the pattern
  // afterwards.
  if (!mkdtemp(pattern.data())) std::abort();
  path_ = pattern;
}

SoundFolder::~SoundFolder() {
  std::error_code error;
  // The error_code overload reports a failed removal instead of throwing out of the destructor.
  std::filesystem::remove_all(path_, error);
}

void SoundFolder::Tone(const std::string& name, milliseconds length) {
  constexpr std::uint32_t kRate = 22050;
  const std::uint32_t samples = static_cast<std::uint32_t>(kRate * length.count() / 1000);
  std::string wav = "RIFF";
  // 36 is what follows this field before the samples: 4 for WAVE, 24 for the fmt chunk, 8 for the
  // data header. A 120 ms tone has 2646 samples, so this says 5328.
  Put32(wav, 36 + samples * 2);
  wav += "WAVEfmt ";
  Put32(wav, 16);
  Put16(wav, 1);  // PCM
  Put16(wav, 1);  // mono
  Put32(wav, kRate);
  Put32(wav, kRate * 2);
  Put16(wav, 2);
  Put16(wav, 16);
  wav += "data";
  Put32(wav, samples * 2);
  for (std::uint32_t i = 0; i < samples; ++i) {
    const double value = 6000 * std::sin(2 * M_PI * 440 * i / kRate);
    Put16(wav, static_cast<std::uint16_t>(static_cast<std::int16_t>(value)));
  }
  Bytes(name, wav);
}

namespace {

// 480 ticks to a quarter at 120 beats a minute: a tick lasts a little over a millisecond.
std::uint32_t Ticks(milliseconds time) {
  return static_cast<std::uint32_t>(time.count() * 480 / 500);
}

// A format 0 file of one track: the tempo, the events given, the end of the track.
std::string OneTrack(const std::string& events) {
  // The explicit length keeps the zero bytes; as a plain C string this would end at once.
  std::string track = std::string("\x00\xff\x51\x03\x07\xa1\x20", 7);  // 500000 us a quarter
  track += events;
  // No delta time stands here: the events must end with one, and it sets how long the piece lasts.
  track += std::string("\xff\x2f\x00", 3);  // end of track
  std::string midi = "MThd";
  PutBig32(midi, 6);
  midi += std::string("\x00\x00\x00\x01\x01\xe0", 6);  // format 0, one track, 480 a quarter
  midi += "MTrk";
  PutBig32(midi, static_cast<std::uint32_t>(track.size()));
  return midi + track;
}

}  // namespace

void SoundFolder::Piece(const std::string& name, milliseconds length, bool note) {
  if (note) return NoteThenRest(name, length, length);
  std::string rest;
  PutVariable(rest, Ticks(length));
  Bytes(name, OneTrack(rest));
}

void SoundFolder::NoteThenRest(const std::string& name, milliseconds note, milliseconds length) {
  std::string events;
  events += std::string("\x00\xc0\x00", 3);      // piano
  events += std::string("\x00\x90\x3c\x64", 4);  // middle C on
  PutVariable(events, Ticks(note));
  events += std::string("\x80\x3c\x40", 3);  // and off
  // Subtracting after rounding makes the two delta times add up to exactly Ticks(length). The note
  // must not outlast the piece, or the unsigned difference wraps.
  PutVariable(events, Ticks(length) - Ticks(note));
  Bytes(name, OneTrack(events));
}

// Replaces a file of the same name, so a test can fill the folder and then swap one sound;
// LengthOf won't know of the swap.
void SoundFolder::Bytes(const std::string& name, const std::string& contents) {
  std::ofstream out(path_ / name, std::ios::binary);
  out << contents;
}

void SoundFolder::FillWithGameSounds() {
  Tone("stone.wav", kStoneLength);
  Tone("dicethrw.wav", kThrowLength);
  for (const char* remark : kRemarks) Tone(remark, kRemarkLength);
  Piece("start.mid", kPieceLength);
}

milliseconds LengthOf(const std::string& name) {
  if (name == "stone.wav") return kStoneLength;
  if (name == "dicethrw.wav") return kThrowLength;
  if (name == "start.mid") return kPieceLength;
  // Any name not listed above lands here, the remarks and unknown names alike.
  return kRemarkLength;
}

}  // namespace klossa::mediatest
