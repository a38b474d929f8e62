// SPDX-License-Identifier: GPL-3.0-or-later
#include "icon.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>

#include "dice.h"
#include "stones.h"
#include "themes.h"

namespace klossa::art {
namespace {

// The icon is drawn on a 256-unit square; `pixel` is one device pixel in those units.
struct Canvas {
  QPainter& p;
  qreal pixel;
  bool small;  // 32 pixels or less: fewer, bolder shapes
  qreal atLeast(qreal units, qreal pixels) const { return std::max(units, pixels * pixel); }
};

void drawTile(const Canvas& c) {
  QPainterPath outer;
  outer.addRoundedRect(QRectF(6, 6, 244, 244), 46, 46);
  QLinearGradient wood(0, 0, 256, 256);
  wood.setColorAt(0, QColor(0x7a3f25));
  wood.setColorAt(1, QColor(0x3a180b));
  c.p.fillPath(outer, wood);

  const qreal inset = c.small ? 30 : 26;
  QPainterPath inner;
  inner.addRoundedRect(QRectF(inset, inset, 256 - 2 * inset, 256 - 2 * inset), 28, 28);
  QRadialGradient baize(QPointF(100, 90), 190);
  baize.setColorAt(0, QColor(0x2f8a4d));
  baize.setColorAt(1, QColor(0x17522c));
  c.p.fillPath(inner, baize);
  if (!c.small) {
    // A shadow along the upper and left edge of the baize, where the frame stands above it.
    QPen lip(QColor(0, 0, 0, 90), 6);
    c.p.setPen(lip);
    c.p.setBrush(Qt::NoBrush);
    c.p.drawPath(inner.translated(2, 2));
    // Two points rising from the foot of the tile.
    const qreal base = 256 - inset;
    QPainterPath camel, burgundy;
    camel.moveTo(inset + 6, base), camel.lineTo(inset + 66, base), camel.lineTo(inset + 36, 120);
    burgundy.moveTo(inset + 70, base), burgundy.lineTo(inset + 130, base),
        burgundy.lineTo(inset + 100, 120);
    c.p.setClipPath(inner);
    c.p.fillPath(camel, QColor(0xbf9c62));
    c.p.fillPath(burgundy, QColor(0x8a2131));
    c.p.setClipping(false);
  }
}

// Larger sizes show the game's own stone picture; small ones a shaded, outlined disc, which
// keeps a crisp edge where the picture would blur.
void drawStone(const Canvas& c, QPointF centre, qreal radius, Player player) {
  if (!c.small) {
    const qreal side = radius / 0.455;
    const int pixels = static_cast<int>(std::lround(side / c.pixel));
    const QImage stone = renderStone(stoneLook(Theme::Felt, player), pixels);
    c.p.drawImage(QRectF(centre.x() - 0.49 * side, centre.y() - 0.485 * side, side, side), stone);
    return;
  }
  const bool human = player == Player::Human;
  const QColor body = human ? QColor(0xf1e7cf) : QColor(0x262122);
  QRadialGradient shade(centre - QPointF(radius * 0.35, radius * 0.4), radius * 1.5);
  shade.setColorAt(0, body.lighter(135));
  shade.setColorAt(0.55, body);
  shade.setColorAt(1, body.darker(160));
  c.p.setBrush(shade);
  c.p.setPen(QPen(human ? QColor(0x3b3024) : QColor(0x0a0808), c.atLeast(radius * 0.07, 1.0)));
  c.p.drawEllipse(centre, radius, radius);
}

void drawDie(const Canvas& c, QPointF centre, qreal side, qreal angle, int face) {
  c.p.save();
  c.p.translate(centre);
  c.p.rotate(angle);
  const QRectF square(-side / 2, -side / 2, side, side);
  if (!c.small) {
    c.p.setPen(Qt::NoPen);
    c.p.setBrush(QColor(0, 0, 0, 110));
    c.p.drawRoundedRect(square.translated(side * 0.06, side * 0.09), side * 0.18, side * 0.18);
  }
  // A red die: it must stand apart from the ivory stone even at 16 pixels.
  QLinearGradient red(square.topLeft(), square.bottomRight());
  red.setColorAt(0, QColor(0xe0443f));
  red.setColorAt(1, QColor(0x8e1419));
  c.p.setBrush(red);
  c.p.setPen(QPen(QColor(0x4a0a0c), c.atLeast(side * 0.035, 1.0)));
  c.p.drawRoundedRect(square, side * 0.18, side * 0.18);
  c.p.setPen(Qt::NoPen);
  c.p.setBrush(QColor(0xfbf6ea));
  const qreal pip = c.atLeast(side * 0.095, 0.9);
  for (const QPointF& at : pipCentres(face)) {
    c.p.drawEllipse(square.topLeft() + QPointF(at.x() * side, at.y() * side), pip, pip);
  }
  c.p.restore();
}

}  // namespace

QImage renderAppIcon(int size) {
  QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.scale(size / 256.0, size / 256.0);
  const Canvas c{painter, 256.0 / size, size <= 32};

  drawTile(c);
  if (c.small) {
    drawStone(c, QPointF(82, 88), 58, Player::Computer);
    drawStone(c, QPointF(134, 128), 58, Player::Human);
    drawDie(c, QPointF(182, 184), 94, -10, 3);
  } else {
    drawStone(c, QPointF(90, 94), 54, Player::Computer);
    drawStone(c, QPointF(142, 124), 54, Player::Human);
    drawDie(c, QPointF(180, 180), 84, -12, 5);
  }
  painter.end();
  return image.convertToFormat(QImage::Format_ARGB32);
}

}  // namespace klossa::art
