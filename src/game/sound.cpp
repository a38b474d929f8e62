// SPDX-License-Identifier: GPL-3.0-or-later
// Effects and the opponents' remarks, one at a time; the music; the choice of opponent.

#include "game/form1.h"

namespace klossa {

namespace {

// A remark's name in another language: kvnotthr.wav in German is kvnotthr.de.wav.
std::string InLanguage(const std::string& name, const std::string& code) {
  const std::size_t dot = name.rfind('.');
  return dot == std::string::npos ? name + "." + code
                                  : name.substr(0, dot) + "." + code + name.substr(dot);
}

}  // namespace

void Form1::FillSpeechTables() {
  wavblocked(0) = "kvblokke.wav";
  wavinbox(0) = "kvinbox.wav";
  wavmaxstones(0) = "kvmaxsto.wav";
  wavfirstout(0) = "kvfirout.wav";
  wavfirst4(0) = "kvfirst4.wav";
  wavlastfield(0) = "kvlasfie.wav";
  wavstayon(0) = "kvstaboa.wav";
  wavlowestfirst(0) = "kvlowfir.wav";
  wavalreadydid(0) = "kvalrdid.wav";
  wavnotthrown(0) = "kvnotthr.wav";
  wavotherfirst(0) = "kvothfir.wav";
  wavpinned(0) = "kvstoblk.wav";
  wavtakelast(0) = "kvtaklas.wav";
  wavbarfirst(0) = "kvbarfir.wav";
  // Marit's remarks: "mr" and the rest of Korvel's names; Tamsa's: "tm".
  for (auto* table :
       {&wavblocked, &wavinbox, &wavmaxstones, &wavfirstout, &wavfirst4, &wavlastfield, &wavstayon,
        &wavlowestfirst, &wavalreadydid, &wavnotthrown, &wavotherfirst, &wavpinned, &wavtakelast,
        &wavbarfirst}) {
    (*table)(1) = "mr" + (*table)(0).substr(2);
    (*table)(2) = "tm" + (*table)(0).substr(2);
    // Another language's remark carries its code before the extension, a bare name beside the
    // English one. Whether it is there is asked once, here, so a remark missing from a
    // language's recording is said in English rather than not at all.
    if (speechlanguage.empty()) continue;
    for (int opponent = 0; opponent <= 2; ++opponent) {
      std::string& name = (*table)(opponent);
      const std::string spoken = InLanguage(name, speechlanguage);
      if (platform.Files->Exists(spoken)) name = spoken;
    }
  }
}

void Form1::SetSpeechLanguage(const std::string& code) {
  speechlanguage = code;
  FillSpeechTables();
}

namespace {

// The dice, the stones and the short tune of a won or lost game; everything else played through
// PlayWav is an opponent's remark.
bool IsEffect(const std::string& name) {
  return name == "dicethrw.wav" || name == "stone.wav" || name == "win.wav" || name == "lose.wav";
}

}  // namespace

// Sounds never overlap: each waits for the one before, which is what paces the computer's moves
// on the screen. The wait lets the window paint but takes no input, and gives up after a while
// so a device that never reports its end cannot hang the game. A silenced effect is opened only
// to learn its length and is waited out like a heard one, so the stones keep their pace; a
// silenced remark is simply not made.
void Form1::PlayWav() {
  MediaDevice* wave = platform.Wave;
  const bool effect = IsEffect(Sample);
  if (!effect && !soundspeech) return;
  WaitWav();
  wave->Command("Close");
  wave->SetFileName(Sample);
  wave->Command("Open");
  if (effect && !soundeffects) {
    silentuntil = std::chrono::steady_clock::now() + std::chrono::milliseconds(wave->Length());
    wave->Command("Close");
    wavenow.clear();
    return;
  }
  wave->Command("Play");
  wavenow = Sample;
}

void Form1::WaitWav() {
  MediaDevice* wave = platform.Wave;
  const auto start = std::chrono::steady_clock::now();
  auto waiting = [&] {
    const auto now = std::chrono::steady_clock::now();
    return (wave->Mode() == MediaDevice::kModePlaying || now < silentuntil) &&
           now - start < soundwaitlimit;
  };
  while (waiting()) {
    platform.Window->WaitMoment();
  }
}

// Unticking a kind of sound silences it at once, the sound in progress included. Music ticked
// again comes back only while it would still be playing: before the first game.
void Form1::MSoundSel_Click(int index) {
  if (index < 0 || index > 2) return;
  MSoundSel(index).Checked = !MSoundSel(index).Checked;
  soundeffects = MSoundSel(0).Checked;
  soundspeech = MSoundSel(1).Checked;
  soundmusic = MSoundSel(2).Checked;
  MediaDevice* wave = platform.Wave;
  if (!wavenow.empty() && wave->Mode() == MediaDevice::kModePlaying &&
      (IsEffect(wavenow) ? !soundeffects : !soundspeech)) {
    wave->Command("Close");
    wavenow.clear();
  }
  if (index == 2) {
    if (!soundmusic) {
      platform.Sequencer->Command("Close");
    } else if (turn == 0) {
      platform.Sequencer->SetFileName("start.mid");
      platform.Sequencer->Command("Open");
      platform.Sequencer->Command("Play");
    }
  }
}

void Form1::MMControl1_Done() {
  if (!soundmusic) return;
  platform.Sequencer->Command("Seek");
  platform.Sequencer->Command("Play");
}

void Form1::MOppSel_Click(int index) {
  if (index < 0 || index > 2 || !MOppSel(index).Enabled) return;
  for (int k = 0; k <= 2; ++k) MOppSel(k).Checked = false;
  MOppSel(index).Checked = true;
  oppsel = static_cast<std::uint8_t>(index);
  keptopponent = -1;
  ShowStrategies();
}

void Form1::MStratSel_Click(int index) {
  if (oppsel == 1) SetStrategy(index);
}

void Form1::ShowStrategies() {
  for (int k = 0; k <= 7; ++k) {
    MStratSel(k).Enabled = k == 0 || oppsel == 1;
    MStratSel(k).Checked = oppsel == 1 ? k == stratsel : k == 0;
  }
}

void Form1::SetStrategy(int index) {
  if (index < 0 || index > 7) return;
  stratsel = index;
  ShowStrategies();
}

void Form1::SetHintOpponent(bool opponent) {
  hintopponent = opponent;
}

}  // namespace klossa
