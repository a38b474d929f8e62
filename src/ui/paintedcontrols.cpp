// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/paintedcontrols.h"

#include <algorithm>
#include <cmath>

namespace klossa {

namespace {

// Smoothed edges reach a pixel past a control's own rectangle.
constexpr int kEdge = 2;

QRegion Around(const QRectF& box, double margin) {
  return QRegion(box.adjusted(-margin, -margin, margin, margin).toAlignedRect());
}

// A marker line runs from one corner of the board to the other often enough: its bounding box
// would be half the board. A chain of small boxes along it covers it closely instead.
QRegion AlongLine(QPointF from, QPointF to, double halfWidth) {
  const double length = std::hypot(to.x() - from.x(), to.y() - from.y());
  const double piece = std::max(8.0, halfWidth * 6);
  const int pieces = std::max(1, static_cast<int>(std::ceil(length / piece)));
  QRegion area;
  for (int i = 0; i < pieces; ++i) {
    const QPointF a = from + (to - from) * (double(i) / pieces);
    const QPointF b = from + (to - from) * (double(i + 1) / pieces);
    area += Around(QRectF(a, b).normalized(), halfWidth + kEdge);
  }
  return area;
}

std::string Look(bool visible, const std::string& picture) {
  return visible ? "p" + picture : std::string();
}

std::string Look(const ShapeControl& shape) {
  if (!shape.Visible) return {};
  return "s" + std::to_string(static_cast<int>(shape.Kind)) + (shape.Filled ? "f" : "o") +
         std::to_string(shape.Colour);
}

}  // namespace

PaintedControls PaintedControls::Take(const Form1& form, const Geometry& geometry) {
  PaintedControls painted;
  painted.board_ = geometry.board;
  painted.ratio_ = geometry.ratio;
  auto& items = painted.items_;
  items.reserve(1 + 30 + 30 + 2 + Form1::kSmallDice + 16 + 8 + 25 + 1);
  const QRegion board(geometry.board.toAlignedRect());
  auto picture = [&](const PictureControl& control) {
    const bool drawn = control.Visible && !control.Picture.empty();
    QRegion area;
    if (drawn) {
      area = Around(geometry.place(control.Left, control.Top, control.Width, control.Height), 1) &
             board;
    }
    items.push_back({Look(drawn, control.Picture), area});
  };

  items.push_back({"b" + form.Picture, board});
  for (int k = 0; k <= 29; ++k) picture(form.Image2(k));
  for (int k = 0; k <= 29; ++k) picture(form.Image1(k));
  for (int k = 0; k <= 1; ++k) picture(form.ImDice(k));
  for (int k = 0; k < Form1::kSmallDice; ++k) picture(form.ImDiceS(k));
  for (int k = 0; k <= 15; ++k) {
    const ShapeControl& square = form.SPoint(k);
    QRegion area;
    if (square.Visible) {
      area = Around(geometry.place(square.Left, square.Top, square.Width, square.Height), kEdge);
    }
    items.push_back({Look(square), area & board});
  }
  for (int k = 0; k <= 7; ++k) {
    const LineControl& line = form.Line1(k);
    QRegion area;
    std::string look;
    if (line.Visible) {
      const QPointF from = geometry.place(line.X1, line.Y1, 0, 0).topLeft();
      const QPointF to = geometry.place(line.X2, line.Y2, 0, 0).topLeft();
      area = AlongLine(from, to, geometry.penPixels / 2);
      look = "l" + std::to_string(line.Colour);
    }
    items.push_back({look, area & board});
  }
  for (int k = 0; k <= 24; ++k) {
    const ShapeControl& shape = form.Think(k);
    const bool drawn = shape.Visible && shape.Width > 0 && shape.Height > 0;
    QRegion area;
    if (drawn) area = Around(geometry.place(shape.Left, shape.Top, shape.Width, shape.Height), 1);
    items.push_back({drawn ? Look(shape) : std::string(), area & board});
  }
  const LabelControl& label = form.Label1;
  QRegion text;
  if (!label.Caption.empty()) {
    // The text is centred and never clipped to its box: a long caption may run past either end,
    // so the whole width of the board is the label's.
    const QRectF box = geometry.place(label.Left, label.Top, label.Width, label.Height);
    const QRectF row(geometry.board.left(), box.top() - geometry.labelMargin,
                     geometry.board.width(), box.height() + 2 * geometry.labelMargin);
    text = QRegion(row.toAlignedRect()) & board;
  }
  items.push_back({"t" + std::to_string(label.Colour) + label.Caption, text});
  return painted;
}

QRegion PaintedControls::ChangedIn(const PaintedControls& now) const {
  if (board_ != now.board_ || ratio_ != now.ratio_ || items_.size() != now.items_.size()) {
    return QRegion(now.board_.toAlignedRect());
  }
  QRegion changed;
  for (std::size_t i = 0; i < items_.size(); ++i) {
    if (items_[i] == now.items_[i]) continue;
    changed += items_[i].area;
    changed += now.items_[i].area;
  }
  return changed;
}

QRegion PaintedControls::DifferingInside(const PaintedControls& now,
                                         const QRegion& painted) const {
  if (board_ != now.board_ || ratio_ != now.ratio_ || items_.size() != now.items_.size()) {
    return {};
  }
  QRegion differing;
  for (std::size_t i = 0; i < items_.size(); ++i) {
    if (!(items_[i] == now.items_[i])) differing += now.items_[i].area & painted;
  }
  return differing;
}

}  // namespace klossa
