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
// The most pixels a line is stroked into at once: 8 MB, a few strokes for the longest line at
// 3840 x 2160, one for any at 1920 x 1080.
constexpr int kStrokedPixels = 2 << 20;
// The memory the pictures may take: a turn's eight longest lines, sixteen squares and the bar's
// 25 shapes at 3840 x 2160; older turns' markers make room for a new turn's.
constexpr std::size_t kKeptBytes = 12u << 20;

// The painter's logical pixels onto a piece whose corner is the screen's pixel `corner`.
QTransform Onto(const QTransform& device, QPoint corner) {
  return {device.m11(), 0, 0, device.m22(), device.dx() - corner.x(), device.dy() - corner.y()};
}

// A clear picture of the screen's pixels `area`, drawn on as the board's smoothing painter
// would draw there.
template <typename Draw>
QImage Smoothed(const QTransform& device, QRect area, Draw draw) {
  QImage image(area.size(), QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setTransform(Onto(device, area.topLeft()));
  draw(painter);
  painter.end();
  return image;
}

// The screen's pixel a point of the painter's falls in.
QPoint Pixel(const QTransform& device, QPointF logical) {
  const QPointF at = device.map(logical);
  return {static_cast<int>(std::floor(at.x())), static_cast<int>(std::floor(at.y()))};
}

// Whether a repaint reaches a marker's box at all, before its picture is looked for; the margin
// in the painter's pixels, which are never smaller than the screen's.
bool Reaches(const QRegion& dirty, const QRectF& box, double margin) {
  return dirty.intersects(box.adjusted(-margin, -margin, margin, margin).toAlignedRect());
}

int Floor(double v) {
  return static_cast<int>(std::floor(v));
}
int Ceil(double v) {
  return static_cast<int>(std::ceil(v));
}

}  // namespace

// A square's outline is all there is of it: its four sides are kept, the clear middle is not.
void MarkerPictures::KeepOutline(std::vector<Piece>& pieces, int pen) {
  const Piece whole = std::move(pieces.back());
  pieces.pop_back();
  const QRect all = whole.image.rect();
  const int side = pen + 2 * kMargin + 1;
  if (2 * side >= std::min(all.width(), all.height())) {
    pieces.push_back(whole);
    return;
  }
  const QRect sides[] = {
      {all.left(), all.top(), all.width(), side},                                  // top
      {all.left(), all.bottom() - side + 1, all.width(), side},                    // bottom
      {all.left(), all.top() + side, side, all.height() - 2 * side},               // left
      {all.right() - side + 1, all.top() + side, side, all.height() - 2 * side}};  // right
  // In bands as a line's are: Qt hands the blend of a taller picture to its threads, which
  // costs more to wake than the copy of a few thousand pixels.
  for (const QRect& strip : sides) {
    for (int y = strip.top(); y <= strip.bottom(); y += kBand) {
      const QRect part(strip.left(), y, strip.width(), std::min(kBand, strip.bottom() + 1 - y));
      pieces.push_back({whole.image.copy(part), whole.shift + part.topLeft()});
    }
  }
}

void MarkerPictures::DrawSquare(QPainter& painter, const QRegion& dirty, QPointF corner,
                                QSizeF size, double pen, const QColor& colour) {
  if (!Reaches(dirty, QRectF(corner, size), kMargin + 1)) return;
  const Key key{Kind::Square, painter.deviceTransform(), corner, size.width(), size.height(), pen,
                colour.rgba()};
  Blit(painter, dirty, Find(key));
}

void MarkerPictures::DrawLine(QPainter& painter, const QRegion& dirty, QPointF from, QPointF to,
                              double pen, const QColor& colour) {
  if (!Reaches(dirty, QRectF(from, to).normalized(), pen / 2 + kMargin + 1)) return;
  const Key key{Kind::Line, painter.deviceTransform(), from, to.x(), to.y(), pen, colour.rgba()};
  Blit(painter, dirty, Find(key));
}

void MarkerPictures::DrawShape(QPainter& painter, const QRegion& dirty, QPointF corner, QSizeF size,
                               bool rounded, const QColor& colour) {
  if (!Reaches(dirty, QRectF(corner, size), kMargin + 1)) return;
  const Key key{rounded ? Kind::RoundedShape : Kind::Shape,
                painter.deviceTransform(),
                corner,
                size.width(),
                size.height(),
                0,
                colour.rgba()};
  Blit(painter, dirty, Find(key));
}

void MarkerPictures::Clear() {
  pictures_.clear();
  bytes_ = 0;
}

std::size_t MarkerPictures::Picture::Bytes() const {
  std::size_t bytes = 0;
  for (const Piece& piece : pieces) bytes += static_cast<std::size_t>(piece.image.sizeInBytes());
  return bytes;
}

// The most recently drawn first to stay: a picture found is moved to the end, and the oldest go
// once the pictures hold more than their share of memory.
const MarkerPictures::Picture& MarkerPictures::Find(const Key& key) {
  auto found = std::find_if(pictures_.begin(), pictures_.end(),
                            [&key](const Picture& picture) { return picture.key == key; });
  if (found != pictures_.end()) {
    std::rotate(found, found + 1, pictures_.end());
    return pictures_.back();
  }
  pictures_.push_back(Render(key));
  bytes_ += pictures_.back().Bytes();
  while (bytes_ > kKeptBytes && pictures_.size() > 1) {
    bytes_ -= pictures_.front().Bytes();
    pictures_.erase(pictures_.begin());
  }
  return pictures_.back();
}

// Drawn exactly as the board's painter would draw it, shifted by whole device pixels.
MarkerPictures::Picture MarkerPictures::Render(const Key& key) {
  Picture picture{key, {}};
  const QTransform& device = key.device;
  const double rx = device.m11(), ry = device.m22();
  const QPoint pixel = Pixel(device, key.at);
  const QColor colour = QColor::fromRgba(key.colour);
  if (key.kind != Kind::Line) {
    const QRectF box(key.at, QSizeF(key.a, key.b));
    const QRect area(QPoint(-kMargin, -kMargin),
                     QPoint(Ceil(key.a * rx) + kMargin, Ceil(key.b * ry) + kMargin));
    auto draw = [&](QPainter& p) {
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
    };
    picture.pieces.push_back({Smoothed(device, area.translated(pixel), draw), area.topLeft()});
    if (key.kind == Kind::Square) KeepOutline(picture.pieces, Ceil(key.pen * std::max(rx, ry)));
    return picture;
  }
  // The line in device pixels from its first end, and how far its round ends and smoothing reach.
  // (The first end lies up to a pixel past the corner of its own pixel.)
  const double dx = (key.a - key.at.x()) * rx, dy = (key.b - key.at.y()) * ry;
  const double reach = key.pen * std::max(rx, ry) / 2 + kMargin + 1;
  const int top = Floor(std::min(0.0, dy) - reach), bottom = Ceil(std::max(0.0, dy) + reach);
  // The columns the line covers in rows first to last.
  auto columns = [&](int first, int last) {
    double t0 = 0, t1 = 1;
    if (dy != 0) {
      t0 = std::clamp((first - reach) / dy, 0.0, 1.0);
      t1 = std::clamp((last + reach) / dy, 0.0, 1.0);
    }
    return std::pair(Floor(std::min(t0 * dx, t1 * dx) - reach),
                     Ceil(std::max(t0 * dx, t1 * dx) + reach));
  };
  // A stroke costs about the same however few rows it is drawn into, so the line is stroked
  // once into as many rows as a picture of bounded size holds, and cut into bands from there.
  const auto [left, right] = columns(top, bottom);
  const int rows = std::max(kBand, kStrokedPixels / std::max(1, right - left) / kBand * kBand);
  for (int y = top; y < bottom; y += rows) {
    const int end = std::min(bottom, y + rows);
    const auto [from, to] = columns(y, end);
    const QRect stroked(QPoint(from, y), QPoint(to - 1, end - 1));
    const QImage image = Smoothed(device, stroked.translated(pixel), [&](QPainter& p) {
      p.setPen(QPen(colour, key.pen, Qt::SolidLine, Qt::RoundCap));
      p.drawLine(key.at, QPointF(key.a, key.b));
    });
    for (int band = y; band < end; band += kBand) {
      const int bandEnd = std::min(end, band + kBand);
      const auto [bandLeft, bandRight] = columns(band, bandEnd);
      const QRect area =
          QRect(QPoint(bandLeft, band), QPoint(bandRight - 1, bandEnd - 1)) & stroked;
      picture.pieces.push_back({image.copy(area.translated(-stroked.topLeft())), area.topLeft()});
    }
  }
  return picture;
}

// Each piece copied onto the very pixels it was smoothed for: the painter's transformation is
// undone for the copy, which then moves whole pixels only.
void MarkerPictures::Blit(QPainter& painter, const QRegion& dirty, const Picture& picture) {
  const QTransform& device = picture.key.device;
  const QTransform toLogical = device.inverted();
  const QPoint pixel = Pixel(device, picture.key.at);
  const QTransform world = painter.worldTransform();
  bool unscaled = false;
  for (const Piece& piece : picture.pieces) {
    const QRect onScreen(pixel + piece.shift, piece.image.size());
    if (!dirty.intersects(toLogical.mapRect(QRectF(onScreen)).toAlignedRect())) continue;
    if (!unscaled) {
      painter.setWorldTransform(toLogical * world);
      unscaled = true;
    }
    painter.drawImage(onScreen.topLeft(), piece.image);
  }
  if (unscaled) painter.setWorldTransform(world);
}

}  // namespace klossa
