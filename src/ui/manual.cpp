// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/manual.h"

#include <QAction>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMessageBox>
#include <QProcess>
#include <QScreen>
#include <QStyle>
#include <QUrl>

#include "ui/shown.h"

namespace klossa {

// Shows the HTML manual on request. Show checks that the file exists, then tries the desktop and
// falls back to a text browser window. That window deletes itself when closed, which turns the
// guarded pointer to it null, so a later request builds a new one.
ManualWindow::ManualWindow(const QString& file, QWidget* parent)
    : QMainWindow(parent, Qt::Window), browser_(new QTextBrowser(this)) {
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(Words::tr("Klossa Medley manual"));
  setAccessibleName(windowTitle());
  browser_->setAccessibleName(Words::tr("Manual text"));
  browser_->setFocusPolicy(Qt::StrongFocus);
  browser_->setOpenExternalLinks(true);
  browser_->setSource(QUrl::fromLocalFile(file));
  // Closed from the keyboard as a reader closes a document window.
  auto* closing = new QAction(this);
  closing->setShortcuts({QKeySequence(Qt::Key_Escape), QKeySequence("Ctrl+W")});
  closing->setShortcutContext(Qt::WindowShortcut);
  connect(closing, &QAction::triggered, this, &QWidget::close);
  addAction(closing);
  setCentralWidget(browser_);
  // Read from the keyboard alone: the text takes the keys.
  setFocusProxy(browser_);
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect available = screen->availableGeometry();
    // In a free area of 1920 by 1080, three fifths of the width is 1152, so the cap gives 1000 by
    // 864.
    const QSize size(std::min(available.width() * 3 / 5, 1000), available.height() * 4 / 5);
    setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size, available));
  }
}

Manual::Manual(QString dataDirectory, bool inWindow, QWidget* owner)
    : dataDirectory_(std::move(dataDirectory)), inWindow_(inWindow), owner_(owner) {
  // The variable can only turn the window on; other values leave the argument as it is.
  if (qEnvironmentVariable("KLOSSA_MANUAL_IN_WINDOW") == "1") inWindow_ = true;
}

QString Manual::File() const {
  return QDir(dataDirectory_).filePath("klossa.html");
}

void Manual::Show() {
  const QString file = File();
  if (!QFileInfo(file).isFile()) {
    QMessageBox::warning(
        owner_, Words::tr("Manual"),
        WithParts(Words::tr("The manual klossa.html is not in %1."), {dataDirectory_}));
    return;
  }
  // With inWindow_ set the desktop is not queried, which spares the wait for xdg-mime.
  if (inWindow_ || !DesktopOpens(file)) ShowInWindow(file);
}

bool Manual::DesktopOpens(const QString& file) const {
  // Without a desktop handler openUrl may report success and show nothing, so ask first.
  return DesktopHasHtmlViewer() && QDesktopServices::openUrl(QUrl::fromLocalFile(file));
}

void Manual::ShowInWindow(const QString& file) {
  // A window still open is reused without loading the file again.
  if (!window_) window_ = new ManualWindow(file, owner_);
  window_->show();
  window_->raise();
  window_->activateWindow();
  window_->setFocus();
}

bool DesktopHasHtmlViewer() {
  QProcess query;
  query.start("xdg-mime", {"query", "default", "text/html"});
  // False when xdg-mime cannot be started, for instance where it is not installed. These waits
  // block the caller.
  if (!query.waitForStarted(1000)) return false;
  if (!query.waitForFinished(2000)) {
    query.kill();
    // Gives the killed process time to end before query is destroyed.
    query.waitForFinished(500);
    return false;
  }
  // The exit code means something only after a normal exit. Output of just a newline trims to
  // nothing and counts as no viewer.
  return query.exitStatus() == QProcess::NormalExit && query.exitCode() == 0 &&
         !query.readAllStandardOutput().trimmed().isEmpty();
}

}  // namespace klossa
