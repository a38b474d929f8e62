// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A data folder for the window tests: the real order tables and manual, and plain pictures of
// our own with one clear colour each, so a test can tell from a pixel what was drawn there.

#include <QColor>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace klossa::test {

inline const QColor kBoardColour(0, 110, 40);
inline const QColor kFeltBoardColour(30, 60, 160);
inline const QColor kHumanColour(250, 250, 250);
inline const QColor kComputerColour(10, 10, 10);
inline const QColor kDiceColour(200, 30, 200);

class TestData {
 public:
  // The folder every test shares; made once.
  static const TestData& Shared();
  QString Directory() const { return dir_.path(); }

 private:
  TestData();
  QTemporaryDir dir_;
};

// The build's own data folder (generated tables, pictures and sounds).
QString BuildDataDirectory();

// True when the two colours are within a small distance of each other.
bool Near(QColor a, QColor b, int tolerance = 24);

// The game run as a program: its exit status (-1 when it crashed or did not end within a
// minute) and what it wrote.
struct ProgramRun {
  int status = -1;
  QString out, err;
};

// Runs the game with these arguments in env, with a settings folder of its own: the game stores
// its window's place, which the next run would take.
ProgramRun RunGame(const QStringList& args, QProcessEnvironment env);

}  // namespace klossa::test
