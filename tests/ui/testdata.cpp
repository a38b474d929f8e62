// SPDX-License-Identifier: GPL-3.0-or-later
#include "testdata.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QProcess>
#include <cstdlib>
#include <stdexcept>

namespace klossa::test {

namespace {

// The format is named by the caller, so the path's suffix doesn't choose it. A failed write throws
// with the path and the writer's reason, so no test runs with a picture missing.
void Save(const QImage& image, const QString& path, const char* format) {
  QImageWriter writer(path, format);
  if (!writer.write(image)) {
    throw std::runtime_error("cannot write " + path.toStdString() + ": " +
                             writer.errorString().toStdString());
  }
}

QImage Solid(QSize size, QColor colour) {
  QImage image(size, QImage::Format_RGB32);
  image.fill(colour);
  return image;
}

// A round stone on a clear ground, as the stone pictures are.
QImage Disc(int size, QColor colour) {
  QImage image(size, size, QImage::Format_ARGB32);
  // A new QImage's pixels are uninitialised, so the ground is cleared before painting.
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(colour);
  // One pixel is left free on each side, so a 64-pixel stone is 62 across and its smoothed edge
  // isn't cut off.
  painter.drawEllipse(QRectF(1, 1, size - 2, size - 2));
  return image;
}

}  // namespace

QString BuildDataDirectory() {
  return QString::fromUtf8(KLOSSA_BUILD_DATA_DIR);
}

// Throws at the first file that can't be copied or written, so Shared() never hands out a
// half-filled folder.
TestData::TestData() {
  if (!dir_.isValid()) throw std::runtime_error("no temporary folder");
  const QDir from(BuildDataDirectory());
  const QDir to(dir_.path());
  for (const char* name : {"Table2.dat", "Table3.dat", "klossa.html", "strategy0.klw",
                           "strategy1.klw", "strategy2.klw", "strategy3.klw", "strategy4.klw",
                           "strategy5.klw", "strategy6.klw", "strategy7.klw"}) {
    if (!QFile::copy(from.filePath(name), to.filePath(name))) {
      throw std::runtime_error(std::string("the build has no ") + name);
    }
  }
  for (const char* board : {"mrmbrd16.bmp", "mrmbrd8.bmp", "wodbrd8.bmp"}) {
    Save(Solid({948, 651}, kBoardColour), to.filePath(board), "bmp");
  }
  // The felt board has a colour of its own, so one pixel tells it from the other three.
  Save(Solid({948, 651}, kFeltBoardColour), to.filePath("fltbrd4.bmp"), "bmp");
  for (const char* human : {"fltsth4.ico", "mrmsth4.ico", "mrmsth8.ico", "wodsth8.ico"}) {
    Save(Disc(64, kHumanColour), to.filePath(human), "ico");
  }
  for (const char* computer : {"fltstc4.ico", "mrmstc4.ico", "mrmstc8.ico", "wodstc8.ico"}) {
    Save(Disc(64, kComputerColour), to.filePath(computer), "ico");
  }
  // All six faces share one colour: a pixel shows that a die was drawn, not which.
  for (int pips = 1; pips <= 6; ++pips) {
    Save(Solid({32, 32}, kDiceColour), to.filePath(QString("dice%1.ico").arg(pips)), "ico");
    Save(Solid({16, 16}, kDiceColour), to.filePath(QString("dices%1.bmp").arg(pips)), "bmp");
  }
}

const TestData& TestData::Shared() {
  static const TestData data;
  return data;
}

bool Near(QColor a, QColor b, int tolerance) {
  // Each channel is compared alone and the limit is included: at 24, red 0 matches 24 but not 25.
  // Alpha is ignored.
  return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
         std::abs(a.blue() - b.blue()) <= tolerance;
}

ProgramRun RunGame(const QStringList& args, QProcessEnvironment env) {
  const QTemporaryDir config;
  // Replaces the caller's value in this copy of env; the folder lasts until the run has ended.
  env.insert("XDG_CONFIG_HOME", config.path());
  QProcess process;
  process.setProcessEnvironment(env);
  process.start(KLOSSA_EXECUTABLE, args);
  ProgramRun run;
  // Also false when the program could not be started; the run then keeps status -1 and empty
  // output.
  if (!process.waitForFinished(60000)) {
    process.kill();
    process.waitForFinished();
    return run;
  }
  // An exit code means something only after a normal exit, so a crash is given as -1.
  run.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
  run.out = QString::fromUtf8(process.readAllStandardOutput());
  run.err = QString::fromUtf8(process.readAllStandardError());
  return run;
}

}  // namespace klossa::test
