// SPDX-License-Identifier: GPL-3.0-or-later
#include "setups.h"

#include <initializer_list>
#include <stdexcept>
#include <utility>

namespace klossa::bench {

BenchWindow::BenchWindow(std::uint64_t seed) : files(KLOSSA_BENCH_DATA_DIR), random(seed) {
  form = std::make_unique<Form1>(Services());
  form->Form_Load();
}

Platform BenchWindow::Services() {
  return Platform{&wave, &sequencer, &settings, &random, &files, &screen, &host};
}

namespace {

using Counts = std::initializer_list<std::pair<int, int>>;  // position, stones

// Seven positions a side, blots and blocks on both, nobody home yet.
constexpr Counts kMiddleHuman = {{2, 2}, {5, 1}, {8, 3}, {10, 2}, {13, 3}, {17, 2}, {20, 2}};
constexpr Counts kMiddleComputer = {{25, 2}, {22, 1}, {19, 3}, {16, 2}, {12, 3}, {9, 2}, {6, 2}};

void Lay(Form1& f, Counts human, Counts computer) {
  for (int p = 1; p <= 26; ++p) f.board(p, 1) = f.board(p, 2) = 0;
  for (auto [p, n] : human) f.board(p, 1) = static_cast<std::int16_t>(n);
  for (auto [p, n] : computer) f.board(p, 2) = static_cast<std::int16_t>(n);
  f.VNumb = 15;
  f.gamestones = 15;
  for (int player = 1; player <= 2; ++player) {
    f.FillBoxSlots(player);
    f.PlaceStones(player);
  }
  for (int k = 0; k <= 29; ++k) f.Image1(k).Visible = f.Image2(k).Visible = k < 15;
}

// The turn throw for `player` with these dice, on a log of its own.
void Throw(Form1& f, BenchWindow& table, int player, int die0, int die1) {
  f.bufferpos = 0;
  f.bufferend = 0;
  f.MUndo.Enabled = f.MRedo.Enabled = false;
  f.ClearLineBox();
  f.turn = player;
  f.DoMenu();
  table.random.QueueDie(die0);
  table.random.QueueDie(die1);
  f.TurnThrow();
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

const std::vector<std::string>& SceneNames() {
  static const std::vector<std::string> names = {"opening-plain", "plain",         "double",
                                                 "klossa",        "klossa-passes", "drop-unmatched",
                                                 "drop-refused",  "drop-long"};
  return names;
}

Scene MakeScene(Form1& f, BenchWindow& table, const std::string& name) {
  f.VTrik = 0;
  f.VTrans = 0;
  f.VOrder = 0;
  f.VStart = 1;
  if (name == "opening-plain") {
    f.VNumb = 15;
    f.ShowBoard();
    Throw(f, table, 2, 3, 5);
    return Capture(f, name, "the computer's 3 and 5 at the start of the default game");
  }
  if (name == "plain") {
    Lay(f, kMiddleHuman, kMiddleComputer);
    Throw(f, table, 2, 3, 5);
    return Capture(f, name, "the computer's 3 and 5 in a middle game, seven positions a side");
  }
  if (name == "double") {
    Lay(f, kMiddleHuman, kMiddleComputer);
    Throw(f, table, 2, 4, 4);
    return Capture(f, name, "the computer's double 4 (four moves of 4) in the middle game");
  }
  if (name == "klossa") {
    f.VTrik = 1;
    f.VTrans = 1;
    Lay(f, kMiddleHuman, kMiddleComputer);
    Throw(f, table, 2, 1, 2);
    return Capture(f, name,
                   "the computer's Klossa (1 1 2 2 5 5 6 6) in the middle game, any order and "
                   "opposite sides on doubles: all eight in the first pass");
  }
  if (name == "klossa-passes") {
    f.VTrik = 1;
    f.VTrans = 1;
    // Every 1 and 2 of the computer's three stacks lands on a block, and so do two of its 6s:
    // the first pass plays the 5s and 6s, the passes after it the 1s and 2s from where those
    // left the stones.
    Lay(f, {{2, 3}, {13, 2}, {14, 2}, {18, 2}, {19, 2}, {23, 2}, {24, 2}},
        {{25, 5}, {20, 5}, {15, 5}});
    Throw(f, table, 2, 1, 2);
    return Capture(f, name,
                   "the computer's Klossa with its 1s and 2s blocked at first: further passes "
                   "play them");
  }
  if (name == "drop-unmatched") {
    f.VTrans = 2;
    Lay(f, kMiddleHuman, kMiddleComputer);
    Throw(f, table, 1, 3, 3);
    return Capture(f, name,
                   "the human's double 3 (3 3 4 4 5 5 6 6) dragged two rows on: 40320 orders, "
                   "none tried");
  }
  if (name == "drop-refused") {
    f.VTrik = 1;
    // The human's stone on row 2, rows 3 and 4 blocked: every order that starts 1 then 2, or 2
    // then 1, reaches row 5 only through a block.
    Lay(f, {{2, 15}}, {{3, 5}, {4, 5}, {25, 5}});
    Throw(f, table, 1, 1, 2);
    return Capture(f, name,
                   "the human's Klossa dragged three rows on past two blocks: every order "
                   "adding up to 3 tried and refused");
  }
  if (name == "drop-long") {
    f.VTrik = 1;
    // The human's stone on row 2 dragged 22 rows on, onto the computer's block on row 24: seven
    // of the eight entries add up to 22 (all but one of the 6s), in 10,080 orders of 630 pip
    // sequences, and every one is refused at its last landing.
    Lay(f, {{2, 15}}, {{24, 5}});
    Throw(f, table, 1, 1, 2);
    return Capture(f, name,
                   "the human's Klossa dragged 22 rows on onto a block: every order of seven "
                   "entries tried and refused at its last landing");
  }
  throw std::invalid_argument("no scene " + name);
}

DropPoint DropOf(Form1& f, const std::string& name) {
  const int from = name == "drop-unmatched" ? 5 : 2;
  const int to = name == "drop-unmatched" ? 7 : name == "drop-long" ? 24 : 5;
  return {f.FindPiece(1, from), f.slotpos(1, 0, to, 1) + 384.0, f.slotpos(2, 0, to, 1) + 384.0};
}

}  // namespace klossa::bench
