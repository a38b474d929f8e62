// SPDX-License-Identifier: GPL-3.0-or-later
// The computer's markers and the thinking bar are copied from pictures smoothed once: what the
// screen shows, after a full repaint and after the small repaints of a turn, is pixel for pixel
// what stroking each marker and shape on the board draws.

#include <gtest/gtest.h>

#include <QBackingStore>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "../support/planted.h"
#include "gamewindow.h"

namespace klossa::test {
namespace {

// A computer's move as the game marks it: a square on the stone that left, one where it landed,
// and a line between their middles.
struct Move {
  int left1, top1, left2, top2;
  std::uint32_t colour = kRed;
};

struct Scene {
  const char* name;
  std::vector<Move> moves;  // into boxes 0 and 8, 1 and 9, ...
  int bar;                  // shapes of the thinking bar shown, from the top
  int barWidth = 60;
  std::uint32_t barColour = kYellow;
};

// Squares and lines in every direction, long and short, crossing one another, at the board's
// edges where the client area clips them, and the bar at several lengths and looks.
const std::vector<Scene> kScenes = {
    {"nothing", {}, 0},
    {"the whole bar", {}, 25},
    {"one move down and right", {{1200, 470, 2950, 3900}}, 24},
    {"one move up and left", {{6900, 5600, 4100, 620}}, 13},
    {"straight across and straight down",
     {{600, 3000, 8200, 3000}, {5000, 300, 5000, 5900, kYellow}},
     7},
    {"steep and flat, crossing",
     {{2000, 200, 2300, 6000}, {300, 2500, 9000, 3100}, {8800, 100, 200, 6100, kYellow}},
     1,
     165,
     kRed},
    {"at the edges, clipped", {{-30, -30, 9210, 6240}, {9200, -30, -30, 6240}}, 25, 165},
    {"eight moves",
     {{450, 600, 1950, 600},
      {1950, 600, 3450, 1400},
      {3450, 1400, 3450, 4400},
      {7800, 5700, 6300, 5200},
      {6300, 5200, 4800, 4700},
      {4800, 4700, 4800, 2200},
      {8400, 800, 900, 5800, kYellow},
      {900, 800, 8400, 5800, kYellow}},
     3},
};

void Plant(Form1& form, const Scene& scene) {
  Form1State& state = Planted(form);
  for (int k = 0; k <= 15; ++k) state.SPoint(k).Visible = false;
  for (int k = 0; k <= 7; ++k) state.Line1(k).Visible = false;
  for (std::size_t i = 0; i < scene.moves.size(); ++i) {
    const Move& move = scene.moves[i];
    const int k = static_cast<int>(i);
    ShapeControl& from = state.SPoint(k);
    ShapeControl& to = state.SPoint(k + 8);
    from.Left = move.left1, from.Top = move.top1, from.Visible = true;
    to.Left = move.left2, to.Top = move.top2, to.Visible = true;
    from.Colour = to.Colour = move.colour;
    state.Line1(k) = {move.left1 + 270, move.top1 + 270, move.left2 + 270, move.top2 + 270, true,
                      move.colour};
  }
  for (int k = 0; k <= 24; ++k) {
    ShapeControl& shape = state.Think(k);
    shape.Visible = k >= 25 - scene.bar;
    shape.Width = shape.Visible ? scene.barWidth : 0;
    shape.Colour = scene.barColour;
  }
}

// The markers and the bar as the board drew them before they were kept as pictures: a path
// stroked or filled for each, on every paint.
void StrokeMarkersAndBar(QImage& image, const BoardView& view, const Form1& form) {
  constexpr double kBoardWidth = Form1::ScaleWidth, kDrawnWidth = BoardView::kDrawnWidth;
  const qreal ratio = image.devicePixelRatio();
  auto snap = [ratio](double logical) { return std::round(logical * ratio) / ratio; };
  QRectF board = view.BoardRect();
  const double scale = board.width() / kBoardWidth;
  board.moveTopLeft(QPointF(snap(board.left()), snap(board.top())));
  auto point = [&](double x, double y) {
    return QPointF(snap(board.left() + x * scale), snap(board.top() + y * scale));
  };
  auto colour = [](std::uint32_t rgb) { return QColor::fromRgb(static_cast<QRgb>(rgb)); };
  QPainter painter(&image);
  painter.setClipRect(board);
  painter.setRenderHint(QPainter::Antialiasing);
  const double pen = std::max(1.5, 30 * scale);
  for (int k = 0; k <= 15; ++k) {
    const ShapeControl& square = form.View().SPoint(k);
    if (!square.Visible) continue;
    painter.setPen(QPen(colour(square.Colour), pen, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter.setBrush(Qt::NoBrush);
    const QRectF box(point(square.Left, square.Top),
                     QSizeF(square.Width * scale, square.Height * scale));
    painter.drawRect(box.adjusted(pen / 2, pen / 2, -pen / 2, -pen / 2));
  }
  for (int k = 0; k <= 7; ++k) {
    const LineControl& line = form.View().Line1(k);
    if (!line.Visible) continue;
    painter.setPen(QPen(colour(line.Colour), pen, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(point(line.X1, line.Y1), point(line.X2, line.Y2));
  }
  painter.setClipRect(board.adjusted(0, 0, (kDrawnWidth - kBoardWidth) * scale, 0));
  painter.setPen(Qt::NoPen);
  for (int k = 0; k <= 24; ++k) {
    const ShapeControl& shape = form.View().Think(k);
    if (!shape.Visible || shape.Width <= 0 || shape.Height <= 0) continue;
    const QRectF box(point(shape.Left, shape.Top),
                     QSizeF(shape.Width * scale, shape.Height * scale));
    const double radius = std::min(box.width(), box.height()) * 0.3;
    painter.setBrush(colour(shape.Colour));
    if (shape.Kind == ShapeKind::RoundedRectangle) {
      painter.drawRoundedRect(box, radius, radius);
    } else {
      painter.drawRect(box);
    }
  }
}

struct Difference {
  int pixels = 0;
  int most = 0;  // the largest difference of a channel
};

Difference Compare(const QImage& a, const QImage& b) {
  Difference d;
  if (a.size() != b.size()) {
    ADD_FAILURE() << a.width() << "x" << a.height() << " against " << b.width() << "x"
                  << b.height();
    return {a.width() * a.height(), 255};
  }
  const QImage x = a.convertToFormat(QImage::Format_RGB32);
  const QImage y = b.convertToFormat(QImage::Format_RGB32);
  for (int row = 0; row < x.height(); ++row) {
    const auto* p = reinterpret_cast<const QRgb*>(x.constScanLine(row));
    const auto* q = reinterpret_cast<const QRgb*>(y.constScanLine(row));
    for (int col = 0; col < x.width(); ++col) {
      if (p[col] == q[col]) continue;
      ++d.pixels;
      d.most = std::max({d.most, std::abs(qRed(p[col]) - qRed(q[col])),
                         std::abs(qGreen(p[col]) - qGreen(q[col])),
                         std::abs(qBlue(p[col]) - qBlue(q[col]))});
    }
  }
  return d;
}

std::ostream& operator<<(std::ostream& out, const Difference& d) {
  return out << d.pixels << " pixels differ, by up to " << d.most;
}

class MarkerPicturesTest : public UiTest, public ::testing::WithParamInterface<QSize> {
 protected:
  void SetUp() override {
    game.Window().resize(GetParam());
    Settle();
    // The status line is drawn over the markers; without it the strokes alone make the picture.
    Planted(game.Game()).Label1.Caption.clear();
    game.Board().repaint();
    Settle();
  }

  static void Settle() {
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
  }

  // What the window system was last given for the board: its part of the window's backing store,
  // which the offscreen platform keeps as an image in device pixels. At a scale that puts the
  // board's corner between two of them, none: a grab's pixels could not line up with it.
  QImage OnScreen(QSize size) {
    QWidget& board = game.Board();
    QPaintDevice* store = board.window()->backingStore()->paintDevice();
    if (store->devType() != QInternal::Image) {
      ADD_FAILURE() << "the window's backing store is no image";
      return {};
    }
    const auto& image = *static_cast<QImage*>(store);
    const QPointF corner =
        QPointF(board.mapTo(board.window(), QPoint(0, 0))) * image.devicePixelRatio();
    if (corner != corner.toPoint()) return {};
    return image.copy(QRect(corner.toPoint(), size));
  }

  // The board without markers and bar, with them stroked over it as they used to be. The view's
  // record of what it drew is put right again afterwards by a full repaint.
  QImage Stroked(const Scene& scene) {
    Form1& form = game.Game();
    Plant(form, {"bare", {}, 0});
    QImage image = game.Board().grab().toImage();
    Plant(form, scene);
    StrokeMarkersAndBar(image, game.Board(), form);
    return image;
  }

  GameWindow game;
};

// Each scene reached from the last through the window's own small repaints: the markers come
// and go a move at a time, the bar a shape at a time.
TEST_P(MarkerPicturesTest, MarkersAndBarArePixelForPixelTheStrokesTheyStandFor) {
  Form1& form = game.Game();
  Host& host = *form.View().platform.Window;
  for (const Scene& scene : kScenes) {
    for (std::size_t moves = 0; moves <= scene.moves.size(); ++moves) {
      Scene part = scene;
      part.moves.resize(moves);
      Plant(form, part);
      host.RepaintNow();
    }
    const QImage full = game.Board().grab().toImage();
    const QImage shown = OnScreen(full.size());
    const QImage stroked = Stroked(scene);
    if (!shown.isNull()) {
      EXPECT_EQ(Compare(shown, stroked).pixels, 0) << scene.name << ": " << Compare(shown, stroked);
    }
    EXPECT_EQ(Compare(full, stroked).pixels, 0) << scene.name << ": " << Compare(full, stroked);
    game.Board().repaint();
  }
  // The bar shrinking by one shape at a time, as the search shrinks it, over markers.
  Plant(form, kScenes.back());
  game.Board().repaint();
  for (int shown = 24; shown >= 0; --shown) {
    Scene part = kScenes.back();
    part.bar = shown;
    Plant(form, part);
    host.RepaintNow();
    if (shown % 6 != 0) continue;
    const QImage stroked = Stroked(part);
    const QImage screen = OnScreen(stroked.size());
    if (screen.isNull()) continue;
    EXPECT_EQ(Compare(screen, stroked).pixels, 0)
        << shown << " shapes: " << Compare(screen, stroked);
    game.Board().repaint();
  }
}

// Windows of 800 x 600 and 1920 x 1080, one whose board stands on no whole pixel, and one large
// enough that its longest lines are stroked a part at a time.
INSTANTIATE_TEST_SUITE_P(Sizes, MarkerPicturesTest,
                         ::testing::Values(QSize(800, 600), QSize(1920, 1080), QSize(1013, 707),
                                           QSize(2560, 1600)),
                         [](const ::testing::TestParamInfo<QSize>& info) {
                           return std::to_string(info.param.width()) + "x" +
                                  std::to_string(info.param.height());
                         });

}  // namespace
}  // namespace klossa::test
