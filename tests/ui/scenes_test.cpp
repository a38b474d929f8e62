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

// The pictures of the variants' rules: each scene comes to the rule at play, under the rules of
// the variant it shows, whoever began the game and with whatever throws.
TEST_F(SceneTest, ThePinnedSceneLeavesKorvelsStonePinnedUnderTheHumans) {
  for (const int start : {0, 1}) {
    SCOPED_TRACE(start);
    game.QueueThrow(start == 0 ? 6 : 1, 6);  // the human's start throw, higher or lower
    game.QueueThrow(3, 3);
    Stage("pinned");
    const Form1State& seen = game.Game().View();
    EXPECT_EQ(seen.VSingle, 1);
    EXPECT_EQ(seen.VStart, 2);  // Plakato's
    EXPECT_EQ(seen.board.pinned(13), 2);
    EXPECT_EQ(seen.board(13, 1), 1);
    EXPECT_EQ(seen.board(13, 2), 1);
    EXPECT_EQ(seen.board(26, 2), 0);  // pinned, not taken
    // The pinned stone stands under the one that pinned it.
    const PictureControl& pinner = seen.Image1(game.Game().FindPiece(1, 13));
    const PictureControl& pinned = seen.Image2(game.Game().FindPiece(2, 13));
    EXPECT_EQ(pinner.Left, pinned.Left);
    EXPECT_EQ(pinner.Top, pinned.Top);
    EXPECT_EQ(seen.turn, 1);
  }
}

TEST_F(SceneTest, TheBarSceneHasAStoneOfEachSideOnTheBar) {
  Stage("bar");
  const Form1State& seen = game.Game().View();
  EXPECT_EQ(seen.VIn, 1);
  EXPECT_EQ(seen.VTrik, 2);  // Acey Deucey's
  EXPECT_EQ(seen.turn, 1);
  EXPECT_EQ(seen.board.bar(1), 1);
  EXPECT_EQ(seen.board.bar(2), 1);
  // Taken from 23 by the stone that came back in; the other found 24 blocked.
  EXPECT_EQ(seen.board(23, 2), 1);
  EXPECT_EQ(seen.board(23, 1), 0);
  EXPECT_EQ(seen.board(1, 1), 5);
  EXPECT_EQ(seen.board(26, 2), 6);
  // The bar's stones pile from the middle line, apart from the stones waiting in the in-boxes.
  EXPECT_EQ(seen.slotpos(2, 4, 1, 1), 2765);
  EXPECT_EQ(seen.slotpos(2, 5, 26, 2), 3325);
  // The human's turn, from the start: both dice to play.
  EXPECT_EQ(seen.donemoves, 0);
  EXPECT_EQ(seen.turnmoves, 2);
}

TEST_F(SceneTest, TheChosenDoubleSceneWaitsForTheChoice) {
  Stage("chosen-double");
  const Form1State& seen = game.Game().View();
  EXPECT_TRUE(seen.choicedue);
  EXPECT_EQ(seen.doublechosen, 0);
  EXPECT_EQ(seen.Label1.Caption, Form1::ChooseCaption);
  EXPECT_EQ(seen.board(2, 1), 1);
  EXPECT_EQ(seen.board(3, 1), 1);
  EXPECT_EQ(seen.board(1, 1), 13);
  // The choice is the player's to make in the window as it is left.
  game.Game().ChooseDouble(6);
  EXPECT_EQ(game.Game().View().doublechosen, 6);
  EXPECT_EQ(game.Game().View().movesnum, 4);
}

TEST_F(SceneTest, TheTwelveDiceSceneShowsTwelveSmallDice) {
  Stage("twelve-dice");
  const Form1State& seen = game.Game().View();
  EXPECT_EQ(seen.VTrans, 2);
  ASSERT_EQ(seen.movesnum, 12);
  const int pips[12] = {1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6};
  for (int k = 0; k < 12; ++k) {
    EXPECT_TRUE(seen.ImDiceS(k).Visible) << k;
    EXPECT_EQ(seen.ImDiceS(k).Picture, seen.smalldicepics(pips[k])) << k;
  }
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
