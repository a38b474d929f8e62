// SPDX-License-Identifier: GPL-3.0-or-later
// While the computer plays: the player's keys and drags are thrown away, not replayed when its
// turn is over, the pointer says the game is busy, and the menus show the game's true state at
// every paint.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QMenuBar>
#include <QMessageBox>
#include <QMouseEvent>
#include <QTest>
#include <QTimer>

#include "gamewindow.h"
#include "../support/planted.h"

namespace klossa::test {
namespace {

// The log up to its position.
std::vector<std::uint8_t> LogBytes(const Form1& form) {
  std::vector<std::uint8_t> bytes;
  for (int at = 0; at < form.View().bufferpos; ++at) bytes.push_back(form.View().movebuffer(at));
  return bytes;
}

// A wave device whose every sound lasts a few reads of its mode, as a real one takes its time,
// so the game waits (and the window paints) between the computer's moves. The hooks let a test
// act while the game waits and when a sound starts.
class PacedWave : public SilentMedia {
 public:
  void Command(const std::string& command) override {
    SilentMedia::Command(command);
    if (command == "Play") {
      reads = readsPerSound;
      if (onPlay) onPlay(fileName);
    }
  }
  int Mode() override {
    if (reads <= 0) return SilentMedia::Mode();
    --reads;
    if (whileWaiting) whileWaiting();
    return kModePlaying;
  }
  int readsPerSound = 3;
  int reads = 0;
  std::function<void()> whileWaiting;
  std::function<void(const std::string&)> onPlay;
};

class BusyTest : public UiTest {
 protected:
  void SetUp() override {
    window().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window()));
    game.StartHumanGame(3, 5);
    Planted(form()).platform.Wave = &wave;  // planted: the paced device from the turn under test
    game.QueueThrow(6, 2);  // the computer's
    game.QueueThrow(4, 1);  // the human's next
  }
  MainWindow& window() { return game.Window(); }
  Form1& form() { return game.Game(); }

  GameWindow game;
  PacedWave wave;
};

void PostDrag(QWidget& view, QPoint from, QPoint to) {
  const QPointF global = view.mapToGlobal(QPointF(from));
  QCoreApplication::postEvent(&view, new QMouseEvent(QEvent::MouseButtonPress, QPointF(from),
                                                     global, Qt::LeftButton, Qt::LeftButton, {}));
  QCoreApplication::postEvent(
      &view, new QMouseEvent(QEvent::MouseMove, QPointF(to), view.mapToGlobal(QPointF(to)),
                             Qt::NoButton, Qt::LeftButton, {}));
  QCoreApplication::postEvent(
      &view, new QMouseEvent(QEvent::MouseButtonRelease, QPointF(to), view.mapToGlobal(QPointF(to)),
                             Qt::LeftButton, Qt::NoButton, {}));
}

void PostKey(QWidget& widget, Qt::Key key, Qt::KeyboardModifiers modifiers) {
  QCoreApplication::postEvent(&widget, new QKeyEvent(QEvent::KeyPress, key, modifiers));
  QCoreApplication::postEvent(&widget, new QKeyEvent(QEvent::KeyRelease, key, modifiers));
}

TEST_F(BusyTest, KeysAndDragsDuringTheComputersTurnAreDroppedNotReplayed) {
  int undos = 0;
  QObject::connect(window().Action("MUndo"), &QAction::triggered, [&undos] { ++undos; });
  bool sentWhilePlaying = false, draggedWhilePlaying = false, busyPointer = false;
  wave.readsPerSound = 20;  // long enough for the busy pointer to show
  wave.whileWaiting = [&] {
    if (form().View().turn != 2) return;
    busyPointer = busyPointer || (QGuiApplication::overrideCursor() &&
                                  QGuiApplication::overrideCursor()->shape() == Qt::WaitCursor);
    if (sentWhilePlaying) return;
    // As the player would: Ctrl+Z, and a stone dragged from row 13 five rows on.
    sentWhilePlaying = true;
    QTest::keyClick(&window(), Qt::Key_Z, Qt::ControlModifier);
    // The board's own keys too: the focus frame on, a stone taken in hand.
    QTest::keyClick(&game.Board(), Qt::Key_Right);
    QTest::keyClick(&game.Board(), Qt::Key_Return);
    const QPoint from = game.TopHumanStone(13);
    QTest::mousePress(&game.Board(), Qt::LeftButton, {}, from);
    QTest::mouseMove(&game.Board(), game.PlaceOf(18));
    draggedWhilePlaying = game.Board().Dragging();
    QTest::mouseRelease(&game.Board(), Qt::LeftButton, {}, game.PlaceOf(18));
  };
  // The same again as input still waiting in the queue when the turn ends: a drag that the
  // human's new throw of 4 and 1 would allow (row 2 to row 3), and Ctrl+Z.
  bool queued = false;
  wave.onPlay = [&](const std::string& file) {
    if (file != "dicethrw.wav" || form().View().turn != 1 || !window().Busy() || queued) return;
    queued = true;
    PostDrag(game.Board(), game.TopHumanStone(2), game.PlaceOf(3));
    PostKey(game.Board(), Qt::Key_Z, Qt::ControlModifier);
    PostKey(game.Board(), Qt::Key_Return, {});
  };

  window().Action("MChange")->trigger();
  ASSERT_TRUE(sentWhilePlaying) << "the computer's turn never waited";
  ASSERT_TRUE(queued);
  EXPECT_FALSE(draggedWhilePlaying);
  EXPECT_TRUE(busyPointer);
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << "the busy pointer goes with the turn";
  ASSERT_EQ(form().View().turn, 1);
  ASSERT_EQ(form().View().dice(0) + form().View().dice(1), 5);
  const std::vector<std::uint8_t> log = LogBytes(form());
  const auto board = form().View().board;
  const std::size_t sounds = wave.played.size();

  QTest::qWait(100);  // the event loop runs: nothing left over may act now
  EXPECT_EQ(undos, 0);
  EXPECT_FALSE(window().Action("MRedo")->isEnabled());
  EXPECT_EQ(wave.played.size(), sounds) << "no stone was set down, no remark made";
  EXPECT_EQ(form().View().donemoves, 0) << "no move was played from the new throw";
  EXPECT_TRUE(form().View().board == board);
  EXPECT_EQ(LogBytes(form()), log);
  EXPECT_EQ(form().View().Label1.Caption, "Human");
  EXPECT_FALSE(game.Board().Dragging());
  EXPECT_EQ(game.Board().TargetPosition(), 0) << "no stone was taken in hand with the keys";

  // Input given now, with the game waiting for the player, is carried out as ever.
  QTest::keyClick(&window(), Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(undos, 1);
}

// Paints the menu bar and the board while the handler runs, noting each time whether the menu
// bar's commands agree with the game's.
class PaintProbe : public QObject {
 public:
  PaintProbe(MainWindow& window, Form1& form) : window_(window), form_(form) {}
  int paints = 0, paintsInComputerTurn = 0, changeShownDisabled = 0;
  std::vector<std::string> disagreements;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::Paint || !window_.Busy()) return false;
    ++paints;
    if (form_.View().turn == 2) ++paintsInComputerTurn;
    for (const MenuEntry* entry :
         {&form_.View().NewGame, &form_.View().MChange, &form_.View().DoBestTurn,
          &form_.View().DoBestMove, &form_.View().MUndo, &form_.View().MRedo}) {
      if (window_.Action(entry->Name)->isEnabled() != entry->Enabled) {
        disagreements.push_back(entry->Name + " at paint " + std::to_string(paints));
      }
    }
    if (form_.View().turn == 2 && !window_.Action("MChange")->isEnabled()) ++changeShownDisabled;
    (void)watched;
    return false;
  }

 private:
  MainWindow& window_;
  Form1& form_;
};

TEST_F(BusyTest, TheMenusShowTheirTrueStateAtEveryPaintDuringTheComputersTurn) {
  PaintProbe probe(window(), form());
  window().menuBar()->installEventFilter(&probe);
  game.Board().installEventFilter(&probe);
  window().Action("DoBestTurn")->trigger();
  window().menuBar()->removeEventFilter(&probe);
  game.Board().removeEventFilter(&probe);
  EXPECT_GT(probe.paintsInComputerTurn, 0);
  EXPECT_GT(probe.changeShownDisabled, 0) << "Change Turn is shown greyed out while it plays";
  EXPECT_TRUE(probe.disagreements.empty()) << probe.disagreements.front();
  EXPECT_TRUE(window().Action("MChange")->isEnabled());
}

TEST_F(BusyTest, AQuickHandlerKeepsTheInputQueuedBehindIt) {
  // The first move of a drag runs a handler that waits for nothing; the rest of the drag,
  // already queued, goes on and is dropped as usual.
  Planted(form()).platform.Wave = &game.wave;
  const int log = form().View().bufferpos;
  PostDrag(game.Board(), game.TopHumanStone(2), game.PlaceOf(5));
  QTest::qWait(50);
  EXPECT_EQ(form().View().board(5, 1), 1);
  EXPECT_EQ(form().View().bufferpos, log + 3);
}

// A handler that stops to ask the player something: the question's own dialog takes the
// answer, by mouse and by keyboard, while everything else stays guarded.
TEST_F(BusyTest, AQuestionAskedInsideAHandlerCanBeAnswered) {
  std::vector<QMessageBox::StandardButton> answers;
  int undos = 0;
  QObject::connect(window().Action("MUndo"), &QAction::triggered, [&undos] { ++undos; });
  window().Run([&] {
    for (const bool byMouse : {true, false}) {
      QMessageBox box(QMessageBox::Question, "New Game", "Start a new game?",
                      QMessageBox::Yes | QMessageBox::No, &window());
      box.setDefaultButton(QMessageBox::Yes);
      QTimer::singleShot(50, &box, [&] {
        QTest::keyClick(&window(), Qt::Key_Z, Qt::ControlModifier);  // not for the question
        if (byMouse) {
          QTest::mouseClick(box.button(QMessageBox::No), Qt::LeftButton);
        } else {
          QTest::keyClick(box.focusWidget() ? box.focusWidget() : &box, Qt::Key_Return);
        }
      });
      QTimer::singleShot(3000, &box, [&box] { box.done(-1); });  // never hang the tests
      answers.push_back(static_cast<QMessageBox::StandardButton>(box.exec()));
    }
  });
  EXPECT_EQ(answers, (std::vector<QMessageBox::StandardButton>{QMessageBox::No, QMessageBox::Yes}));
  EXPECT_EQ(undos, 0);
}

}  // namespace
}  // namespace klossa::test
