// SPDX-License-Identifier: GPL-3.0-or-later
// The human's move: a stone picked up, dragged and dropped.

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>

#include "game/form1.h"

namespace klossa {

void Form1::Image1_DragDrop(int index, int source, double, double) {
  Form_DragDrop(source, Image1(index).Left + 240, Image1(index).Top + 240);
}

void Form1::Image2_DragDrop(int index, int source, double, double) {
  Form_DragDrop(source, Image2(index).Left + 240, Image2(index).Top + 240);
}

void Form1::Form_DragOver(int, double, double, int) {
  ClearLineBox();
}

void Form1::Form_DragDrop(int source, double X, double Y) {
  if (turn != 1 || source < 0 || source > 29) return;
  StonesDisable();
  b = IconToBoard(Image1(source).Left, Image1(source).Top);
  d = IconToBoard(X - 384, Y - 384);
  MoveCheckInit();
  if (d == 0 || b == 0) {
    TellRefusal(Said("Stay on the board !", wavstayon));
    StonesEnable();
    return;
  }

  DropAnswer answer = PlayOneEntry(RefusalBeforeTrying());
  if (!answer.played) answer = PlayCombined(std::move(answer.refusal));
  // The register keeps the words of the drop's refusal, as a move check leaves them.
  movemessage = answer.refusal ? answer.refusal->words : std::string();
  if (answer.played) {
    Label1.Caption = "Human moves";
  } else if (answer.refusal) {
    TellRefusal(*answer.refusal);
  }

  if (turnmoves == donemoves) EndHumanTurn();
  StonesEnable();
}

Refusal Form1::Said(const char* words, const Table<std::string, Range<0, 3>>& speech) const {
  return {words, speech(oppsel)};
}

void Form1::TellRefusal(const Refusal& refusal) {
  Label1.Caption = refusal.words;
  Sample = refusal.speech;
  PlayWav();
}

// What the throw says of the distance before any entry is tried: an entry of that many pips
// already played, none thrown, or a bear-off with a larger die that a stone behind forbids. A
// bear-off the larger die allows carries the stone that die's pips on (d beyond the out-box).
std::optional<Refusal> Form1::RefusalBeforeTrying() {
  const int distance = d - b;
  auto pips = [this](int e) { return static_cast<int>(dicemoves(1, e)); };
  auto unplayed = [this](int e) { return dicemoves(2, e) == 0; };
  int exact = 0;
  for (int e = 1; e <= movesnum && exact == 0; ++e) {
    if (pips(e) == distance && pips(e) > 0) exact = e;
  }
  if (b < 26 && d == 26 && VOut == 0 && curfield13 == 0) return RefusalOfBearOff();
  if (exact == 0) return Said("You did not throw that move !", wavnotthrown);
  if (!unplayed(exact)) return Said("You already did that move !", wavalreadydid);
  return std::nullopt;
}

// A drop onto the out-box that no entry reaches exactly: a larger die still to play may bear the
// stone off if no stone stands behind it in the last field.
std::optional<Refusal> Form1::RefusalOfBearOff() {
  const int distance = d - b;
  bool reaches = false;
  for (int e = 1; e <= movesnum; ++e) {
    reaches = reaches || (dicemoves(2, e) == 0 && b + dicemoves(1, e) >= 26);
  }
  bool behind = false;
  for (int p = 20; p <= b - 1; ++p) behind = behind || board(p, 1) > 0;
  if (!reaches) return Said("You did not throw that move !", wavnotthrown);
  if (behind) return Said("Lowest placed stones first !", wavlowestfirst);
  for (int e = 1; e <= movesnum; ++e) {
    if (dicemoves(2, e) == 0 && dicemoves(1, e) > distance) {
      d = b + dicemoves(1, e);
      break;
    }
  }
  return std::nullopt;
}

// The first entry still to play of exactly the distance (in dice order, only the first entry
// still to play may be).
Form1::DropAnswer Form1::PlayOneEntry(std::optional<Refusal> sofar) {
  for (int e = 1; e <= movesnum; ++e) {
    if (dicemoves(2, e) != 0) continue;
    if (dicemoves(1, e) == d - b) {
      c = e;
      if (std::optional<Refusal> refusal = RefusalOf(MoveVerdict())) {
        return {false, std::move(refusal)};
      }
      MoveDo();
      return {true, std::nullopt};
    }
    if (VOrder == 1) {
      if (sofar) return {false, std::move(sofar)};
      return {false, Said("Other moves first !", wavotherfirst)};
    }
  }
  return {false, std::move(sofar)};
}

Form1::DropAnswer Form1::PlayCombined(std::optional<Refusal> sofar) {
  CombinedSearch found = FindCombinedPath();
  if (found.path) {
    PlayPath(*found.path);
    return {true, std::nullopt};
  }
  return {false, found.refusal ? std::move(found.refusal) : std::move(sofar)};
}

namespace {

// b and d as the drop left them, put back however a trial of a path ends.
class DropRegisters {
 public:
  explicit DropRegisters(Form1State& form) : form_(form), b_(form.b), d_(form.d) {}
  DropRegisters(const DropRegisters&) = delete;
  DropRegisters& operator=(const DropRegisters&) = delete;
  ~DropRegisters() {
    form_.b = b_;
    form_.d = d_;
  }

 private:
  Form1State& form_;
  int b_, d_;
};

}  // namespace

// One path of entries tried on the counts alone, each landing checked as it is reached; the
// board, b and d are as before whatever the answer. A stone that reaches the out-box stays
// there: a path that would move it on stops.
Form1::PathAnswer Form1::TryPath(const Path& path) {
  const DropRegisters registers(*this);
  bestmovenum = 0;
  for (int i = 1; i <= path.length; ++i) {
    c = path.entries[static_cast<std::size_t>(i)];
    d = b + dicemoves(1, c);
    if (std::optional<Refusal> refusal = RefusalOf(MoveVerdict())) {
      MoveInternUndo();
      return {PathTrial::kRefused, std::move(refusal)};
    }
    if (i == path.length) break;
    if (d >= 26) {
      MoveInternUndo();
      return {PathTrial::kStops, std::nullopt};
    }
    MoveIntern();
    b = d;
  }
  MoveInternUndo();
  return {PathTrial::kCarries, std::nullopt};
}

void Form1::PlayPath(const Path& path) {
  for (int j = 1; j <= path.length; ++j) {
    c = path.entries[static_cast<std::size_t>(j)];
    d = std::min(b + static_cast<int>(dicemoves(1, c)), 26);
    MoveDo();
    b = d;
  }
}

// Several dice played one after another by the same stone. Every order of the entries is tried
// until one carries the stone exactly as far as it was dragged with every landing allowed. Lists
// of other lengths than 2, 4 and 8 use the orders of eight: on a shorter list an order's places
// beyond the list are skipped; on a longer one (10 or 12 entries) the places name the entries
// still to play, the first eight of them, so no entry is used twice or from beyond the list.
//
// An order's path is its entries still to play, in its order, up to the first that reaches the
// distance. Trying a path depends only on its pips (every trial starts from the same board and
// curfield13: MoveCheckInit set it at the drop, a refusal leaves it, a take-back restores it),
// so each pip sequence is tried once and its answer, words and speech are reused for the orders
// that repeat it. The last refusal is the one told, as if every order had been tried.
struct Form1::OrderWalk {
  explicit OrderWalk(Form1& game);
  // The entry a place's value names and that is still to play, or 0.
  int EntryAt(int value) const;
  // Whether some of the entries named by a set of place values add up to `sum`.
  bool CanMake(unsigned set, int sum) const {
    return sum >= 0 && sum < 64 && ((sums[set] >> sum) & 1u) != 0;
  }
  int Table(int place, int order) const;
  bool Judge(const Path& path);
  // What a part of the tree of orders did, where none carried the stone: whether any of its
  // paths added up to the distance (and so was tried), and the last refusal among them.
  struct Outcome {
    bool tried = false;
    std::optional<MoveRefusal> lastRefusal;
    // What a later part did, after this one's.
    void Add(const Outcome& later) {
      tried = tried || later.tried;
      if (later.lastRefusal) lastRefusal = later.lastRefusal;
    }
  };
  bool Visit(unsigned placed, int sum, int at, int notHome, std::uint32_t taken, Outcome& out);
  // Once for every landing of the tree: a call would cost more than its work.
  [[gnu::always_inline]] bool VisitFrom(unsigned placed, int sum, int at, int notHome,
                                        const Verdict& verdict, std::uint32_t taken,
                                        Outcome& out);
  bool Completes(unsigned placed, int sum) const;
  bool WalkEachOrder();

  // By the values placed and the positions where the path took a lone stone: they settle the
  // board, the stone's place and curfield13 under that beginning, and so what follows it.
  std::unordered_map<std::uint64_t, Outcome> visited;

  Form1& form;
  const klossa::Rules rules;
  int places = 2, orders = 2;
  int walk = 0, distance = 0;
  std::array<int, Form1::kSmallDice + 1> stillToPlay{};
  int waiting = 0;
  // The sums the entries named by each set of place values can make, by bits.
  std::array<std::uint64_t, 1u << 8> sums{};
  std::unordered_map<std::uint64_t, PathAnswer> tried;
  Path path;  // the beginning of the orders the tree walk is in
  CombinedSearch result;
};

Form1::OrderWalk::OrderWalk(Form1& game) : form(game), rules(game.MoveRules()) {
  if (form.movesnum == 4) {
    places = 4;
    orders = 24;
  } else if (form.movesnum != 2) {
    places = 8;
    orders = 40320;
  }
  if (form.VOrder != 0) orders = 1;
  for (int e = 1; e <= form.movesnum; ++e) {
    if (form.dicemoves(2, e) == 0) stillToPlay[static_cast<std::size_t>(++waiting)] = e;
  }
  walk = std::min(form.movesnum, places);
  distance = form.d - form.b;
  sums[0] = 1;
  for (unsigned set = 1; set < (1u << places); ++set) {
    const int value = std::countr_zero(set) + 1;
    const std::uint64_t rest = sums[set & (set - 1)];
    const int e = value <= walk ? EntryAt(value) : 0;
    sums[set] = e == 0 ? rest : rest | rest << form.dicemoves(1, e);
  }
}

int Form1::OrderWalk::EntryAt(int value) const {
  int e = 0;
  if (form.movesnum <= 8) {
    e = value <= form.movesnum ? value : 0;
  } else {
    e = value <= waiting ? stillToPlay[static_cast<std::size_t>(value)] : 0;
  }
  return e != 0 && form.dicemoves(2, e) == 0 ? e : 0;
}

int Form1::OrderWalk::Table(int place, int order) const {
  if (places == 2) return form.perm2(place, order);
  if (places == 4) return form.perm4(place, order);
  return form.perm8(place, order);
}

// Tries a path that adds up to the distance, or repeats what its pips did before; true when it
// carries the stone.
bool Form1::OrderWalk::Judge(const Path& candidate) {
  std::uint64_t key = static_cast<std::uint64_t>(candidate.length);
  for (int i = 1; i <= candidate.length; ++i) {
    key = key << 8 | form.dicemoves(1, candidate.entries[static_cast<std::size_t>(i)]);
  }
  auto known = tried.find(key);
  if (known == tried.end()) {
    known = tried.emplace(key, form.TryPath(candidate)).first;
  } else {
    form.bestmovenum = 0;
  }
  const PathAnswer& answer = known->second;
  if (answer.trial == PathTrial::kRefused) result.refusal = answer.refusal;
  if (answer.trial != PathTrial::kCarries) return false;
  result.path = candidate;
  return true;
}

// Whether some order under a beginning has a path that adds up to the distance.
bool Form1::OrderWalk::Completes(unsigned placed, int sum) const {
  if (sum == distance) return true;
  if (sum > distance || std::popcount(placed) == walk) return false;
  if (!CanMake(0xffu & ~placed, distance - sum)) return false;
  // With all eight places walked, any set of the entries left can come first.
  if (walk == 8) return true;
  for (int value = 1; value <= 8; ++value) {
    const unsigned bit = 1u << (value - 1);
    if (placed & bit) continue;
    const int e = EntryAt(value);
    if (Completes(placed | bit, sum + (e != 0 ? form.dicemoves(1, e) : 0))) return true;
  }
  return false;
}

// Every order of eight in dictionary order: the orders sharing a beginning follow each other, so
// the walk is a tree of beginnings. Each landing is checked once for the beginning that reaches
// it, as trying each of the orders under it would check it: a refused or stopping beginning
// answers for every path under it that adds up to the distance, and a beginning whose orders
// cannot add up to it holds nothing to try. Beginnings of the same values that took the same
// stones leave the same board, so what follows them is worked out once. `path` holds the
// beginning's entries, and on a true answer the path that carries the stone.
bool Form1::OrderWalk::Visit(unsigned placed, int sum, int at, int notHome, std::uint32_t taken,
                             Outcome& out) {
  if (std::popcount(placed) == walk) return false;
  const std::uint64_t key = static_cast<std::uint64_t>(taken) << 8 | placed;
  if (const auto known = visited.find(key); known != visited.end()) {
    out.Add(known->second);
    return false;
  }
  Outcome here;
  for (int value = 1; value <= 8; ++value) {
    const unsigned bit = 1u << (value - 1);
    if (placed & bit) continue;
    const int e = EntryAt(value);
    if (e == 0) {
      if (Visit(placed | bit, sum, at, notHome, taken, here)) return true;
      continue;
    }
    const int pips = form.dicemoves(1, e);
    const int reached = sum + pips;
    if (!Completes(placed | bit, reached)) continue;
    here.tried = true;
    const Verdict verdict = klossa::MoveVerdict(form.board, {1, at, at + pips, notHome}, rules);
    path.entries[static_cast<std::size_t>(++path.length)] = e;
    if (verdict.refusal != MoveRefusal::kAllowed) {
      here.lastRefusal = verdict.refusal;
    } else if (reached == distance) {
      return true;  // the path carries the stone
    } else if (verdict.landing < 26 &&
               VisitFrom(placed | bit, reached, at, notHome, verdict, taken, here)) {
      return true;
    }
    --path.length;
  }
  out.Add(here);
  visited.emplace(key, std::move(here));
  return false;
}

// On to the next landing with this one played on the counts, as MoveIntern plays it.
inline bool Form1::OrderWalk::VisitFrom(unsigned placed, int sum, int at, int notHome,
                                 const Verdict& verdict, std::uint32_t taken, Outcome& out) {
  const int landing = verdict.landing;
  const bool takes = form.board(landing, 2) == 1;
  --form.board(at, 1);
  ++form.board(landing, 1);
  if (takes) {
    form.board(landing, 2) = 0;
    ++form.board(26, 2);
  }
  const bool carries =
      Visit(placed, sum, landing, notHome - (verdict.entersLastField ? 1 : 0),
            taken | (takes ? 1u << landing : 0u), out);
  if (takes) {
    --form.board(26, 2);
    form.board(landing, 2) = 1;
  }
  --form.board(landing, 1);
  ++form.board(at, 1);
  return carries;
}

bool Form1::OrderWalk::WalkEachOrder() {
  for (int a = 1; a <= orders; ++a) {
    Path candidate;
    int sum = 0;
    for (int place = 1; place <= walk && sum < distance; ++place) {
      const int e = EntryAt(Table(place, a));
      if (e == 0) continue;
      sum += form.dicemoves(1, e);
      candidate.entries[static_cast<std::size_t>(++candidate.length)] = e;
    }
    if (sum == distance && candidate.length > 0 && Judge(candidate)) return true;
  }
  return false;
}

Form1::CombinedSearch Form1::FindCombinedPath() {
  OrderWalk orders(*this);
  // A path must add up to the distance exactly: a drop that no set of entries adds up to tries
  // nothing.
  if (orders.distance <= 0 || !orders.CanMake((1u << orders.places) - 1, orders.distance)) {
    return {};
  }
  if (orders.places == 8 && orders.orders == 40320 && perm8InDictionaryOrder) {
    OrderWalk::Outcome outcome;
    const bool carries = orders.Visit(0, 0, b, curfield13, 0, outcome);
    // The paths tried leave behind the last refusal's words, or none for a path that carries
    // the stone.
    if (outcome.tried || carries) bestmovenum = 0;
    if (carries) {
      orders.result.path = orders.path;
    } else if (outcome.lastRefusal) {
      orders.result.refusal = RefusalOf(*outcome.lastRefusal);
    }
  } else {
    orders.WalkEachOrder();
  }
  return orders.result;
}

}  // namespace klossa
