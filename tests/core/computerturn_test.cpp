// SPDX-License-Identifier: GPL-3.0-or-later
// What the window can show while the computer plays: each time the game paints or waits, the
// menus, the status line, the dice and the thinking bar must tell one story.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixture.h"

namespace klossa::testing {
namespace {

// What the board and the menus showed at one repaint or wait.
struct Frame {
  std::string status;
  bool change, bestturn, bestmove, undo, redo;
  int die0, die1;
  int bar;        // shapes showing from the bottom up
  bool barGaps;   // a shape above the first hidden one still showing
  int barWidest;  // the widest shape showing
  int smallDice;  // small dice showing
};

class FrameWatcher : public Host {
 public:
  void Watch(const Form1* form) { form_ = form; }
  void RepaintNow() override { Note(); }
  void WaitMoment() override { Note(); }
  std::vector<Frame> frames;

 private:
  void Note() {
    if (form_ == nullptr) return;
    const Form1State& v = form_->View();
    Frame frame{v.Label1.Caption,
                v.MChange.Enabled,
                v.DoBestTurn.Enabled,
                v.DoBestMove.Enabled,
                v.MUndo.Enabled,
                v.MRedo.Enabled,
                v.dice(0),
                v.dice(1),
                0,
                false,
                0,
                0};
    while (frame.bar <= 24 && v.Think(frame.bar).Visible) ++frame.bar;
    for (int k = 0; k <= 24; ++k) {
      if (!v.Think(k).Visible) continue;
      if (k > frame.bar) frame.barGaps = true;
      frame.barWidest = std::max(frame.barWidest, v.Think(k).Width);
    }
    for (int k = 0; k < Form1::kSmallDice; ++k) frame.smallDice += v.ImDiceS(k).Visible ? 1 : 0;
    frames.push_back(frame);
  }
  const Form1* form_ = nullptr;
};

struct WithWatcher {
  FrameWatcher watcher;
  WaveProbe probe;
};

// Every sound lasts a few reads of the device, so the game waits (and the window paints) while
// each plays, as it does with real sound.
struct WatchedGame : WithWatcher, Game {
  WatchedGame()
      : Game(7, [this](Platform& services) {
          services.Window = &watcher;
          services.Wave = &probe;
        }) {
    watcher.Watch(form.get());
    probe.Watch(form.get());
    probe.busyAfterPlay = 3;
  }
};

// The human ends a turn with the 5; the computer answers with the throw given and the human
// throws 6 and 2.
std::vector<Frame> ComputerAnswers(WatchedGame& game, int die0, int die1) {
  ThreePlayedFromTheInBox(game);
  game.QueueDice({die0, die1, 6, 2});
  game.watcher.frames.clear();
  game.Drop(1, 6);
  return game.watcher.frames;
}

bool AnyMenuOfTheHuman(const Frame& f) {
  return f.change || f.bestturn || f.bestmove || f.undo || f.redo;
}

TEST(ComputerTurn, WhileTheStatusSaysComputerNoMenuOfTheHumanIsEnabled) {
  WatchedGame game;
  const std::vector<Frame> frames = ComputerAnswers(game, 3, 4);
  int computers = 0;
  for (const Frame& f : frames) {
    if (f.status != "Computer") continue;
    ++computers;
    EXPECT_FALSE(AnyMenuOfTheHuman(f)) << "dice " << f.die0 << ' ' << f.die1;
  }
  EXPECT_GT(computers, 4);
  // Once the computer is in turn, nothing of the human's comes back while the window can still
  // paint: the last stone is heard to its end first, then menus, status and the human's throw
  // change together and the window shows them at once, when the handler is done.
  bool computerInTurn = false;
  for (const Frame& f : frames) {
    computerInTurn = computerInTurn || f.status == "Computer";
    if (computerInTurn) {
      EXPECT_FALSE(AnyMenuOfTheHuman(f)) << f.status << f.die0 << f.die1;
    }
  }
  const Form1State& v = game.form->View();
  EXPECT_TRUE(v.MChange.Enabled);
  EXPECT_TRUE(v.DoBestMove.Enabled);
  EXPECT_TRUE(v.MUndo.Enabled);
  EXPECT_FALSE(v.MRedo.Enabled);
}

// Undo after the computer's turn is as enabled as it was before it, or enabled by the computer's
// own moves.
TEST(ComputerTurn, UndoComesBackAsTheTurnLeavesIt) {
  struct Case {
    const char* name;
    bool blocked;  // the computer has no move
    bool undoBefore;
    bool undoAfter;
  };
  const Case cases[] = {{"moves", false, false, true},
                        {"blocked, nothing to undo before", true, false, false},
                        {"blocked, undo before", true, true, true}};
  for (const Case& c : cases) {
    Game game;
    Form1& f = *game.form;
    if (c.blocked) {
      ComputersThreeAndFourBlocked(game);
    } else {
      game.Position(1, {{1, 15}});
      game.Position(2, {{26, 15}});
    }
    game.SetTurn(1);
    game.Throw(5, 6);
    if (c.undoBefore) game.Drop(1, 6);  // the 5, the 6 still to play
    ASSERT_EQ(f.View().MUndo.Enabled, c.undoBefore) << c.name;
    game.QueueDice({3, 4, 6, 2});
    f.MChange_Click();
    EXPECT_EQ(f.View().MUndo.Enabled, c.undoAfter) << c.name;
    EXPECT_FALSE(f.View().MRedo.Enabled) << c.name;
    EXPECT_EQ(f.View().turn, 1) << c.name;
  }
}

// The bar fills a step with each stone the computer moves, its small dice go one by one, and the
// bar never stands wider than it was laid out.
TEST(ComputerTurn, TheBarFillsAndTheSmallDiceGoAsTheComputerPlays) {
  struct Case {
    int die0, die1;
    std::vector<int> bars;  // each new height of the bar during the computer's turn
  };
  const Case cases[] = {{3, 4, {25, 0, 12, 25}}, {6, 6, {25, 0, 6, 12, 18, 25}}};
  for (const Case& c : cases) {
    WatchedGame game;
    const std::vector<Frame> frames = ComputerAnswers(game, c.die0, c.die1);
    std::vector<int> bars;
    int lastDice = -1;
    for (const Frame& f : frames) {
      EXPECT_LE(f.barWidest, 60);
      EXPECT_FALSE(f.barGaps);
      if (bars.empty() || bars.back() != f.bar) bars.push_back(f.bar);
      if (f.status != "Computer") continue;
      // Each move played takes its small die away: never more showing than the turn has left.
      const int left = c.die0 == c.die1 ? 4 : 2;
      EXPECT_LE(f.smallDice, left);
      if (lastDice >= 0) {
        EXPECT_LE(f.smallDice, lastDice);
      }
      lastDice = f.smallDice;
    }
    EXPECT_EQ(bars, c.bars) << c.die0 << c.die1;
    EXPECT_EQ(lastDice, 0) << c.die0 << c.die1;
  }
}

TEST(ComputerTurn, TheBarStandsAtRestWhenTheComputerHasNothingLeftToMove) {
  Game game;
  Form1& f = *game.form;
  game.Position(1, {{1, 15}});
  game.Position(2, {{1, 15}});  // every stone of the computer borne off
  game.SetTurn(1);
  game.Throw(5, 6);
  game.QueueDice({6, 5, 6, 2});
  f.MChange_Click();
  for (int k = 0; k <= 24; ++k) {
    EXPECT_TRUE(f.View().Think(k).Visible) << k;
    EXPECT_EQ(f.View().Think(k).Width, 60) << k;
  }
}

// Best Turn plays the human's moves with the computer's search; the bar is the computer's own
// and stays at rest.
TEST(ComputerTurn, BestTurnLeavesTheBarAtRest) {
  WatchedGame game;
  EmptyStartThreeAndFive(game);
  game.QueueDice({3, 4, 6, 2});
  game.watcher.frames.clear();
  game.form->DoBestTurn_Click();
  bool humanFrames = false;
  for (const Frame& f : game.watcher.frames) {
    if (f.status == "Computer" || f.status == "Human") continue;
    humanFrames = true;
    EXPECT_EQ(f.bar, 25) << f.status;
  }
  EXPECT_TRUE(humanFrames);
}

// After Undo has stepped back into the computer's turn there is nothing of the human's to mark.
TEST(ComputerTurn, BestMoveWaitsWhileUndoStandsInTheComputersTurn) {
  Game game;
  Form1& f = *game.form;
  HumanThenComputer(game);
  ASSERT_TRUE(f.View().DoBestMove.Enabled);
  f.MUndo_Click();  // the computer's second move
  ASSERT_EQ(f.View().turn, 2);
  EXPECT_FALSE(f.View().DoBestMove.Enabled);
  const std::vector<int> log = game.Log();
  f.DoBestMove_Click();
  EXPECT_TRUE(f.View().hintmoves.empty());
  EXPECT_EQ(f.View().Label1.Caption, "Computer");
  EXPECT_EQ(game.Log(), log);
  f.MUndo_Click();
  f.MUndo_Click();  // back into the human's turn
  ASSERT_EQ(f.View().turn, 1);
  EXPECT_TRUE(f.View().DoBestMove.Enabled);
  f.MRedo_Click();  // forward into the computer's again
  ASSERT_EQ(f.View().turn, 2);
  EXPECT_FALSE(f.View().DoBestMove.Enabled);
}

// The words "Marked: ..." name the marks on the board; with the marks they go, and the status
// says again whose turn it is.
TEST(ComputerTurn, TheMarkedWordsGoWithTheMarks) {
  struct Case {
    const char* name;
    void (*clear)(Form1&);
  };
  const Case cases[] = {
      {"drag", [](Form1& f) { f.Form_DragOver(0, 0, 0, 0); }},
      {"ClearLineBox", [](Form1& f) { f.ClearLineBox(); }},
  };
  for (const Case& c : cases) {
    Game game;
    Form1& f = *game.form;
    EmptyStartThreeAndFive(game);
    f.DoBestMove_Click();
    ASSERT_EQ(f.View().Label1.Caption, "Marked: what Best Turn would play") << c.name;
    ASSERT_TRUE(f.View().SPoint(0).Visible) << c.name;
    c.clear(f);
    EXPECT_FALSE(f.View().SPoint(0).Visible) << c.name;
    EXPECT_EQ(f.View().Label1.Caption, "Human") << c.name;
  }
  // Any other words stay when the marks go.
  Game game;
  Form1& f = *game.form;
  EmptyStartThreeAndFive(game);
  f.DoBestMove_Click();
  game.Drop(1, 3);  // refused: no 2 was thrown
  const std::string refusal = f.View().Label1.Caption;
  ASSERT_NE(refusal, "Human");
  f.ClearLineBox();
  EXPECT_EQ(f.View().Label1.Caption, refusal);
}

}  // namespace
}  // namespace klossa::testing
