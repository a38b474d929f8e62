// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the game's sound effects and its music into the folder named on the command line.
#include <filesystem>
#include <iostream>
#include <vector>

#include "composition.h"
#include "effects.h"
#include "meter.h"
#include "midi_writer.h"
#include "wav_writer.h"

namespace {

constexpr int kRate = 44100;
// Loud enough to sit next to the speech, with room left below full scale.
constexpr double kEffectPeakDbfs = -4.0;

bool WriteEffect(const std::filesystem::path& path, const std::vector<double>& signal) {
  return klossa::sound::WriteMonoWav(path, klossa::sound::NormaliseToPcm16(signal, kEffectPeakDbfs),
                                     kRate);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: klossa-make-sound OUTPUT_FOLDER\n";
    return 2;
  }
  namespace ks = klossa::sound;
  const std::filesystem::path folder = argv[1];
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) {
    std::cerr << "klossa-make-sound: cannot create " << folder << ": " << error.message() << "\n";
    return 1;
  }
  bool ok = WriteEffect(folder / "dicethrw.wav", ks::MakeDiceThrow(kRate));
  ok = WriteEffect(folder / "stone.wav", ks::MakeStoneDown(kRate)) && ok;
  ok = WriteEffect(folder / "win.wav", ks::MakeWinJingle(kRate)) && ok;
  ok = WriteEffect(folder / "lose.wav", ks::MakeLoseJingle(kRate)) && ok;
  ok = ks::WriteBytes(folder / "start.mid",
                      ks::EncodeMidiFile(ks::ComposeStartTune(), ks::kTicksPerQuarter)) &&
       ok;
  if (!ok) {
    std::cerr << "klossa-make-sound: could not write every file into " << folder << "\n";
    return 1;
  }
  return 0;
}
