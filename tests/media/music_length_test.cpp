// SPDX-License-Identifier: GPL-3.0-or-later
// The music ends when its own length has passed, not when the synthesizer stops reporting it
// playing some two seconds later, so the repeats of the piece follow each other without a gap.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "media/sdlaudio.h"
#include "soundfolder.h"
#include "soundgame.h"

namespace klossa::mediatest {
namespace {

constexpr milliseconds kLength{200};
// The window looks for the end every 50 ms; a little more for a busy machine.
constexpr milliseconds kLook{50};
constexpr milliseconds kLate{150};
// Once the mixer has stopped, nothing is left that could end: a second end or a late one comes,
// if it comes, within the next looks.
constexpr milliseconds kAfterwards{300};
// Past the synthesizer's own end of a piece it plays out: it reports a piece playing for its
// grace time, about two seconds, after the last note.
constexpr milliseconds kPastItsOwnEnd{4500};

// A device straight on SDL, its Done events written down with the time they came, and the
// window's timer that delivers them.
class MusicLength : public ::testing::Test {
 protected:
  void SetUp() override {
    folder.Piece("piece.mid", kLength);
    audio = std::make_unique<SdlAudio>(folder.Path(), "");
    sequencer().SetDoneHandler([this] { dones.push_back(Clock::now()); });
  }

  MediaDevice& sequencer() { return audio->Sequencer(); }

  // Opens the piece and starts it; false when this machine has no music to play.
  bool Start(const std::string& name = "piece.mid") {
    sequencer().SetFileName(name);
    sequencer().Command("Open");
    if (sequencer().Mode() == MediaDevice::kModeNotOpen) return false;
    return Play();
  }

  bool Play() {
    sequencer().Command("Play");
    playedAt = Clock::now();
    return sequencer().Mode() == MediaDevice::kModePlaying;
  }

  // The window's timer: a look when the sound asks for the next, until the time is up, or until
  // the first end when asked to stop there. The ends must come on time all the same.
  void Tick(milliseconds time, bool toTheFirstEnd = false) {
    const auto end = Clock::now() + time;
    while (Clock::now() < end) {
      const milliseconds wait = audio->DeliverNotifications();
      if (toTheFirstEnd && !dones.empty()) return;
      std::this_thread::sleep_until(std::min(Clock::now() + wait, end));
    }
    audio->DeliverNotifications();
  }

  milliseconds SincePlay(Clock::time_point at) const {
    return std::chrono::duration_cast<milliseconds>(at - playedAt);
  }

  SoundFolder folder;
  std::unique_ptr<SdlAudio> audio;
  std::vector<Clock::time_point> dones;
  Clock::time_point playedAt;
};

constexpr const char* kNoMusic = "no MIDI decoder or soundfont on this machine";

TEST_F(MusicLength, DoneComesOnceWhenThePieceHasPlayedItsLength) {
  if (!Start()) GTEST_SKIP() << kNoMusic;
  Tick(kPastItsOwnEnd, true);
  ASSERT_EQ(dones.size(), 1u) << "no end was heard";
  EXPECT_GE(SincePlay(dones[0]), kLength);
  EXPECT_LE(SincePlay(dones[0]), kLength + kLate);
  EXPECT_EQ(sequencer().Mode(), MediaDevice::kModeStopped) << "the mixer plays on";
  Tick(kAfterwards);
  EXPECT_EQ(dones.size(), 1u) << "the halt at the piece's length must be heard as one end";
}

// The game rewinds and starts the piece again; its length counts from the new start.
TEST_F(MusicLength, SeekAndPlayStartTheLengthAfresh) {
  if (!Start()) GTEST_SKIP() << kNoMusic;
  // The first run's clock would end a quarter of a length into the second.
  Tick(kLength * 3 / 4);
  sequencer().Command("Seek");
  ASSERT_TRUE(Play());
  Tick(kLength * 3 / 4);
  EXPECT_TRUE(dones.empty()) << "ended by the clock of the run before";
  Tick(kLength);
  ASSERT_EQ(dones.size(), 1u);
  EXPECT_GE(SincePlay(dones[0]), kLength);
  EXPECT_LE(SincePlay(dones[0]), kLength + kLate);
}

// New Game closes the music after its length has passed but before the window has looked: the
// piece is closed for good and nothing may start it again.
TEST_F(MusicLength, CloseAfterTheLengthGivesNoDone) {
  if (!Start()) GTEST_SKIP() << kNoMusic;
  std::this_thread::sleep_for(kLength + milliseconds(100));
  sequencer().Command("close");
  Tick(kAfterwards);
  EXPECT_TRUE(dones.empty());
  EXPECT_EQ(sequencer().Mode(), MediaDevice::kModeNotOpen);
}

// A file whose length cannot be read (its track has no End of Track, which the synthesizer
// forgives) still ends, when the mixer says so, and once.
TEST_F(MusicLength, WithoutALengthTheMixersOwnEndCounts) {
  // No note, so no release of one to wait for: a program change and, a tenth of a second in, a
  // volume change.
  std::string piece(
      "MThd\x00\x00\x00\x06\x00\x00\x00\x01\x01\xe0"
      "MTrk\x00\x00\x00\x07"
      "\x00\xc0\x00"
      "\x60\xb0\x07\x64",
      29);
  folder.Bytes("open.mid", piece);
  if (!Start("open.mid")) GTEST_SKIP() << kNoMusic;
  Tick(kPastItsOwnEnd, true);
  ASSERT_EQ(dones.size(), 1u) << "no end was heard";
  // The end comes after the synthesizer's grace time.
  EXPECT_GT(SincePlay(dones[0]), milliseconds(1000));
  EXPECT_EQ(sequencer().Mode(), MediaDevice::kModeStopped);
  Tick(kAfterwards);
  EXPECT_EQ(dones.size(), 1u) << "the mixer's end must be heard once";
}

// The game's loop: each Done rewinds and plays again, so the starts lie one length apart. The
// music itself runs on from each end without a pause; the game hears of it at its next look, so
// one answer may come a little later than the one before and the next a little sooner, but
// the lateness never adds up.
TEST(MusicLoop, RepeatsFollowEachOtherWithoutAGap) {
  SoundFolder folder;
  folder.FillWithGameSounds();
  folder.Piece("start.mid", kLength);
  SoundGame sound(folder.Path());
  if (sound.sequencer.Mode() == MediaDevice::kModeNotOpen) {
    GTEST_SKIP() << kNoMusic;
  }
  sound.Pump(3 * kLength + kLength / 2);
  const std::vector<Heard>& plays = sound.sequencer.plays;
  ASSERT_EQ(plays.size(), 4u);
  EXPECT_EQ(sound.sequencer.dones, 3);
  for (std::size_t i = 1; i < plays.size(); ++i) {
    const auto gap = std::chrono::duration_cast<milliseconds>(plays[i].at - plays[i - 1].at);
    EXPECT_GE(gap, kLength - kLook) << "repeat " << i;
    EXPECT_LE(gap, kLength + kLate) << "repeat " << i;
    EXPECT_EQ(plays[i].modeAfter, MediaDevice::kModePlaying) << "repeat " << i;
  }
  const auto all = std::chrono::duration_cast<milliseconds>(plays.back().at - plays.front().at);
  EXPECT_GE(all, 3 * kLength);
  EXPECT_LE(all, 3 * kLength + kLate) << "the repeats drift apart";
}

}  // namespace
}  // namespace klossa::mediatest
