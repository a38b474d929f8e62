// SPDX-License-Identifier: GPL-3.0-or-later
// The board repaints only what changed: what reaches the screen after a computer's turn, a drag
// or an undo is the same picture a full repaint draws, and the repaints stay small.

#include <gtest/gtest.h>

#include <QEvent>
#include <QPaintEvent>
#include <QScreen>
#include <QTest>
#include <QWindow>
#include <vector>

#include "../support/planted.h"
#include "gamewindow.h"
#include "testdata.h"
#include "ui/keyboardmove.h"

namespace klossa::test {
namespace {

// The area of every paint of the board, in pixels.
class PaintLog : public QObject {
 public:
  explicit PaintLog(QWidget* board) : board_(board) { board->installEventFilter(this); }
  ~PaintLog() override { board_->removeEventFilter(this); }
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == board_ && event->type() == QEvent::Paint) {
      long area = 0;
      for (const QRect& part : static_cast<QPaintEvent*>(event)->region()) {
        area += long{part.width()} * part.height();
      }
      areas.push_back(area);
    }
    return false;
  }
  std::vector<long> areas;

 private:
  QWidget* board_;
};

class PartialRepaintTest : public UiTest {
 protected:
  void SetUp() override {
    game.Window().resize(1280, 880);
    QCoreApplication::processEvents();
    game.StartHumanGame(3, 5);
    Settle();
  }

  static void Settle() {
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
  }

  // What the window system was last given for the board.
  QImage OnScreen() {
    QWidget& board = game.Board();
    const QPoint at = board.mapTo(board.window(), QPoint(0, 0));
    QScreen* screen = board.window()->windowHandle()->screen();
    return screen
        ->grabWindow(board.window()->winId(), at.x(), at.y(), board.width(), board.height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
  }
  // What a repaint of everything draws.
  QImage Full() { return game.Board().grab().toImage().convertToFormat(QImage::Format_RGB32); }

  // Pixels that differ by more than a rounding step.
  static int Differing(const QImage& a, const QImage& b) {
    if (a.size() != b.size()) return a.width() * a.height();
    int count = 0;
    for (int y = 0; y < a.height(); ++y) {
      for (int x = 0; x < a.width(); ++x) {
        if (!Near(a.pixelColor(x, y), b.pixelColor(x, y), 3)) ++count;
      }
    }
    return count;
  }

  long BoardArea() { return long{game.Board().width()} * game.Board().height(); }

  GameWindow game;
};

TEST_F(PartialRepaintTest, AComputerTurnLeavesTheScreenAsAFullRepaintWouldDrawIt) {
  PaintLog log(&game.Board());
  game.QueueThrow(6, 4);  // the computer's next throw after Best Turn plays the human's
  game.QueueThrow(2, 3);
  game.Window().Action("DoBestTurn")->trigger();
  Settle();
  const std::vector<long> areas = log.areas;  // before the full repaint that compares
  EXPECT_EQ(Differing(OnScreen(), Full()), 0);
  // The moves and the bar's steps: several paints, none of them near the whole board.
  ASSERT_GT(areas.size(), 3u);
  for (const long area : areas) EXPECT_LT(area, BoardArea() / 8);
}

// The row numbers are no control of the game's: the small repaints of a turn, and the status
// line's changes over the top edge, leave them as a full repaint draws them.
TEST_F(PartialRepaintTest, RowNumbersStayWholeThroughAComputerTurn) {
  game.Window().Action("MRowNum", 0)->trigger();
  Settle();
  ASSERT_TRUE(game.Game().View().rownumbers);
  EXPECT_EQ(Differing(OnScreen(), Full()), 0);
  game.QueueThrow(6, 4);
  game.QueueThrow(2, 3);
  game.Window().Action("DoBestTurn")->trigger();
  Settle();
  EXPECT_EQ(Differing(OnScreen(), Full()), 0);
}

TEST_F(PartialRepaintTest, TheBarShrinksShapeByShapeToItsOuterEdge) {
  // The bar stands partly past the board's right edge; every shape goes whole. Planted: the bar
  // shrunk by hand as the search shrinks it.
  Form1& form = game.Game();
  Host& host = *form.View().platform.Window;
  for (int k = 0; k <= 24; ++k) {
    Planted(form).Think(k).Width = 165;
    Planted(form).Think(k).Visible = true;
  }
  host.RepaintNow();
  for (int k = 24; k >= 0; --k) {
    Planted(form).Think(k).Width = 0;
    Planted(form).Think(k).Visible = false;
    host.RepaintNow();
    if (k % 8 == 0) {
      EXPECT_EQ(Differing(OnScreen(), Full()), 0) << "shape " << k;
    }
  }
}

TEST_F(PartialRepaintTest, UndoAndRedoLeaveNothingBehind) {
  game.Window().Action("DoBestTurn")->trigger();
  Settle();
  for (const char* action : {"MUndo", "MUndo", "MRedo", "MUndo"}) {
    game.Window().Action(action)->trigger();
    Settle();
    EXPECT_EQ(Differing(OnScreen(), Full()), 0) << action;
  }
}

// A pinned stone is drawn off its slot: the pin made, a drag over its row and the pin let go
// each leave the screen as a full repaint draws it.
TEST_F(PartialRepaintTest, APinMadeAndLetGoLeavesNothingBehind) {
  Form1& form = game.Game();
  RuleSettings rules;
  rules.VSingle = 1;
  form.SetRules(rules);
  form.LayPosition(2, {{5, 1}, {26, 14}});
  game.Window().Run([] {});
  Settle();
  // The drop as the window runs a handler, with none of a drag's own repaints.
  auto drop = [&](int from, int to) {
    const QPointF at = DropPoint(form, to);
    const int stone = form.FindPiece(1, from);
    game.Window().Run([&] { form.Form_DragDrop(stone, at.x(), at.y()); });
    Settle();
  };
  drop(2, 5);
  ASSERT_EQ(form.View().board.pinned(5), 2);
  EXPECT_EQ(Differing(OnScreen(), Full()), 0) << "pinned";
  // Held over the pinned row, then let go on the far side of it.
  const QPoint from = game.TopHumanStone(5);
  QTest::mousePress(&game.Board(), Qt::LeftButton, {}, from);
  QTest::mouseMove(&game.Board(), from + QPoint(0, 30));
  QTest::mouseMove(&game.Board(), game.PlaceOf(5) + QPoint(-20, 10));
  Settle();
  EXPECT_EQ(Differing(OnScreen(), Full()), 0) << "over the row";
  QTest::mouseRelease(&game.Board(), Qt::LeftButton, {}, game.PlaceOf(5));
  Settle();
  drop(5, 10);
  ASSERT_EQ(form.View().board.pinned(5), 0);
  EXPECT_EQ(Differing(OnScreen(), Full()), 0) << "let go";
}

// The faces of the chosen double come and go whole with the choice.
TEST_F(PartialRepaintTest, TheFacesOfTheDoubleComeAndGoWhole) {
  Form1& form = game.Game();
  RuleSettings rules;
  rules.VTrik = 2;
  form.SetRules(rules);
  game.StartHumanGame(2, 1);
  Settle();
  game.Drag(game.TopHumanStone(2), game.PlaceOf(3));
  game.Drag(game.TopHumanStone(2), game.PlaceOf(4));
  Settle();
  ASSERT_TRUE(form.View().choicedue);
  EXPECT_EQ(Differing(OnScreen(), Full()), 0) << "shown";
  QTest::keyClick(&game.Board(), Qt::Key_Right);
  Settle();
  EXPECT_EQ(Differing(OnScreen(), Full()), 0) << "the frame moved";
  QTest::keyClick(&game.Board(), Qt::Key_3);
  Settle();
  ASSERT_EQ(form.View().doublechosen, 3);
  EXPECT_EQ(Differing(OnScreen(), Full()), 0) << "chosen";
}

TEST_F(PartialRepaintTest, ADragRepaintsOnlyTheStoneInTheHand) {
  const QPoint from = game.TopHumanStone(2);
  const QPoint to = game.PlaceOf(5);
  QTest::mousePress(&game.Board(), Qt::LeftButton, {}, from);
  Settle();
  PaintLog log(&game.Board());
  for (int step = 1; step <= 8; ++step) {
    QTest::mouseMove(&game.Board(), from + (to - from) * step / 8);
    Settle();
  }
  const std::vector<long> areas = log.areas;
  // The stone in the hand, drawn over the board where the pointer is.
  EXPECT_EQ(Differing(OnScreen(), Full()), 0);
  ASSERT_FALSE(areas.empty());
  // The first move also clears the computer's markers; every later one is two stones' worth.
  const long stone = [&] {
    const QRectF r(game.Board().ToPixels({0, 0}), game.Board().ToPixels({480, 480}));
    return static_cast<long>((r.width() + 4) * (r.height() + 4));
  }();
  for (std::size_t i = 1; i < areas.size(); ++i) EXPECT_LE(areas[i], 2 * stone) << i;
  QTest::mouseRelease(&game.Board(), Qt::LeftButton, {}, to);
  Settle();
  EXPECT_EQ(game.Game().View().board(5, 1), 1);
  EXPECT_EQ(Differing(OnScreen(), Full()), 0);
}

TEST_F(PartialRepaintTest, ARefusedDropPutsTheStoneBackWhole) {
  game.Drag(game.TopHumanStone(2), game.PlaceOf(6));  // no 4 was thrown
  Settle();
  EXPECT_EQ(game.Game().View().board(2, 1), 2);
  EXPECT_EQ(Differing(OnScreen(), Full()), 0);
}

TEST_F(PartialRepaintTest, AControlChangedAndChangedBackUnderAnotherPaintIsCleanedUp) {
  // A stone moves without a repaint of its own, a paint of another overlay shows it at its new
  // place, and it moves back before the game repaints: that place must still be cleaned up.
  // Planted: the stone moved by hand, as a procedure moves it between repaints.
  Form1& form = game.Game();
  PictureControl& stone = Planted(form).Image1(form.FindPiece(1, 2));
  const int left = stone.Left;
  stone.Left = 5000;
  game.Board().repaint();  // the whole board, as a window system's expose would
  stone.Left = left;
  game.Board().RepaintChanged();
  EXPECT_EQ(Differing(OnScreen(), Full()), 0);
  stone.Left = 5000;
  game.Board().repaint(QRect(game.Pixel(5200, stone.Top + 200), QSize(8, 8)));  // a part of it
  stone.Left = left;
  game.Board().RepaintChanged();
  EXPECT_EQ(Differing(OnScreen(), Full()), 0);
}

}  // namespace
}  // namespace klossa::test
