// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a long handler (the computer's turn) needs from the window: draw now, and let a moment
// pass with the window alive. The player's input that arrives meanwhile is the window's input
// guard's to throw away.

#include <QPointer>
#include <functional>

#include "game/platform.h"
#include "ui/boardview.h"

namespace klossa {

class QtHost : public Host {
 public:
  void SetView(BoardView* view) { view_ = view; }
  // Runs before every paint the handler asks for and every moment it waits, so the window can
  // show the game's true state (its menus, a busy pointer) whenever it is drawn.
  void SetBeforePaint(std::function<void()> hook) { beforePaint_ = std::move(hook); }
  void RepaintNow() override;
  void WaitMoment() override;

 private:
  QPointer<BoardView> view_;
  std::function<void()> beforePaint_;
};

}  // namespace klossa
