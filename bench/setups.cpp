// SPDX-License-Identifier: GPL-3.0-or-later
#include "setups.h"

#include <stdexcept>
#include <utility>
#include <vector>

namespace klossa::bench {

BenchWindow::BenchWindow(std::uint64_t seed) : files(KLOSSA_BENCH_DATA_DIR), random(seed) {
  form = std::make_unique<Form1>(Services());
  form->Form_Load();
  // Self-play hands on with Best Turn, as the fingerprints were taken.
  form->SetAutoPass(false);
}

Platform BenchWindow::Services() {
  Platform services;
  services.Settings = &settings;
  services.Random = &random;
  services.Files = &files;
  return services;
}

namespace {

using Stones = std::vector<std::pair<int, int>>;  // position, stones

// Seven positions a side, blots and blocks on both, nobody home yet.
const Stones kMiddleHuman = {{2, 2}, {5, 1}, {8, 3}, {10, 2}, {13, 3}, {17, 2}, {20, 2}};
const Stones kMiddleComputer = {{25, 2}, {22, 1}, {19, 3}, {16, 2}, {12, 3}, {9, 2}, {6, 2}};

// The turn throw for `player` with these dice, opening the log.
void Throw(Form1& f, int player, int die0, int die1) {
  // A log already begun would leave Undo and Redo on records of another game.
  if (f.View().bufferend != 0) throw std::logic_error("a scene needs a window with an empty log");
  f.ClearLineBox();
  f.SetTurn(player);
  f.ForcedTurnThrow(die0, die1);
}

}  // namespace

namespace {

// A scene as it is laid: the rules it changes, the stones on the board (none: the default game's
// start), whose throw with which dice, and for the human's drops the rows the stone is dragged
// from and to.
struct Setup {
  const char* name;
  int trik, trans;
  Stones human, computer;
  int player, die0, die1;
  int from, to;
  const char* what;
  int stones = 15;
};

// clang-format off
const std::vector<Setup>& Setups() {
  static const std::vector<Setup> setups = {
      {"opening-plain", 0, 0, {}, {}, 2, 3, 5, 0, 0,
       "the computer's 3 and 5 at the start of the default game"},
      {"plain", 0, 0, kMiddleHuman, kMiddleComputer, 2, 3, 5, 0, 0,
       "the computer's 3 and 5 in a middle game, seven positions a side"},
      {"double", 0, 0, kMiddleHuman, kMiddleComputer, 2, 4, 4, 0, 0,
       "the computer's double 4 (four moves of 4) in the middle game"},
      {"klossa", 1, 1, kMiddleHuman, kMiddleComputer, 2, 1, 2, 0, 0,
       "the computer's Klossa (1 1 2 2 5 5 6 6) in the middle game, any order and opposite sides "
       "on doubles: all eight in the first pass"},
      // Every 1 and 2 of the computer's three stacks lands on a block, and so do two of its 6s:
      // the first pass plays the 5s and 6s, the passes after it the 1s and 2s from where those
      // left the stones.
      {"klossa-passes", 1, 1, {{2, 3}, {13, 2}, {14, 2}, {18, 2}, {19, 2}, {23, 2}, {24, 2}},
       {{25, 5}, {20, 5}, {15, 5}}, 2, 1, 2, 0, 0,
       "the computer's Klossa with its 1s and 2s blocked at first: further passes play them"},
      // Thirty stones, the computer's on all 24 positions between the boxes and the human's
      // still to come in: every stone can move at every step, for all eight moves.
      {"klossa-crowded", 1, 1, {{1, 30}},
       {{25, 2}, {24, 1}, {23, 1}, {22, 2}, {21, 1}, {20, 1}, {19, 2}, {18, 1}, {17, 1}, {16, 2},
        {15, 1}, {14, 1}, {13, 2}, {12, 1}, {11, 1}, {10, 2}, {9, 1}, {8, 1}, {7, 1}, {6, 1},
        {5, 1}, {4, 1}, {3, 1}, {2, 1}},
       2, 1, 2, 0, 0,
       "the computer's Klossa (1 1 2 2 5 5 6 6) with thirty stones on all 24 positions between the "
       "boxes",
       30},
      {"drop-unmatched", 0, 2, kMiddleHuman, kMiddleComputer, 1, 3, 3, 5, 7,
       "the human's double 3 (3 3 4 4 5 5 6 6) dragged two rows on: 40320 orders, none tried"},
      // The human's stone on row 2, rows 3 and 4 blocked: every order that starts 1 then 2, or 2
      // then 1, reaches row 5 only through a block.
      {"drop-refused", 1, 0, {{2, 15}}, {{3, 5}, {4, 5}, {25, 5}}, 1, 1, 2, 2, 5,
       "the human's Klossa dragged three rows on past two blocks: every order adding up to 3 "
       "tried and refused"},
      // The human's stone on row 2 dragged 22 rows on, onto the computer's block on row 24: seven
      // of the eight entries add up to 22 (all but one of the 6s), in 10,080 orders of 630 pip
      // sequences, and every one is refused at its last landing.
      {"drop-long", 1, 0, {{2, 15}}, {{24, 5}}, 1, 1, 2, 2, 24,
       "the human's Klossa dragged 22 rows on onto a block: every order of seven entries tried "
       "and refused at its last landing"},
  };
  return setups;
}
// clang-format on

const Setup& SetupOf(const std::string& name) {
  for (const Setup& setup : Setups()) {
    if (name == setup.name) return setup;
  }
  throw std::invalid_argument("no scene " + name);
}

}  // namespace

const std::vector<std::string>& SceneNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> all;
    for (const Setup& setup : Setups()) all.emplace_back(setup.name);
    return all;
  }();
  return names;
}

Scene MakeScene(Form1& f, const std::string& name) {
  const Setup& setup = SetupOf(name);
  RuleSettings rules = f.View();
  rules.VTrik = setup.trik;
  rules.VTrans = setup.trans;
  rules.VOrder = 0;
  rules.VStart = 1;
  rules.VNumb = setup.stones;
  f.SetRules(rules);
  if (setup.human.empty()) {
    f.ShowBoard();
  } else {
    f.LayPosition(1, setup.human);
    f.LayPosition(2, setup.computer);
  }
  Throw(f, setup.player, setup.die0, setup.die1);
  return {name, setup.what, f.TakeSnapshot()};
}

DropPoint DropOf(Form1& f, const std::string& name) {
  const Setup& setup = SetupOf(name);
  return {f.FindPiece(1, setup.from), f.View().slotpos(1, 0, setup.to, 1) + 384.0,
          f.View().slotpos(2, 0, setup.to, 1) + 384.0};
}

}  // namespace klossa::bench
