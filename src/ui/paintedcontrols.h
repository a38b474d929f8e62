// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the board view last put on the screen, control by control: where each one was drawn and
// how it looked. Comparing it with the controls as they are now gives the area that must be
// painted again, so a shape of the thinking bar or a moved stone costs its own few pixels and
// not a repaint of the whole board.

#include <QRectF>
#include <QRegion>
#include <functional>
#include <string>
#include <vector>

#include "game/form1.h"

namespace klossa {

class PaintedControls {
 public:
  // Where a control lands on the widget, in logical pixels: its twips rectangle mapped the way
  // the view draws it.
  using Place = std::function<QRectF(double left, double top, double width, double height)>;
  struct Geometry {
    QRectF board;       // the board in the widget
    qreal ratio = 1;    // device pixels per logical pixel
    double penPixels;   // width of the marker squares and lines
    int labelMargin;    // how far the status line's text and halo reach above and below its box
    Place place;
  };

  // Every control as drawn now; the state of the game's controls when it is taken.
  static PaintedControls Take(const Form1& form, const Geometry& geometry);

  // Where `now` differs from this: the old and the new area of every control that moved,
  // changed its look, appeared or vanished. Everything when the board itself moved.
  QRegion ChangedIn(const PaintedControls& now) const;

  // The area of the controls that differ between this and `now`, inside `painted`: a paint of
  // that area put `now` on the screen there, which a later comparison must still clean up.
  QRegion DifferingInside(const PaintedControls& now, const QRegion& painted) const;

  bool Empty() const { return items_.empty(); }

 private:
  struct Item {
    std::string look;  // everything about the control that shows, but its place
    QRegion area;      // empty when nothing is drawn
    bool operator==(const Item&) const = default;
  };

  QRectF board_;
  qreal ratio_ = 0;
  std::vector<Item> items_;
};

}  // namespace klossa
