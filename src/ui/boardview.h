// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The board as the player sees it: the controls of the game drawn in twips, scaled to the widget
// with the board's aspect kept, and a stone drag turned into the game's drag-over and drop events.

#include <QPointF>
#include <QRectF>
#include <QWidget>
#include <functional>

#include "game/form1.h"
#include "ui/paintedcontrols.h"
#include "ui/picturecache.h"

namespace klossa {

class BoardView : public QWidget {
 public:
  // Every game handler the view starts goes through this, so the window can mirror its menus
  // and guard against a second handler starting inside the first.
  using Runner = std::function<void(const std::function<void()>&)>;

  BoardView(Form1& form, PictureCache& pictures, Runner run, QWidget* parent = nullptr);

  // Twips drawn across: the client area and, past its right edge, the thinking bar, whose shapes
  // stand from 9430 to 9595 and are drawn whole.
  static constexpr double kDrawnWidth = 9600;

  // The 9480 x 6510 client area inside the widget, in logical pixels.
  QRectF BoardRect() const;
  QPointF ToPixels(QPointF twips) const;
  QPointF ToTwips(QPointF pixels) const;
  bool Dragging() const { return dragged_ >= 0; }
  // Where the winner's banner is drawn, in logical pixels: a repaint of the board must take it
  // in whenever the game's winner changes, so it appears and goes as a whole.
  QRectF BannerRect() const;

  QSize sizeHint() const override;

  // Paint again what the game's controls changed since they were last put on the screen: at
  // once (for a handler that runs on, such as the computer's turn), or with the next paint.
  void RepaintChanged();
  void UpdateChanged();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  struct Mapping;
  Mapping CurrentMapping() const;
  void DrawPicture(QPainter& painter, const Mapping& map, const std::string& picture, double left,
                   double top, int width, int height);
  void DrawBoardPicture(QPainter& painter, const Mapping& map, const QRegion& dirty);
  void DrawMarkers(QPainter& painter, const Mapping& map) const;
  void DrawThinkingBar(QPainter& painter, const Mapping& map) const;
  void DrawStatusLine(QPainter& painter, const Mapping& map) const;
  void DrawBanner(QPainter& painter, const Mapping& map) const;
  void Drop(QPointF pixels);
  bool MovedFarEnough(QPointF pixels) const;
  void StartDrag();
  PaintedControls::Geometry CurrentGeometry() const;
  QRegion TakeChanged();
  QRect DraggedRect() const;  // where the stone in the hand is drawn

  Form1& form_;
  PictureCache& pictures_;
  Runner run_;
  qreal lastRatio_ = 0;
  int held_ = -1;       // a stone pressed on but not yet moved the drag distance, or -1
  QPointF pressedAt_;   // where it was pressed, in logical pixels
  int dragged_ = -1;    // the Image1 index being dragged, or -1
  QPointF grabOffset_;  // pointer minus the stone's top left, in twips
  QPointF pointer_;     // the pointer while dragging, in logical pixels
  bool draggedOver_ = false;
  QRect handRect_;           // where the stone in the hand was last drawn
  PaintedControls painted_;  // the controls as the screen shows them, or soon will
  QRegion stale_;            // painted since with controls that moved on; to be cleaned up
  bool ownRepaint_ = false;  // in RepaintChanged's repaint, the record is the model
};

}  // namespace klossa
