// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the board view last put on the screen, control by control: where each one was drawn and
// how it looked. Comparing it with the controls as they are now gives the area that must be
// painted again, so a shape of the thinking bar or a moved stone costs its own few pixels and
// not a repaint of the whole board.

#include <QRectF>
#include <QRegion>
#include <string>
#include <vector>

#include "game/form1.h"

namespace klossa {

class PaintedControls {
 public:
  // How the view maps twips to the widget's logical pixels.
  struct Geometry {
    QRectF board;          // the board in the widget, its corner on whole device pixels
    qreal ratio = 1;       // device pixels per logical pixel
    double scale = 1;      // logical pixels per twip
    double penPixels = 1;  // width of the marker squares and lines
    int labelMargin = 0;   // how far the status line's text and halo reach above and below its box
    QRectF drawn;          // the board and the strip past its right edge where the bar reaches
    QRectF banner;         // where the winner's banner is drawn, when there is one

    // A control's twips rectangle as the view draws it: its corner on whole device pixels.
    QRectF Place(double left, double top, double width, double height) const;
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

  // Where the status line's text may reach: the board's width, its box's height and a margin.
  static QRect LabelArea(const Form1& form, const Geometry& geometry);

 private:
  struct Item {
    std::string look;  // everything about the control that shows, but its place
    QRect box;         // where it is drawn; empty when nothing is
    QRegion along;     // a line's closer cover, inside box
    bool operator==(const Item&) const = default;
    QRegion Area() const { return along.isEmpty() ? QRegion(box) : along; }
  };

  static void MarkPinned(std::vector<Item>& items, const Form1& form, const Geometry& geometry);

  QRectF board_, drawn_;
  qreal ratio_ = 0;
  std::vector<Item> items_;
};

}  // namespace klossa
