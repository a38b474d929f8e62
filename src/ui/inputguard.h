// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// While a game handler runs (the computer's turn, Best Turn, the start of a game), the player's
// clicks, keys and wheel turns are thrown away, not kept for later: a key pressed while the
// computer plays must never undo its move afterwards, and a drag made meanwhile must never be
// dropped against a throw the player has not seen. Painting and timers go on, and the pointer
// shows that the game is busy.
//
// One filter on the whole application, so every window and every widget is covered, including
// ones that learn to take keys later. A handler that runs under the guard must never open a
// dialog of its own: the dialog could not be answered.

#include <QElapsedTimer>
#include <QObject>

namespace klossa {

class InputGuard : public QObject {
 public:
  // The handler starts: from now on input is discarded.
  void Begin();
  // The handler paints or waits. Once it has taken long enough for the player to notice (a
  // tenth of a second), the pointer shows that the game is busy; a quick drop or menu command
  // does not make it flicker.
  void ShowBusy();
  // The handler is done. If it took its time, input that arrived meanwhile and still waits in the
  // queue is taken and discarded first; then input goes through again.
  void End();
  bool Active() const { return active_; }

  // Whether an event is the player's input, which the guard throws away.
  static bool IsInput(const QEvent& event);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool TookItsTime() const;

  bool active_ = false;
  bool busyShown_ = false;
  QElapsedTimer running_;
};

}  // namespace klossa
