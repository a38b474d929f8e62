// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The fixed positions and throws the benchmarks and the instruction-count driver measure, on a
// window with services that do nothing and remember nothing.

#include <memory>
#include <string>
#include <vector>

#include "game/form1.h"
#include "testing/fakes.h"

namespace klossa::bench {

// A loaded window, its dice under the benchmark's control. Sound, screen and window are the
// game's quiet ones: unlike the tests' silent device they keep no record, so a million turns
// cost no memory, and no sound is ever playing, so nothing waits.
struct BenchWindow {
  explicit BenchWindow(std::uint64_t seed = 1);
  Platform Services();

  MemorySettings settings;
  DirectoryFiles files;
  ScriptedRandom random;
  std::unique_ptr<Form1> form;
};

// One throw for one player on a fixed position, ready to be searched (MoveStone) or, for the
// human, dropped on; Restore puts everything the search or the drop changes back. A scene is
// made on a window no game has been played on, so its throw opens the log.
struct Scene {
  std::string name;
  std::string what;  // a line for the report

  void Restore(Form1& form) const { form.Restore(snapshot); }

  Form1::Snapshot snapshot;  // what Restore puts back
};

// The computer to move, searching one throw:
//   "opening-plain"  the start of the default game, 3 and 5;
//   "plain"          a middle game with stones on seven positions a side, 3 and 5;
//   "double"         the same middle game, double 4 (four moves of 4);
//   "klossa"         the middle game, 1 and 2 under the Klossa rule (eight moves: 1 1 2 2 5 5 6
//                    6), any dice order and opposite sides on doubles: the first pass plays all
//                    eight, a second finds nothing left;
//   "klossa-passes"  the same throw and rules with the 1s and 2s blocked at first: the first
//                    pass plays the 5s and 6s, further passes the 1s and 2s.
//   "klossa-crowded" the Klossa throw and rules with 24 positions occupied, twelve a side and
//                    most by lone stones: almost every stone can move at every step.
// The human to drop, with eight moves and any dice order:
//   "drop-unmatched" a double 3 under the rule that adds the higher sides (3 3 4 4 5 5 6 6),
//                    the stone dragged two rows on: no order of the eight begins with 2, so all
//                    40320 orders are walked and none is tried;
//   "drop-refused"   the Klossa list, the stone dragged three rows on with both rows on the way
//                    blocked: every order beginning 1 then 2 or 2 then 1 is tried and refused;
//   "drop-long"      the Klossa list, the stone dragged 22 rows on onto a block: every order of
//                    seven entries adding up to 22 is tried and refused at its last landing.
Scene MakeScene(Form1& form, const std::string& name);
const std::vector<std::string>& SceneNames();

// For a drop scene: the stone dragged and the drop point.
struct DropPoint {
  int stone;
  double x, y;
};
DropPoint DropOf(Form1& form, const std::string& name);

}  // namespace klossa::bench
