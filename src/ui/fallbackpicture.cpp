// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/fallbackpicture.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <array>
#include <regex>

namespace klossa {

namespace {

// The board picture is drawn at five twips a pixel, like the real one.
constexpr double kTwipsPerPixel = 5.0;
// 9480 x 6510 twips at five a pixel come to 1896 x 1302 pixels, both without a remainder. The 5 is
// written out here as well as in kTwipsPerPixel, so a change of scale has to be made in both.
constexpr int kBoardWidth = 9480 / 5;
constexpr int kBoardHeight = 6510 / 5;
constexpr int kStonePixels = 256;

// Takes the four edges, not a width and height: Twips(217, 230, 4027, 6330) is 762 x 1220 pixels.
QRectF Twips(double left, double top, double right, double bottom) {
  return {left / kTwipsPerPixel, top / kTwipsPerPixel, (right - left) / kTwipsPerPixel,
          (bottom - top) / kTwipsPerPixel};
}

struct BoardColours {
  QColor frame, field, pointDark, pointLight, tray;
};

// Only the start of the name counts, in lower case; whatever else it holds, any other name gets
// the felt colours.
BoardColours ColoursOf(const std::string& name) {
  if (name.rfind("mrm", 0) == 0) return {"#131315", "#858e95", "#6c241e", "#cca254", "#17342a"};
  if (name.rfind("wod", 0) == 0) return {"#4c301d", "#b7874c", "#6a3520", "#d8bb8a", "#4a1b19"};
  return {"#5e2e1b", "#1f6a3a", "#8a2131", "#bf9c62", "#164a29"};  // felt
}

// Rows 2..13 along the top, right to left, and 14..25 along the bottom, left to right: the
// stones' own columns, so each row is where the game puts its stones.
QImage Board(const std::string& name) {
  // Neighbours stand 635 twips apart, except for the 1195 between 4665 and 3470, which leaves room
  // for the two middle trays.
  constexpr std::array<double, 12> kColumnLeft = {7840, 7205, 6570, 5935, 5300, 4665,
                                                  3470, 2835, 2200, 1565, 930,  295};
  const BoardColours colours = ColoursOf(name);
  QImage image(kBoardWidth, kBoardHeight, QImage::Format_ARGB32_Premultiplied);
  image.fill(colours.frame);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(colours.field);
  painter.drawRect(Twips(217, 230, 4027, 6330));
  painter.drawRect(Twips(4587, 230, 8397, 6330));
  painter.setBrush(colours.tray);
  for (const QRectF& tray : {Twips(4045, 250, 4565, 3200), Twips(4045, 3370, 4565, 6310),
                             Twips(8905, 150, 9415, 2700), Twips(8905, 3870, 9415, 6420)}) {
    painter.drawRect(tray);
  }
  for (int column = 0; column < 12; ++column) {
    // A point is 600 twips wide and starts 60 left of its stones. Column 0 thus runs from 7780 to
    // 8380, just inside the right field, which ends at 8397.
    const double left = kColumnLeft[static_cast<std::size_t>(column)] - 60;
    const double right = left + 600;
    const double middle = (left + right) / 2;
    for (const bool upper : {true, false}) {
      // The lower row is shifted by one so that facing points differ: column 0 is dark above and
      // light below.
      const bool dark = (column + (upper ? 0 : 1)) % 2 == 0;
      painter.setBrush(dark ? colours.pointDark : colours.pointLight);
      const double base = upper ? 230 : 6330;
      // The tips stop 830 twips apart, so a strip of the field stays clear between the rows.
      const double tip = upper ? 2870 : 3700;
      painter.drawPolygon(
          QPolygonF({QPointF(left, base) / kTwipsPerPixel, QPointF(right, base) / kTwipsPerPixel,
                     QPointF(middle, tip) / kTwipsPerPixel}));
    }
  }
  return image;
}

// A clear square the size of a stone, with what draw paints on it.
template <typename Draw>
QImage OnClearSquare(Draw draw) {
  QImage image(kStonePixels, kStonePixels, QImage::Format_ARGB32_Premultiplied);
  // A new QImage starts with uninitialised pixels; without this, noise would show around the stone
  // or die.
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  draw(painter);
  return image;
}

QImage Stone(bool human) {
  return OnClearSquare([human](QPainter& painter) {
    painter.setPen(QPen(human ? QColor("#bfae8a") : QColor("#6a6264"), 8));
    painter.setBrush(human ? QColor("#f4ecd8") : QColor("#1c1a1b"));
    // The pen is centred on the edge, so half of its 8 pixels falls outside the ellipse; the inset
    // of 8 keeps the outline 4 pixels clear of the image's border.
    painter.drawEllipse(QRectF(8, 8, kStonePixels - 16, kStonePixels - 16));
  });
}

// A white die with its pips, so the throw can still be read.
QImage Die(int pips) {
  return OnClearSquare([pips](QPainter& painter) {
    painter.setPen(QPen(QColor("#404040"), 6));
    painter.setBrush(QColor("#f8f8f4"));
    painter.drawRoundedRect(QRectF(6, 6, kStonePixels - 12, kStonePixels - 12), 36, 36);
    // Pip places on a 3 x 3 grid, by the number of pips.
    static const std::array<std::array<bool, 9>, 7> kPlaces = {{
        {},
        {false, false, false, false, true, false, false, false, false},
        {true, false, false, false, false, false, false, false, true},
        {true, false, false, false, true, false, false, false, true},
        {true, false, true, false, false, false, true, false, true},
        {true, false, true, false, true, false, true, false, true},
        {true, false, true, true, false, true, true, false, true},
    }};
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor("#101010"));
    for (int place = 0; place < 9; ++place) {
      // The number of pips is the row itself, with row 0 left empty, so pips must lie in 0 to 6.
      if (!kPlaces[static_cast<std::size_t>(pips)][static_cast<std::size_t>(place)]) continue;
      // Places count row by row from the top left: place 5 has column 2 and row 1, so its centre
      // is (192, 128).
      const QPointF centre(64 + 64 * (place % 3), 64 + 64 * (place / 3));
      painter.drawEllipse(centre, 24, 24);
    }
  });
}

}  // namespace

QImage FallbackPicture(const std::string& name) {
  // Built once, on the first call. The whole name has to match, so a leading folder or a 7 falls
  // through to the tests below. Only this test ignores case.
  static const std::regex kDie(R"(dices?([1-6])\.(ico|bmp))", std::regex::icase);
  std::smatch match;
  if (std::regex_match(name, match, kDie)) return Die(match[1].str()[0] - '0');
  if (name.find("sth") != std::string::npos) return Stone(true);
  if (name.find("stc") != std::string::npos) return Stone(false);
  // "brd" may stand anywhere in the name, but Board takes the theme from its start.
  if (name.find("brd") != std::string::npos) return Board(name);
  QImage plain(kStonePixels, kStonePixels, QImage::Format_ARGB32_Premultiplied);
  plain.fill(QColor("#a0a0a0"));
  return plain;
}

}  // namespace klossa
