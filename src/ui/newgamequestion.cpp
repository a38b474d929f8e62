// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/newgamequestion.h"

#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include "ui/dialogmeasure.h"
#include "ui/shown.h"

namespace klossa {

// Reads from the form whether a game would be lost, and asks the player in a blocking box; neither
// function starts the new game, so that is left to the caller.
bool NewGameLosesGame(const Form1& form) {
  return form.View().moveplayed && form.View().winner == 0;
}

bool ConfirmNewGame(QWidget* parent) {
  QMessageBox box(QMessageBox::Question, "Klossa Medley",
                  Words::tr("Start a new game? The game in progress will be lost."),
                  QMessageBox::NoButton, parent);
  box.setObjectName("NewGameQuestion");
  QPushButton* start = box.addButton(Words::tr("New Game"), QMessageBox::AcceptRole);
  QPushButton* cancel = box.addButton(QMessageBox::Cancel);
  box.setDefaultButton(start);
  box.setEscapeButton(cancel);
  // Once the box is up: showing a window resets how its focus is drawn.
  QTimer::singleShot(0, &box, [&box, start] { FocusFirst(box, start); });
  // Runs its own event loop, in which the zero timer above fires while box and start still exist.
  box.exec();
  // Escape or closing the box counts as clicking Cancel, so both give false.
  return box.clickedButton() == start;
}

}  // namespace klossa
