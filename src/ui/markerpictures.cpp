// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/markerpictures.h"

#include <QPen>
#include <algorithm>
#include <cmath>

namespace klossa {

namespace {

// Smoothing reaches no further than the stroke's own outline; a pixel more for safety.
constexpr int kMargin = 2;
// A line's bands are this many device pixels high: a band of a steep line is little wider than
// its pen, and a flat line is one or two bands.
constexpr int kBand = 64;
// Pictures kept: the eight lines and sixteen squares a turn can show, the bar's shape and a few
// more, so a new turn's lines push out the last turn's.
constexpr std::size_t kKept = 32;

QImage Blank(QSize size) {
  QImage image(size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  return image;
}

// The marker's own coordinates (logical pixels from its anchor) onto a piece whose corner is
// `corner` device pixels from the anchor's pixel.
QTransform Onto(qreal ratio, QPoint corner) {
  return {ratio, 0, 0, ratio, -double(corner.x()), -double(corner.y())};
}

int Floor(double v) {
  return static_cast<int>(std::floor(v));
}
int Ceil(double v) {
  return static_cast<int>(std::ceil(v));
}

}  // namespace

void MarkerPictures::DrawSquare(QPainter& painter, const QRegion& dirty, QPointF corner,
                                QSizeF size, double pen, const QColor& colour) {
  const qreal ratio = painter.device()->devicePixelRatioF();
  const Key key{Kind::Square, ratio, size.width(), size.height(), pen, colour.rgba()};
  Blit(painter, dirty, corner, ratio, Find(key));
}

void MarkerPictures::DrawLine(QPainter& painter, const QRegion& dirty, QPointF from, QPointF to,
                              double pen, const QColor& colour) {
  const qreal ratio = painter.device()->devicePixelRatioF();
  const Key key{Kind::Line, ratio, to.x() - from.x(), to.y() - from.y(), pen, colour.rgba()};
  Blit(painter, dirty, from, ratio, Find(key));
}

void MarkerPictures::DrawShape(QPainter& painter, const QRegion& dirty, QPointF corner, QSizeF size,
                               bool rounded, const QColor& colour) {
  const qreal ratio = painter.device()->devicePixelRatioF();
  const Key key{rounded ? Kind::RoundedShape : Kind::Shape,
                ratio,
                size.width(),
                size.height(),
                0,
                colour.rgba()};
  Blit(painter, dirty, corner, ratio, Find(key));
}

void MarkerPictures::Clear() {
  pictures_.clear();
}

const MarkerPictures::Picture& MarkerPictures::Find(const Key& key) {
  for (auto it = pictures_.begin(); it != pictures_.end(); ++it) {
    if (it->key == key) return *it;
  }
  if (pictures_.size() >= kKept) pictures_.erase(pictures_.begin());
  pictures_.push_back(Render(key));
  return pictures_.back();
}

// Drawn exactly as the board's painter would draw it, shifted by whole device pixels.
MarkerPictures::Picture MarkerPictures::Render(const Key& key) {
  Picture picture{key, {}};
  const qreal r = key.ratio;
  auto piece = [&](QRect area, auto draw) {
    QImage image = Blank(area.size());
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setTransform(Onto(r, area.topLeft()));
    draw(painter);
    painter.end();
    picture.pieces.push_back({std::move(image), area.topLeft()});
  };
  const QColor colour = QColor::fromRgba(key.colour);
  if (key.kind != Kind::Line) {
    const QRectF box(0, 0, key.a, key.b);
    const QRect area(QPoint(-kMargin, -kMargin),
                     QPoint(Ceil(key.a * r) + kMargin - 1, Ceil(key.b * r) + kMargin - 1));
    piece(area, [&](QPainter& p) {
      if (key.kind == Kind::Square) {
        p.setPen(QPen(colour, key.pen, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        p.setBrush(Qt::NoBrush);
        const double half = key.pen / 2;
        p.drawRect(box.adjusted(half, half, -half, -half));
        return;
      }
      p.setPen(Qt::NoPen);
      p.setBrush(colour);
      if (key.kind == Kind::RoundedShape) {
        const double radius = std::min(box.width(), box.height()) * 0.3;
        p.drawRoundedRect(box, radius, radius);
      } else {
        p.drawRect(box);
      }
    });
    return picture;
  }
  // The line in device pixels from its first end, and how far its round ends and smoothing reach.
  const double dx = key.a * r, dy = key.b * r;
  const double reach = key.pen * r / 2 + kMargin;
  const int top = Floor(std::min(0.0, dy) - reach), bottom = Ceil(std::max(0.0, dy) + reach);
  for (int y = top; y < bottom; y += kBand) {
    const int end = std::min(bottom, y + kBand);
    // The part of the line that reaches into these rows.
    double t0 = 0, t1 = 1;
    if (dy != 0) {
      t0 = std::clamp((y - reach) / dy, 0.0, 1.0);
      t1 = std::clamp((end + reach) / dy, 0.0, 1.0);
      if (t0 > t1) std::swap(t0, t1);
    }
    const int left = Floor(std::min(t0 * dx, t1 * dx) - reach);
    const int right = Ceil(std::max(t0 * dx, t1 * dx) + reach);
    piece(QRect(QPoint(left, y), QPoint(right - 1, end - 1)), [&](QPainter& p) {
      p.setPen(QPen(colour, key.pen, Qt::SolidLine, Qt::RoundCap));
      p.drawLine(QPointF(0, 0), QPointF(key.a, key.b));
    });
  }
  return picture;
}

void MarkerPictures::Blit(QPainter& painter, const QRegion& dirty, QPointF anchor, qreal ratio,
                          const Picture& picture) {
  const QPoint pixel(static_cast<int>(std::lround(anchor.x() * ratio)),
                     static_cast<int>(std::lround(anchor.y() * ratio)));
  for (const Piece& piece : picture.pieces) {
    const QRectF target(QPointF(pixel + piece.shift) / ratio, QSizeF(piece.image.size()) / ratio);
    if (!dirty.intersects(target.toAlignedRect())) continue;
    painter.drawImage(target, piece.image, QRectF(piece.image.rect()));
  }
}

}  // namespace klossa
