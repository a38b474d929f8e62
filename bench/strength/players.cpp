// SPDX-License-Identifier: GPL-3.0-or-later
#include "players.h"

#include <algorithm>
#include <set>
#include <sstream>
#include <stdexcept>

#include "engine/pips.h"

namespace klossa::strength {

namespace {

// Gathers the settings Apply needs to move a stone on a copy of the board as the game in progress
// would.
Rules RulesOf(const Form1State& v) {
  Rules rules;
  rules.out = v.VOut;
  rules.row = v.VRow;
  rules.field = v.VField;
  rules.single = v.VSingle;
  rules.take = v.VTake;
  rules.in = v.VIn;
  return rules;
}

// The human is done when all gamestones stand on 26, or on 25 and 26 together when VEnd is 1: with
// 15 stones, 13 on 26 and 2 on 25 count only then.
bool Finished(const Form1State& v, const Position& board) {
  int home = board(26, 1);
  if (v.VEnd == 1) home += board(25, 1);
  return home == v.gamestones;
}

// After the 1 and the 2 of a 1-2 under the chosen-double rule the turn waits for the face:
// the last of those two entries does not end it.
bool ChoiceFollows(const Form1State& v) {
  // Sorted first, so dice thrown as 2 1 pass the same test as 1 2.
  const int lower = std::min(v.dice(0), v.dice(1));
  const int upper = std::max(v.dice(0), v.dice(1));
  return v.throwtrik == 2 && v.doublechosen == 0 && lower == 1 && upper == 2 && v.leftoverfor == 0;
}

std::string Drop(int from, int to) {
  return "drop " + std::to_string(from) + " " + std::to_string(to);
}

// What makes two points of the search the same: the board, the entries still to play and a
// choice still due.
std::string KeyOf(const Form1State& v) {
  std::string key;
  for (int p = 1; p <= 26; ++p) {
    key += static_cast<char>(v.board(p, 1));
    key += static_cast<char>(v.board(p, 2));
    key += static_cast<char>(v.board.pinned(p));
  }
  key += static_cast<char>(v.board.bar(1));
  key += static_cast<char>(v.board.bar(2));
  std::vector<int> left;
  for (int e = 1; e <= v.movesnum; ++e) {
    if (v.dicemoves(2, e) == 0) left.push_back(v.dicemoves(1, e));
  }
  // The order of the entries must not matter: 3 and 1 left gives the same key as 1 and 3.
  std::sort(left.begin(), left.end());
  for (int pips : left) key += static_cast<char>(pips);
  key += v.choicedue ? 'c' : '-';
  key += static_cast<char>(v.doublechosen);
  return key;
}

// Depth-first search that plays on the live game: Node lists the drops, Descend plays one and
// restores the snapshot, Leaf records an end. Run moves the results out, so an object serves one
// search.
class TurnSearch {
 public:
  TurnSearch(cli::Scenario& game, int budget) : game_(game), f_(game.Game()), budget_(budget) {}

  std::vector<TurnEnd> Run() {
    if (f_.View().autopass) throw std::logic_error("the search needs passing by hand");
    // The starting point counts as seen too, so no line of play that comes back to its key is
    // searched again.
    seen_.insert(KeyOf(f_.View()));
    Node();
    return std::move(ends_);
  }

 private:
  // Keeps the first path to each final board. The key leaves out the entries still unplayed,
  // unlike KeyOf, because only the board tells two ends apart.
  void Leaf(const Position& board, bool won) {
    std::string key;
    for (int p = 1; p <= 26; ++p) {
      key += static_cast<char>(board(p, 1));
      key += static_cast<char>(board(p, 2));
      key += static_cast<char>(board.pinned(p));
    }
    key += static_cast<char>(board.bar(1));
    key += static_cast<char>(board.bar(2));
    if (!leaves_.insert(key).second) return;
    ends_.push_back({path_, board, won});
  }

  // Plays the command on the game, searches on from there, and puts the game back.
  void Descend(const Command& command) {
    const Form1::Snapshot before = f_.TakeSnapshot();
    game_.Execute(command, sink_);
    ++drops_;
    const Form1State& v = f_.View();
    // Pushed before Leaf or Node runs, since Leaf copies path_ as the commands of the turn.
    path_.push_back(command);
    if (v.winner != 0) {
      // A board shut for good decides the game within the turn: that ends it here.
      Leaf(v.board, v.winner == 1);
      f_.MUndo_Click();
    } else if (v.turn != 1) {
      throw std::logic_error("the turn ended inside the search after " + command);
    } else if (seen_.insert(KeyOf(v)).second) {
      Node();
    }
    path_.pop_back();
    f_.Restore(before);
    // The printed output is not used; emptying it keeps the stream from growing over thousands of
    // drops.
    sink_.str("");
  }

  void Node() {
    const Form1State& v = f_.View();
    if (v.choicedue) {
      for (int face = 1; face <= 6; ++face) Descend("double " + std::to_string(face));
      return;
    }
    const std::vector<std::pair<int, int>> drops = SingleDrops(f_);
    if (drops.empty()) {
      Leaf(v.board, false);
      return;
    }
    // With turnmoves 2 and one move done, 1 + 1 >= 2 makes this drop the last. Descend must not
    // play such a drop, as it throws once the turn has left the human.
    const bool last = v.donemoves + 1 >= v.turnmoves && !ChoiceFollows(v);
    const Rules rules = RulesOf(v);
    bool followed = false;
    for (const auto& [from, to] : drops) {
      // The last entry of the turn, or a drop that wins, hands the game on: worked out on a copy
      // of the board instead of played.
      const Form1::DropAnswer answer = f_.DropAnswerFor(from, to);
      // v is the live state, so this relies on Descend having restored the board after the
      // previous drop.
      Position after = v.board;
      Apply(after, Step{1, from, std::min(answer.d, 26)}, rules);
      const bool won = Finished(v, after);
      if (last || won) {
        path_.push_back(Drop(from, to));
        Leaf(after, won);
        path_.pop_back();
        continue;
      }
      // Past the budget a node still follows one drop, so every path reaches an end. Drops that
      // end the turn were handled above and are never cut.
      if (drops_ >= budget_ && followed) continue;
      followed = true;
      Descend(Drop(from, to));
    }
  }

  cli::Scenario& game_;
  Form1& f_;
  int budget_;
  int drops_ = 0;
  // seen_ holds KeyOf keys of points already entered, leaves_ the boards already recorded.
  std::set<std::string> seen_, leaves_;
  std::vector<Command> path_;
  std::vector<TurnEnd> ends_;
  std::ostringstream sink_;
};

}  // namespace

std::vector<std::pair<int, int>> SingleDrops(const Form1& f) {
  const Form1State& v = f.View();
  std::vector<std::pair<int, int>> drops;
  if (v.turn != 1 || v.winner != 0 || v.choicedue) return drops;
  // A set, so the equal entries of a double are tried once.
  std::set<int> pips;
  for (int e = 1; e <= v.movesnum; ++e) {
    if (v.dicemoves(2, e) == 0 && v.dicemoves(1, e) > 0) pips.insert(v.dicemoves(1, e));
  }
  for (int from = 1; from <= 25; ++from) {
    if (v.board(from, 1) <= 0) continue;
    std::set<int> tried;
    for (int p : pips) {
      // Larger entries are clipped to 26: from 24, a 5 and a 6 both give 26, and tried lets only
      // the first through.
      const int to = std::min(from + p, 26);
      if (!tried.insert(to).second) continue;
      const Form1::DropAnswer answer = f.DropAnswerFor(from, to);
      if (answer.played && answer.entry != 0) drops.emplace_back(from, to);
    }
  }
  return drops;
}

std::vector<TurnEnd> WholeTurns(cli::Scenario& game, int budget) {
  return TurnSearch(game, budget).Run();
}

int Blots(const Position& board, int player) {
  int blots = 0;
  // Rows 1 and 26, the boxes, are left out: a single stone there is no blot.
  for (int row = 2; row <= 25; ++row) blots += board(row, player) == 1 ? 1 : 0;
  return blots;
}

Command RandomPlayer::Next(cli::Scenario& game) {
  const Form1& f = game.Game();
  if (f.View().choicedue) {
    return "double " + std::to_string(1 + static_cast<int>(pick_() % 6));
  }
  const std::vector<std::pair<int, int>> drops = SingleDrops(f);
  if (drops.empty()) return "change";
  // Uniform over (from, to) pairs, not over whole turns.
  const auto& [from, to] = drops[pick_() % drops.size()];
  return Drop(from, to);
}

namespace {

// The bytes a command adds to the log, by which GreedyPlayer foresees bufferpos: 2 for a double, 3
// for a drop.
int RecordSize(const Command& command) {
  return command.rfind("double", 0) == 0 ? 2 : 3;
}

}  // namespace

Command GreedyPlayer::Next(cli::Scenario& game) {
  const Form1State& v = game.Game().View();
  // The plan holds while the log has grown by exactly its own records.
  if (!plan_.empty() && v.bufferpos == planAt_ && v.turn == 1) {
    Command next = plan_.front();
    plan_.erase(plan_.begin());
    planAt_ += RecordSize(next);
    return next;
  }
  plan_ = Choose(game).commands;
  // With nothing to play, the search returns the present board with no commands, which leads here.
  if (plan_.empty()) return "change";
  Command next = plan_.front();
  plan_.erase(plan_.begin());
  planAt_ = v.bufferpos + RecordSize(next);
  return next;
}

TurnEnd GreedyPlayer::Choose(cli::Scenario& game) {
  const std::vector<TurnEnd> ends = WholeTurns(game);
  std::vector<const TurnEnd*> best;
  std::pair<int, int> bestScore{1 << 30, 0};
  for (const TurnEnd& end : ends) {
    // Pairs compare pips first, then blots: (10, 2) beats (11, 0). The -1 puts a winning turn
    // ahead of any pip count.
    const std::pair<int, int> score{end.won ? -1 : PipCount(end.board, 1), Blots(end.board, 1)};
    if (score < bestScore) {
      bestScore = score;
      best.clear();
    }
    // Also true just after a new best was set, so that turn opens the emptied list. The pointers
    // stay valid because ends is not changed.
    if (score == bestScore) best.push_back(&end);
  }
  if (best.empty()) return {};
  return *best[pick_() % best.size()];
}

}  // namespace klossa::strength
