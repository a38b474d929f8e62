// SPDX-License-Identifier: GPL-3.0-or-later
// What start-up reads and holds: the board and stones of the first frame decoded, the dice only
// once drawn (a faulty one told at once all the same), and the pictures held bounded by one board
// however large the window and however often the board is changed.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "gamewindow.h"
#include "testdata.h"

namespace klossa::test {
namespace {

class LazyStart : public UiTest {};

bool HasArt() {
  return QFile::exists(BuildDataDirectory() + "/mrmbrd16.bmp") &&
         QFile::exists(BuildDataDirectory() + "/dice3.ico");
}

// The scaled copies of stones and dice, together far below one board's.
constexpr std::size_t kSmallPictures = 2 << 20;

std::size_t OneBoard(GameWindow& game) {
  const qreal ratio = game.Board().devicePixelRatioF();
  const QSizeF board = game.Board().BoardRect().size() * ratio;
  return static_cast<std::size_t>(std::lround(board.width())) *
         static_cast<std::size_t>(std::lround(board.height())) * 4;
}

TEST_F(LazyStart, TheFirstFrameDecodesItsBoardAndStonesAndNoDie) {
  if (!HasArt()) GTEST_SKIP() << "the art has not been made yet";
  GameWindow game(BuildDataDirectory());
  game.Grab();
  PictureCache& pictures = game.Window().Pictures();
  const Form1State& view = game.Game().View();
  EXPECT_TRUE(pictures.Holds(view.Image1(0).Picture));
  EXPECT_TRUE(pictures.Holds(view.Image2(0).Picture));
  for (int pips = 1; pips <= 6; ++pips) {
    EXPECT_FALSE(pictures.Holds(view.dicepics(pips))) << pips;
    EXPECT_FALSE(pictures.Holds(view.smalldicepics(pips))) << pips;
  }
  EXPECT_TRUE(game.told->empty());

  game.StartHumanGame(3, 4);
  const QImage image = game.Grab();
  EXPECT_TRUE(pictures.Holds(view.dicepics(3)));
  EXPECT_TRUE(pictures.Holds(view.dicepics(4)));
  // The real dice are white: drawn from their files, not as plain stand-ins.
  const QColor die =
      image.pixelColor(game.Pixel(view.ImDice(0).Left + 60, view.ImDice(0).Top + 60));
  EXPECT_GT(die.lightness(), 200) << die.name().toStdString();
  EXPECT_TRUE(game.told->empty());
}

TEST_F(LazyStart, PicturesHeldStayWithinOneBoardThroughThemesAndSizes) {
  if (!HasArt()) GTEST_SKIP() << "the art has not been made yet";
  GameWindow game(BuildDataDirectory());
  game.Window().resize(1400, 1000);  // boards of megabytes
  QTest::qWait(20);
  const QImage first = game.Grab();
  PictureCache& pictures = game.Window().Pictures();
  EXPECT_FALSE(pictures.Holds(game.Game().View().Picture)) << "the board as read, once scaled";
  EXPECT_LE(pictures.ScaledBytes(), OneBoard(game) + kSmallPictures);
  const int start = game.Game().View().startingtheme;
  for (const int theme : {0, 2, 0, 2, start}) {
    game.Window().Action("MBoardSel", theme)->trigger();
    game.Grab();
    EXPECT_LE(pictures.ScaledBytes(), OneBoard(game) + kSmallPictures) << "theme " << theme;
  }
  // The board read again is the board it was.
  EXPECT_EQ(game.Grab(), first);

  for (const QSize size : {QSize(1800, 1200), QSize(700, 520)}) {
    game.Window().resize(size);
    QTest::qWait(20);
    game.Grab();
    EXPECT_LE(pictures.ScaledBytes(), OneBoard(game) + kSmallPictures)
        << size.width() << "x" << size.height();
  }
}

// Once drawn, a board is held at three bytes a pixel, and every board is drawn from that copy
// exactly as from the four-byte one it was made as: whole, and where the board stands between two
// pixels (1013 x 707), at every screen scale ctest runs this at.
TEST_F(LazyStart, ABoardHeldAtThreeBytesDrawsAsItsFourByteCopyDid) {
  if (!HasArt()) GTEST_SKIP() << "the art has not been made yet";
  GameWindow game(BuildDataDirectory());
  PictureCache& pictures = game.Window().Pictures();
  const int start = game.Game().View().startingtheme;
  for (const QSize size : {QSize(1400, 1000), QSize(1013, 707)}) {
    game.Window().resize(size);
    QTest::qWait(20);
    for (const int step : {1, 2, 3}) {
      const int theme = (start + step) % 3;
      game.Window().Action("MBoardSel", theme)->trigger();
      const QImage madeAtFour = game.Grab();
      ASSERT_TRUE(pictures.CompactWaiting()) << "theme " << theme;
      QCoreApplication::processEvents();
      EXPECT_FALSE(pictures.CompactWaiting());
      EXPECT_LE(pictures.ScaledBytes(), OneBoard(game) / 4 * 3 + kSmallPictures)
          << "theme " << theme;
      EXPECT_TRUE(game.Grab() == madeAtFour) << size.width() << "x" << size.height() << " theme "
                                             << theme;
    }
  }
}

// What is left of a die's file, what the quick look says of it (before any decoding), and that
// drawing it later tells nothing new.
struct Look {
  const char* what;
  qint64 left;         // bytes kept, or -1 for none (the file gone), -2 for junk in its place
  const char* reason;  // the start of the reason told, or "" for none
};

TEST(PictureLook, TheQuickLookFindsWhatTheDecoderWouldAndTellsItOnce) {
  if (!HasArt()) GTEST_SKIP() << "the art has not been made yet";
  const Look looks[] = {
      {"whole", 1 << 30, ""},
      {"gone", -1, "not found"},
      {"junk", -2, "cannot be read"},
      {"cut in half", 270398 / 2, "cut short: it holds"},
      {"cut inside its directory", 10, "cut short: it holds 10 of the 22 bytes"},
      {"cut inside a board's header", 20, "cut short"},
      {"empty", 0, "cannot be read"},
  };
  for (const Look& look : looks) {
    SCOPED_TRACE(look.what);
    QTemporaryDir dir;
    const QString file = QDir(dir.path()).filePath("dice3.ico");
    ASSERT_TRUE(QFile::copy(QDir(BuildDataDirectory()).filePath("dice3.ico"), file));
    QFile damaged(file);
    if (look.left == -1) {
      damaged.remove();
    } else {
      ASSERT_TRUE(damaged.open(QIODevice::ReadWrite));
      if (look.left == -2) {
        damaged.resize(0);
        damaged.write("not a picture at all");
      } else if (look.left < damaged.size()) {
        damaged.resize(look.left);
      }
      damaged.close();
    }
    PictureCache pictures(dir.path());
    pictures.Check("dice3.ico");
    const auto told = pictures.TakeMissing();
    if (*look.reason == '\0') {
      EXPECT_TRUE(told.empty());
      EXPECT_FALSE(pictures.Holds("dice3.ico")) << "looked at, not decoded";
    } else {
      ASSERT_EQ(told.size(), 1u);
      EXPECT_EQ(told.front().reason.rfind(look.reason, 0), 0u) << told.front().reason;
    }
    EXPECT_EQ(pictures.Original("dice3.ico").isNull(), *look.reason != '\0');
    EXPECT_EQ(pictures.Scaled("dice3.ico", {40, 40}, 1.0).size(), QSize(40, 40));
    EXPECT_TRUE(pictures.TakeMissing().empty()) << "told once";
  }
}

TEST(PictureLook, ADroppedCopyAskedForAgainUnchangedIsKept) {
  PictureCache pictures(TestData::Shared().Directory());
  const QPixmap one = pictures.Scaled("mrmsth8.ico", {40, 40}, 1.0);
  pictures.DropScaled();
  EXPECT_EQ(pictures.Scaled("mrmsth8.ico", {40, 40}, 1.0).cacheKey(), one.cacheKey());
  pictures.DropScaled();
  // At another pixel density it is made anew, and the old copy goes with the first new one.
  const QPixmap sharp = pictures.Scaled("mrmsth8.ico", {40, 40}, 2.0);
  EXPECT_NE(sharp.cacheKey(), one.cacheKey());
  EXPECT_EQ(pictures.ScaledBytes(), 40u * 40u * 4u);
}

// The boards are read without Qt's decoder, pixel for pixel as it reads them: the game's own
// (24-bit and palette), and small ones of every row padding with bytes to spare after them.
TEST(PictureLook, BoardsReadAsQtsDecoderReadsThem) {
  QTemporaryDir dir;
  QStringList names;
  for (const char* board : {"fltbrd4.bmp", "mrmbrd16.bmp", "mrmbrd8.bmp", "wodbrd8.bmp"}) {
    const QString from = QDir(BuildDataDirectory()).filePath(board);
    if (QFile::exists(from) && QFile::copy(from, QDir(dir.path()).filePath(board))) names << board;
  }
  for (const int width : {1, 2, 3, 4, 5, 7}) {
    QImage image(width, 3, QImage::Format_RGB32);
    for (int y = 0; y < 3; ++y) {
      for (int x = 0; x < width; ++x) {
        image.setPixel(x, y, qRgb(40 * x + 3, 70 * y + 9, x * y + 200));
      }
    }
    const QString name = QString("small%1.bmp").arg(width);
    ASSERT_TRUE(image.save(QDir(dir.path()).filePath(name), "BMP"));
    QFile file(QDir(dir.path()).filePath(name));
    ASSERT_TRUE(file.open(QIODevice::Append));
    file.write("spare");
    names << name;
  }
  PictureCache pictures(dir.path());
  for (const QString& name : names) {
    SCOPED_TRACE(name.toStdString());
    const QImage byQt = QImage(QDir(dir.path()).filePath(name), "BMP")
                            .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    ASSERT_FALSE(byQt.isNull());
    EXPECT_EQ(pictures.Original(name.toStdString()), byQt);
  }
  EXPECT_TRUE(pictures.TakeMissing().empty());
}

// Decoded on a thread of its own, a picture is taken in when first asked for, its fault told
// once as if it had been decoded there and then; a cache let go first waits for the thread.
TEST(PictureLook, PicturesDecodedAheadAreTakenInWhenAskedFor) {
  {
    PictureCache pictures(TestData::Shared().Directory());
    pictures.DecodeAhead({"mrmsth8.ico", "nothere.ico", "mrmsth8.ico"});
    pictures.Check("nothere.ico");  // the thread's to judge
    EXPECT_TRUE(pictures.TakeMissing().empty());
    EXPECT_FALSE(pictures.Original("mrmsth8.ico").isNull());
    const auto told = pictures.TakeMissing();
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told.front().name, "nothere.ico");
    EXPECT_EQ(told.front().reason, "not found");
    EXPECT_TRUE(pictures.Original("nothere.ico").isNull());
    pictures.DecodeAhead({"nothere.ico", "mrmsth8.ico"});  // known already: nothing to do
    EXPECT_TRUE(pictures.TakeMissing().empty());
  }
  PictureCache left(TestData::Shared().Directory());
  left.DecodeAhead({"mrmsth8.ico", "mrmstc8.ico"});
}

}  // namespace
}  // namespace klossa::test
