// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A game on the table: a Form1 with quiet services, loaded, with positions and throws set up by
// hand.

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "../engine/cases.h"
#include "game/form1.h"
#include "testing/fakes.h"

namespace klossa::testing {

using Counts = std::vector<std::pair<int, int>>;  // position, stones

// What the status line says to a move refused.
inline constexpr const char* kNotThrown = "You did not throw that move !";
inline constexpr const char* kAlready = "You already did that move !";
inline constexpr const char* kStay = "Stay on the board !";
inline constexpr const char* kBlocked = "That move is blokked !";
inline constexpr const char* kOther = "Other moves first !";
inline constexpr const char* kLowest = "Lowest placed stones first !";
inline constexpr const char* kInBox = "First empty the In-box !";
inline constexpr const char* kMax = "Maximum 5 stones on a row !";
inline constexpr const char* kOut = "First empty fields 1, 2 and 3 before you come out !";
inline constexpr const char* kField4 = "First empty fields 1, 2 and 3 before you move in field 4 !";
inline constexpr const char* kLast = "No movement in the last field !";

struct Game {
  // devices: changes to the quiet services before the window is built (a probe for the waves,
  // a random source of the test's own...), as the real window is handed its devices.
  explicit Game(std::uint64_t seed = 7, const std::function<void(Platform&)>& devices = {});

  // Counts for one player, every other position 0, the stones laid on their slots.
  void Position(int player, const Counts& counts);
  // The turn throw for the player in `turn`, with these dice.
  void Throw(int die0, int die1);
  // Dice the generator hands out next, in this order, before it is asked again.
  void QueueDice(std::initializer_list<int> dice);
  void SetTurn(int player);  // Form1::SetTurn: the menus follow, the human's stones go free
  // The human drags the top stone of `from` and drops it on the first slot of `to`.
  void Drop(int from, int to);
  std::vector<int> Log() const;       // movebuffer(0 .. bufferpos - 1)
  std::vector<std::string> Sounds();  // the waves played since the last call
  // Every counted stone stands on a slot of its position and no shown stone is uncounted.
  ::testing::AssertionResult StonesMatchBoard() const;

  FakePlatform quiet;
  std::unique_ptr<Form1> form;
  std::size_t soundsSeen = 0;
};

// No stones in play: the board the "empty" start shows, for positions laid by hand.
void EmptyLayout(Game& game);
// Both players' counts, positions 1 to 26 of the human's and then of the computer's.
std::vector<int> BoardCounts(const Form1& f);

// Rules drawn at random, every setting that steers play within its values; `pick(lo, hi)` gives
// a whole number from lo to hi.
template <typename Pick>
void RandomRules(Form1& f, Pick& pick) {
  RuleSettings rules = f.View();
  rules.VStart = pick(0, 5);
  rules.VNumb = 5 * pick(1, 6);
  rules.VOut = pick(0, 1);
  rules.VOrder = pick(0, 2);
  rules.VTrans = pick(0, 2);
  rules.VTrik = pick(0, 2);
  rules.VExtra = pick(0, 3);
  rules.VField = pick(0, 2);
  rules.VRow = pick(0, 1);
  f.SetRules(rules);
}

// ---- Scenes many tests start from ----

// The Backgammon start a new window shows, the human to move with a 3 and a 5.
void BackgammonThreeAndFive(Game& game);
// The Backgammon start of fifteen stones, as the counts of each side.
extern const Counts kBackgammonHuman;
extern const Counts kBackgammonComputer;
// Both sides laid, the human to move with this throw on the table.
void HumanToMove(Game& game, const Counts& human, const Counts& computer, int die0, int die1);
// The empty start, the human to move with a 3 and a 5. Log: 55 57.
void EmptyStartThreeAndFive(Game& game);
// From there the 3 played from the in-box onto row 4; the 5 is still to play. Log: 55 57 1 1 4.
void ThreePlayedFromTheInBox(Game& game);
// Then the 5 onto row 6 ends the turn; the computer answers 3 and 4 with two moves from its
// in-box and the human throws 6 and 2.
// Log: 55 57 1 1 4 2 1 6 | 61 62 1 26 23 2 26 22 | 58 54.
void HumanThenComputer(Game& game);
// The human's stones on 22 and 23 hold the rows a 3 or a 4 takes the computer to from its
// in-box, where all its stones wait.
void ComputersThreeAndFourBlocked(Game& game);
// Five stones a side: the computer's last one in its in-box, four borne off; the human's two on
// row 22 hold the row that stone reaches with a 4 from the in-box or a 2 from row 24.
void LoneStoneAgainstRowTwentyTwo(Game& game);

// Every marker up, as Best Move leaves them for eight moves: the human is handed the turn and
// a Klossa (1 and 2 under the Klossa rule) on the board as it stands, and asks for the hint. The
// rules are put back as they were; the throw stays in the log.
void MarkEightMoves(Game& game);
// Whether each of the sixteen red squares and eight lines shows.
::testing::AssertionResult EveryMarkerUp(const Form1& f);

// ---- What the table shows ----

// Whose turn the game and the status line say it is, and its throw of two different dice (no
// Klossa) as thrown, as the large dice show it and as its list of two, lower die first.
::testing::AssertionResult TurnAndThrow(const Form1& f, int turn, int die0, int die1);
// The entries of the move list played (1) or still to play (0), each played one's small die
// hidden, and the turn's count of moves done the number played.
::testing::AssertionResult EntriesPlayed(const Form1& f, const std::vector<int>& played);

// ---- The log ----

// A move record: the entry byte (plus 26 for a capture), from and to.
struct Record {
  int k, from, to;
  bool operator==(const Record&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Record& r);
// The move records of the log from `start` to the log position; throw records are passed over.
std::vector<Record> MovesLogged(const Form1& f, int start = 0);

// ---- Names of parameterised tests: tests/engine/cases.h (TestName, ForBothMovers, ...) ----

// A wave device for tests of sound and pacing: at every "Play" it notes the file and what the
// window showed at that moment, and it can answer "playing" (526) to a number of mode reads, as a
// long sound would.
class WaveProbe : public MediaDevice {
 public:
  explicit WaveProbe(const Form1* form = nullptr) : form_(form) {}
  void Watch(const Form1* form) { form_ = form; }
  struct Played {
    std::string file;
    std::string status;  // Label1 while the sound starts
    bool stonesFree;     // Image1(0) draggable while the sound starts
    int turn;
  };
  void SetFileName(const std::string& name) override;
  void Command(const std::string& command) override;
  int Mode() override;
  void SetDoneHandler(std::function<void()>) override {}
  std::vector<std::string> Files() const;  // the files of `played`

  long busyReads = 0;      // mode reads still to answer 526; negative: for ever
  long busyAfterPlay = 0;  // each sound lasts this many mode reads
  long modeReads = 0;
  std::string fileName;
  // "file NAME" and each command, with the number of mode reads made before it.
  std::vector<std::pair<std::string, long>> calls;
  std::vector<Played> played;

 private:
  const Form1* form_;
};

struct WithProbe {
  WaveProbe probe;
};

// A game whose wave device is a probe, for tests of what the window showed as each sound began.
struct ProbedGame : WithProbe, Game {
  ProbedGame();
};

}  // namespace klossa::testing
