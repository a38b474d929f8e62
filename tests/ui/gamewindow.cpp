// SPDX-License-Identifier: GPL-3.0-or-later
#include "gamewindow.h"

#include <QApplication>
#include <QFile>
#include <QTest>

#include "testdata.h"

namespace klossa::test {

void ClearSettings() {
  QFile::remove(SettingsFilePath());
}

// The window gets raw pointers to the services, so these are made first; window_ is declared after
// them in the class and is therefore destroyed before them.
GameWindow::GameWindow(const QString& dataDirectory, std::function<std::chrono::milliseconds()> media) {
  const QString directory =
      dataDirectory.isEmpty() ? TestData::Shared().Directory() : dataDirectory;
  settings = std::make_unique<QtSettingsStore>();
  files = std::make_unique<DirectoryFiles>(directory.toStdString());
  GameSetup setup;
  setup.services =
      Platform{&wave, &sequencer, settings.get(), &random, files.get(), &screen, nullptr};
  setup.dataDirectory = directory.toStdString();
  setup.settingsFile = settings->FileName().toStdString();
  setup.media = std::move(media);
  setup.settingsProblem = settings->LoadProblem();
  // The lambda holds its own share of the vector, so messages sent while the window closes still
  // have a place to go.
  setup.tell = [told = told](const QString& text, bool) { told->push_back(text); };
  window_ = std::make_unique<MainWindow>(setup);
  window_->Load();
  window_->show();
  // A constructor cannot use ASSERT_TRUE, which returns, so a window that never shows is recorded
  // as a failure and the test runs on.
  EXPECT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
}

GameWindow::~GameWindow() {
  // A test may have closed the window itself, and then it is not closed a second time.
  if (window_->isVisible()) window_->close();
}

void GameWindow::QueueThrow(int a, int b) {
  random.QueueDie(a);
  random.QueueDie(b);
}

void GameWindow::StartHumanGame(int a, int b) {
  // Throws are used up in the order queued: 11 against 3 gives the human the turn, and a and b
  // come next.
  QueueThrow(6, 5);  // the human's start throw
  QueueThrow(2, 1);  // the computer's
  QueueThrow(a, b);
  Window().Action("NewGame")->trigger();
  ASSERT_EQ(Game().View().turn, 1);
  // The sum holds whichever die shows which number: 3 and 5 give 8 either way.
  ASSERT_EQ(Game().View().dice(0) + Game().View().dice(1), a + b);
}

QPoint GameWindow::Pixel(double x, double y) {
  return Board().ToPixels({x, y}).toPoint();
}

QPoint GameWindow::CentreOf(const PictureControl& stone) {
  return Pixel(stone.Left + stone.Width / 2.0, stone.Top + stone.Height / 2.0);
}

QPoint GameWindow::TopHumanStone(int from) {
  const int index = Game().FindPiece(1, from);
  EXPECT_GE(index, 0) << "no human stone at " << from;
  return CentreOf(Game().View().Image1(index));
}

QPoint GameWindow::PlaceOf(int to) {
  // The first argument of slotpos picks the coordinate, 1 for left and 2 for top; the point lies
  // 384 twips into slot 0 both ways.
  return Pixel(Game().View().slotpos(1, 0, to, 1) + 384, Game().View().slotpos(2, 0, to, 1) + 384);
}

void GameWindow::Drag(QPoint from, QPoint to) {
  QTest::mousePress(&Board(), Qt::LeftButton, {}, from);
  QTest::mouseMove(&Board(), (from + to) / 2);
  QTest::mouseMove(&Board(), to);
  QTest::mouseRelease(&Board(), Qt::LeftButton, {}, to);
}

QImage GameWindow::Grab() {
  Board().repaint();
  return Board().grab().toImage();
}

}  // namespace klossa::test
