// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The strip under the board: whose turn it is in plain words, both sides' pip counts and the
// run's score, so a player never has to count pips or remember the score. BoardFrame stacks the
// board and the strip and scales them together, the board keeping its aspect.

#include <QWidget>
#include <string>

#include "game/form1.h"

namespace klossa {

class BoardView;

struct StripTexts {
  std::string turn;   // "Your turn: 5 and 4, 2 moves left", "Korvel is playing"
  std::string pips;   // "Pips: you 167, Korvel 167"
  std::string score;  // "Human 2 : 1 Korvel"
  bool operator==(const StripTexts&) const = default;
};

// What the strip says for the game as it stands.
StripTexts StatusTexts(const Form1& form);

class StatusStrip : public QWidget {
 public:
  StatusStrip(const Form1& form, const BoardView& board, QWidget* parent = nullptr);
  // Reads the game again and paints what changed: with the next paint, or at once while a
  // handler (the computer's turn) holds the event loop.
  void Refresh(bool now);
  const StripTexts& Shown() const { return shown_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  const Form1& form_;
  const BoardView& board_;
  StripTexts shown_;
};

class BoardFrame : public QWidget {
 public:
  // The strip's height in twips, on the board's scale.
  static constexpr double kStripHeight = 330;
  // The frame's height that fits the board and the strip at this width exactly.
  static int HeightFor(int width);

  BoardFrame(const Form1& form, BoardView* board, QWidget* parent = nullptr);
  StatusStrip& Strip() { return *strip_; }
  QSize sizeHint() const override;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  BoardView* board_;
  StatusStrip* strip_;
};

}  // namespace klossa
