// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The computer's marker squares and lines and the thinking bar's shapes, each smoothed once for
// its size, direction and colour into a small picture of its own and then copied where it
// stands. Stroking a marker costs more than everything else a repaint draws, and every repaint
// after the one that showed a marker (the thinking bar shrinking, a drag across it, Undo) draws
// it again unchanged.
//
// A picture is the very stroke the painter would make on the board, at the same coordinates:
// only the whole device pixels between the board's corner and the picture's differ, so it is
// smoothed exactly alike, and copying it over the board blends each pixel as the stroke itself
// would have. A marker's picture serves it wherever it is drawn again, with the same look, until
// the board is scaled.

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPointF>
#include <QRegion>
#include <QSizeF>
#include <QTransform>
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

 private:
  enum class Kind { Square, Line, Shape, RoundedShape };
  struct Key {
    Kind kind;
    QTransform device;  // the painter's logical pixels to the screen's
    QPointF at;         // the corner, or the line's first end, in logical pixels
    double a, b;        // the size, or the line's second end
    double pen;
    QRgb colour;
    bool operator==(const Key&) const = default;
  };
  // A long line is kept as a stack of bands, each as wide as the line is in it: its bounding
  // box would be half the board, most of it empty.
  struct Piece {
    QImage image;  // in device pixels
    QPoint shift;  // from the device pixel of the marker's corner or first end to the piece's
  };
  struct Picture {
    Key key;
    std::vector<Piece> pieces;
    std::size_t Bytes() const;
  };

  const Picture& Find(const Key& key);
  static Picture Render(const Key& key);
  static void KeepOutline(std::vector<Piece>& pieces, int pen);
  static void Blit(QPainter& painter, const QRegion& dirty, const Picture& picture);

  std::vector<Picture> pictures_;  // the most recently drawn last
  std::size_t bytes_ = 0;          // their images' memory
};

}  // namespace klossa
