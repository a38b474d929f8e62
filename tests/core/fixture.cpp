// SPDX-License-Identifier: GPL-3.0-or-later
#include "fixture.h"

#include <gtest/gtest.h>

#include <sstream>

#include "invariants.h"

namespace klossa::testing {

Game::Game(std::uint64_t seed) : quiet(KLOSSA_TEST_DATA_DIR, seed) {
  form = std::make_unique<Form1>(quiet.Services());
  form->Form_Load();
}

void Game::Position(int player, std::initializer_list<std::pair<int, int>> counts) {
  int total = 0;
  for (auto [position, n] : counts) total += n;
  EXPECT_EQ(total, form->VNumb) << "a position must place every stone";
  form->LayPosition(player, counts);
}

void Game::Throw(int die0, int die1) {
  form->ForcedTurnThrow(die0, die1);
}

void Game::SetTurn(int player) {
  form->turn = player;
  form->DoMenu();
  if (player == 1) form->StonesEnable();
}

void Game::Drop(int from, int to) {
  const int k = form->FindPiece(1, from);
  ASSERT_GE(k, 0) << "no human stone on " << from;
  form->Form_DragDrop(k, form->slotpos(1, 0, to, 1) + 384, form->slotpos(2, 0, to, 1) + 384);
}

std::vector<int> Game::Log() const {
  std::vector<int> bytes;
  for (int i = 0; i < form->bufferpos; ++i) bytes.push_back(form->movebuffer(i));
  return bytes;
}

std::vector<std::string> Game::Sounds() {
  std::vector<std::string> fresh(quiet.wave.played.begin() + soundsSeen, quiet.wave.played.end());
  soundsSeen = quiet.wave.played.size();
  return fresh;
}

::testing::AssertionResult Game::StonesMatchBoard() const {
  const std::string fault = soak::CheckStones(*form);
  if (fault.empty()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << fault;
}

void WaveProbe::SetFileName(const std::string& name) {
  fileName = name;
  calls.emplace_back("file " + name, modeReads);
}

void WaveProbe::Command(const std::string& command) {
  calls.emplace_back(command, modeReads);
  if (command == "Play" || command == "play") {
    played.push_back({fileName, form_ ? form_->Label1.Caption : std::string(),
                      form_ && form_->Image1(0).Drag == DragMode::Automatic,
                      form_ ? form_->turn : 0});
    busyReads = busyAfterPlay;
  }
}

int WaveProbe::Mode() {
  ++modeReads;
  if (busyReads < 0) return kModePlaying;
  if (busyReads > 0) {
    --busyReads;
    return kModePlaying;
  }
  return kModeStopped;
}

std::vector<std::string> WaveProbe::Files() const {
  std::vector<std::string> files;
  for (const auto& p : played) files.push_back(p.file);
  return files;
}

void EmptyLayout(Game& game) {
  game.form->VStart = 0;
  game.form->ShowBoard();
}

std::vector<int> BoardCounts(const Form1& f) {
  std::vector<int> counts;
  for (int player = 1; player <= 2; ++player) {
    for (int p = 1; p <= 26; ++p) counts.push_back(f.board(p, player));
  }
  return counts;
}

}  // namespace klossa::testing
