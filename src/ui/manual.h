// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Help > Manual: the HTML manual in the desktop's browser, or, where the desktop has none or it
// will not start, in a window of the game itself, so the manual always shows.

#include <QMainWindow>
#include <QPointer>
#include <QString>
#include <QTextBrowser>
#include <QWidget>

namespace klossa {

// A main window, so assistive technology finds a window with its title and the text in it, not
// a bare panel.
class ManualWindow : public QMainWindow {
 public:
  ManualWindow(const QString& file, QWidget* parent);
  QTextBrowser* Browser() const { return browser_; }

 private:
  QTextBrowser* browser_;
};

class Manual {
 public:
  // inWindow: always use the game's own window (also when KLOSSA_MANUAL_IN_WINDOW=1).
  Manual(QString dataDirectory, bool inWindow, QWidget* owner);
  void Show();
  ManualWindow* Window() const { return window_; }
  QString File() const;

 private:
  bool DesktopOpens(const QString& file) const;
  void ShowInWindow(const QString& file);

  QString dataDirectory_;
  bool inWindow_;
  QWidget* owner_;
  QPointer<ManualWindow> window_;
};

// True when the desktop names an application for HTML documents.
bool DesktopHasHtmlViewer();

}  // namespace klossa
