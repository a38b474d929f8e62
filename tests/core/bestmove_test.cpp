// SPDX-License-Identifier: GPL-3.0-or-later
// Best Move: the moves Best Turn would play, marked, and nothing else in the game touched.

#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "fixture.h"
#include "engine/movelog.h"
#include "player.h"

namespace klossa::testing {
namespace {

using Moves = std::vector<std::pair<int, int>>;

template <typename Control>
void Put(std::ostringstream& out, const Control& c) {
  out << c.Left << ',' << c.Top << ',' << c.Width << ',' << c.Height << ',' << c.Visible << ' ';
}
void PutPicture(std::ostringstream& out, const PictureControl& c) {
  Put(out, c);
  out << c.Picture << ',' << static_cast<int>(c.Drag) << ' ';
}
void PutMenu(std::ostringstream& out, const MenuEntry& e) {
  out << e.Name << e.Index << ':' << e.Enabled << e.Checked << ' ';
  for (const MenuEntry* item : e.Items) PutMenu(out, *item);
}

// Every part of a game a player or the rules could see, bar what Best Move is there to change:
// the markers and the status line.
std::string Everything(const Form1& f) {
  std::ostringstream out;
  out << "board";
  for (int p = 1; p <= 26; ++p) out << ' ' << f.View().board(p, 1) << '/' << f.View().board(p, 2);
  out << "\ndice " << int{f.View().dice(0)} << ' ' << int{f.View().dice(1)} << "\nlist";
  for (int e = 1; e <= 12; ++e) {
    out << ' ' << int{f.View().dicemoves(1, e)} << '/' << int{f.View().dicemoves(2, e)} << '/'
        << int{f.View().diceentry(e)};
  }
  out << "\ncounts " << f.View().movesnum << ' ' << f.View().turnmoves << ' ' << f.View().donemoves
      << ' ' << f.View().turn << ' ' << f.View().turnmax << ' ' << f.View().gamestones;
  out << "\nregisters " << f.View().b << ' ' << f.View().c << ' ' << f.View().d << ' ' << f.View().z
      << ' ' << f.View().w << ' ' << f.View().u1 << ' ' << f.View().u2 << ' ' << f.View().cbpstep
      << ' ' << f.View().cbpstart << ' ' << f.View().cbpend << ' ' << f.View().field13 << ' '
      << f.View().curfield13 << " [" << f.View().movemessage << "]";
  out << "\nsearch " << f.View().f << ' ' << f.View().bestmovenum << ' ' << f.View().bestpoints
      << ' ' << f.View().points << ' ' << f.View().curline << ' ' << f.View().curbox << ' '
      << f.View().totalmovenum << ' ' << f.View().totalmovenumlast;
  out << "\nmovelist";
  for (int i = 1; i <= 3; ++i) {
    for (int k = 1; k <= 2; ++k) {
      for (int l = 1; l <= 2; ++l) {
        for (int n = 1; n <= 8; ++n) out << ' ' << f.View().movelist(i, k, l, n);
      }
    }
  }
  out << "\nlog " << f.View().bufferpos << ' ' << f.View().bufferend << ' '
      << f.View().movebuffer.Size() << ':';
  for (int i = 0; i < f.View().movebuffer.Size(); ++i) out << ' ' << int{f.View().movebuffer(i)};
  out << "\nsound [" << f.View().Sample << "] " << int{f.View().oppsel};
  out << "\nend " << f.View().winner << ' ' << f.View().wins(0, 1) << ' ' << f.View().wins(0, 2)
      << ' ' << f.View().wins(2, 1) << ' ' << f.View().wins(2, 2) << ' ' << f.View().winneropp;
  out << "\nrules " << f.View().VStart << f.View().VNumb << f.View().VRow << f.View().VOrder
      << f.View().VTrans << f.View().VTrik << f.View().VExtra << f.View().VField << f.View().VOut
      << f.View().VEnd << f.View().VStuck << f.View().VSingle << f.View().VTake
      << int{f.View().VIn};
  out << "\npictures [" << f.View().Picture << "] ";
  for (int k = 0; k <= 29; ++k) PutPicture(out, f.View().Image1(k));
  for (int k = 0; k <= 29; ++k) PutPicture(out, f.View().Image2(k));
  for (int k = 0; k <= 1; ++k) PutPicture(out, f.View().ImDice(k));
  for (int k = 0; k < Form1::kSmallDice; ++k) PutPicture(out, f.View().ImDiceS(k));
  out << "\nthinking ";
  for (int k = 0; k <= 24; ++k) Put(out, f.View().Think(k));
  out << "\nmenus ";
  for (const MenuEntry* e : f.View().MenuBar) PutMenu(out, *e);
  return out.str();
}

// The human's moves Best Turn logged from `start` on, up to the next throw record.
Moves LoggedMoves(const Form1& f, int start) {
  Moves moves;
  // The double chosen for a 1-2 is part of the turn; a throw or a hand-over ends it.
  for (int at = start; at + 1 < f.View().bufferpos;) {
    const int first = f.View().movebuffer(at);
    if (IsChoiceByte(first)) {
      at += kThrowRecordSize;
      continue;
    }
    if (IsThrowByte(first) || at + 2 >= f.View().bufferpos) break;
    moves.emplace_back(f.View().movebuffer(at + 1), f.View().movebuffer(at + 2));
    at += kMoveRecordSize;
  }
  return moves;
}

// Random rules of play; the layout and the stone count change at the next New Game.
void RandomRules(Form1& f, std::mt19937_64& pick) {
  auto upTo = [&pick](int hi) { return std::uniform_int_distribution<int>(0, hi)(pick); };
  RuleSettings rules = f.View();
  rules.VStart = upTo(5);
  rules.VNumb = 5 * (1 + upTo(5));
  rules.VRow = upTo(1);
  rules.VOrder = upTo(2);
  rules.VTrans = upTo(2);
  rules.VTrik = upTo(2);
  rules.VExtra = upTo(3);
  rules.VField = upTo(2);
  rules.VOut = upTo(1);
  rules.VEnd = upTo(1);
  f.SetRules(rules);
}

TEST(BestMove, MarksWhatBestTurnThenPlaysAndTouchesNothingElse) {
  std::mt19937_64 pick(20261220);
  int hints = 0, empty = 0, long_ = 0;
  for (int game = 0; game < 24; ++game) {
    Game g(1000 + static_cast<std::uint64_t>(game));
    Form1& f = *g.form;
    RandomRules(f, pick);
    soak::RandomPlayer player(f, 77 + static_cast<std::uint64_t>(game));
    ASSERT_EQ(player.NewGame(), "");
    const int steps = std::uniform_int_distribution<int>(1, 40)(pick);
    for (int step = 0; step < steps; ++step) {
      ASSERT_EQ(player.Step(), "") << player.Recent();
      if (!f.View().DoBestTurn.Enabled || f.View().turn != 1) continue;
      ASSERT_TRUE(f.View().DoBestMove.Enabled);
      SCOPED_TRACE("game " + std::to_string(game) + " step " + std::to_string(step));

      const std::string before = Everything(f);
      g.Sounds();
      const long repaints = g.quiet.host.repaints;
      f.DoBestMove_Click();
      EXPECT_EQ(Everything(f), before);
      EXPECT_TRUE(g.Sounds().empty());
      EXPECT_EQ(g.quiet.host.repaints, repaints);
      const Moves hinted = f.View().hintmoves;
      EXPECT_EQ(f.View().Label1.Caption,
                hinted.empty() ? "No move possible" : "Marked: what Best Turn would play");
      EXPECT_EQ(f.View().SPoint(0).Visible, !hinted.empty());
      ++hints;
      if (hinted.empty()) ++empty;
      if (hinted.size() > 2) ++long_;

      // Asking again changes nothing and gives the same answer.
      f.DoBestMove_Click();
      EXPECT_EQ(f.View().hintmoves, hinted);
      EXPECT_EQ(Everything(f), before);

      const int start = f.View().bufferpos;
      f.DoBestTurn_Click();
      EXPECT_EQ(LoggedMoves(f, start), hinted);
    }
  }
  // The games must have shown the hint in all its forms for the comparison to mean much.
  EXPECT_GT(hints, 100);
  EXPECT_GT(empty, 0);
  EXPECT_GT(long_, 0);
}

// The markers are the ones the search itself draws for the same moves.
TEST(BestMove, ItsMarkersAreThoseOfTheSearch) {
  Game hinted, searched;
  for (Game* g : {&hinted, &searched}) {
    g->SetTurn(1);
    g->Throw(6, 6);  // four moves of six from the Backgammon layout
  }
  hinted.form->DoBestMove_Click();
  searched.form->MoveStone();
  ASSERT_EQ(hinted.form->View().hintmoves.size(), 4u);
  for (int k = 0; k <= 15; ++k) {
    const ShapeControl& a = hinted.form->View().SPoint(k);
    const ShapeControl& b = searched.form->View().SPoint(k);
    EXPECT_EQ(std::tie(a.Left, a.Top, a.Visible), std::tie(b.Left, b.Top, b.Visible)) << k;
  }
  for (int k = 0; k <= 7; ++k) {
    const LineControl& a = hinted.form->View().Line1(k);
    const LineControl& b = searched.form->View().Line1(k);
    EXPECT_EQ(std::tie(a.X1, a.Y1, a.X2, a.Y2, a.Visible),
              std::tie(b.X1, b.Y1, b.X2, b.Y2, b.Visible))
        << k;
  }
  // They go as the computer's go: here with the next drag.
  hinted.form->Form_DragOver(0, 100, 100, 0);
  EXPECT_FALSE(hinted.form->View().SPoint(0).Visible);
  EXPECT_FALSE(hinted.form->View().Line1(0).Visible);
}

// The copy plays nothing, so the silence this game still keeps for a muted effect holds it up
// no more than any other sound.
TEST(BestMove, WaitsForNoSilenceTheGameOwes) {
  // Every sound lasts five seconds, and effects are off: the dice of the throw leave the game
  // owing five seconds of silence.
  class LongSounds : public WaveProbe {
   public:
    long Length() override { return 5000; }
  } longSounds;
  Game g(7, [&](Platform& services) { services.Wave = &longSounds; });
  Form1& f = *g.form;
  f.MSoundSel_Click(0);
  BackgammonThreeAndFive(g);
  ASSERT_GT(f.View().silentuntil, std::chrono::steady_clock::now() + std::chrono::seconds(3));
  const auto start = std::chrono::steady_clock::now();
  f.DoBestMove_Click();
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
  EXPECT_EQ(f.View().hintmoves.size(), 2U);
}

TEST(BestMove, NoMovePossibleClearsTheMarkersAndSaysSo) {
  Game g;
  Form1& f = *g.form;
  MarkEightMoves(g);  // an earlier hint's markers
  ASSERT_TRUE(EveryMarkerUp(f));
  // Every human stone in the in-box and the computer's two-stone blocks on rows 2 to 7.
  g.Position(1, {{1, 15}});
  g.Position(2, {{2, 2}, {3, 2}, {4, 2}, {5, 2}, {6, 2}, {7, 2}, {26, 3}});
  g.SetTurn(1);
  g.Throw(3, 5);
  f.DoBestMove_Click();
  EXPECT_TRUE(f.View().hintmoves.empty());
  EXPECT_EQ(f.View().Label1.Caption, "No move possible");
  for (int k = 0; k <= 15; ++k) EXPECT_FALSE(f.View().SPoint(k).Visible) << k;
  for (int k = 0; k <= 7; ++k) EXPECT_FALSE(f.View().Line1(k).Visible) << k;
}

TEST(BestMove, DisabledWhileBestTurnIs) {
  Game g;
  Form1& f = *g.form;
  EXPECT_FALSE(f.View().DoBestMove.Enabled);  // before the first game
  f.DoBestMove_Click();
  EXPECT_EQ(f.View().Label1.Caption, "Press \"New Game\" to start");
  g.SetTurn(2);
  EXPECT_FALSE(f.View().DoBestMove.Enabled);
  g.SetTurn(1);
  EXPECT_TRUE(f.View().DoBestMove.Enabled);
}

}  // namespace
}  // namespace klossa::testing
