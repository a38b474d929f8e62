// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/boardview.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStyleHints>
#include <QTimer>
#include <algorithm>
#include <cmath>

#include "ui/droptarget.h"
#include "ui/keyboardmove.h"
#include "ui/pinnedstones.h"
#include "ui/shown.h"

namespace klossa {

namespace {

constexpr double kBoardWidth = Form1::ScaleWidth;
constexpr double kBoardHeight = Form1::ScaleHeight;
constexpr double kMarkerPen = 30;  // twips: the marker squares and lines read at every size
const QColor kBackground(0x80, 0x80, 0x80);
// The keyboard's frames: white on the position in hand, green where the stone would go; apart
// from the computer's red and yellow markers.
const QColor kFocusFrame(0xFF, 0xFF, 0xFF);
const QColor kTargetFrame(0x40, 0xFF, 0x60);
// The places a held stone may go: a gold ring on a dark edge, which reads on the green felt, the
// grey stone and the brown wood alike, and stays apart from the green target frame.
const QColor kTargetMark(0xFF, 0xD8, 0x30);

QColor FromRgb(std::uint32_t rgb) {
  return QColor::fromRgb(static_cast<QRgb>(rgb));
}

}  // namespace

// Twips to device pixels and back. Positions are rounded to whole device pixels so that the
// pre-scaled pictures land on the pixel grid and stay sharp.
struct BoardView::Mapping {
  QRectF board;  // logical pixels
  double scale;  // logical pixels per twip
  qreal ratio;   // device pixels per logical pixel

  double Snap(double logical) const { return std::round(logical * ratio) / ratio; }
  QPointF Point(double x, double y) const {
    return {Snap(board.left() + x * scale), Snap(board.top() + y * scale)};
  }
  double Length(double twips) const { return twips * scale; }
  QSize DevicePixels(int width, int height) const {
    return {std::max(1, static_cast<int>(std::lround(width * scale * ratio))),
            std::max(1, static_cast<int>(std::lround(height * scale * ratio)))};
  }
};

BoardView::BoardView(Form1& form, PictureCache& pictures, Runner run, QWidget* parent)
    : QWidget(parent), form_(form), pictures_(pictures), run_(std::move(run)) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMouseTracking(true);  // to show an open hand over the stones that can be picked up
  // The stones can be played from the keyboard too.
  setFocusPolicy(Qt::StrongFocus);
  setAccessibleName(Words::tr("Board"));
  setMinimumSize(316, 217);
}

QSize BoardView::sizeHint() const {
  return {948, 651};
}

QRectF BoardView::BoardRect() const {
  const double scale = std::min(width() / kDrawnWidth, height() / kBoardHeight);
  const double w = kBoardWidth * scale;
  const double h = kBoardHeight * scale;
  return {(width() - kDrawnWidth * scale) / 2, (height() - h) / 2, w, h};
}

BoardView::Mapping BoardView::CurrentMapping() const {
  const QRectF board = BoardRect();
  Mapping map{board, board.width() / kBoardWidth, devicePixelRatioF()};
  // The letterbox offset is snapped too, so every control sits on whole device pixels.
  map.board.moveTopLeft(QPointF(map.Snap(board.left()), map.Snap(board.top())));
  return map;
}

QPointF BoardView::ToPixels(QPointF twips) const {
  const QRectF board = BoardRect();
  const double scale = board.width() / kBoardWidth;
  return board.topLeft() + twips * scale;
}

QPointF BoardView::ToTwips(QPointF pixels) const {
  const QRectF board = BoardRect();
  const double scale = board.width() / kBoardWidth;
  return (pixels - board.topLeft()) / scale;
}

void BoardView::resizeEvent(QResizeEvent* event) {
  pictures_.DropScaled();
  markers_.Clear();
  QWidget::resizeEvent(event);
  Refresh();
}

void BoardView::DrawPicture(QPainter& painter, const Mapping& map, const std::string& picture,
                            double left, double top, int width, int height) {
  const QPixmap pixmap = pictures_.Scaled(picture, map.DevicePixels(width, height), map.ratio);
  if (pixmap.isNull()) return;
  painter.drawPixmap(map.Point(left, top), pixmap);
}

// The stones bottom first, then the dice: the pinned stones under every pile, then the
// computer's and the human's in their drawing order.
void BoardView::DrawStones(QPainter& painter, const Mapping& map, const QRect& within) {
  auto drawStone = [&](const PictureControl& stone) {
    if (!stone.Visible) return;
    const QRectF box(map.Point(stone.Left, stone.Top),
                     QSizeF(map.Length(stone.Width), map.Length(stone.Height)));
    if (!within.intersects(box.toAlignedRect().adjusted(-1, -1, 1, 1))) return;
    DrawPicture(painter, map, stone.Picture, stone.Left, stone.Top, stone.Width, stone.Height);
  };
  // The place a stone was lifted from shows faintly until it lands.
  auto lifted = [&](int player, int k) { return player == 1 && (k == dragged_ || k == carried_); };
  const std::vector<PinnedStone> pinned = PinnedStones(form_);
  for (const PinnedStone& stone : pinned) {
    painter.setOpacity(lifted(stone.player, stone.index) ? 0.35 : 1.0);
    DrawPinned(painter, map, stone, within);
  }
  painter.setOpacity(1.0);
  for (int player = 2; player >= 1; --player) {
    for (int k : StoneDrawingOrder(form_, player)) {
      if (IsPinned(pinned, player, k)) continue;
      painter.setOpacity(lifted(player, k) ? 0.35 : 1.0);
      drawStone(player == 1 ? form_.View().Image1(k) : form_.View().Image2(k));
    }
  }
  painter.setOpacity(1.0);
  for (int k = 0; k <= 1; ++k) drawStone(form_.View().ImDice(k));
  for (int k = 0; k < Form1::kSmallDice; ++k) drawStone(form_.View().ImDiceS(k));
}

void BoardView::paintEvent(QPaintEvent* event) {
  const Mapping map = CurrentMapping();
  if (map.ratio != lastRatio_) {
    pictures_.DropScaled();  // moved to a screen of another pixel density
    markers_.Clear();
    lastRatio_ = map.ratio;
  }
  const QRegion dirty = event->region();
  const PaintedControls::Geometry geometry = CurrentGeometry();
  // What this paint shows of controls that changed without a repaint of their own: a later
  // comparison must clean that up even if they change back first. A repaint of our own comes
  // with the record just brought up to date.
  if (!ownRepaint_) {
    PaintedControls now = PaintedControls::Take(form_, geometry);
    if (painted_.Empty() || (QRegion(geometry.drawn.toAlignedRect()) - dirty).isEmpty()) {
      painted_ = std::move(now);  // the whole board, as it is now
      stale_ = QRegion();
    } else {
      stale_ += painted_.DifferingInside(now, dirty);
    }
  }
  QPainter painter(this);
  // Only the grey bands beside the board: the board picture covers the rest.
  const QRectF& board = map.board;
  const QRect inside(
      QPoint(static_cast<int>(std::ceil(board.left())), static_cast<int>(std::ceil(board.top()))),
      QPoint(static_cast<int>(std::floor(board.right())) - 1,
             static_cast<int>(std::floor(board.bottom())) - 1));
  for (const QRect& band : dirty - QRegion(inside)) painter.fillRect(band, kBackground);
  painter.setClipRect(map.board);
  DrawBoardPicture(painter, map, dirty);

  const QRect within = dirty.boundingRect();
  DrawStones(painter, map, within);

  painter.setRenderHint(QPainter::Antialiasing);
  DrawMarkers(painter, map, dirty);
  // The bar stands partly past the client area's right edge, where the drawn area goes on.
  painter.setClipRect(map.board.adjusted(0, 0, map.Length(kDrawnWidth - kBoardWidth), 0));
  DrawThinkingBar(painter, map, dirty);
  painter.setClipRect(map.board);
  DrawRowNumbers(painter, map);
  // Laying out the caption costs more than all the rest of a small repaint.
  if (within.intersects(PaintedControls::LabelArea(form_, geometry))) {
    DrawStatusLine(painter, map);
  }
  if (ChoiceShown(form_)) DrawChoice(painter, map);
  DrawTargets(painter, map);
  DrawFrames(painter, map);
  DrawBanner(painter, map);

  if (dragged_ >= 0) {
    const PictureControl& stone = form_.View().Image1(dragged_);
    const QPointF at = ToTwips(pointer_) - grabOffset_;
    painter.setClipping(false);
    DrawPicture(painter, map, stone.Picture, at.x(), at.y(), stone.Width, stone.Height);
  }
  // Once this frame is on the screen, not before it.
  if (pictures_.CompactWaiting() && !compactQueued_) {
    compactQueued_ = true;
    QTimer::singleShot(0, this, [this] {
      compactQueued_ = false;
      pictures_.Compact();
    });
  }
}

// Beneath the pinning pile, moved out from under it, with a rim that reads on both stones'
// colours and every board.
void BoardView::DrawPinned(QPainter& painter, const Mapping& map, const PinnedStone& stone,
                           const QRect& within) {
  const QRectF drawn = PinnedDrawnRect(form_, stone);
  const QRectF box(map.Point(drawn.left(), drawn.top()),
                   QSizeF(map.Length(drawn.width()), map.Length(drawn.height())));
  if (!within.intersects(box.toAlignedRect().adjusted(-1, -1, 1, 1))) return;
  const PictureControl& control =
      stone.player == 1 ? form_.View().Image1(stone.index) : form_.View().Image2(stone.index);
  const QPointF shift = PinnedShift(form_, stone.position);
  const double left = control.Left + shift.x();
  const double top = control.Top + shift.y();
  DrawPicture(painter, map, control.Picture, left, top, control.Width, control.Height);
  const double pen = std::max(1.5, map.Length(kPinnedRim * 0.6));
  const QPointF centre = map.Point(left + control.Width / 2.0, top + control.Height / 2.0);
  const double radius = map.Length(control.Width / 2.0 + kPinnedRim * 0.3);
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setBrush(Qt::NoBrush);
  painter.setPen(QPen(QColor(0, 0, 0, 170), pen * 1.9));
  painter.drawEllipse(centre, radius, radius);
  painter.setPen(QPen(kPinnedRimColour, pen));
  painter.drawEllipse(centre, radius, radius);
  painter.restore();
}

// Each dirty rectangle from its own part of the picture: a shape of the thinking bar copies its
// few pixels, not the whole board through a clip.
QPixmap BoardView::BoardPicture(const Mapping& map) {
  return pictures_.Scaled(form_.View().Picture,
                          map.DevicePixels(Form1::ScaleWidth, Form1::ScaleHeight), map.ratio);
}

void BoardView::ScaleBoardPicture() {
  BoardPicture(CurrentMapping());
}

void BoardView::DrawBoardPicture(QPainter& painter, const Mapping& map, const QRegion& dirty) {
  const QPixmap background = BoardPicture(map);
  if (background.isNull()) {
    for (const QRect& part : dirty) painter.fillRect(part, kBackground);
    return;
  }
  for (const QRect& part : dirty& map.board.toAlignedRect()) {
    const QRectF source(QPointF(part.topLeft()) - map.board.topLeft(), QSizeF(part.size()));
    painter.drawPixmap(QRectF(part), background,
                       QRectF(source.topLeft() * map.ratio, source.size() * map.ratio));
  }
}

// From pictures made once for each look: stroking the markers anew on every repaint cost more
// than all the rest of a computer's turn. Each is copied only where the repaint reaches.
void BoardView::DrawMarkers(QPainter& painter, const Mapping& map, const QRegion& dirty) {
  const double pen = std::max(1.5, map.Length(kMarkerPen));
  for (int k = 0; k <= 15; ++k) {
    const ShapeControl& square = form_.View().SPoint(k);
    if (!square.Visible) continue;
    markers_.DrawSquare(painter, dirty, map.Point(square.Left, square.Top),
                        QSizeF(map.Length(square.Width), map.Length(square.Height)), pen,
                        FromRgb(square.Colour));
  }
  for (int k = 0; k <= 7; ++k) {
    const LineControl& line = form_.View().Line1(k);
    if (!line.Visible) continue;
    markers_.DrawLine(painter, dirty, map.Point(line.X1, line.Y1), map.Point(line.X2, line.Y2), pen,
                      FromRgb(line.Colour));
  }
}

void BoardView::DrawThinkingBar(QPainter& painter, const Mapping& map, const QRegion& dirty) {
  for (int k = 0; k <= 24; ++k) {
    const ShapeControl& shape = form_.View().Think(k);
    if (!shape.Visible || shape.Width <= 0 || shape.Height <= 0) continue;
    markers_.DrawShape(painter, dirty, map.Point(shape.Left, shape.Top),
                       QSizeF(map.Length(shape.Width), map.Length(shape.Height)),
                       shape.Kind == ShapeKind::RoundedRectangle, FromRgb(shape.Colour));
  }
}

QFont BoardView::StatusFont(const QFont& base, const Mapping& map) const {
  QFont font = base;
  font.setStyleHint(QFont::SansSerif);
  font.setWeight(QFont::DemiBold);
  const LabelControl& label = form_.View().Label1;
  const int size = std::max(9, static_cast<int>(std::lround(map.Length(label.Height) * 0.78)));
  // A caption wider than the board (a long refusal in another language) down to two thirds.
  font.setPixelSize(FittedPixelSize(font, size, Shown(label.Caption), map.Length(label.Width),
                                    std::max(8, size * 2 / 3)));
  return font;
}

void BoardView::DrawStatusLine(QPainter& painter, const Mapping& map) const {
  const LabelControl& label = form_.View().Label1;
  if (label.Caption.empty()) return;
  const QFont font = StatusFont(painter.font(), map);
  painter.setFont(font);
  const QRectF box(map.Point(label.Left, label.Top),
                   QSizeF(map.Length(label.Width), map.Length(label.Height)));
  const QString text = Shown(label.Caption);
  const int flags = Qt::AlignCenter | Qt::TextDontClip;
  // A soft dark halo behind the yellow, so the line reads on light and dark boards alike.
  const double offset = std::max(1.0, font.pixelSize() / 14.0);
  painter.setPen(QColor(0, 0, 0, 90));
  for (const QPointF shift :
       {QPointF(-offset, 0), QPointF(offset, 0), QPointF(0, -offset), QPointF(0, offset)}) {
    painter.drawText(box.translated(shift), flags, text);
  }
  painter.setPen(QColor(0, 0, 0, 170));
  painter.drawText(box.translated(offset, offset), flags, text);
  painter.setPen(FromRgb(label.Colour));
  painter.drawText(box, flags, text);
}

// Rows 1 to 12 over the upper half, 13 to 24 under the lower, in the frame's margins. The status
// line shares the top margin: a number it would cover stays out, and as any change of the line
// repaints the whole margin, the numbers come and go with it.
void BoardView::DrawRowNumbers(QPainter& painter, const Mapping& map) const {
  if (!form_.View().rownumbers) return;
  constexpr double kTopMiddle = 115, kBottomMiddle = 6420, kSize = 150, kBox = 420;
  const LabelControl& label = form_.View().Label1;
  // The caption is centred on its box and may run past either end (DrawStatusLine).
  double captionLeft = 0, captionRight = 0;
  if (!label.Caption.empty()) {
    const double width =
        QFontMetricsF(StatusFont(painter.font(), map)).horizontalAdvance(Shown(label.Caption));
    const double middle = map.Point(label.Left + label.Width / 2.0, 0).x();
    captionLeft = middle - width / 2 - map.Length(90);
    captionRight = middle + width / 2 + map.Length(90);
  }
  QFont font = painter.font();
  font.setStyleHint(QFont::SansSerif);
  font.setWeight(QFont::Bold);
  font.setPixelSize(std::max(7, static_cast<int>(std::lround(map.Length(kSize)))));
  painter.setFont(font);
  const double offset = std::max(1.0, font.pixelSize() / 12.0);
  for (int row = 1; row <= 24; ++row) {
    const double x = form_.View().slotpos(1, 0, row + 1, 1) + 240.0;
    const double y = row <= 12 ? kTopMiddle : kBottomMiddle;
    const QRectF box(map.Point(x - kBox / 2, y - kBox / 2),
                     QSizeF(map.Length(kBox), map.Length(kBox)));
    const QString text = QString::number(row);
    const double half = QFontMetricsF(font).horizontalAdvance(text) / 2;
    const double middle = box.center().x();
    if (row <= 12 && middle + half > captionLeft && middle - half < captionRight) continue;
    painter.setPen(QColor(0, 0, 0, 200));
    painter.drawText(box.translated(offset, offset), Qt::AlignCenter, text);
    painter.setPen(QColor(0xf4, 0xec, 0xd8));
    painter.drawText(box, Qt::AlignCenter, text);
  }
}

// A dark plate with a gold rim like the banner's, the caption over the six faces in a row.
void BoardView::DrawChoice(QPainter& painter, const Mapping& map) {
  const QRectF panel = ChoicePanel();
  const QRectF plate(map.Point(panel.left(), panel.top()),
                     QSizeF(map.Length(panel.width()), map.Length(panel.height())));
  const double rim = std::max(1.0, map.Length(22));
  painter.setPen(QPen(QColor(0xd8, 0xb0, 0x4a), rim));
  painter.setBrush(QColor(18, 12, 8, 215));
  painter.drawRoundedRect(plate.adjusted(rim / 2, rim / 2, -rim / 2, -rim / 2), map.Length(110),
                          map.Length(110));
  QFont font = painter.font();
  font.setStyleHint(QFont::SansSerif);
  font.setWeight(QFont::DemiBold);
  font.setPixelSize(std::max(8, static_cast<int>(std::lround(map.Length(170)))));
  painter.setFont(font);
  const QRectF caption(plate.left(), plate.top() + map.Length(25), plate.width(),
                       map.Length(ChoiceFace(1).top() - panel.top() - 35));
  painter.setPen(QColor(0xff, 0xe0, 0x6a));
  painter.drawText(caption, Qt::AlignCenter, Shown(kChoiceTitle));
  for (int face = 1; face <= 6; ++face) {
    const QRectF die = ChoiceFace(face);
    DrawPicture(painter, map, form_.View().dicepics(face), die.left(), die.top(),
                static_cast<int>(die.width()), static_cast<int>(die.height()));
  }
  painter.setBrush(Qt::NoBrush);
}

QRect BoardView::FaceRect(int face) const {
  const QRectF die =
      ChoiceFace(face).adjusted(-kFrameMargin, -kFrameMargin, kFrameMargin, kFrameMargin);
  const QRectF pixels(ToPixels(die.topLeft()), ToPixels(die.bottomRight()));
  const double scale = BoardRect().width() / Form1::ScaleWidth;
  const int slack = static_cast<int>(std::ceil(std::max(2.0, kFramePen * scale))) + 2;
  return pixels.toAlignedRect().adjusted(-slack, -slack, slack, slack);
}

void BoardView::Choose(int face) {
  run_([&] { form_.ChooseDouble(face); });
  Refresh();
}

QRectF BoardView::NewGameButton() {
  constexpr double width = 2400, height = 380;
  return {Form1::BannerLeft + (Form1::BannerWidth - width) / 2, Form1::BannerTop + 1340, width,
          height};
}

bool BoardView::BannerShown() const {
  return !form_.WinnerBanner().empty();
}

// A game won asks for nothing before the next begins, so no question comes first.
void BoardView::StartNewGame() {
  run_([this] { form_.NewGame_Click(); });
}

void BoardView::DrawNewGameButton(QPainter& painter, const Mapping& map) const {
  const QRectF button = NewGameButton();
  const QRectF box(map.Point(button.left(), button.top()),
                   QSizeF(map.Length(button.width()), map.Length(button.height())));
  const double rim = std::max(1.0, map.Length(20));
  painter.setPen(QPen(QColor(0xd8, 0xb0, 0x4a), rim));
  painter.setBrush(QColor(0x5a, 0x3c, 0x12));
  painter.drawRoundedRect(box, box.height() * 0.3, box.height() * 0.3);
  QFont font = painter.font();
  font.setStyleHint(QFont::SansSerif);
  font.setWeight(QFont::DemiBold);
  font.setPixelSize(std::max(8, static_cast<int>(std::lround(map.Length(250)))));
  painter.setFont(font);
  QString caption = Shown(form_.View().NewGame.Caption);
  caption.remove(QLatin1Char('&'));
  painter.setPen(QColor(0xff, 0xf0, 0xc0));
  painter.drawText(box, Qt::AlignCenter, caption);
}

QRectF BoardView::BannerRect() const {
  const QPointF topLeft = ToPixels(QPointF(Form1::BannerLeft, Form1::BannerTop));
  const QPointF bottomRight = ToPixels(
      QPointF(Form1::BannerLeft + Form1::BannerWidth, Form1::BannerTop + Form1::BannerHeight));
  return QRectF(topLeft, bottomRight).adjusted(-2, -2, 2, 2);  // the border's antialiasing
}

// A dark band with a gold rim across the middle of the board: who has won, the run's tally and
// how to play again. Drawn in twips like everything else, so it reads at any window size.
void BoardView::DrawBanner(QPainter& painter, const Mapping& map) const {
  const std::vector<std::string> lines = form_.WinnerBanner();
  if (lines.size() != 3) return;
  const QRectF band(map.Point(Form1::BannerLeft, Form1::BannerTop),
                    QSizeF(map.Length(Form1::BannerWidth), map.Length(Form1::BannerHeight)));
  const double rim = std::max(1.5, map.Length(30));
  const double radius = map.Length(150);
  painter.setPen(QPen(QColor(0xd8, 0xb0, 0x4a), rim));
  painter.setBrush(QColor(18, 12, 8, 225));
  painter.drawRoundedRect(band.adjusted(rim / 2, rim / 2, -rim / 2, -rim / 2), radius, radius);

  struct Row {
    double top, height, size;  // twips within the band, and the font's pixel size in twips
    QColor colour;
    int weight;
  };
  const Row rows[] = {{150, 720, 560, QColor(0xff, 0xe0, 0x6a), QFont::Bold},
                      {900, 450, 330, QColor(0xf4, 0xec, 0xd8), QFont::DemiBold}};
  QFont font = painter.font();
  font.setStyleHint(QFont::SansSerif);
  // The third line is the button that does what it says.
  for (std::size_t i = 0; i < 2; ++i) {
    const Row& row = rows[i];
    font.setWeight(static_cast<QFont::Weight>(row.weight));
    const int size = std::max(8, static_cast<int>(std::lround(map.Length(row.size))));
    const QRectF box(band.left(), band.top() + map.Length(row.top), band.width(),
                     map.Length(row.height));
    const QString text = Shown(lines[i]);
    // Inside the rim, whatever the line's length.
    font.setPixelSize(FittedPixelSize(font, size, text, band.width() - 2 * map.Length(220), 7));
    painter.setFont(font);
    const double offset = std::max(1.0, font.pixelSize() / 16.0);
    painter.setPen(QColor(0, 0, 0, 200));
    painter.drawText(box.translated(offset, offset), Qt::AlignCenter, text);
    painter.setPen(row.colour);
    painter.drawText(box, Qt::AlignCenter, text);
  }
  DrawNewGameButton(painter, map);
}

// A press only takes hold of the stone; the drag begins once the pointer has moved the desktop's
// drag distance. A press and release on the spot, as a player makes to select a stone, is a
// click and plays nothing.
void BoardView::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || dragged_ >= 0 || held_ >= 0) return;
  const QPointF twips = ToTwips(event->position());
  if (BannerShown() && NewGameButton().contains(twips)) {
    StartNewGame();
    return;
  }
  if (ChoiceShown(form_) && ChoicePanel().contains(twips)) {
    if (const int face = ChoiceFaceAt(twips)) Choose(face);
    return;
  }
  const int stone = FindDraggableStone(form_, twips.x(), twips.y());
  if (stone < 0) return;
  Cancel();  // the mouse takes over from a stone carried by keys
  held_ = stone;
  pressedAt_ = event->position();
  pointer_ = event->position();
  grabOffset_ = twips - QPointF(form_.View().Image1(stone).Left, form_.View().Image1(stone).Top);
  setCursor(Qt::ClosedHandCursor);
}

bool BoardView::MovedFarEnough(QPointF pixels) const {
  return (pixels - pressedAt_).manhattanLength() >=
         QGuiApplication::styleHints()->startDragDistance();
}

void BoardView::StartDrag() {
  dragged_ = held_;
  held_ = -1;
  draggedOver_ = false;
  const PictureControl& stone = form_.View().Image1(dragged_);
  HoldTargets(form_.IconToBoard(stone.Left, stone.Top));
  // The stone in the hand covers the faint one it leaves behind.
  handRect_ = DraggedRect();
  update(handRect_);
  Refresh();
}

void BoardView::mouseMoveEvent(QMouseEvent* event) {
  if (held_ >= 0 && MovedFarEnough(event->position())) StartDrag();
  if (dragged_ < 0) {
    if (held_ >= 0) return;
    const QPointF twips = ToTwips(event->position());
    if (ChoiceShown(form_) && ChoiceFaceAt(twips) != 0) {
      setCursor(Qt::PointingHandCursor);
    } else if (FindDraggableStone(form_, twips.x(), twips.y()) >= 0) {
      setCursor(Qt::OpenHandCursor);
    } else {
      unsetCursor();
    }
    return;
  }
  pointer_ = event->position();
  if (!draggedOver_) {
    // The computer's markers vanish as soon as the player starts to move a stone.
    draggedOver_ = true;
    const QPointF twips = ToTwips(pointer_);
    const int source = dragged_;
    run_([&] { form_.Form_DragOver(source, twips.x(), twips.y(), 0); });
  }
  // Only where the stone was and where it is now.
  const QRect before = handRect_;
  handRect_ = DraggedRect();
  update(QRegion(before) + handRect_);
}

void BoardView::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  if (held_ >= 0) {
    if (!MovedFarEnough(event->position())) {
      held_ = -1;
      setCursor(Qt::OpenHandCursor);  // still over the stone
      return;
    }
    // Let go far from where it was pressed with no move reported between: a drag all the same.
    StartDrag();
    draggedOver_ = true;
    const QPointF twips = ToTwips(event->position());
    const int source = dragged_;
    run_([&] { form_.Form_DragOver(source, twips.x(), twips.y(), 0); });
  }
  if (dragged_ < 0) return;
  Drop(event->position());
}

void BoardView::Drop(QPointF pixels) {
  const int source = dragged_;
  // The stone in the hand and the faint one at its place go; whatever the drop moves, the
  // comparison of the controls finds.
  const PictureControl& lifted = form_.View().Image1(source);
  const Mapping map = CurrentMapping();
  const QRegion hand =
      QRegion(handRect_) + QRectF(map.Point(lifted.Left, lifted.Top),
                                  QSizeF(map.Length(lifted.Width), map.Length(lifted.Height)))
                               .toAlignedRect()
                               .adjusted(-1, -1, 1, 1);
  // The stone is back in the game's hands before the drop runs: the computer's turn that may
  // follow repaints from the model, not from the drag.
  dragged_ = -1;
  unsetCursor();
  DropTargets();
  DropAt(source, ToTwips(pixels));
  update(hand);
}

// What lies under the point decides which drop event the game hears, for the mouse and the
// keyboard alike.
void BoardView::DropAt(int source, QPointF twips) {
  const double x = twips.x();
  const double y = twips.y();
  const DropTarget target = FindDropTarget(form_, x, y);
  switch (target.kind) {
    case DropKind::Human:
      run_([&] { form_.Image1_DragDrop(target.index, source, x, y); });
      break;
    case DropKind::Computer:
      run_([&] { form_.Image2_DragDrop(target.index, source, x, y); });
      break;
    case DropKind::Window:
      run_([&] { form_.Form_DragDrop(source, x, y); });
      break;
    case DropKind::Inert:
      break;
  }
  Refresh();
}

void BoardView::DrawFrames(QPainter& painter, const Mapping& map) {
  if (!framesShown_ && faceShown_.isNull()) return;
  const double pen = std::max(2.0, map.Length(kFramePen));
  auto around = [&](const QRectF& twips, const QColor& colour, Qt::PenStyle style) {
    const QRectF area = twips.adjusted(-kFrameMargin, -kFrameMargin, kFrameMargin, kFrameMargin);
    const QRectF box(map.Point(area.left(), area.top()), map.Point(area.right(), area.bottom()));
    const double radius = map.Length(90);
    // A dark edge under the colour, so the frame reads on the light boards as on the dark.
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(0, 0, 0, 150), pen * 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawRoundedRect(box, radius, radius);
    painter.setPen(QPen(colour, pen, style, Qt::RoundCap, Qt::RoundJoin));
    painter.drawRoundedRect(box, radius, radius);
  };
  if (!faceShown_.isNull()) {
    around(ChoiceFace(face_), kFocusFrame, Qt::SolidLine);
    return;
  }
  auto frame = [&](int position, const QColor& colour, Qt::PenStyle style) {
    around(PositionArea(form_, position), colour, style);
  };
  if (carried_ < 0) {
    frame(focus_, kFocusFrame, Qt::SolidLine);
    return;
  }
  frame(carriedFrom_, kFocusFrame, Qt::DashLine);
  frame(target_, kTargetFrame, Qt::SolidLine);
  const PictureControl& stone = form_.View().Image1(carried_);
  const QPointF slot = LandingSlot(form_, target_);
  painter.setOpacity(0.8);
  DrawPicture(painter, map, stone.Picture, slot.x(), slot.y(), stone.Width, stone.Height);
  painter.setOpacity(1.0);
}

void BoardView::HoldTargets(int from) {
  targets_ = form_.DropTargets(from);
  update();
}

void BoardView::DropTargets() {
  if (targets_.empty()) return;
  targets_.clear();
  update();
}

// On the slot each target's stone would land on, beneath the stone in hand and the frames.
void BoardView::DrawTargets(QPainter& painter, const Mapping& map) const {
  if (targets_.empty()) return;
  const double pen = std::max(2.0, map.Length(kFramePen));
  const double radius = map.Length(170);
  painter.setBrush(QColor(kTargetMark.red(), kTargetMark.green(), kTargetMark.blue(), 70));
  for (int to : targets_) {
    const QPointF slot = LandingSlot(form_, to);
    const QPointF centre = map.Point(slot.x() + 240, slot.y() + 240);
    painter.setPen(QPen(QColor(0, 0, 0, 170), pen * 2.2));
    painter.drawEllipse(centre, radius, radius);
    painter.setPen(QPen(kTargetMark, pen));
    painter.drawEllipse(centre, radius, radius);
  }
  painter.setBrush(Qt::NoBrush);
}

QRect BoardView::DraggedRect() const {
  if (dragged_ < 0) return {};
  const PictureControl& stone = form_.View().Image1(dragged_);
  const Mapping map = CurrentMapping();
  const QPointF at = ToTwips(pointer_) - grabOffset_;
  const QSize pixels = map.DevicePixels(stone.Width, stone.Height);
  return QRectF(map.Point(at.x(), at.y()), QSizeF(pixels) / map.ratio)
      .toAlignedRect()
      .adjusted(-1, -1, 1, 1);
}

PaintedControls::Geometry BoardView::CurrentGeometry() const {
  const Mapping map = CurrentMapping();
  const int font =
      std::max(9, static_cast<int>(std::lround(map.Length(form_.View().Label1.Height) * 0.78)));
  const QRectF drawn = map.board.adjusted(0, 0, map.Length(kDrawnWidth - kBoardWidth), 0);
  return {map.board, map.ratio, map.scale, std::max(1.5, map.Length(kMarkerPen)), font, drawn,
          BannerRect()};
}

QRegion BoardView::TakeChanged() {
  PaintedControls now = PaintedControls::Take(form_, CurrentGeometry());
  QRegion changed = painted_.Empty() ? QRegion(rect()) : painted_.ChangedIn(now);
  changed += stale_;
  stale_ = QRegion();
  painted_ = std::move(now);
  return changed;
}

void BoardView::RepaintChanged() {
  const QRegion changed = TakeChanged();
  if (changed.isEmpty()) return;
  ownRepaint_ = true;
  repaint(changed);
  ownRepaint_ = false;
}

void BoardView::UpdateChanged() {
  const QRegion changed = TakeChanged();
  if (!changed.isEmpty()) update(changed);
}

}  // namespace klossa
