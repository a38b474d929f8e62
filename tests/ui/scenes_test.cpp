// SPDX-License-Identifier: GPL-3.0-or-later
// The manual's pictures: each scene staged in the real window comes to what its picture is meant
// to show, and the manual the build made shows every picture sharp on a HiDPI screen.

#include "ui/scenes.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>
#include <set>

#include "../support/planted.h"
#include "gamewindow.h"
#include "testdata.h"
#include "ui/commandline.h"

namespace klossa::test {
namespace {

class SceneTest : public UiTest {
 protected:
  QImage Stage(const std::string& scene) {
    std::string error;
    QImage image = StageScene(game.Window(), scene, error);
    EXPECT_FALSE(image.isNull()) << scene << ": " << error;
    return image;
  }
  bool Marked() {
    for (int k = 0; k <= 15; ++k) {
      if (game.Game().View().SPoint(k).Visible) return true;
    }
    return false;
  }
  GameWindow game;
};

TEST_F(SceneTest, TheBoardIsShownWithoutMarkersAtTheWindowsSize) {
  game.QueueThrow(2, 1);  // the computer begins and leaves its markers
  game.QueueThrow(6, 5);
  const QImage image = Stage("board");
  EXPECT_EQ(game.Game().View().turn, 1);
  EXPECT_FALSE(Marked());
  EXPECT_EQ(image.deviceIndependentSize().toSize(), game.Window().size());
}

TEST_F(SceneTest, TheDragSceneTakesTheStoneInMidAir) {
  game.QueueThrow(6, 5);
  game.QueueThrow(2, 1);
  game.QueueThrow(3, 5);
  Stage("drag");
  // The picture was taken in mid-drag; the stone was dropped afterwards, five rows on (the
  // longer die) from the first row where that is not blocked: 13 to 18, past Korvel's five on 7.
  EXPECT_FALSE(game.Board().Dragging());
  EXPECT_EQ(game.Game().View().board(2, 1), 2);
  EXPECT_EQ(game.Game().View().board(13, 1), 4);
  EXPECT_EQ(game.Game().View().board(18, 1), 4);
}

TEST_F(SceneTest, TheRefusalSceneLeavesTheBoardAndSaysWhy) {
  game.QueueThrow(6, 5);
  game.QueueThrow(2, 1);
  game.QueueThrow(3, 5);
  Stage("refusal");
  EXPECT_EQ(game.Game().View().Label1.Caption, "You did not throw that move !");
  EXPECT_EQ(game.Game().View().board(2, 1), 2);
  EXPECT_EQ(game.Game().View().board(3, 1), 0);
}

// A double under the rule that adds the opposite sides is worth 1 1 6 6: 6 is thrown and 3 is
// not, however the double reads. The refused drop is the first distance no entries add up to
// whose row is free, 2 to 5, never a move the throw allows.
TEST_F(SceneTest, TheRefusalSceneRefusesADistanceNoEntriesAddUpTo) {
  for (const int pips : {1, 6}) {
    SCOPED_TRACE(pips);
    game.QueueThrow(6, 5);
    game.QueueThrow(2, 1);
    game.QueueThrow(pips, pips);
    RuleSettings rules = game.Game().View();
    rules.VTrans = 1;
    game.Game().SetRules(rules);
    Stage("refusal");
    const Form1State& seen = game.Game().View();
    EXPECT_EQ(seen.Label1.Caption, "You did not throw that move !");
    EXPECT_EQ(seen.board(2, 1), 2);
    EXPECT_EQ(seen.board(3, 1), 0);
    EXPECT_EQ(seen.board(5, 1), 0);
    EXPECT_EQ(seen.board(8, 1), 0);
  }
}

TEST_F(SceneTest, TheComputerSceneShowsItsMarkers) {
  Stage("computer");
  EXPECT_TRUE(Marked());
}

TEST_F(SceneTest, TheRulesAndThemesScenesAreTaken) {
  const QImage rules = Stage("rules");
  ASSERT_NE(game.Window().RulesDialog(), nullptr);
  EXPECT_TRUE(game.Window().RulesDialog()->isVisible());
  // The dialog on a canvas of one size, whatever the dialog's.
  EXPECT_EQ(rules.deviceIndependentSize().toSize(), QSize(930, 439));
  const QImage themes = Stage("themes");
  // Felt and Stone side by side (Wood is not in the menu yet), wider than high.
  EXPECT_GT(themes.width(), 2 * themes.height());
}

// The manual shows the themes picture at one size: a third look in the menu makes the boards
// smaller, not the picture larger.
TEST_F(SceneTest, TheThemesPictureKeepsItsSizeForAThirdLook) {
  const QImage two = Stage("themes");
  // Planted: the third look, which the menu does not offer yet.
  Planted(game.Game()).MBoardSel(2).Enabled = true;
  Planted(game.Game()).MStonesSel(2).Enabled = true;
  const QImage three = Stage("themes");
  EXPECT_EQ(three.size(), two.size());
  // All three boards inside it: its left and right edges are the manual's page.
  const QColor page(0xfd, 0xfc, 0xf7);
  for (const QImage& image : {two, three}) {
    EXPECT_TRUE(Near(image.pixelColor(0, image.height() / 3), page, 8));
    EXPECT_TRUE(Near(image.pixelColor(image.width() - 1, image.height() / 3), page, 8));
  }
  EXPECT_EQ(game.Game().View().Picture, game.Game().View().boardpics(2));
}

TEST(Scenes, TheCommandLineNamesOnlyKnownScenesWithAFile) {
  EXPECT_EQ(ParseOptions({"--scene", "drag", "--screenshot", "d.jpg"}, false).error, "");
  EXPECT_EQ(ParseOptions({"--scene", "drag", "--screenshot", "d.jpg"}, false).options.scene,
            "drag");
  EXPECT_EQ(ParseOptions({"--scene", "bogus", "--screenshot", "d.jpg"}, false)
                .error.rfind("unknown scene \"bogus\"", 0),
            0u);
  EXPECT_EQ(ParseOptions({"--scene", "board"}, false).error, "--scene needs --screenshot FILE");
  for (const std::string& name : SceneNames()) EXPECT_TRUE(IsSceneName(name)) << name;
  EXPECT_FALSE(IsSceneName(""));
}

// Every picture the built manual names, however its tag is written, is in the build's data
// beside it and can be read: a build that leaves one out shows the player a broken image.
TEST(ManualPictures, EveryPictureTheManualNamesIsThere) {
  const QDir data(BuildDataDirectory());
  QFile file(data.filePath("klossa.html"));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QString html = QString::fromUtf8(file.readAll());
  const QRegularExpression tag(R"re(<img\b[^>]*>)re", QRegularExpression::CaseInsensitiveOption);
  const QRegularExpression source(R"re(\bsrc\s*=\s*["']([^"']+)["'])re",
                                  QRegularExpression::CaseInsensitiveOption);
  int named = 0;
  for (auto match = tag.globalMatch(html); match.hasNext();) {
    const QString img = match.next().captured(0);
    const auto src = source.match(img);
    ASSERT_TRUE(src.hasMatch()) << img.toStdString();
    const QString name = src.captured(1);
    ++named;
    EXPECT_TRUE(QFileInfo(data.filePath(name)).isFile()) << name.toStdString() << " is missing";
    EXPECT_FALSE(QImage(data.filePath(name)).isNull()) << name.toStdString() << " is unreadable";
  }
  EXPECT_GE(named, static_cast<int>(SceneNames().size()));
}

// Every picture the built manual shows is in the build's data, has at least twice the pixels of
// the size it is shown at, in the same shape, and every picture made is shown.
TEST(ManualPictures, AreThereAndSharpOnHiDpi) {
  const QDir data(BuildDataDirectory());
  QFile file(data.filePath("klossa.html"));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QString html = QString::fromUtf8(file.readAll());
  const QRegularExpression img(R"re(<img\s+src="([^"]+)"\s+width="(\d+)"\s+height="(\d+)")re");
  std::set<QString> shown;
  for (auto match = img.globalMatch(html); match.hasNext();) {
    const auto m = match.next();
    const QString name = m.captured(1);
    shown.insert(name);
    const QImage picture(data.filePath(name));
    ASSERT_FALSE(picture.isNull()) << name.toStdString();
    const int width = m.captured(2).toInt(), height = m.captured(3).toInt();
    EXPECT_GE(picture.width(), 2 * width) << name.toStdString();
    // The game's own manual window draws a picture at the size the page gives, so that size
    // must keep the picture's shape.
    EXPECT_NEAR(double(picture.height()) / picture.width(), double(height) / width, 0.02)
        << name.toStdString() << " is " << picture.width() << "x" << picture.height();
  }
  EXPECT_GE(shown.size(), SceneNames().size());
  for (const QString& made : data.entryList({"manual-*"}, QDir::Files)) {
    EXPECT_TRUE(shown.count(made)) << made.toStdString() << " is not in the manual";
  }
}

}  // namespace
}  // namespace klossa::test
