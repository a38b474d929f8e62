// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A data folder of our own short sounds with known lengths, so a test can tell a sound that
// was cut short from one that played out. Removed when the test ends.

#include <chrono>
#include <filesystem>
#include <string>

namespace klossa::mediatest {

using std::chrono::milliseconds;

constexpr milliseconds kStoneLength{120};
constexpr milliseconds kThrowLength{200};
constexpr milliseconds kRemarkLength{250};
constexpr milliseconds kPieceLength{500};

class SoundFolder {
 public:
  SoundFolder();
  ~SoundFolder();
  SoundFolder(const SoundFolder&) = delete;
  SoundFolder& operator=(const SoundFolder&) = delete;

  std::string Path() const { return path_.string(); }
  // A 16-bit mono WAV of a plain tone.
  void Tone(const std::string& name, milliseconds length);
  // A Standard MIDI File of one piano note that ends when the piece does; without the note it
  // is a rest of that length, over as soon as the synthesizer's grace time after it has passed.
  void Piece(const std::string& name, milliseconds length, bool note = true);
  // A note of the first length, then a rest until the piece's: nothing rings past its end.
  void NoteThenRest(const std::string& name, milliseconds note, milliseconds length);
  void Bytes(const std::string& name, const std::string& contents);
  // Every sound the game asks for: the two effects, Korvel's eleven remarks and the music.
  void FillWithGameSounds();

 private:
  std::filesystem::path path_;
};

// How long the sounds of FillWithGameSounds last, by file name.
milliseconds LengthOf(const std::string& name);

}  // namespace klossa::mediatest
