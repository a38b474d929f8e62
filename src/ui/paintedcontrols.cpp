// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/paintedcontrols.h"

#include <algorithm>
#include <cmath>

#include "ui/doublechoice.h"
#include "ui/pinnedstones.h"

namespace klossa {

namespace {

// Smoothed edges reach a pixel past a control's own rectangle.
constexpr int kEdge = 2;

// toAlignedRect rounds outwards, so no partly covered pixel is lost: 10.5 to 20.5 with margin 1
// becomes 9 to 22.
QRect Around(const QRectF& box, double margin) {
  return box.adjusted(-margin, -margin, margin, margin).toAlignedRect();
}

// A marker line runs from one corner of the board to the other often enough: its bounding box
// would be half the board. A chain of small boxes along it covers it closely instead.
QRegion AlongLine(QPointF from, QPointF to, double halfWidth) {
  const double length = std::hypot(to.x() - from.x(), to.y() - from.y());
  const double piece = std::max(8.0, halfWidth * 6);
  // With length 100 and halfWidth 1.5 a piece is 9 long, which makes 12 boxes. The minimum of 1
  // still gives a line of no length its box.
  const int pieces = std::max(1, static_cast<int>(std::ceil(length / piece)));
  QRegion area;
  for (int i = 0; i < pieces; ++i) {
    const QPointF a = from + (to - from) * (double(i) / pieces);
    const QPointF b = from + (to - from) * (double(i + 1) / pieces);
    // A line running left or up gives a negative width or height, which normalized() turns round
    // before the margin is added.
    area += Around(QRectF(a, b).normalized(), halfWidth + kEdge);
  }
  return area;
}

// Pieces appended one by one: g++ 12 warns falsely on a chain of string concatenations.
std::string Look(char kind, const std::string& text, std::uint32_t colour = 0) {
  // Kind, colour, colon, text: 'p' with colour 0 and "x" gives "p0:x". Looks are only compared
  // with each other, never parsed.
  std::string look(1, kind);
  look += std::to_string(colour);
  look += ':';
  look += text;
  return look;
}

std::string Look(bool visible, const std::string& picture) {
  // An empty look stands for nothing shown, so two hidden states of a control compare equal
  // whatever picture it holds.
  return visible ? Look('p', picture) : std::string();
}

std::string Look(const ShapeControl& shape) {
  if (!shape.Visible) return {};
  return Look('s', std::to_string(static_cast<int>(shape.Kind)) + (shape.Filled ? "f" : "o"),
              shape.Colour);
}

QRect ChoiceBox(const PaintedControls::Geometry& geometry) {
  const QRectF panel = ChoicePanel();
  return Around(geometry.Place(panel.left(), panel.top(), panel.width(), panel.height()), kEdge);
}

}  // namespace

QRectF PaintedControls::Geometry::Place(double left, double top, double width,
                                        double height) const {
  // With ratio 1.5 a position of 10.4 is 15.6 device pixels, rounds to 16 and comes back as about
  // 10.67. Only the corner is snapped; width and height are just scaled.
  auto snap = [this](double logical) { return std::round(logical * ratio) / ratio; };
  return {snap(board.left() + left * scale), snap(board.top() + top * scale), width * scale,
          height * scale};
}

// A pinned stone is drawn away from its slot: its look and its place say so, so a pin made or
// let go repaints both where it stood and where it is drawn. The stones' items follow the board's
// picture, the computer's first.
void PaintedControls::MarkPinned(std::vector<Item>& items, const Form1& form,
                                 const Geometry& geometry) {
  const QRect board = geometry.board.toAlignedRect();
  for (const PinnedStone& stone : PinnedStones(form)) {
    const int first = stone.player == 2 ? 1 : 31;
    Item& item = items.at(static_cast<std::size_t>(first + stone.index));
    if (item.box.isNull()) continue;
    const QRectF drawn = PinnedDrawnRect(form, stone);
    item.look += "/pinned";
    item.box =
        Around(geometry.Place(drawn.left(), drawn.top(), drawn.width(), drawn.height()), kEdge) &
        board;
  }
}

PaintedControls PaintedControls::Take(const Form1& form, const Geometry& geometry) {
  PaintedControls painted;
  painted.board_ = geometry.board;
  painted.drawn_ = geometry.drawn;
  painted.ratio_ = geometry.ratio;
  auto& items = painted.items_;
  items.reserve(1 + 30 + 30 + 2 + Form1::kSmallDice + 16 + 8 + 25 + 1 + 1 + 1);
  const QRect board = geometry.board.toAlignedRect();
  auto around = [&](const auto& control, double margin) {
    return Around(geometry.Place(control.Left, control.Top, control.Width, control.Height),
                  margin) &
           board;
  };
  auto picture = [&](const PictureControl& control) {
    const bool drawn = control.Visible && !control.Picture.empty();
    items.push_back({Look(drawn, control.Picture), drawn ? around(control, 1) : QRect(), {}});
  };
  items.push_back({Look('b', form.View().Picture), board, {}});
  for (int k = 0; k <= 29; ++k) picture(form.View().Image2(k));
  for (int k = 0; k <= 29; ++k) picture(form.View().Image1(k));
  MarkPinned(items, form, geometry);
  for (int k = 0; k <= 1; ++k) picture(form.View().ImDice(k));
  for (int k = 0; k < Form1::kSmallDice; ++k) picture(form.View().ImDiceS(k));
  for (int k = 0; k <= 15; ++k) {
    const ShapeControl& square = form.View().SPoint(k);
    items.push_back({Look(square), square.Visible ? around(square, kEdge) : QRect(), {}});
  }
  for (int k = 0; k <= 7; ++k) {
    const LineControl& line = form.View().Line1(k);
    if (!line.Visible) {
      items.push_back({});
      continue;
    }
    const QPointF from = geometry.Place(line.X1, line.Y1, 0, 0).topLeft();
    const QPointF to = geometry.Place(line.X2, line.Y2, 0, 0).topLeft();
    const QRegion along = AlongLine(from, to, geometry.penPixels / 2) & board;
    items.push_back({Look('l', {}, line.Colour), along.boundingRect(), along});
  }
  for (int k = 0; k <= 24; ++k) {
    const ShapeControl& shape = form.View().Think(k);
    const bool drawn = shape.Visible && shape.Width > 0 && shape.Height > 0;
    const QRect box =
        Around(geometry.Place(shape.Left, shape.Top, shape.Width, shape.Height), 1) &
        geometry.drawn.toAlignedRect();
    items.push_back({drawn ? Look(shape) : std::string(), drawn ? box : QRect(), {}});
  }
  const LabelControl& label = form.View().Label1;
  const QRect text = label.Caption.empty() ? QRect() : LabelArea(form, geometry) & board;
  items.push_back({Look('t', label.Caption, label.Colour), text, {}});
  const bool choice = ChoiceShown(form);
  items.push_back(
      {Look('c', choice ? "due" : ""), choice ? ChoiceBox(geometry) & board : QRect(), {}});
  std::string banner;
  for (const std::string& line : form.WinnerBanner()) banner += line + '\n';
  items.push_back({Look('w', banner), banner.empty() ? QRect() : geometry.banner.toAlignedRect(), {}});
  return painted;
}

QRect PaintedControls::LabelArea(const Form1& form, const Geometry& geometry) {
  // The text is centred and never clipped to its box: a long caption may run past either end,
  // so the whole width of the board is the label's.
  const LabelControl& label = form.View().Label1;
  const QRectF box = geometry.Place(label.Left, label.Top, label.Width, label.Height);
  return QRectF(geometry.board.left(), box.top() - geometry.labelMargin, geometry.board.width(),
                box.height() + 2 * geometry.labelMargin)
      .toAlignedRect();
}

QRegion PaintedControls::ChangedIn(const PaintedControls& now) const {
  // Areas from different geometries cannot be matched item by item. A default-constructed snapshot
  // has no items, so comparing it with a taken one also yields the whole drawn area.
  if (board_ != now.board_ || ratio_ != now.ratio_ || items_.size() != now.items_.size()) {
    return QRegion(now.drawn_.toAlignedRect());
  }
  QRegion changed;
  for (std::size_t i = 0; i < items_.size(); ++i) {
    if (items_[i] == now.items_[i]) continue;
    // The old area has to be erased and the new one drawn; for a control that stayed in place the
    // two coincide.
    changed += items_[i].Area();
    changed += now.items_[i].Area();
  }
  return changed;
}

QRegion PaintedControls::DifferingInside(const PaintedControls& now, const QRegion& painted) const {
  if (board_ != now.board_ || ratio_ != now.ratio_ || items_.size() != now.items_.size()) {
    return {};
  }
  QRegion differing;
  for (std::size_t i = 0; i < items_.size(); ++i) {
    // Takes only the new area, unlike ChangedIn, since what matters here is where the new state
    // has been painted.
    if (!(items_[i] == now.items_[i])) differing += now.items_[i].Area() & painted;
  }
  return differing;
}

}  // namespace klossa
