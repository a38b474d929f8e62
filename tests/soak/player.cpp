// SPDX-License-Identifier: GPL-3.0-or-later
#include "player.h"

#include <algorithm>
#include <cstdio>
#include <sstream>
#include <vector>

namespace klossa::soak {

// Plays a game by calling the form's own handlers with randomly picked actions and reports the
// first thing that goes wrong. Step draws one kind of action; the handler calls go through Run,
// which notes the action, performs it and then checks the form against start_. A fault travels
// back as a non-empty string, and an empty one means play can go on. NewGame has to come first,
// because it sets the start layout the checks compare with. Choices are drawn from the one seeded
// generator, so adding, dropping or reordering a draw changes the rest of the game a seed gives.
RandomPlayer::RandomPlayer(Form1& form, std::uint64_t seed, PlayCounts* counts)
    : form_(form), pick_(seed), counts_(counts ? *counts : own_) {}

// The draw lies in [0, 1), so p = 0 never succeeds and p = 1 always does.
bool RandomPlayer::Chance(double p) {
  return std::uniform_real_distribution<double>(0, 1)(pick_) < p;
}

// Both ends can be drawn, and lo must not exceed hi, so a caller picking an index needs a
// non-empty list.
int RandomPlayer::Between(int lo, int hi) {
  return std::uniform_int_distribution<int>(lo, hi)(pick_);
}

std::string RandomPlayer::NewGame() {
  // Set before the click, since Run checks the new game against start_ as soon as the handler
  // returns.
  start_ = StartBoard(form_.View().VStart, form_.View().VNumb);
  return Run("New Game", [&] { form_.NewGame_Click(); });
}

std::string RandomPlayer::Step() {
  ++counts_.steps;
  // One draw shares out the actions by rising bounds: 57% Best Turn, 23% drops, 15% undos, 4%
  // Change Turn and the last 1% a redo or round trip.
  const double roll = std::uniform_real_distribution<double>(0, 1)(pick_);
  if (roll < 0.57) return BestTurn();
  if (roll < 0.80) {
    const int drops = Between(1, 4);
    for (int i = 0; i < drops; ++i) {
      if (auto fault = Drop(); !fault.empty()) return fault;
    }
    return {};
  }
  if (roll < 0.95) return UndoSome();
  if (roll < 0.99) return ChangeTurn();
  // A round trip may only start when Redo is not offered, so moves still ahead are redone instead.
  if (form_.View().MRedo.Enabled) return RedoAll();
  return RoundTripStep();
}

std::string RandomPlayer::Steps(int n) {
  for (int i = 0; i < n; ++i) {
    if (auto fault = Step(); !fault.empty()) return fault;
  }
  return {};
}

// Redoes everything first, because the round trip needs the whole history behind bufferpos. The
// closing full check runs only when check holds a Checker directly; one wrapped in a lambda is not
// recognised by target.
std::string RandomPlayer::Finish() {
  if (auto fault = RedoAll(); !fault.empty()) return fault;
  if (auto fault = RoundTripStep(); !fault.empty()) return fault;
  // The checks after each step may have resumed the log's replay; the last one takes it all.
  if (check.target<Checker>()) return CheckAll(form_, start_);
  return {};
}

std::string RandomPlayer::BestTurn() {
  ++counts_.bestTurns;
  return Run("Best Turn", [&] { form_.DoBestTurn_Click(); });
}

std::string RandomPlayer::ChangeTurn() {
  ++counts_.changes;
  return Run("Change Turn", [&] { form_.MChange_Click(); });
}

// A stone the player could pick up, dropped where a player might let go of it: mostly as far as
// some of the dice still to play add up to, else on any position, now and then anywhere in the
// window or on one of the computer's stones.
std::string RandomPlayer::Drop() {
  Form1& f = form_;
  std::vector<int> draggable;
  for (int k = 0; k <= 29; ++k) {
    if (f.View().Image1(k).Visible && f.View().Image1(k).Drag == DragMode::Automatic)
      draggable.push_back(k);
  }
  // With nothing to drag this is no fault: no handler is called and no drop is counted.
  if (draggable.empty()) return {};
  ++counts_.drops;
  const int k =
      draggable[static_cast<std::size_t>(Between(0, static_cast<int>(draggable.size()) - 1))];
  const int from = f.IconToBoard(f.View().Image1(k).Left, f.View().Image1(k).Top);

  const double kind = std::uniform_real_distribution<double>(0, 1)(pick_);
  std::ostringstream what;
  if (kind < 0.08) {
    const int index = Between(0, 29);
    // If the drawn computer stone is hidden, control falls through to the next case, which 0.08
    // also satisfies, and the stone is dropped at a random point.
    if (f.View().Image2(index).Visible) {
      what << "drop stone " << k << " from " << from << " on computer stone " << index;
      return Run(what.str(), [&] { f.Image2_DragDrop(index, k, 0, 0); });
    }
  }
  if (kind < 0.12) {
    const double x = Between(-600, 10000), y = Between(-600, 7000);
    what << "drop stone " << k << " from " << from << " at (" << x << ", " << y << ")";
    return Run(what.str(), [&] { f.Form_DragDrop(k, x, y); });
  }
  int to = Between(1, 26);
  if (kind < 0.6 && from > 0) {
    std::vector<int> open;
    // Entries whose second field is 0 are still to play; the first field holds their pips.
    for (int e = 1; e <= f.View().movesnum; ++e) {
      if (f.View().dicemoves(2, e) == 0) open.push_back(f.View().dicemoves(1, e));
    }
    std::shuffle(open.begin(), open.end(), pick_);
    const int take = open.empty() ? 0 : Between(1, std::min<int>(3, static_cast<int>(open.size())));
    int sum = 0;
    for (int i = 0; i < take; ++i) sum += open[static_cast<std::size_t>(i)];
    // With 3 and 5 taken from position 10, the target is 18; from 22 the sum of 30 is capped at
    // 26, the highest position drawn here.
    if (take > 0) to = std::min(from + sum, 26);
  }
  // The slot is drawn without looking at which ones are occupied, so the drop need not aim at the
  // next free one.
  const int slot = Between(0, f.View().gamestones - 1);
  const double x = f.View().slotpos(1, slot, to, 1) + 384,
               y = f.View().slotpos(2, slot, to, 1) + 384;
  what << "drop stone " << k << " from " << from << " on " << to << " (slot " << slot << ")";
  return Run(what.str(), [&] { f.Form_DragDrop(k, x, y); });
}

// Several undos, then as many redos, or now and then a new move where the undos stopped.
std::string RandomPlayer::UndoSome() {
  if (!form_.View().MUndo.Enabled) return BestTurn();
  const Snapshot before = Snapshot::Of(form_);
  const bool redoWasOffered = form_.View().MRedo.Enabled;
  const int n = Between(1, 6);
  int done = 0;
  // Undo can run out before n presses, so done, not n, says how many redos are due.
  for (; done < n && form_.View().MUndo.Enabled; ++done) {
    ++counts_.undos;
    if (auto fault = Run("Undo", [&] { form_.MUndo_Click(); }); !fault.empty()) return fault;
  }
  if (Chance(0.3)) {
    ++counts_.newAfterUndo;
    if (form_.View().turn == 1 && Chance(0.5)) return Drop();
    return BestTurn();
  }
  // As many Redos bring the game back where the undos began, throw and all.
  for (int presses = 0; presses < done; ++presses) {
    if (!form_.View().MRedo.Enabled)
      return "Redo ran out after " + std::to_string(presses) + " presses";
    ++counts_.redos;
    if (auto fault = Run("Redo", [&] { form_.MRedo_Click(); }); !fault.empty()) return fault;
  }
  // If the undos began with moves already ahead, Redo must still be offered afterwards; if not, it
  // must be gone again.
  if (form_.View().MRedo.Enabled != redoWasOffered)
    return "Redo is offered where it was not, or not where it was";
  if (auto fault = Differences(before, Snapshot::Of(form_), true); !fault.empty()) {
    return "undo then as many redos: " + fault;
  }
  return {};
}

std::string RandomPlayer::RedoAll() {
  for (int guard = 0; form_.View().MRedo.Enabled; ++guard) {
    // Bounds the presses by the log's size, so a Redo that never switches off ends as a fault and
    // not as an endless loop.
    if (guard > form_.View().movebuffer.Size()) return "Redo is offered for ever";
    ++counts_.redos;
    if (auto fault = Run("Redo", [&] { form_.MRedo_Click(); }); !fault.empty()) return fault;
  }
  return {};
}

// Bypasses Run because RoundTrip itself applies check after every step.
std::string RandomPlayer::RoundTripStep() {
  ++counts_.roundTrips;
  Note("undo of the whole log and redo of all of it");
  return RoundTrip(form_, start_, check);
}

template <typename Action>
std::string RandomPlayer::Run(const std::string& what, Action action) {
  // Noted before the action, so the line shows the state it started from and a failing action is
  // the last in the history.
  Note(what);
  action();
  if (auto fault = check(form_, start_); !fault.empty()) return fault;
  if (undoThenRedo && form_.View().MUndo.Enabled) {
    ++counts_.undoRedoPairs;
    if (auto fault = UndoThenRedo(form_); !fault.empty()) return "after " + what + ": " + fault;
    // Checked again because the undo and redo called handlers after the first check.
    return check(form_, start_);
  }
  return {};
}

void RandomPlayer::Note(const std::string& what) {
  std::ostringstream line;
  line << what << "  [turn " << form_.View().turn << ", dice " << int{form_.View().dice(0)} << " "
       << int{form_.View().dice(1)} << ", bufferpos " << form_.View().bufferpos << "]";
  history_.push_back(line.str());
  // Only the latest 40 lines are kept, so a long run does not pile up history.
  if (history_.size() > 40) history_.pop_front();
  if (echo) std::printf("%s\n", line.str().c_str());
}

std::string RandomPlayer::Recent() const {
  std::string text;
  for (const auto& line : history_) text += "    " + line + "\n";
  return text;
}

}  // namespace klossa::soak
