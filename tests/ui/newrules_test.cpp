// SPDX-License-Identifier: GPL-3.0-or-later
// The window under the newer rules: a pinned stone shows beneath its pinner's pile, the bar's
// stones come back in by mouse and by keys, the six faces of the chosen double come and go and
// choose, and the longest move list's twelve small dice stand whole on the board.

#include <gtest/gtest.h>

#include <QTest>
#include <string>
#include <vector>

#include "../support/planted.h"
#include "gamewindow.h"
#include "testdata.h"
#include "ui/doublechoice.h"
#include "ui/keyboardmove.h"
#include "ui/pinnedstones.h"

namespace klossa::test {
namespace {

class NewRulesTest : public UiTest {};

template <typename T>
RuleSettings With(T RuleSettings::*setting, T value) {
  RuleSettings rules;
  rules.*setting = value;
  return rules;
}

QColor At(const QImage& image, QPoint pixel) {
  return image.pixelColor(pixel);
}

// A point of the pinned stone as drawn, clear of the pinning stone on its slot, and the middle of
// the pinning stone.
struct PinProbes {
  QPoint crescent, pinner;
};
PinProbes ProbesOf(GameWindow& game, int position) {
  const Form1& f = game.Game();
  const double x = f.View().slotpos(1, 0, position, 1) + 240;
  const double y = f.View().slotpos(2, 0, position, 1) + 240;
  const QPointF shift = PinnedShift(f, position);
  // Past the keyboard's frame about the slots, inside the drawn stone.
  const double beyond = shift.x() > 0 ? 195 : -195;
  return {game.Pixel(x + shift.x() + beyond, y + shift.y()), game.Pixel(x, y)};
}

// The human lands on a lone computer stone and pins it; the stone shows beside the human's.
TEST_F(NewRulesTest, AStonePinnedInPlayShowsBesideThePinnersStone) {
  GameWindow game;
  Form1& f = game.Game();
  f.SetRules(With(&RuleSettings::VSingle, 1));
  game.StartHumanGame(3, 5);
  f.LayPosition(2, {{5, 1}, {26, 14}});
  game.Window().Run([] {});
  const PinProbes probes = ProbesOf(game, 5);
  EXPECT_FALSE(Near(At(game.Grab(), probes.crescent), kComputerColour));
  game.Drag(game.TopHumanStone(2), game.PlaceOf(5));
  ASSERT_EQ(f.View().board.pinned(5), 2);
  const QImage image = game.Grab();
  EXPECT_TRUE(Near(At(image, probes.crescent), kComputerColour));
  EXPECT_TRUE(Near(At(image, probes.pinner), kHumanColour));
  EXPECT_TRUE(PositionText(f, 5).endsWith("the computer's stone pinned"))
      << PositionText(f, 5).toStdString();
}

// Either side's pinned stone lies under the other's pile in every theme: the computer's pile is
// drawn before the human's stones, so its pinned human stone must not be drawn over it.
TEST_F(NewRulesTest, EitherSidesPinnedStoneLiesUnderThePileInEveryTheme) {
  struct Case {
    int pinned;
    QColor pinnedColour, pinnerColour;
    const char* words;
  };
  const Case cases[] = {{1, kHumanColour, kComputerColour, "your stone pinned"},
                        {2, kComputerColour, kHumanColour, "the computer's stone pinned"}};
  for (int theme = 0; theme <= 2; ++theme) {
    for (const Case& c : cases) {
      for (const int position : {2, 8, 13, 14, 19, 25}) {
        SCOPED_TRACE("theme " + std::to_string(theme) + ", pinned " + std::to_string(c.pinned) +
                     ", position " + std::to_string(position));
        ClearSettings();
        GameWindow game;
        game.Window().Action("MStonesSel", theme)->trigger();
        Form1& f = game.Game();
        game.StartHumanGame(3, 5);
        const int pinner = 3 - c.pinned;
        f.LayPosition(c.pinned, {{position, 1}, {c.pinned == 1 ? 1 : 26, 14}});
        f.LayPosition(pinner, {{position, 2}, {pinner == 1 ? 1 : 26, 13}});
        // Planted: a pin the pinner's second stone joined, which play reaches only over turns.
        Planted(f).board.pinned(position) = static_cast<std::uint8_t>(c.pinned);
        game.Window().Run([] {});
        const PinProbes probes = ProbesOf(game, position);
        const QImage image = game.Grab();
        EXPECT_TRUE(Near(At(image, probes.crescent), c.pinnedColour));
        EXPECT_TRUE(Near(At(image, probes.pinner), c.pinnerColour));
        EXPECT_TRUE(game.Board().BoardRect().contains(
            game.Board().ToPixels(PinnedDrawnRect(f, PinnedStones(f).at(0)).center())));
        EXPECT_TRUE(PositionText(f, position).endsWith(c.words));
      }
    }
  }
}

// Taken stones wait on the bar, the top of the in-box's pile: the player brings one back in by
// dragging it and by the keys, whose walk reaches the in-box.
TEST_F(NewRulesTest, AStoneOnTheBarComesBackInByMouseAndByKeys) {
  for (const bool keys : {false, true}) {
    SCOPED_TRACE(keys ? "keys" : "mouse");
    ClearSettings();
    GameWindow game;
    Form1& f = game.Game();
    f.SetRules(With(&RuleSettings::VIn, std::uint8_t{1}));
    game.StartHumanGame(3, 5);
    f.LayPosition(1, {{1, 2}, {13, 5}, {18, 3}, {20, 5}});
    // Planted: two stones on the bar, as a computer's take leaves them, without its turn.
    Planted(f).board.bar(1) = 1;
    f.LayBar();
    game.Window().Run([] {});
    const PictureControl& top = f.View().Image1(f.FindPiece(1, 1));
    EXPECT_EQ(top.Top, f.View().slotpos(2, 1, 1, 1));
    EXPECT_GT(top.Top, 2000) << "the bar's stone stands by the middle line";
    EXPECT_TRUE(PositionText(f, 1).contains("(1 on the bar)"));
    EXPECT_EQ(f.DropTargets(13), std::vector<int>{}) << "the bar goes first";
    if (keys) {
      QTest::keyClick(&game.Board(), Qt::Key_Home);
      ASSERT_EQ(game.Board().FocusPosition(), 1);
      QTest::keyClick(&game.Board(), Qt::Key_Return);
      ASSERT_EQ(game.Board().TargetPosition(), 4);
      QTest::keyClick(&game.Board(), Qt::Key_Return);
    } else {
      game.Drag(game.TopHumanStone(1), game.PlaceOf(4));
    }
    EXPECT_EQ(f.View().board.bar(1), 0);
    EXPECT_EQ(f.View().board(4, 1), 1);
    EXPECT_EQ(f.View().board(1, 1), 1);
  }
}

// The 1-2 under the chosen double: the human plays the 1 and the 2 by drags.
void PlayTheOneAndTwo(GameWindow& game) {
  Form1& f = game.Game();
  f.SetRules(With(&RuleSettings::VTrik, 2));
  game.StartHumanGame(2, 1);
  for (int played = 0; played < 2; ++played) {
    for (int from : PickablePositions(f)) {
      const std::vector<int> targets = f.DropTargets(from);
      if (targets.empty()) continue;
      game.Drag(game.TopHumanStone(from), game.PlaceOf(targets.front()));
      break;
    }
  }
  ASSERT_EQ(f.View().donemoves, 2);
}

bool FacesDrawn(GameWindow& game) {
  const QImage image = game.Grab();
  for (int face = 1; face <= 6; ++face) {
    const QRectF die = ChoiceFace(face);
    if (!Near(At(image, game.Pixel(die.center().x(), die.center().y())), kDiceColour)) return false;
  }
  return true;
}

TEST_F(NewRulesTest, TheSixFacesShowOnlyWhileTheChoiceIsDueAndAClickChooses) {
  GameWindow game;
  Form1& f = game.Game();
  f.SetRules(With(&RuleSettings::VTrik, 2));
  game.StartHumanGame(2, 1);
  EXPECT_FALSE(FacesDrawn(game));
  EXPECT_EQ(game.Board().FocusedFace(), 0);
  PlayTheOneAndTwo(game);
  ASSERT_TRUE(f.View().choicedue);
  EXPECT_TRUE(FacesDrawn(game));
  // The keyboard is on the faces, not on stones that have nothing to play.
  EXPECT_FALSE(game.Board().FramesShown());
  EXPECT_EQ(game.Board().FocusedFace(), 1);
  EXPECT_TRUE(game.Board().accessibleName().startsWith("Choosing the double"));
  EXPECT_TRUE(game.Board().accessibleDescription().contains(Form1::ChooseCaption));
  EXPECT_EQ(game.Window().Strip().Shown().turn, "Your turn: choose your double");
  // A click beside the faces, on the panel, chooses nothing.
  const QRectF panel = ChoicePanel();
  QTest::mouseClick(&game.Board(), Qt::LeftButton, {},
                    game.Pixel(panel.left() + 40, panel.top() + 40));
  EXPECT_TRUE(f.View().choicedue);
  const QRectF four = ChoiceFace(4);
  QTest::mouseClick(&game.Board(), Qt::LeftButton, {},
                    game.Pixel(four.center().x(), four.center().y()));
  EXPECT_FALSE(f.View().choicedue);
  EXPECT_EQ(f.View().doublechosen, 4);
  EXPECT_FALSE(FacesDrawn(game));
  EXPECT_EQ(game.Board().FocusedFace(), 0);
  EXPECT_TRUE(game.Board().FramesShown()) << "the keyboard is back on the stones";
  EXPECT_EQ(game.Window().Strip().Shown().turn, "Your turn: double 4, 4 moves left");
  EXPECT_TRUE(game.Board().accessibleDescription().contains("Double chosen: 4"));
}

TEST_F(NewRulesTest, TheKeysChooseTheDouble) {
  struct Case {
    std::vector<Qt::Key> keys;
    int face;
  };
  const std::vector<Case> cases = {{{Qt::Key_5}, 5},
                                   {{Qt::Key_Right, Qt::Key_Right, Qt::Key_Return}, 3},
                                   {{Qt::Key_Left, Qt::Key_Space}, 6},
                                   {{Qt::Key_End, Qt::Key_Up, Qt::Key_Enter}, 5},
                                   {{Qt::Key_Down, Qt::Key_9, Qt::Key_0, Qt::Key_1}, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE("face " + std::to_string(c.face));
    ClearSettings();
    GameWindow game;
    PlayTheOneAndTwo(game);
    ASSERT_TRUE(game.Game().View().choicedue);
    for (Qt::Key key : c.keys) QTest::keyClick(&game.Board(), key);
    EXPECT_FALSE(game.Game().View().choicedue);
    EXPECT_EQ(game.Game().View().doublechosen, c.face);
    EXPECT_TRUE(game.Board().FramesShown());
  }
}

TEST_F(NewRulesTest, ADigitKeyOutsideTheChoiceChoosesNothing) {
  GameWindow game;
  Form1& f = game.Game();
  f.SetRules(With(&RuleSettings::VTrik, 2));
  game.StartHumanGame(2, 1);
  QTest::keyClick(&game.Board(), Qt::Key_3);
  EXPECT_EQ(f.View().doublechosen, 0);
  EXPECT_EQ(f.View().donemoves, 0);
}

// Twelve entries (a double 1 under the second doubles rule): every small die is drawn whole on
// the board, apart from the dice, at a small, a middling and a large window.
TEST_F(NewRulesTest, TwelveSmallDiceStandWholeOnTheBoardAtEverySize) {
  GameWindow game;
  Form1& f = game.Game();
  f.SetRules(With(&RuleSettings::VTrans, 2));
  game.StartHumanGame(1, 1);
  ASSERT_EQ(f.View().movesnum, 12);
  for (const QSize size : {QSize(800, 600), QSize(1280, 900), QSize(1920, 1080)}) {
    SCOPED_TRACE(std::to_string(size.width()));
    game.Window().resize(size);
    QCoreApplication::processEvents();
    const QImage image = game.Grab();
    const QRectF board = game.Board().BoardRect();
    for (int k = 0; k < 12; ++k) {
      const PictureControl& die = f.View().ImDiceS(k);
      ASSERT_TRUE(die.Visible) << k;
      const QRectF drawn(
          game.Board().ToPixels(QPointF(die.Left, die.Top)),
          game.Board().ToPixels(QPointF(die.Left + die.Width, die.Top + die.Height)));
      EXPECT_TRUE(board.contains(drawn)) << k;
      for (int big = 0; big <= 1; ++big) {
        const PictureControl& d = f.View().ImDice(big);
        EXPECT_FALSE(QRectF(d.Left, d.Top, d.Width, d.Height)
                         .intersects(QRectF(die.Left, die.Top, die.Width, die.Height)));
      }
      EXPECT_TRUE(Near(At(image, drawn.center().toPoint()), kDiceColour)) << k;
      EXPECT_TRUE(Near(At(image, (drawn.topLeft() + QPointF(2, 2)).toPoint()), kDiceColour)) << k;
      EXPECT_TRUE(Near(At(image, (drawn.bottomRight() - QPointF(3, 3)).toPoint()), kDiceColour))
          << k;
    }
  }
}

}  // namespace
}  // namespace klossa::test
