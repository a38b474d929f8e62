// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The computer's marker squares and lines and the thinking bar's shapes, each smoothed once for
// its size, direction and colour into a small picture of its own and then copied where it
// stands. Stroking a marker costs more than everything else a repaint draws, and a computer's
// turn repaints the board two dozen times with the same markers on it.
//
// A picture is the very stroke the painter would make on the board: every marker stands on a
// whole device pixel (the view snaps each control's corner, and both ends of a line), so the
// picture drawn at that pixel's offset is smoothed exactly alike, and copying it over the board
// blends each pixel as the stroke itself would have.

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPointF>
#include <QRegion>
#include <QSizeF>
#include <vector>

namespace klossa {

class MarkerPictures {
 public:
  // A square's outline inside its box; `corner` on whole device pixels.
  void DrawSquare(QPainter& painter, const QRegion& dirty, QPointF corner, QSizeF size, double pen,
                  const QColor& colour);
  // A line with round ends, from one whole device pixel to another.
  void DrawLine(QPainter& painter, const QRegion& dirty, QPointF from, QPointF to, double pen,
                const QColor& colour);
  // One of the thinking bar's shapes, filled without a border.
  void DrawShape(QPainter& painter, const QRegion& dirty, QPointF corner, QSizeF size, bool rounded,
                 const QColor& colour);

  // Forget every picture: the board was scaled or moved to a screen of another density.
  void Clear();
  std::size_t Count() const { return pictures_.size(); }

 private:
  enum class Kind { Square, Line, Shape, RoundedShape };
  struct Key {
    Kind kind;
    qreal ratio;
    double a, b;  // the size, or the line's run from its first end to its second
    double pen;
    QRgb colour;
    bool operator==(const Key&) const = default;
  };
  // A long line is kept as a stack of bands, each as wide as the line is in it: its bounding
  // box would be half the board, most of it empty.
  struct Piece {
    QImage image;  // in device pixels
    QPoint shift;  // from the marker's anchor pixel to the piece's corner, in device pixels
  };
  struct Picture {
    Key key;
    std::vector<Piece> pieces;
  };

  const Picture& Find(const Key& key);
  static Picture Render(const Key& key);
  static void Blit(QPainter& painter, const QRegion& dirty, QPointF anchor, qreal ratio,
                   const Picture& picture);

  std::vector<Picture> pictures_;  // the most recently made last
};

}  // namespace klossa
