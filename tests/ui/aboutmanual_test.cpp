// SPDX-License-Identifier: GPL-3.0-or-later
// Help > About and Help > Manual as a player opens them.

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPointer>
#include <QRegularExpression>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "gamewindow.h"
#include "testdata.h"

namespace klossa::test {
namespace {

class AboutManualTest : public UiTest {
 protected:
};

TEST_F(AboutManualTest, TheAboutBoxShowsTitleVersionAndTrueLines) {
  GameWindow game;
  game.Window().Action("MAbout")->trigger();
  Form3* about = game.Window().AboutBox();
  ASSERT_NE(about, nullptr);
  EXPECT_TRUE(about->isVisible());
  EXPECT_FALSE(about->isModal());
  EXPECT_EQ(about->windowTitle(), "About");
  EXPECT_EQ(about->Label(1)->text(), "Klossa Medley");
  EXPECT_TRUE(about->Label(1)->font().bold());
  EXPECT_EQ(about->Label(1)->font().pointSizeF(), 24);
  EXPECT_EQ(about->Label(2)->text(), "v0.42, released: August 9th 1996");
  EXPECT_FALSE(about->Label(2)->font().bold());
  EXPECT_EQ(about->Label(6)->text(), "the Klossa Medley developers");
  for (int bold : {6, 13, 8, 4, 3, 11, 10}) EXPECT_TRUE(about->Label(bold)->font().bold()) << bold;
  EXPECT_TRUE(about->Label(4)->text().contains("Klossa/Klossa.conf"));
  EXPECT_TRUE(about->Label(3)->text().contains(TestData::Shared().Directory()));
  // Our own rows: the licence, where to report faults, and a heading that says what the paths are.
  EXPECT_TRUE(about->Label(0)->text().contains("GNU GPL 3 or later"))
      << about->Label(0)->text().toStdString();
  EXPECT_TRUE(about->Label(9)->text().contains("klossa --version"));
  EXPECT_FALSE(about->Label(8)->text().trimmed().isEmpty());
  EXPECT_FALSE(about->Label(8)->text().contains('@')) << "no credentials, no invented address";
  EXPECT_EQ(about->Label(5)->text(), "Files on this computer:");
  EXPECT_TRUE(about->Label(11)->text().endsWith("klossa.html"));
  EXPECT_TRUE(about->Label(10)->text().startsWith("Program: "));
  EXPECT_TRUE(about->Label(10)->text().endsWith(
      QFileInfo(QCoreApplication::applicationFilePath()).fileName()));
  // Laid out top to bottom in the table's order, nothing cut.
  int last = -1;
  EXPECT_EQ(about->Label(14)->text(),
            "Best Move hints, a winner's banner with the score, Tamsa's voice and the Wood look");
  for (int index : {1, 0, 2, 14, 7, 6, 12, 13, 9, 8, 5, 4, 3, 11, 10}) {
    QLabel* label = about->Label(index);
    EXPECT_GT(label->geometry().top(), last) << index;
    EXPECT_GE(label->width(), label->sizeHint().width()) << index;
    last = label->geometry().top();
  }
}

TEST_F(AboutManualTest, ASecondAboutLeavesTheBoxWhereItIsAndTheFrameEndsIt) {
  GameWindow game;
  game.Window().OpenAbout();
  Form3* about = game.Window().AboutBox();
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  EXPECT_LE((about->geometry().center() - screen.center()).manhattanLength(), 4);
  about->move(about->pos() + QPoint(50, -30));
  const QPoint moved = about->pos();
  game.Window().OpenAbout();
  EXPECT_EQ(game.Window().AboutBox(), about);
  EXPECT_EQ(about->pos(), moved);
  about->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(game.Window().AboutBox(), nullptr);
  game.Window().OpenAbout();
  ASSERT_NE(game.Window().AboutBox(), nullptr);
  EXPECT_LE((game.Window().AboutBox()->geometry().center() - screen.center()).manhattanLength(), 4);
}

TEST_F(AboutManualTest, TheManualsWindowClosesWithEscapeAndCtrlW) {
  GameWindow game;
  for (const QKeySequence& keys : {QKeySequence(Qt::Key_Escape), QKeySequence("Ctrl+W")}) {
    SCOPED_TRACE(keys.toString().toStdString());
    game.Window().OpenManual();
    QPointer<ManualWindow> manual = game.Window().ManualView();
    ASSERT_NE(manual, nullptr);
    // The offscreen platform may hand the activation back to the game's window once; ask until
    // the manual is the window the keys go to, as it is for a reader who has just opened it.
    for (int tries = 0; tries < 50 && QApplication::activeWindow() != manual; ++tries) {
      manual->activateWindow();
      QTest::qWait(20);
    }
    ASSERT_EQ(QApplication::activeWindow(), manual.data());
    // Pressed where the reader is: in the text.
    QTest::keySequence(manual->Browser(), keys);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(manual.isNull() || !manual->isVisible());
    EXPECT_TRUE(game.Window().isVisible()) << "the game stays open";
  }
}

TEST_F(AboutManualTest, TheManualOpensInTheGamesOwnWindow) {
  GameWindow game;  // the tests ask for the manual in the game's window
  game.Window().Action("MManual")->trigger();
  ManualWindow* manual = game.Window().ManualView();
  ASSERT_NE(manual, nullptr);
  EXPECT_TRUE(manual->isVisible());
  EXPECT_TRUE(manual->Browser()->toPlainText().contains("Klossa Medley"));
  EXPECT_GT(manual->Browser()->toPlainText().size(), 2000);
  // Asked again, the same window comes forward.
  game.Window().OpenManual();
  EXPECT_EQ(game.Window().ManualView(), manual);
  // A screen reader finds a window with its title, and text it can take the focus into and read.
  QAccessibleInterface* window = QAccessible::queryAccessibleInterface(manual);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->role(), QAccessible::Window);
  EXPECT_EQ(window->text(QAccessible::Name), "Klossa Medley manual");
  QAccessibleInterface* text = QAccessible::queryAccessibleInterface(manual->Browser());
  ASSERT_NE(text, nullptr);
  EXPECT_TRUE(text->state().focusable);
  ASSERT_NE(text->textInterface(), nullptr);
  EXPECT_TRUE(text->textInterface()
                  ->text(0, text->textInterface()->characterCount())
                  .contains("Klossa Medley"));
}

TEST_F(AboutManualTest, AMissingManualSaysSo) {
  QTemporaryDir data;
  const QDir from(TestData::Shared().Directory());
  for (const QString& name : from.entryList(QDir::Files)) {
    if (name != "klossa.html") QFile::copy(from.filePath(name), QDir(data.path()).filePath(name));
  }
  GameWindow game(data.path());
  QString shown;
  QTimer::singleShot(0, [&shown] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      shown = box->text();
      box->accept();
    }
  });
  game.Window().OpenManual();
  EXPECT_TRUE(shown.contains("klossa.html")) << shown.toStdString();
  EXPECT_EQ(game.Window().ManualView(), nullptr);
}

// The contents list names every chapter by its number and title, in order, and every link inside
// the manual leads to a place in it: a chapter added or renumbered in one place only would send
// the reader to the wrong page or nowhere.
TEST(ManualText, TheContentsAndTheLinksMatchTheChapters) {
  QFile file(QDir(BuildDataDirectory()).filePath("klossa.html"));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QString html = QString::fromUtf8(file.readAll());
  QStringList listed, chapters;
  const QRegularExpression entry(R"re(<li><a href="#(\w[\w-]*)">(\d+\. [^<]+)</a></li>)re");
  for (auto m = entry.globalMatch(html); m.hasNext();) {
    const auto found = m.next();
    listed << found.captured(1) + " " + found.captured(2);
  }
  const QRegularExpression heading(
      R"re(<h2><a id="([\w-]+)" name="[\w-]+"></a>(\d+\. [^<]+)</h2>)re");
  for (auto m = heading.globalMatch(html); m.hasNext();) {
    const auto found = m.next();
    chapters << found.captured(1) + " " + found.captured(2);
  }
  EXPECT_EQ(listed.join("\n").toStdString(), chapters.join("\n").toStdString());
  for (int k = 0; k < chapters.size(); ++k) {
    EXPECT_TRUE(chapters[k].contains(" " + QString::number(k + 1) + ". "))
        << chapters[k].toStdString();
  }
  QSet<QString> anchors;
  const QRegularExpression anchor(R"re(\bid="([^"]+)")re");
  for (auto m = anchor.globalMatch(html); m.hasNext();) anchors.insert(m.next().captured(1));
  const QRegularExpression link(R"re(href="#([^"]+)")re");
  int links = 0;
  for (auto m = link.globalMatch(html); m.hasNext(); ++links) {
    const QString target = m.next().captured(1);
    EXPECT_TRUE(anchors.contains(target)) << "#" << target.toStdString() << " leads nowhere";
  }
  EXPECT_GT(links, chapters.size());
}

}  // namespace
}  // namespace klossa::test
