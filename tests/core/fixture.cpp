// SPDX-License-Identifier: GPL-3.0-or-later
#include "fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <sstream>
#include <string>

#include "engine/movelog.h"
#include "invariants.h"

namespace klossa::testing {

// The `devices` callback may swap entries of the service set before the form is built from it, so
// even what Form_Load does goes through the replacement.
Game::Game(std::uint64_t seed, const std::function<void(Platform&)>& devices)
    : quiet(KLOSSA_TEST_DATA_DIR, seed) {
  Platform services = quiet.Services();
  if (devices) devices(services);
  form = std::make_unique<Form1>(services);
  form->Form_Load();
}

void Game::Position(int player, const Counts& counts) {
  // The total is compared with VNumb, so a test that changes the number of stones must set the
  // rules first. A mismatch marks the test failed but the stones are still laid.
  int total = 0;
  for (auto [position, n] : counts) total += n;
  EXPECT_EQ(total, form->View().VNumb) << "a position must place every stone";
  form->LayPosition(player, counts);
}

void Game::Throw(int die0, int die1) {
  form->ForcedTurnThrow(die0, die1);
}

void Game::QueueDice(std::initializer_list<int> dice) {
  for (int pips : dice) quiet.random.QueueDie(pips);
}

void Game::SetTurn(int player) {
  form->SetTurn(player);
}

void Game::Drop(int from, int to) {
  // A negative index means no human stone stands on `from`. The assertion then leaves only this
  // helper; the calling test runs on.
  const int k = form->FindPiece(1, from);
  ASSERT_GE(k, 0) << "no human stone on " << from;
  form->Form_DragDrop(k, form->View().slotpos(1, 0, to, 1) + 384,
                      form->View().slotpos(2, 0, to, 1) + 384);
}

std::vector<int> Game::Log() const {
  std::vector<int> bytes;
  for (int i = 0; i < form->View().bufferpos; ++i) bytes.push_back(form->View().movebuffer(i));
  return bytes;
}

std::vector<std::string> Game::Sounds() {
  // `soundsSeen` is the index of the first wave not yet handed out, so a second call straight
  // after returns nothing. In a ProbedGame the form plays into the probe instead, so ask the
  // probe's Files() there.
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
    // Without a watched form the record holds an empty status, false and turn 0.
    played.push_back({fileName, form_ ? form_->View().Label1.Caption : std::string(),
                      form_ && form_->View().Image1(0).Drag == DragMode::Automatic,
                      form_ ? form_->View().turn : 0});
    // Each play restarts the count, dropping what an earlier sound had left. With busyAfterPlay at
    // 2, the next two mode reads answer playing and the third stopped.
    busyReads = busyAfterPlay;
  }
}

int WaveProbe::Mode() {
  ++modeReads;
  // A negative count is never lowered, so the sound lasts until busyReads is set anew or another
  // play resets it.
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
  RuleSettings rules = game.form->View();
  rules.VStart = 0;
  game.form->SetRules(rules);
  game.form->ShowBoard();
}

std::vector<int> BoardCounts(const Form1& f) {
  // Position p of the human lands at index p - 1 and of the computer at 25 + p, so the last of the
  // 52 entries is the computer's position 26.
  std::vector<int> counts;
  for (int player = 1; player <= 2; ++player) {
    for (int p = 1; p <= 26; ++p) counts.push_back(f.View().board(p, player));
  }
  return counts;
}

// The probe is built before the game (a base of its own), so the window is handed it at once; it
// watches the window from then on.
ProbedGame::ProbedGame() : Game(7, [this](Platform& services) { services.Wave = &probe; }) {
  // The form exists only once the Game base is built, so a wave played during loading is noted
  // without any window state.
  probe.Watch(form.get());
}

void BackgammonThreeAndFive(Game& game) {
  game.SetTurn(1);
  game.Throw(3, 5);
}

// The computer's layout mirrors this one, position p becoming 27 - p: the pair on 2 answers to the
// pair on 25.
const Counts kBackgammonHuman = {{2, 2}, {13, 5}, {18, 3}, {20, 5}};
const Counts kBackgammonComputer = {{7, 5}, {9, 3}, {14, 5}, {25, 2}};

void HumanToMove(Game& game, const Counts& human, const Counts& computer, int die0, int die1) {
  game.Position(1, human);
  game.Position(2, computer);
  // The turn must be set before the throw, since the throw goes to the player whose turn it is.
  game.SetTurn(1);
  game.Throw(die0, die1);
}

void EmptyStartThreeAndFive(Game& game) {
  EmptyLayout(game);
  game.SetTurn(1);
  game.Throw(3, 5);
}

void ThreePlayedFromTheInBox(Game& game) {
  EmptyStartThreeAndFive(game);
  game.Drop(1, 4);
  // The human's throw is logged as 52 plus the pips, so 3 and 5 give 55 and 57; then entry 1 went
  // from 1 to 4.
  ASSERT_EQ(game.Log(), (std::vector<int>{55, 57, 1, 1, 4}));
}

void HumanThenComputer(Game& game) {
  ThreePlayedFromTheInBox(game);
  // Queued before the drop, because that drop ends the turn and both following throws happen
  // inside it: 3 and 4 for the computer, 6 and 2 for the human.
  game.QueueDice({3, 4, 6, 2});
  game.Drop(1, 6);
  // The computer's dice are logged as 58 plus the pips: 61 and 62 for its 3 and 4, which take
  // stones from 26 to 23 and 22.
  ASSERT_EQ(game.Log(),
            (std::vector<int>{55, 57, 1, 1, 4, 2, 1, 6, 61, 62, 1, 26, 23, 2, 26, 22, 58, 54}));
  ASSERT_EQ(game.form->View().turn, 1);
}

void ComputersThreeAndFourBlocked(Game& game) {
  game.Position(1, {{1, 11}, {23, 2}, {22, 2}});
  game.Position(2, {{26, 15}});
}

void LoneStoneAgainstRowTwentyTwo(Game& game) {
  RuleSettings rules = game.form->View();
  // Five stones must be in force before the positions are laid, or Position would report the
  // totals 3 + 2 and 1 + 4 as wrong.
  rules.VNumb = 5;
  game.form->SetRules(rules);
  game.Position(1, {{1, 3}, {22, 2}});
  game.Position(2, {{26, 1}, {1, 4}});
}

void MarkEightMoves(Game& game) {
  Form1& f = *game.form;
  // A copy, not a reference to the form's state, so the change below leaves it intact for the
  // restore at the end.
  const RuleSettings rules = f.View();
  RuleSettings klossa = rules;
  klossa.VTrik = 1;
  f.SetRules(klossa);
  game.SetTurn(1);
  game.Throw(1, 2);
  f.DoBestMove_Click();
  f.SetRules(rules);
}

::testing::AssertionResult EveryMarkerUp(const Form1& f) {
  for (int k = 0; k <= 15; ++k) {
    if (!f.View().SPoint(k).Visible) return ::testing::AssertionFailure() << "square " << k;
  }
  for (int k = 0; k <= 7; ++k) {
    if (!f.View().Line1(k).Visible) return ::testing::AssertionFailure() << "line " << k;
  }
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult TurnAndThrow(const Form1& f, int turn, int die0, int die1) {
  const std::string status = turn == 1 ? "Human" : "Computer";
  // The large dice keep the order thrown while the list is sorted: a throw of 5 and 3 shows 5, 3
  // but lists 3 as entry 1 and 5 as entry 2.
  const int lower = std::min(die0, die1), upper = std::max(die0, die1);
  auto fault = [](auto what, auto seen, auto wanted) {
    return ::testing::AssertionFailure() << what << " " << seen << ", not " << wanted;
  };
  if (die0 == die1) return ::testing::AssertionFailure() << "a double has no list of two";
  if (f.View().turn != turn) return fault("turn", f.View().turn, turn);
  if (f.View().Label1.Caption != status) return fault("status", f.View().Label1.Caption, status);
  for (int k = 0; k < 2; ++k) {
    const int die = k == 0 ? die0 : die1;
    const std::string face = "dice" + std::to_string(die) + ".ico";
    if (f.View().dice(k) != die)
      return fault("die " + std::to_string(k), int{f.View().dice(k)}, die);
    if (f.View().ImDice(k).Picture != face)
      return fault("large die picture", f.View().ImDice(k).Picture, face);
  }
  if (f.View().movesnum != 2) return fault("entries", f.View().movesnum, 2);
  if (f.View().dicemoves(1, 1) != lower)
    return fault("entry 1", int{f.View().dicemoves(1, 1)}, lower);
  if (f.View().dicemoves(1, 2) != upper)
    return fault("entry 2", int{f.View().dicemoves(1, 2)}, upper);
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult EntriesPlayed(const Form1& f, const std::vector<int>& played) {
  int done = 0;
  // Entries count from 1 and small dice from 0. For {1, 0}, small die 0 must be hidden, small die
  // 1 shown and one move done. Entries past the end of `played` are not looked at, except through
  // the count of moves done.
  for (int e = 1; e <= static_cast<int>(played.size()); ++e) {
    const int flag = played[static_cast<std::size_t>(e - 1)];
    done += flag;
    if (f.View().dicemoves(2, e) != flag) {
      return ::testing::AssertionFailure()
             << "entry " << e << " flagged " << int{f.View().dicemoves(2, e)} << ", not " << flag;
    }
    if (f.View().ImDiceS(e - 1).Visible != (flag == 0)) {
      return ::testing::AssertionFailure()
             << "small die " << e - 1 << (flag == 0 ? " hidden" : " shown");
    }
  }
  if (f.View().donemoves != done) {
    return ::testing::AssertionFailure() << f.View().donemoves << " moves done, not " << done;
  }
  return ::testing::AssertionSuccess();
}

std::ostream& operator<<(std::ostream& out, const Record& r) {
  return out << "(" << r.k << "," << r.from << "," << r.to << ")";
}

std::vector<Record> MovesLogged(const Form1& f, int start) {
  std::vector<Record> records;
  // The step depends on the kind of record found, so `start` must be the first byte of a record.
  // In 55 57 1 1 4 the throw is passed over and (1,1,4) is collected.
  for (int at = start; at < f.View().bufferpos;) {
    if (!IsThrowByte(f.View().movebuffer(at))) {
      records.push_back(
          {f.View().movebuffer(at), f.View().movebuffer(at + 1), f.View().movebuffer(at + 2)});
      at += kMoveRecordSize;
    } else {
      at += kThrowRecordSize;
    }
  }
  return records;
}

}  // namespace klossa::testing
