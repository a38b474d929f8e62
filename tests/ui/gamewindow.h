// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The real main window with quiet services: silent media, a seeded generator whose throws can be
// set in advance, a fixed true-colour screen, and the real settings store in the tests' own
// settings folder.

#include <gtest/gtest.h>

#include <QImage>
#include <QPoint>
#include <memory>
#include <vector>

#include "testing/fakes.h"
#include "ui/mainwindow.h"
#include "ui/qtsettingsstore.h"

namespace klossa::test {

class GameWindow {
 public:
  // media stands for the sound layer's notifications, run by the window's timer when it says.
  explicit GameWindow(const QString& dataDirectory = QString(), std::function<std::chrono::milliseconds()> media = {});
  ~GameWindow();

  MainWindow& Window() { return *window_; }
  Form1& Game() { return window_->Game(); }
  BoardView& Board() { return window_->Board(); }

  // Throws to come, in order: two dice each.
  void QueueThrow(int a, int b);
  // A game in which the human has thrown higher and then throws a and b.
  void StartHumanGame(int a, int b);

  // The centre of a control or of a point in twips, in the board view's pixels.
  QPoint Pixel(double x, double y);
  QPoint CentreOf(const PictureControl& stone);
  // The centre of the top human stone at position from.
  QPoint TopHumanStone(int from);
  // A point of position to where the drop handler finds that position.
  QPoint PlaceOf(int to);

  // Drags with the mouse from one pixel of the board view to another.
  void Drag(QPoint from, QPoint to);
  QImage Grab();

  SilentMedia wave, sequencer;
  ScriptedRandom random{7};
  FixedScreen screen;
  std::unique_ptr<QtSettingsStore> settings;
  std::unique_ptr<DirectoryFiles> files;
  // What the window told the player (a test never waits on a message box); shared, so a test
  // can still read it once the window is gone.
  std::shared_ptr<std::vector<QString>> told = std::make_shared<std::vector<QString>>();

 private:
  std::unique_ptr<MainWindow> window_;
};

// Removes the tests' settings file, so each test starts from an empty store.
void ClearSettings();

// A fixture whose store is emptied before any of its members (a window) is built.
class UiTest : public ::testing::Test {
 protected:
  UiTest() { ClearSettings(); }
};

}  // namespace klossa::test
