// SPDX-License-Identifier: GPL-3.0-or-later
// Effects and the opponents' remarks, one at a time; the music; the choice of opponent.

#include "game/form1.h"

namespace klossa {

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
  // Tamsa's remarks: "tm" and the rest of Korvel's names.
  for (auto* table :
       {&wavblocked, &wavinbox, &wavmaxstones, &wavfirstout, &wavfirst4, &wavlastfield, &wavstayon,
        &wavlowestfirst, &wavalreadydid, &wavnotthrown, &wavotherfirst}) {
    (*table)(2) = "tm" + (*table)(0).substr(2);
  }
}

// Sounds never overlap: each waits for the one before, which is what paces the computer's moves
// on the screen. The wait lets the window paint but takes no input, and gives up after a while
// so a device that never reports its end cannot hang the game.
void Form1::PlayWav() {
  MediaDevice* wave = platform.Wave;
  if (!wave) return;
  const auto start = std::chrono::steady_clock::now();
  while (wave->Mode() == MediaDevice::kModePlaying &&
         std::chrono::steady_clock::now() - start < soundwaitlimit) {
    if (platform.Window) platform.Window->WaitMoment();
  }
  wave->Command("Close");
  wave->SetFileName(Sample);
  wave->Command("Open");
  wave->Command("Play");
}

void Form1::MMControl1_Done() {
  if (!platform.Sequencer) return;
  platform.Sequencer->Command("Seek");
  platform.Sequencer->Command("Play");
}

void Form1::MOppSel_Click(int index) {
  if (index != 0 && index != 2) return;
  MOppSel(0).Checked = false;
  MOppSel(2).Checked = false;
  MOppSel(index).Checked = true;
  oppsel = static_cast<std::uint8_t>(index);
}

}  // namespace klossa
