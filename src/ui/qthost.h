// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a long handler (the computer's turn) needs from the window: draw now, and let a moment
// pass with the window alive but the player's input held back.

#include <QPointer>

#include "game/platform.h"
#include "ui/boardview.h"

namespace klossa {

class QtHost : public Host {
 public:
  void SetView(BoardView* view) { view_ = view; }
  void RepaintNow() override;
  void WaitMoment() override;

 private:
  QPointer<BoardView> view_;
};

}  // namespace klossa
