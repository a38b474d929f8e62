// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The board as the player sees it: the controls of the game drawn in twips, scaled to the widget
// with the board's aspect kept, and a stone drag turned into the game's drag-over and drop events.

#include <QAccessible>
#include <QPixmap>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QWidget>
#include <functional>
#include <vector>

#include "game/form1.h"
#include "ui/doublechoice.h"
#include "ui/markerpictures.h"
#include "ui/paintedcontrols.h"
#include "ui/picturecache.h"
#include "ui/pinnedstones.h"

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
  // The board picture scaled now for the view's present size, as its next paint will draw it.
  void ScaleBoardPicture();
  QPointF ToPixels(QPointF twips) const;
  QPointF ToTwips(QPointF pixels) const;
  bool Dragging() const { return dragged_ >= 0; }
  // Where the winner's banner is drawn, in logical pixels: a repaint of the board must take it
  // in whenever the game's winner changes, so it appears and goes as a whole.
  QRectF BannerRect() const;
  // The banner's New Game button, in twips, and whether the game has a winner to show it for.
  static QRectF NewGameButton();
  bool BannerShown() const;

  // The window brackets every game handler with these: the keyboard's frames are hidden while
  // a handler (the computer's turn) runs, and come back on a position that still holds a stone.
  void HandlerStarts();
  void HandlerEnded();
  // The keyboard's frames: the focused position, and the target while a stone is carried by
  // keys (0 when none); whether they are drawn, and where in the widget's pixels.
  int FocusPosition() const { return focus_; }
  int TargetPosition() const { return carried_ >= 0 ? target_ : 0; }
  bool FramesShown() const { return framesShown_; }
  QRect FocusFrame() const { return shownFrames_[0]; }
  QRect TargetFrame() const { return shownFrames_[1]; }
  // While the double is to be chosen: the face the keyboard is on (0 when the faces are not on
  // show) and where its frame is drawn.
  int FocusedFace() const { return faceShown_.isNull() ? 0 : face_; }
  QRect FaceFrame() const { return faceShown_; }
  // Where the stone in hand (dragged or carried by keys) may be put down, as the drop would play
  // it; none while no stone is held.
  const std::vector<int>& Targets() const { return targets_; }
  // How often assistive technology was told of a new name (the focused position) and a new
  // description (the status line, dice and moves).
  struct Announced {
    int names = 0, descriptions = 0;
  };
  Announced Announcements() const { return announced_; }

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
  void keyPressEvent(QKeyEvent* event) override;
  bool event(QEvent* event) override;

 private:
  struct Mapping;
  Mapping CurrentMapping() const;
  void DrawPicture(QPainter& painter, const Mapping& map, const std::string& picture, double left,
                   double top, int width, int height);
  void DrawChoice(QPainter& painter, const Mapping& map);
  void Choose(int face);
  bool ChoiceKey(int key);
  QRect FaceRect(int face) const;
  void DrawStones(QPainter& painter, const Mapping& map, const QRect& within);
  void DrawPinned(QPainter& painter, const Mapping& map, const PinnedStone& stone,
                  const QRect& within);
  void DrawBoardPicture(QPainter& painter, const Mapping& map, const QRegion& dirty);
  QPixmap BoardPicture(const Mapping& map);
  void DrawMarkers(QPainter& painter, const Mapping& map, const QRegion& dirty);
  void DrawThinkingBar(QPainter& painter, const Mapping& map, const QRegion& dirty);
  void DrawStatusLine(QPainter& painter, const Mapping& map) const;
  // The rows numbered as the player counts them, along the top and bottom edges: a preference.
  void DrawRowNumbers(QPainter& painter, const Mapping& map) const;
  QFont StatusFont(const QFont& base, const Mapping& map) const;
  void DrawBanner(QPainter& painter, const Mapping& map) const;
  void DrawNewGameButton(QPainter& painter, const Mapping& map) const;
  void StartNewGame();  // the banner's button and Enter
  void Drop(QPointF pixels);
  void DropAt(int source, QPointF twips);
  // Keyboard play.
  bool FocusKey(int key);
  bool TargetKey(int key);
  void PickUp();
  void PutDown();
  void Cancel();
  void MoveFrame(QRect& shown, const QRect& wanted);
  void Refresh();  // frames, their repaint and what assistive technology is told
  void ChooseFocus();
  QRect FrameRect(int position) const;
  void DrawFrames(QPainter& painter, const Mapping& map);
  void DrawTargets(QPainter& painter, const Mapping& map) const;
  void HoldTargets(int from);  // the targets of a stone just taken in hand
  void DropTargets();          // and none once it is let go
  bool MovedFarEnough(QPointF pixels) const;
  void StartDrag();
  PaintedControls::Geometry CurrentGeometry() const;
  QRegion TakeChanged();
  QRect DraggedRect() const;  // where the stone in the hand is drawn

  Form1& form_;
  PictureCache& pictures_;
  Runner run_;
  qreal lastRatio_ = 0;
  bool compactQueued_ = false;
  int held_ = -1;       // a stone pressed on but not yet moved the drag distance, or -1
  QPointF pressedAt_;   // where it was pressed, in logical pixels
  int dragged_ = -1;    // the Image1 index being dragged, or -1
  QPointF grabOffset_;  // pointer minus the stone's top left, in twips
  QPointF pointer_;     // the pointer while dragging, in logical pixels
  bool draggedOver_ = false;
  QRect handRect_;           // where the stone in the hand was last drawn
  MarkerPictures markers_;   // the markers and the bar's shapes, each smoothed once
  PaintedControls painted_;  // the controls as the screen shows them, or soon will
  QRegion stale_;            // painted since with controls that moved on; to be cleaned up
  bool ownRepaint_ = false;  // in RepaintChanged's repaint, the record is the model
  int focus_ = 0;        // the focused position, 0 before there is one
  int carried_ = -1;     // the Image1 index picked up by keys, or -1
  int carriedFrom_ = 0;  // its position
  int target_ = 0;       // where it would be put down
  std::vector<int> targets_;
  bool handlerRuns_ = false;
  bool framesShown_ = false;
  int face_ = 1;          // the face the keyboard is on while the double is to be chosen
  QRect faceShown_;       // its frame as last asked to be painted
  QRect shownFrames_[2];  // as last asked to be painted, so both old and new get repainted
  Announced announced_;
};

}  // namespace klossa
