// SPDX-License-Identifier: GPL-3.0-or-later
#include "soundgame.h"

#include <algorithm>
#include <thread>

#include "support/names.h"

namespace klossa::mediatest {

void RecordingDevice::SetFileName(const std::string& name) {
  fileName_ = name;
  inner_.SetFileName(name);
}

void RecordingDevice::Command(const std::string& command) {
  commands.push_back(command);
  const std::string word = CommandWord(command);
  // The mode is read before the close is passed on, because a closed device no longer reads as
  // playing and the cut-off would go unseen.
  if (word == "close" && inner_.Mode() == kModePlaying) cutShort.push_back(fileName_);
  inner_.Command(command);
  // Noted after the inner device has run the command, so the stored mode shows whether the sound
  // really started.
  if (word == "play") plays.push_back({fileName_, Clock::now(), inner_.Mode()});
  if (word == "open") opens.push_back({fileName_, Clock::now(), inner_.Mode()});
}

void RecordingDevice::SetDoneHandler(std::function<void()> handler) {
  // The wrapper counts each end even when the handler is empty; it holds this, so ends are counted
  // only once a handler has been set.
  inner_.SetDoneHandler([this, handler = std::move(handler)] {
    ++dones;
    if (handler) handler();
  });
}

void PumpingHost::WaitMoment() {
  ++waits;
  std::this_thread::sleep_for(std::chrono::milliseconds(2));
  audio_.DeliverNotifications();
}

ScopedEnvironment::ScopedEnvironment(const char* name, const char* value) : name_(name) {
  // Copied before setenv, which may invalidate the pointer getenv returned.
  if (const char* old = std::getenv(name)) old_ = old;
  setenv(name, value, 1);
}

ScopedEnvironment::~ScopedEnvironment() {
  if (old_) {
    setenv(name_.c_str(), old_->c_str(), 1);
  } else {
    // A variable that was unset before is removed, not left empty.
    unsetenv(name_.c_str());
  }
}

// The recorders and the host keep references into audio, so audio must be declared before them.
SoundGame::SoundGame(const std::string& soundDirectory)
    : audio(soundDirectory, ""), wave(audio.Wave()), sequencer(audio.Sequencer()), host(audio) {
  Platform services = game.quiet.Services();
  services.Wave = &wave;
  services.Sequencer = &sequencer;
  services.Window = &host;
  game.form = std::make_unique<Form1>(services);
  game.form->Form_Load();
}

// As the window's timer does: the next look when the sound says.
void SoundGame::Pump(std::chrono::milliseconds time) {
  const auto end = Clock::now() + time;
  while (Clock::now() < end) {
    const std::chrono::milliseconds wait = audio.DeliverNotifications();
    // Never sleeps past the end: with 10 ms left and a wait of 50, it sleeps 10.
    std::this_thread::sleep_until(std::min(Clock::now() + wait, end));
  }
}

}  // namespace klossa::mediatest
