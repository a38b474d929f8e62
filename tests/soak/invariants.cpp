// SPDX-License-Identifier: GPL-3.0-or-later
#include "invariants.h"

#include <algorithm>
#include <array>
#include <memory>
#include <sstream>

#include "engine/movelog.h"

namespace klossa::soak {

namespace {

// Judges a running two-player board game from outside: it recounts the stones, replays the byte
// log of throws and moves under its own copy of the rules, and holds the result against the board,
// dice, move list and menus on show. A check gives back an empty string when all agrees, otherwise
// text on the first disagreement. The log path runs from the bounds check through the replay to
// the comparison; the bounds must come first because the replay reads bytes up to bufferpos.
// Checker saves the replay state before the throws it passes, so later calls resume there instead
// of at the start. The last part works Undo and Redo and compares snapshots taken before and
// after.
std::string Say(const std::ostringstream& out) {
  return out.str();
}

// One log record by the offset of its first byte. isThrow covers the hand-over and chosen-double
// records too, since they pass the same byte test and are also two bytes long.
struct Record {
  int at = 0;
  bool isThrow = false;
};

// The records of log[0 .. end), as the walkers of the log read them: a throw byte opens a
// two-byte throw, any other a three-byte move.
std::vector<Record> Records(const Form1& form, int end) {
  // Walks by record size, so it must begin at a record's start. A last record that begins before
  // end but runs past it is still listed; callers that care test its length themselves.
  std::vector<Record> records;
  for (int at = 0; at < end && at < form.View().movebuffer.Size();) {
    const bool isThrow = IsThrowByte(form.View().movebuffer(at));
    records.push_back({at, isThrow});
    at += isThrow ? kThrowRecordSize : kMoveRecordSize;
  }
  return records;
}

// A move counts when its three bytes lie wholly inside from to to, so one cut by the upper bound
// does not.
bool AnyMove(const std::vector<Record>& records, int from, int to) {
  return std::any_of(records.begin(), records.end(),
                     [&](const Record& r) { return !r.isThrow && r.at >= from && r.at + 3 <= to; });
}

}  // namespace

Board StartBoard(int vstart, int vnumb) {
  // A form of its own, so the layout is the game's code on a board no play has touched.
  auto scratch = std::make_unique<Form1>(Platform{});
  // The rules go in before the grid is built and the board shown, so both steps work under the
  // asked-for layout settings. The board is handed back by value, as scratch ends with this call.
  RuleSettings rules;
  rules.VStart = vstart;
  rules.VNumb = vnumb;
  scratch->SetRules(rules);
  scratch->BuildSlotGrid();
  scratch->ShowBoard();
  return scratch->View().board;
}

// Gives the pips a throw lets its player move, in the order of the log's entry numbers, which
// count from 1. The longest list comes from a double 1 with vtrans 2: two of each face from 1 to
// 6, twelve entries, which fits the 13 flags kept in a replay with index 0 unused.
std::vector<int> ThrowList(int die0, int die1, int vtrik, int vtrans) {
  const int lower = std::min(die0, die1);
  const int upper = std::max(die0, die1);
  // Tested before the general case of two different dice, which would otherwise answer with just 1
  // and 2. Using lower and upper lets a 2-1 match as well as a 1-2.
  if (vtrik == 1 && lower == 1 && upper == 2) return {1, 1, 2, 2, 5, 5, 6, 6};
  // The smaller die comes first whichever die showed it: a 5-3 lists 3, 5, so entry 1 is the 3.
  if (lower != upper) return {lower, upper};
  switch (vtrans) {
    case 0:
      return {lower, lower, lower, lower};
    case 1:
      // The second pair is the opposite face of the die: a double 2 gives 2, 2, 5, 5.
      return {lower, lower, 7 - lower, 7 - lower};
    case 2: {
      // The double and then two of each higher face: a double 4 gives 4, 4, 5, 5, 6, 6.
      std::vector<int> list = {lower, lower};
      for (int v = lower + 1; v <= 6; ++v) list.insert(list.end(), {v, v});
      return list;
    }
    default:
      return {lower, lower};
  }
}

// Works in three passes for each player: the counts must add up to gamestones, each counted stone
// must find a shown control at its slot, and no shown control may be left over.
std::string CheckStones(const Form1& f) {
  std::ostringstream out;
  for (int player = 1; player <= 2; ++player) {
    const auto& stones = player == 1 ? f.View().Image1 : f.View().Image2;
    int total = 0;
    for (int p = 1; p <= 26; ++p) {
      // Looked at position by position because a negative count could be hidden in the total by a
      // surplus elsewhere.
      if (f.View().board(p, player) < 0) {
        out << "player " << player << " has " << f.View().board(p, player) << " stones on " << p;
        return Say(out);
      }
      total += f.View().board(p, player);
    }
    if (total != f.View().gamestones) {
      out << "player " << player << " counts " << total << " stones, not " << f.View().gamestones;
      return Say(out);
    }
    // Slots k and k + 9 of a row share their place, so a shown stone may stand for either; any
    // unclaimed stone at the slot's place will do. The places are read out of the controls once,
    // as the search below runs for every slot after every step of a soak.
    std::array<bool, 30> claimed{};
    // Capped at the size of the arrays below. Controls from this index on cannot be claimed, so a
    // visible one among them is reported by the last loop.
    const int shown = std::min(f.View().gamestones, 30);
    int left[30], top[30];
    bool unclaimed[30];
    for (int i = 0; i < shown; ++i) {
      left[i] = stones(i).Left;
      top[i] = stones(i).Top;
      unclaimed[i] = stones(i).Visible;
    }
    for (int p = 1; p <= 26; ++p) {
      for (int k = 0; k < f.View().board(p, player); ++k) {
        // Slots run from 0 to 29, so the slot table must not be asked for a higher one.
        if (k > 29) {
          out << "player " << player << " has more than 30 stones on " << p;
          return Say(out);
        }
        const int x = f.View().slotpos(1, k, p, player), y = f.View().slotpos(2, k, p, player);
        int found = -1;
        for (int i = 0; i < shown; ++i) {
          // A stone is taken out once matched, so two slots at the same place need two stones
          // there. Ten stones on a position, for example, ask for two shown stones at the common
          // place of slots 0 and 9.
          if (unclaimed[i] && left[i] == x && top[i] == y) {
            found = i;
            unclaimed[i] = false;
            break;
          }
        }
        if (found < 0) {
          out << "player " << player << ": no shown stone in slot " << k << " of position " << p
              << " (" << f.View().board(p, player) << " counted there)";
          return Say(out);
        }
        claimed[found] = true;
      }
    }
    // Goes over all 30 controls, not just the first gamestones, to catch a stone left visible
    // outside the game.
    for (int i = 0; i <= 29; ++i) {
      if (stones(i).Visible && !claimed[i]) {
        out << "player " << player << ": stone " << i << " is shown at (" << stones(i).Left << ", "
            << stones(i).Top << ") but not counted";
        return Say(out);
      }
    }
  }
  return {};
}

namespace {

// Keeps both positions between 0 and the log's size, ends included. Replay relies on this for its
// reads, so the callers run it first.
std::string CheckLogBounds(const Form1& form) {
  std::ostringstream out;
  const int end = form.View().bufferpos;
  if (end < 0 || end > form.View().movebuffer.Size() || form.View().bufferend < 0 ||
      form.View().bufferend > form.View().movebuffer.Size()) {
    out << "bufferpos " << end << " or bufferend " << form.View().bufferend
        << " outside the log of " << form.View().movebuffer.Size() << " bytes";
    return Say(out);
  }
  return {};
}

// Replays the records from state.at up to `end`, checking each; when `throws` is given, the
// replay as it stands before each throw record is noted there.
std::string Replay(const Form1& form, LogReplay& state, int end, std::vector<LogReplay>* throws) {
  // The names below are references into state, so the replay moves the caller's state forward in
  // place. On a fault it stays as it was when the bad record was met.
  std::ostringstream out;
  Board& board = state.board;
  int& mover = state.mover;
  int& dice0 = state.dice0;
  int& dice1 = state.dice1;
  std::vector<int>& list = state.list;
  std::array<bool, 13>& used = state.used;
  for (int& at = state.at; at < end;) {
    const int first = form.View().movebuffer(at);
    if (IsThrowByte(first)) {
      // The copy is taken before the record is read, so its at is the record's own offset and
      // resuming from it reads the record again. Hand-overs and chosen doubles are noted as well.
      if (throws) throws->push_back(state);
      if (at + kThrowRecordSize > end) {
        out << "the throw record at " << at << " runs past bufferpos " << end;
        return Say(out);
      }
      const int second = form.View().movebuffer(at + 1);
      // The list a record makes follows the rules it was made under, which the game keeps by
      // the record's place; the rules in force for a record it has not kept.
      const std::vector<std::uint8_t>& kept = form.View().listrules;
      // A kept value is 1 + 3 * VTrik + VTrans, with 0 for none kept. A kept 8 gives 7 / 3 = 2 for
      // VTrik and 7 % 3 = 1 for VTrans.
      const int made = static_cast<std::size_t>(at) < kept.size() ? kept[static_cast<std::size_t>(at)] : 0;
      const int vtrik = made > 0 ? (made - 1) / 3 : form.View().VTrik;
      const int vtrans = made > 0 ? (made - 1) % 3 : form.View().VTrans;
      if (IsLeftoverByte(first)) {  // the list and its used entries pass on as they are
        const int to = first - LeftoverByte(0);
        // Counts the entries not yet played. The flags start at index 1, so the range covers
        // entries 1 up to the list's size.
        const auto left =
            std::count(used.begin() + 1, used.begin() + 1 + static_cast<long>(list.size()), false);
        // A hand-over needs an earlier throw, must go to the other player, may happen once per
        // throw, and needs the leftover rule in force with at least one entry still unplayed.
        if (mover == 0 || to != 3 - mover || second != 53 || state.leftoverTo != 0 ||
            form.View().VStuck != 1 || left == 0) {
          out << "the hand-over at " << at << " (" << first << ", " << second << ") of player "
              << mover << "'s list with " << left << " entries left"
              << (state.leftoverTo != 0 ? ", handed over already" : "")
              << (form.View().VStuck != 1 ? ", with no rule of leftover moves" : "");
          return Say(out);
        }
        mover = to;
        state.leftoverTo = to;
        // Whoever receives the entries must also make the next throw; the test further down holds
        // the next throw record to this.
        state.throwsNext = to;
        at += kThrowRecordSize;
        continue;
      }
      if (IsChoiceByte(first)) {
        // The second byte carries both the face and the order of the dice. A 55 gives 3, so face 3
        // after a 1-2; a 60 gives 8, which is above 6, so face 2 after a 2-1.
        const bool twoFirst = second - 52 > 6;
        const int face = second - 52 - (twoFirst ? 6 : 0);
        // Besides a readable face, the dice order must match the throw, the record must be the
        // mover's own, and both the throw and this record must stand under VTrik 2, with no double
        // chosen and no entries handed over before.
        if (face < 1 || face > 6 || dice0 != (twoFirst ? 2 : 1) || dice1 != (twoFirst ? 1 : 2) ||
            first - ChoiceByte(0) != mover || state.vtrik != 2 || state.chosen != 0 ||
            state.leftoverTo != 0 || vtrik != 2) {
          out << "the chosen double at " << at << " reads (" << first << ", " << second
              << ") after the throw " << dice0 << " " << dice1 << " of player " << mover
              << " listed under VTrik " << state.vtrik
              << (state.chosen != 0 ? ", a double chosen already" : "")
              << (state.leftoverTo != 0 ? ", its entries handed over" : "");
          return Say(out);
        }
        // The new list replaces the 1 and 2, and its entries are numbered from 1 again, so the
        // used flags are cleared with it. A chosen 3 with vtrans 0 gives 3, 3, 3, 3. dice0 and
        // dice1 keep the thrown 1 and 2, which the later comparison with the dice on show counts
        // on.
        list = ThrowList(face, face, 0, vtrans);
        used.fill(false);
        state.chosen = face;
        at += kThrowRecordSize;
        continue;
      }
      if (state.throwsNext != 0 && ThrowPlayer(first) != state.throwsNext) {
        out << "the throw at " << at << " is player " << ThrowPlayer(first)
            << "'s, but the entries left went to player " << state.throwsNext;
        return Say(out);
      }
      // The throw's own rule is remembered because a chosen-double record later in the log is
      // checked against it. The choice and hand-over marks belong to one throw and start afresh
      // here.
      state.vtrik = vtrik;
      state.chosen = 0;
      state.leftoverTo = 0;
      state.throwsNext = 0;
      // Must be set before the second die is read, since that byte is counted from a base that
      // depends on the player.
      mover = ThrowPlayer(first);
      dice0 = ThrowPips(first);
      dice1 = second - ThrowBase(mover);
      if (dice0 < 1 || dice0 > 6 || dice1 < 1 || dice1 > 6) {
        out << "the throw record at " << at << " reads (" << first << ", " << second << ")";
        return Say(out);
      }
      list = ThrowList(dice0, dice1, vtrik, vtrans);
      used.fill(false);
      at += kThrowRecordSize;
      continue;
    }
    // The message is put together only when something is wrong: the soak replays the log
    // after every step.
    const int from = at + 1 < end ? form.View().movebuffer(at + 1) : 0;
    const int to = at + 2 < end ? form.View().movebuffer(at + 2) : 0;
    auto fault = [&](auto&&... detail) {
      out << "the move record at " << at << " (" << first << ", " << from << ", " << to
          << ") of player " << mover;
      (out << ... << detail);
      return Say(out);
    };
    if (at + kMoveRecordSize > end) return fault(" runs past bufferpos ", end);
    if (mover == 0) return fault(" comes before any throw");
    const bool capture = MoveCaptured(first);
    const int entry = MoveEntry(first);
    // Must pass before the entry is used as an index into used and list.
    if (entry < 1 || entry > static_cast<int>(list.size())) {
      return fault(" names an entry outside the throw's ", list.size());
    }
    if (used[entry]) return fault(" plays entry ", entry, " a second time");
    const RuleSettings& rules = form.View();
    // A stone from the bar is logged as from just outside the board.
    const bool fromBar = from == (mover == 1 ? 0 : 27);
    // Pips from the bar are counted from the in-box: player 1 entering with a 3 is logged from 0,
    // has source 1 and must land on 4.
    const int source = fromBar ? (mover == 1 ? 1 : 26) : from;
    if (source < 1 || source > 26 || to < 1 || to > 26) return fault(" leaves the board");
    const int victim = 3 - mover;
    // Player 1 runs upward from 1 to 26 and player 2 downward from 26 to 1, so the in-box of one
    // is the out-box of the other.
    const int inbox = mover == 1 ? 1 : 26;
    const int outbox = 27 - inbox;
    const int distance = mover == 1 ? to - source : source - to;
    const int pips = list[entry - 1];
    // A stone may use more pips than it needs only when going out with VOut 0: player 1 going from
    // 23 to 26 covers 3 and may spend a 5 on it.
    const bool bearsOffWithMore = to == outbox && form.View().VOut == 0 && distance < pips;
    if (distance <= 0 || (distance != pips && !bearsOffWithMore)) {
      return fault(" goes ", distance, " with a ", pips);
    }
    if (board(source, mover) <= 0) return fault(" leaves a position without a stone of its own");
    // With VIn 1 a taken stone is counted both on the in-box and on the bar. The bar count tells
    // taken stones from others standing there, and it must reach 0 before any other stone may
    // move. Without the bar, all in-box stones must leave first.
    if (rules.VIn == 1) {
      if (fromBar && board.bar(mover) <= 0) return fault(" comes from an empty bar");
      if (!fromBar && board.bar(mover) > 0) return fault(" leaves a taken stone on the bar");
    } else if (fromBar) {
      return fault(" comes from a bar the rules do not have");
    } else if (board(inbox, mover) > 0 && source != inbox) {
      return fault(" leaves the in-box stones behind");
    }
    // Pins are looked up only on 2 to 25, between the two boxes.
    const bool rowFrom = source >= 2 && source <= 25;
    if (rowFrom && board.pinned(source) == mover) return fault(" moves a pinned stone");
    // Decided here from the board before the move, and carried out after the stone has been moved.
    bool pins = false;
    if (to == outbox) {
      if (capture) return fault(" takes a stone in the out-box");
    } else {
      const int there = board(to, victim);
      if (board.pinned(to) == mover) return fault(" lands where its own stone is pinned");
      if (there >= 2) return fault(" lands on a block of ", there);
      // A single stone that is already pinned does not count as lone: the mover may join its
      // pinner there, and the landing neither takes nor pins anything.
      const bool lone = there == 1 && board.pinned(to) != victim;
      // Under the pinning rule the record must not carry the capture mark. Under the other rule
      // the mark must be there exactly when a lone stone is hit, so both a false and a forgotten
      // capture are reported.
      if (rules.VSingle == 1) {
        if (capture) return fault(" takes a stone where the rules pin it");
        pins = lone;
      } else if (capture != lone) {
        return fault(capture ? " takes a stone that is not there"
                             : " lands on a single stone and leaves it");
      }
      bool home = false;
      // Looks at the six positions before the mover's out-box, 20 to 25 for player 1 and 2 to 7
      // for player 2. The board has not been changed yet, so the moving stone still counts where
      // it came from.
      for (int p = mover == 1 ? 20 : 2, n = 0; n < 6; ++n, ++p) home = home || board(p, mover) > 0;
      if (rules.VTake == 1 && lone && !home) return fault(" takes with no stone in its last field");
    }
    // Read before the stone is taken off: a count of 1 here means that the stone leaving is the
    // last one holding the pin.
    if (rowFrom && board.pinned(source) == victim && board(source, mover) == 1) {
      board.pinned(source) = 0;  // its last pinner leaves
    }
    // The bar count goes down together with the in-box count on the next line, since a stone on
    // the bar stands in both.
    if (fromBar) --board.bar(mover);
    --board(source, mover);
    ++board(to, mover);
    if (pins) board.pinned(to) = static_cast<std::uint8_t>(victim);
    if (capture) {
      // Setting 0 removes exactly one stone, as a capture has got this far only with a single
      // stone of the victim on the position.
      board(to, victim) = 0;
      ++board(outbox, victim);  // the mover's out-box is the victim's in-box
      if (rules.VIn == 1) ++board.bar(victim);
    }
    used[entry] = true;
    at += 3;
  }
  return {};
}

// The replay up to bufferpos against the board, the dice and the move list on show.
std::string CompareReplay(const Form1& form, const LogReplay& state) {
  // Takes the board, pins and bar first, since these must agree even for a log without a throw;
  // what follows needs a last throw to compare with.
  std::ostringstream out;
  const Board& board = state.board;
  const int mover = state.mover;
  const int dice0 = state.dice0, dice1 = state.dice1;
  const std::vector<int>& list = state.list;
  const std::array<bool, 13>& used = state.used;
  for (int p = 1; p <= 26; ++p) {
    for (int player = 1; player <= 2; ++player) {
      if (board(p, player) != form.View().board(p, player)) {
        out << "the log replayed puts " << board(p, player) << " stones of player " << player
            << " on " << p << ", the board has " << form.View().board(p, player);
        return Say(out);
      }
    }
  }
  for (int p = 1; p <= 26; ++p) {
    if (board.pinned(p) != form.View().board.pinned(p)) {
      out << "the log replayed pins a stone of player " << int{board.pinned(p)} << " on " << p
          << ", the board " << int{form.View().board.pinned(p)};
      return Say(out);
    }
  }
  for (int player = 1; player <= 2; ++player) {
    if (board.bar(player) != form.View().board.bar(player)) {
      out << "the log replayed puts " << board.bar(player) << " stones of player " << player
          << " on the bar, the board has " << form.View().board.bar(player);
      return Say(out);
    }
  }
  if (mover == 0) return {};  // no throw yet
  if (mover != form.View().turn) {
    out << "the last throw is player " << mover << "'s but turn is " << form.View().turn;
    return Say(out);
  }
  if (dice0 != form.View().dice(0) || dice1 != form.View().dice(1)) {
    out << "the last throw is (" << dice0 << ", " << dice1 << ") but the dice show ("
        << int{form.View().dice(0)} << ", " << int{form.View().dice(1)} << ")";
    return Say(out);
  }
  // Must agree before the loop below, which uses movesnum as the bound when it reads list and
  // used.
  if (form.View().movesnum != static_cast<int>(list.size())) {
    out << "the throw gives " << list.size() << " moves but movesnum is " << form.View().movesnum;
    return Say(out);
  }
  int done = 0;
  for (int e = 1; e <= form.View().movesnum; ++e) {
    if (form.View().dicemoves(1, e) != list[e - 1]) {
      out << "entry " << e << " holds " << int{form.View().dicemoves(1, e)}
          << " pips, the throw gives " << list[e - 1];
      return Say(out);
    }
    if ((form.View().dicemoves(2, e) == 1) != used[e]) {
      out << "entry " << e << " is flagged " << int{form.View().dicemoves(2, e)} << " but the log "
          << (used[e] ? "plays" : "does not play") << " it";
      return Say(out);
    }
    done += used[e] ? 1 : 0;
  }
  // donemoves is held against the flags of the present list alone, so entries played before a
  // double was chosen do not count.
  if (done != form.View().donemoves) {
    out << "the log plays " << done << " moves of this throw but donemoves is "
        << form.View().donemoves;
    return Say(out);
  }
  // Once there is a winner, the hand-over and the choice of a double are no longer compared.
  if (form.View().winner != 0) return {};
  if (form.View().leftoverfor != state.leftoverTo) {
    out << "the log hands the entries left to player " << state.leftoverTo << " but leftoverfor is "
        << form.View().leftoverfor;
    return Say(out);
  }
  if (form.View().doublechosen != state.chosen) {
    out << "the log chose the double " << state.chosen << " but doublechosen is "
        << form.View().doublechosen;
    return Say(out);
  }
  // The choice waits for the human's 1-2 under the chosen-double rule, before any is made.
  const bool oneTwo = std::min(dice0, dice1) == 1 && std::max(dice0, dice1) == 2;
  if (form.View().choicedue &&
      (mover != 1 || state.vtrik != 2 || !oneTwo || state.chosen != 0 || state.leftoverTo != 0)) {
    out << "a choice of the double is due for player " << mover << "'s throw " << dice0 << " "
        << dice1 << " under VTrik " << state.vtrik << " with the double " << state.chosen;
    return Say(out);
  }
  // Once the 1 and the 2 are played the human chooses before anything else.
  if (!form.View().choicedue && mover == 1 && state.vtrik == 2 && oneTwo && state.chosen == 0 &&
      state.leftoverTo == 0 && done == static_cast<int>(list.size())) {
    return "the human's 1 and 2 are played and no choice of the double is due";
  }
  return {};
}

}  // namespace

// Replays the whole log from start on every call and keeps no state between calls.
std::string CheckLog(const Form1& form, const Board& start) {
  if (auto fault = CheckLogBounds(form); !fault.empty()) return fault;
  LogReplay state;
  state.board = start;
  if (auto fault = Replay(form, state, form.View().bufferpos, nullptr); !fault.empty())
    return fault;
  return CompareReplay(form, state);
}

// An interval of zero or less becomes 1, which makes every check a full replay and keeps the
// remainder in Log from dividing by zero.
Checker::Checker(long fullEvery) : fullEvery_(fullEvery > 0 ? fullEvery : 1) {}

// The controls come last because their Undo and Redo test walks the log from bufferpos and needs
// it at a record's start, which the log check settles.
std::string Checker::operator()(const Form1& form, const Board& start) {
  if (auto fault = CheckStones(form); !fault.empty()) return fault;
  if (auto fault = Log(form, start); !fault.empty()) return fault;
  return CheckControls(form);
}

std::string Checker::Log(const Form1& form, const Board& start) {
  if (auto fault = CheckLogBounds(form); !fault.empty()) return fault;
  // The replay reads the rules as well as the bytes: the same log under other rules (New Game
  // after the dialog) gives another board.
  const RuleSettings& rules = form.View();
  // The count goes up on every call that gets here, as it stands first in the condition. With an
  // interval of 100 the first call replays in full because nothing has started yet, then calls
  // 100, 200 and so on. Dropping the saved states is what forces the start from the beginning.
  if (++checks_ % fullEvery_ == 0 || !started_ || start != start_ || rules != rules_) {
    throws_.clear();
    start_ = start;
    rules_ = rules;
    started_ = true;
    ++fullReplays_;
  }
  // What lies before bufferpos was checked when it was written, and Undo and Redo move bufferpos
  // without rewriting it: the replay resumes at the last throw not beyond bufferpos. A record
  // rewritten behind bufferpos is caught by the next full replay.
  // A replay resumed at a throw needs every byte before that throw as it was read; the first byte
  // written anew since (New Game starts the log again) cuts the resumed replay back to before it.
  // The rules a throw's list was made under count as its bytes do.
  const int bufferpos = form.View().bufferpos;
  const std::vector<std::uint8_t>& kept = form.View().listrules;
  // Pairs a log byte with the rule value kept for its place, taking 0 where none is kept, as
  // Replay does. A change in either makes the place count as rewritten.
  const auto read = [&](int i) {
    const auto index = static_cast<std::size_t>(i);
    return std::pair<std::uint8_t, std::uint8_t>(form.View().movebuffer(i),
                                                 index < kept.size() ? kept[index] : 0);
  };
  // After an Undo bufferpos may lie below what was seen, so the comparison stops at the shorter of
  // the two.
  int unchanged = std::min(static_cast<int>(seen_.size()), bufferpos);
  for (int i = 0; i < unchanged; ++i) {
    if (seen_[static_cast<std::size_t>(i)] != read(i)) {
      unchanged = i;
      break;
    }
  }
  // A state saved exactly at unchanged may stay, as it rests only on the bytes before it. With
  // throws at 0 and 8, a first change at byte 8 keeps both, while a change at byte 7 drops the
  // second and resumes at 0.
  while (!throws_.empty() && throws_.back().at > unchanged) {
    throws_.pop_back();
  }
  // Cut or grown to bufferpos, so bytes that a later Redo passes again are treated as new and
  // replayed.
  seen_.resize(static_cast<std::size_t>(bufferpos));
  for (int i = 0; i < bufferpos; ++i) seen_[static_cast<std::size_t>(i)] = read(i);
  LogReplay state;
  if (throws_.empty()) {
    state.board = start;
  } else {
    state = throws_.back();
    throws_.pop_back();  // noted again as the replay passes it
  }
  // Passing throws_ lets the replay add the states of the throws it reads, ready for the next
  // call.
  if (auto fault = Replay(form, state, form.View().bufferpos, &throws_); !fault.empty())
    return fault;
  return CompareReplay(form, state);
}

std::string CheckControls(const Form1& f) {
  std::ostringstream out;
  for (int k = 0; k <= 1; ++k) {
    // The file name is built from the die's value, so a 4 must show dice4.ico.
    const std::string want = "dice" + std::to_string(f.View().dice(k)) + ".ico";
    if (f.View().ImDice(k).Picture != want) {
      out << "die " << k << " shows \"" << f.View().ImDice(k).Picture << "\" for "
          << int{f.View().dice(k)};
      return Say(out);
    }
  }
  // A game won has put its dice away, the small ones too.
  if (f.View().winner != 0) {
    for (int k = 0; k <= 1; ++k) {
      if (f.View().ImDice(k).Visible) out << "die " << k << " is shown after the win";
    }
    for (int k = 0; k < Form1::kSmallDice; ++k) {
      if (f.View().ImDiceS(k).Visible) out << "small die " << k << " is shown after the win";
    }
    return Say(out);
  }
  // Small die e - 1 stands for entry e of the move list. It must be visible exactly while its
  // entry is unplayed, and hidden when the list is shorter than e.
  for (int e = 1; e <= Form1::kSmallDice; ++e) {
    const auto& small = f.View().ImDiceS(e - 1);
    if (e > f.View().movesnum) {
      if (small.Visible) {
        out << "small die " << e - 1 << " is shown beyond the list of " << f.View().movesnum;
        return Say(out);
      }
      continue;
    }
    const bool unplayed = f.View().dicemoves(2, e) == 0;
    if (small.Visible != unplayed) {
      out << "small die " << e - 1 << " is " << (small.Visible ? "shown" : "hidden")
          << " for an entry " << (unplayed ? "still to play" : "played");
      return Say(out);
    }
    const std::string want = "dices" + std::to_string(f.View().dicemoves(1, e)) + ".bmp";
    if (small.Picture != want) {
      out << "small die " << e - 1 << " shows \"" << small.Picture << "\" for "
          << int{f.View().dicemoves(1, e)} << " pips";
      return Say(out);
    }
  }
  for (int k = 0; k <= 29; ++k) {
    // A human stone can be dragged exactly on player 1's turn and when its index lies within the
    // stones in play; the computer's stones must not be draggable at all.
    const bool free = f.View().turn == 1 && k < f.View().gamestones;
    if ((f.View().Image1(k).Drag == DragMode::Automatic) != free) {
      out << "human stone " << k << (free ? " cannot" : " can") << " be dragged on player "
          << f.View().turn << "'s turn with " << f.View().gamestones << " stones";
      return Say(out);
    }
    if (f.View().Image2(k).Drag == DragMode::Automatic) {
      out << "computer stone " << k << " can be dragged";
      return Say(out);
    }
  }
  // A move behind bufferpos and one ahead of it: the first of each will do. bufferpos stands at
  // a record's start, as the log check (run before this one) makes sure.
  auto firstMove = [&f](int from, int to) {
    // The search ends at the first move, so only two-byte records are ever stepped over. A throw
    // at 0 and a move at 2 are found with to at 5, but not at 4, where the move would be cut.
    for (int at = from; at + 3 <= to && at < f.View().movebuffer.Size();) {
      if (!IsThrowByte(f.View().movebuffer(at))) return true;
      at += 2;
    }
    return false;
  };
  const bool behind = firstMove(0, f.View().bufferpos);
  const bool ahead = firstMove(f.View().bufferpos, f.View().bufferend);
  // Tested in one direction: moves behind require Undo, but Undo offered without any is not
  // reported. Redo below is held to both directions.
  if (behind && !f.View().MUndo.Enabled) {
    out << "Undo is not offered with moves before bufferpos " << f.View().bufferpos;
    return Say(out);
  }
  // Every record written ends the redo range, and Redo replays the throws that follow its move,
  // so Redo is offered exactly while a move lies ahead.
  if (ahead != f.View().MRedo.Enabled ||
      (f.View().MRedo.Enabled && f.View().bufferpos >= f.View().bufferend)) {
    out << "Redo is " << (f.View().MRedo.Enabled ? "" : "not ") << "offered with bufferpos "
        << f.View().bufferpos << " and bufferend " << f.View().bufferend;
    return Say(out);
  }
  return {};
}

std::string CheckAll(const Form1& form, const Board& start) {
  // The unary plus turns each lambda into a plain function pointer, so that all three entries of
  // the list share one type with CheckLog. The order matters for the same reason as in Checker:
  // stones, log, then controls.
  for (auto check : {+[](const Form1&f, const Board&) { return CheckStones(f); }, &CheckLog,
                     +[](const Form1&f, const Board&) { return CheckControls(f); }}) {
    std::string fault = check(form, start);
    if (!fault.empty()) return fault;
  }
  return {};
}

// Takes a start layout it does not read so that it fits where a check is called with the form and
// the layout, as RoundTrip does.
std::string CheckStonesOnly(const Form1& form, const Board&) {
  return CheckStones(form);
}

Snapshot Snapshot::Of(const Form1& f) {
  Snapshot s;
  s.board = f.View().board;
  s.dice0 = f.View().dice(0);
  s.dice1 = f.View().dice(1);
  s.turn = f.View().turn;
  s.movesnum = f.View().movesnum;
  s.donemoves = f.View().donemoves;
  // Stops at 12, the length of the longest move list a throw can give.
  for (int e = 1; e <= f.View().movesnum && e <= 12; ++e) {
    s.pips.push_back(f.View().dicemoves(1, e));
    s.used.push_back(f.View().dicemoves(2, e));
  }
  s.bufferpos = f.View().bufferpos;
  s.bufferend = f.View().bufferend;
  // The whole buffer is copied, not just the part before bufferpos, so a changed byte in the redo
  // range shows up in the comparison.
  s.log.resize(static_cast<std::size_t>(f.View().movebuffer.Size()));
  for (int i = 0; i < f.View().movebuffer.Size(); ++i) {
    s.log[static_cast<std::size_t>(i)] = f.View().movebuffer(i);
  }
  return s;
}

// Board, log and bufferend are compared in either case and the first difference ends the search.
// With withThrow the position in the log, the dice, the turn and the move list follow, and their
// differences are gathered into one text.
std::string Differences(const Snapshot& a, const Snapshot& b, bool withThrow) {
  std::ostringstream out;
  for (int p = 1; p <= 26; ++p) {
    for (int player = 1; player <= 2; ++player) {
      if (a.board(p, player) != b.board(p, player)) {
        out << "player " << player << " had " << a.board(p, player) << " stones on " << p
            << ", now " << b.board(p, player) << "; ";
        return Say(out);
      }
    }
  }
  if (a.log != b.log) {
    // The form with both ends stops safely when the logs differ in length; if one is the beginning
    // of the other, the byte named is the shorter size.
    const auto diff = std::mismatch(a.log.begin(), a.log.end(), b.log.begin(), b.log.end());
    out << "the log changed at byte " << (diff.first - a.log.begin()) << " (size " << a.log.size()
        << " -> " << b.log.size() << ")";
    return Say(out);
  }
  if (a.bufferend != b.bufferend) {
    out << "bufferend was " << a.bufferend << ", now " << b.bufferend;
    return Say(out);
  }
  if (!withThrow) return {};
  if (a.bufferpos != b.bufferpos)
    out << "bufferpos " << a.bufferpos << " -> " << b.bufferpos << "; ";
  if (a.dice0 != b.dice0 || a.dice1 != b.dice1) {
    out << "dice (" << a.dice0 << ", " << a.dice1 << ") -> (" << b.dice0 << ", " << b.dice1
        << "); ";
  }
  if (a.turn != b.turn) out << "turn " << a.turn << " -> " << b.turn << "; ";
  if (a.movesnum != b.movesnum) out << "movesnum " << a.movesnum << " -> " << b.movesnum << "; ";
  if (a.donemoves != b.donemoves) {
    out << "donemoves " << a.donemoves << " -> " << b.donemoves << "; ";
  }
  if (a.pips != b.pips) out << "the pips of the move list changed; ";
  if (a.used != b.used) out << "the used flags of the move list changed; ";
  return Say(out);
}

FullState FullState::Of(const Form1& f) {
  FullState s;
  s.core = Snapshot::Of(f);
  for (int k = 0; k <= 29; ++k) {
    s.human.push_back(
        {f.View().Image1(k).Left, f.View().Image1(k).Top, f.View().Image1(k).Visible});
    s.computer.push_back(
        {f.View().Image2(k).Left, f.View().Image2(k).Top, f.View().Image2(k).Visible});
    s.drag.push_back(f.View().Image1(k).Drag == DragMode::Automatic);
  }
  // Sorted so that two states count as equal when the same places are filled, whichever control
  // stands on which. The drag flags stay in control order.
  std::sort(s.human.begin(), s.human.end());
  std::sort(s.computer.begin(), s.computer.end());
  for (int k = 0; k <= 1; ++k) s.dice.push_back(f.View().ImDice(k).Picture);
  for (int k = 0; k < Form1::kSmallDice; ++k) {
    const auto& small = f.View().ImDiceS(k);
    // A hidden die shows nothing, wherever it was left.
    if (small.Visible) {
      s.smallDice.push_back({small.Top, 1, small.Picture.empty() ? 0 : small.Picture.back()});
    } else {
      s.smallDice.push_back({0, 0, 0});
    }
  }
  s.undo = f.View().MUndo.Enabled;
  s.redo = f.View().MRedo.Enabled;
  s.change = f.View().MChange.Enabled;
  s.bestTurn = f.View().DoBestTurn.Enabled;
  return s;
}

// The game state is compared first, so a difference there is reported instead of the changes on
// screen that follow from it.
std::string Differences(const FullState& a, const FullState& b) {
  std::string fault = Differences(a.core, b.core, true);
  if (!fault.empty()) return fault;
  if (a.human != b.human) return "the human's stones stand elsewhere";
  if (a.computer != b.computer) return "the computer's stones stand elsewhere";
  if (a.dice != b.dice) return "the large dice show " + b.dice[0] + " " + b.dice[1];
  if (a.smallDice != b.smallDice) return "the small dice changed";
  if (a.drag != b.drag) return "other stones can be dragged";
  std::ostringstream out;
  if (a.undo != b.undo || a.redo != b.redo || a.change != b.change || a.bestTurn != b.bestTurn) {
    out << "the menus went from undo=" << a.undo << " redo=" << a.redo << " change=" << a.change
        << " bestturn=" << a.bestTurn << " to undo=" << b.undo << " redo=" << b.redo
        << " change=" << b.change << " bestturn=" << b.bestTurn;
  }
  return Say(out);
}

// Takes one step back and one forward and expects the full state, controls included, to be as
// before. It changes the form: on success it ends where it began, on a fault it stays where the
// trouble was found.
std::string UndoThenRedo(Form1& form) {
  if (!form.View().MUndo.Enabled) return "Undo then Redo was asked for while Undo is not offered";
  const FullState before = FullState::Of(form);
  form.MUndo_Click();
  if (!form.View().MRedo.Enabled) return "Undo left nothing for Redo";
  form.MRedo_Click();
  if (auto fault = Differences(before, FullState::Of(form)); !fault.empty()) {
    return "Undo then Redo: " + fault;
  }
  return {};
}

namespace {

// Undo (or Redo) as long as the menu offers it, the game checked after each step; at most one
// step more than the log has moves, since every step takes one back (or brings one back).
std::string StepWhileOffered(Form1& form, const Board& start, const Check& check,
                             const MenuEntry& entry, void (Form1::*click)(), const char* menu,
                             const char* step, long moves) {
  std::ostringstream out;
  long steps = 0;
  // entry must refer to the form's own menu entry, since the loop ends by seeing Enabled change
  // after a click.
  while (entry.Enabled) {
    // The limit keeps a menu entry that stays enabled from looping for ever. With 3 moves, four
    // clicks are let through and the fifth is reported before it is made.
    if (++steps > moves + 1) {
      out << menu << " is still offered after " << steps << " " << step << "s of " << moves
          << " moves";
      return Say(out);
    }
    (form.*click)();
    if (auto fault = check(form, start); !fault.empty()) {
      out << "after " << step << " " << steps << " of " << moves << ": " << fault;
      return Say(out);
    }
  }
  return {};
}

}  // namespace

std::string RoundTrip(Form1& form, const Board& start, const Check& check) {
  std::ostringstream out;
  // With Redo on offer, the steps forward would run past the present position and could not end at
  // the snapshot taken below.
  if (form.View().MRedo.Enabled) return "a round trip was asked for while Redo is offered";
  const Snapshot before = Snapshot::Of(form);
  const auto records = Records(form, form.View().bufferpos);
  const auto moves =
      std::count_if(records.begin(), records.end(), [](const Record& r) { return !r.isThrow; });

  if (auto fault = StepWhileOffered(form, start, check, form.View().MUndo, &Form1::MUndo_Click,
                                    "Undo", "undo", moves);
      !fault.empty()) {
    return fault;
  }
  // Throws may remain before bufferpos when Undo is no longer offered; what must be gone is every
  // move, and the board must equal the start layout.
  if (const auto left = Records(form, form.View().bufferpos);
      AnyMove(left, 0, form.View().bufferpos) || form.View().board != start) {
    out << "undo of the whole log stopped at byte " << form.View().bufferpos
        << " without reaching the start layout";
    return Say(out);
  }
  if (auto fault = StepWhileOffered(form, start, check, form.View().MRedo, &Form1::MRedo_Click,
                                    "Redo", "redo", moves);
      !fault.empty()) {
    return fault;
  }
  // Compares the game state and the log, with the throw included, so bufferpos, dice, turn and
  // used entries must all have come back too.
  if (auto fault = Differences(before, Snapshot::Of(form), true); !fault.empty()) {
    out << "undo of the whole log and redo of all of it: " << fault;
    return Say(out);
  }
  return {};
}

}  // namespace klossa::soak
