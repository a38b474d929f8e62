// SPDX-License-Identifier: GPL-3.0-or-later
#include "setups.h"

#include <stdexcept>
#include <utility>
#include <vector>

namespace klossa::bench {

BenchWindow::BenchWindow(std::uint64_t seed) : files(KLOSSA_BENCH_DATA_DIR), random(seed) {
  form = std::make_unique<Form1>(Services());
  form->Form_Load();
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

void Lay(Form1& f, const Stones& human, const Stones& computer) {
  f.VNumb = 15;
  f.LayPosition(1, human);
  f.LayPosition(2, computer);
}

// The turn throw for `player` with these dice, on a log of its own.
void Throw(Form1& f, int player, int die0, int die1) {
  f.bufferpos = 0;
  f.bufferend = 0;
  f.MUndo.Enabled = f.MRedo.Enabled = false;
  f.ClearLineBox();
  f.turn = player;
  f.DoMenu();
  f.ForcedTurnThrow(die0, die1);
  if (player == 1) f.StonesEnable();
}

Scene Capture(const Form1& f, std::string name, std::string what) {
  Scene s;
  s.name = std::move(name);
  s.what = std::move(what);
  s.board = f.board;
  for (const auto* stones : {&f.Image1, &f.Image2}) {
    for (int k = 0; k <= 29; ++k) {
      s.stones.push_back((*stones)(k).Left);
      s.stones.push_back((*stones)(k).Top);
      s.stones.push_back((*stones)(k).Visible ? 1 : 0);
    }
  }
  s.dicemoves = f.dicemoves;
  s.diceentry = f.diceentry;
  s.movesnum = f.movesnum;
  s.turnmoves = f.turnmoves;
  s.donemoves = f.donemoves;
  s.bufferpos = f.bufferpos;
  s.bufferend = f.bufferend;
  return s;
}

}  // namespace

void Scene::Restore(Form1& f) const {
  f.board = board;
  std::size_t i = 0;
  for (auto* side : {&f.Image1, &f.Image2}) {
    for (int k = 0; k <= 29; ++k) {
      PictureControl& stone = (*side)(k);
      stone.Left = stones[i++];
      stone.Top = stones[i++];
      stone.Visible = stones[i++] != 0;
    }
  }
  f.dicemoves = dicemoves;
  f.diceentry = diceentry;
  f.movesnum = movesnum;
  f.turnmoves = turnmoves;
  f.donemoves = donemoves;
  f.bufferpos = bufferpos;
  f.bufferend = bufferend;
}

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
  f.VTrik = setup.trik;
  f.VTrans = setup.trans;
  f.VOrder = 0;
  f.VStart = 1;
  if (setup.human.empty()) {
    f.VNumb = 15;
    f.ShowBoard();
  } else {
    Lay(f, setup.human, setup.computer);
  }
  Throw(f, setup.player, setup.die0, setup.die1);
  return Capture(f, name, setup.what);
}

DropPoint DropOf(Form1& f, const std::string& name) {
  const Setup& setup = SetupOf(name);
  return {f.FindPiece(1, setup.from), f.slotpos(1, 0, setup.to, 1) + 384.0,
          f.slotpos(2, 0, setup.to, 1) + 384.0};
}

}  // namespace klossa::bench
