// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The game's window: the menu bar over the board. Every menu command, drag and sound
// notification runs one handler of the game, after which the menus are mirrored from the game
// and the board repainted.

#include <QMainWindow>
#include <QPointer>
#include <QTimer>
#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "game/form1.h"
#include "ui/aboutbox.h"
#include "ui/boardview.h"
#include "ui/gamemenus.h"
#include "ui/inputguard.h"
#include "ui/manual.h"
#include "ui/picturecache.h"
#include "ui/qthost.h"
#include "ui/rulesdialog.h"
#include "ui/statusstrip.h"

namespace klossa {

struct GameSetup {
  Platform services;  // the window fills in its own Host
  std::string dataDirectory;
  std::string settingsFile;     // shown in the About box
  // Runs pending sound notifications and says how soon to run it again; may be empty.
  std::function<std::chrono::milliseconds()> media;
  bool manualInWindow = false;
  std::string settingsProblem;  // why the settings file could not be read; told after start-up
  // Tells the player something went wrong; with `wait`, returns only once it has been seen.
  // Empty: a message box (unattended runs give a function that writes to stderr).
  std::function<void(const QString& text, bool wait)> tell;
};

class MainWindow : public QMainWindow {
 public:
  explicit MainWindow(GameSetup setup, QWidget* parent = nullptr);
  ~MainWindow() override;

  // The game's start-up; throws StartupError when the game cannot start.
  void Load();

  // Runs one game handler, then mirrors the menus and repaints. While it runs, the player's
  // input is thrown away and the menus follow the game at every paint. A handler asked for while
  // another runs (only possible from a timer inside a long one) is dropped.
  void Run(const std::function<void()>& handler);
  bool Busy() const { return busy_ > 0; }

  Form1& Game() { return *form_; }
  BoardView& Board() { return *view_; }
  PictureCache& Pictures() { return pictures_; }
  StatusStrip& Strip() { return frame_->Strip(); }
  QAction* Action(const std::string& name, int index = -1) const;
  Form2* RulesDialog() const { return rules_; }
  Form3* AboutBox() const { return about_; }
  ManualWindow* ManualView() const { return manual_.Window(); }

  void OpenRules();
  void OpenAbout();
  void OpenManual() { manual_.Show(); }

 protected:
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void MenuClicked(const MenuEntry& entry);
  void FitToScreen();
  void PlaceWindow();  // where the player left it last time
  void KeepPlace();    // for next time
  void BeforePaintInHandler();
  void Tell(const QString& text, bool wait);
  void CheckPictures();
  void ShowIcon();

  GameSetup setup_;
  QtHost host_;
  InputGuard guard_;
  std::unique_ptr<Form1> form_;
  PictureCache pictures_;
  BoardView* view_ = nullptr;
  BoardFrame* frame_ = nullptr;
  std::unique_ptr<GameMenus> menus_;
  QTimer mediaTimer_;
  QPointer<Form2> rules_;
  QPointer<Form3> about_;
  Manual manual_;
  int busy_ = 0;
  bool loaded_ = false;
  bool unloaded_ = false;
  bool closePending_ = false;
  bool iconShown_ = false;
};

}  // namespace klossa
