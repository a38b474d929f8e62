// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/scenes.h"

#include <QCoreApplication>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <bitset>
#include <cmath>
#include <functional>
#include <map>
#include <optional>

#include "engine/entries.h"
#include "engine/position.h"
#include "engine/rulesdialog.h"
#include "engine/verdict.h"
#include "ui/droptarget.h"
#include "ui/mainwindow.h"

namespace klossa {

namespace {

// The board's width in the manual's pictures, in logical pixels: the width of the manual's text
// column, so a picture is shown at its own size (and twice that in device pixels on HiDPI).
constexpr int kBoardPixels = 760;

void Settle() {
  for (int k = 0; k < 4; ++k) QCoreApplication::processEvents();
}

void SizeBoard(MainWindow& window, int width) {
  const int menu = window.menuBar()->sizeHint().height();
  window.resize(width, BoardFrame::HeightFor(width) + menu);
  Settle();
}

QImage Picture(QWidget& widget) {
  widget.repaint();
  return widget.grab().toImage();
}

void NewGame(MainWindow& window) {
  window.Run([&window] { window.Game().NewGame_Click(); });
  Settle();
}

// The computer's markers go, as they do when the player picks up a stone: pictures about the
// board itself show it plain.
void ClearMarkers(MainWindow& window) {
  window.Run([&window] { window.Game().ClearLineBox(); });
}

// The human's stones that can be picked up now, from the lowest position: (position, index).
std::vector<std::pair<int, int>> Movable(MainWindow& window) {
  Form1& form = window.Game();
  std::vector<std::pair<int, int>> found;
  for (int from = 1; from <= 25; ++from) {
    if (form.View().board(from, 1) <= 0) continue;
    const int index = form.FindPiece(1, from);
    if (index < 0) continue;
    const PictureControl& stone = form.View().Image1(index);
    if (FindDraggableStone(form, stone.Left + stone.Width / 2.0, stone.Top + stone.Height / 2.0) ==
        index) {
      found.emplace_back(from, index);
    }
  }
  return found;
}

QPointF Centre(MainWindow& window, const PictureControl& stone) {
  return window.Board().ToPixels({stone.Left + stone.Width / 2.0, stone.Top + stone.Height / 2.0});
}

// Where a drop lands on a position's first place: inside its slot-0 stone.
QPointF PlaceOf(MainWindow& window, int position) {
  Form1& form = window.Game();
  return window.Board().ToPixels({form.View().slotpos(1, 0, position, 1) + 240.0,
                                  form.View().slotpos(2, 0, position, 1) + 240.0});
}

void Mouse(QWidget& widget, QEvent::Type type, QPointF at, Qt::MouseButton button,
           Qt::MouseButtons buttons) {
  QMouseEvent event(type, at, widget.mapToGlobal(at), button, buttons, Qt::NoModifier);
  QCoreApplication::sendEvent(&widget, &event);
}

void Press(MainWindow& window, QPointF at) {
  Mouse(window.Board(), QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
}
void MoveTo(MainWindow& window, QPointF at) {
  Mouse(window.Board(), QEvent::MouseMove, at, Qt::NoButton, Qt::LeftButton);
}
void Release(MainWindow& window, QPointF at) {
  Mouse(window.Board(), QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
  Settle();
}

bool HumanToMove(MainWindow& window, std::string& error) {
  if (window.Game().View().turn != 1 || Movable(window).empty()) {
    error = "the new game did not come to a move of the human";
    return false;
  }
  return true;
}

// Where the human's stone lands going from `from` to `to` in one step, when the game's rules let
// it: the scenes drag a stone only where it may land, or where nothing but the distance is wrong.
// The move context is the one the drop sets up first, and sets up again when the stone is let go.
std::optional<int> HumanLanding(Form1& form, int from, int to) {
  form.MoveCheckInit();
  const Verdict verdict =
      MoveVerdict(form.View().board, Move{1, from, to, form.View().curfield13}, form.MoveRules());
  if (verdict.refusal != MoveRefusal::kAllowed) return std::nullopt;
  return verdict.landing;
}

// The distances some of the throw's entries add up to: every distance a drop may carry a stone,
// in one step or in several, whatever the order the rules ask for. The scenes run as the turn
// begins, so every entry is still to play.
using Distances = std::bitset<ThrowEntries::kMost * 6 + 1>;
Distances Thrown(const Form1& form) {
  const ThrowEntries entries = EntriesOf(form.View().dice(0), form.View().dice(1), form.View().VTrik, form.View().VTrans);
  Distances sums;
  sums.set(0);
  for (int e = 1; e <= entries.count; ++e) {
    sums |= sums << static_cast<std::size_t>(entries.pips[static_cast<std::size_t>(e)]);
  }
  return sums;
}

// ---- The board with its parts named ----

struct Tag {
  double x, y;  // twips: the centre of the tag
  QString text;
  QColor fill;
  QColor ink;
};

void DrawTags(QImage& image, MainWindow& window, const std::vector<Tag>& tags) {
  BoardView& view = window.Board();
  const QPointF origin = view.mapTo(&window, QPoint(0, 0));
  const QRectF board = view.BoardRect().translated(origin);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  QFont font("DejaVu Sans");
  font.setStyleHint(QFont::SansSerif);
  font.setWeight(QFont::DemiBold);
  font.setPixelSize(std::max(9, static_cast<int>(board.width() / Form1::ScaleWidth * 150)));
  painter.setFont(font);
  const QFontMetricsF metrics(font);
  for (const Tag& tag : tags) {
    const QPointF centre = origin + view.ToPixels({tag.x, tag.y});
    const QSizeF text = metrics.size(0, tag.text);
    QRectF box(QPointF(), text + QSizeF(metrics.height() * 0.7, metrics.height() * 0.25));
    box.moveCenter(centre);
    // Kept inside the board, so the names at its edges are whole.
    box.moveLeft(std::clamp(box.left(), board.left() + 2, board.right() - 2 - box.width()));
    box.moveTop(std::clamp(box.top(), board.top() + 2, board.bottom() - 2 - box.height()));
    QPainterPath path;
    const double radius = metrics.height() * 0.3;
    path.addRoundedRect(box, radius, radius);
    painter.fillPath(path, tag.fill);
    painter.setPen(QPen(QColor(0, 0, 0, 120), 1));
    painter.drawPath(path);
    painter.setPen(tag.ink);
    painter.drawText(box, Qt::AlignCenter, tag.text);
  }
}

QImage BoardScene(MainWindow& window, std::string& error) {
  NewGame(window);
  if (!HumanToMove(window, error)) return {};
  ClearMarkers(window);
  Form1& form = window.Game();
  std::vector<Tag> tags;
  const QColor dark(30, 30, 30, 215);
  const QColor white(Qt::white);
  auto column = [&form](int row) { return form.View().slotpos(1, 0, row + 1, 1) + 240.0; };
  // The row numbers as the player counts them, in the free band across the middle.
  for (int row = 1; row <= 24; ++row) {
    tags.push_back({column(row), row <= 12 ? 2985.0 : 3575.0, QString::number(row), dark, white});
  }
  // The fields, in the colours of the manual's plan of the board.
  const QColor ink(40, 30, 20);
  auto field = [&](int first, double y, const QString& name, QColor fill) {
    tags.push_back({(column(first) + column(first + 5)) / 2, y, name, fill, ink});
  };
  field(1, 3200, "your field 1 (Korvel's last)", QColor(0xdb, 0xe9, 0xf7, 235));
  field(7, 3200, "your field 2", QColor(0xe3, 0xf2, 0xd9, 235));
  field(13, 3390, "your field 3", QColor(0xfb, 0xec, 0xcf, 235));
  field(19, 3390, "your field 4, your last field", QColor(0xf7, 0xd9, 0xd9, 235));
  const QColor box(255, 240, 170, 235);
  tags.push_back({4315, 1450, "your\nin-box", box, ink});
  tags.push_back({4315, 5060, "Korvel's\nin-box", box, ink});
  tags.push_back({4315, 3295, "bar", dark, white});
  tags.push_back({9160, 1000, "Korvel's\nout-box", box, ink});
  tags.push_back({9160, 5500, "your\nout-box", box, ink});
  const PictureControl& large = form.View().ImDice(0);
  tags.push_back({large.Left + large.Width / 2.0, large.Top - 260.0, "large\ndice", dark, white});
  const PictureControl& small = form.View().ImDiceS(1);
  tags.push_back({small.Left + small.Width / 2.0, small.Top + small.Height + 260.0, "small\ndice",
                  dark, white});
  const LabelControl& status = form.View().Label1;
  tags.push_back({status.Left + status.Width / 2.0 - 1900, status.Top + status.Height / 2.0,
                  QString::fromUtf8("status line \u2192"), dark, white});
  QImage image = Picture(window);
  DrawTags(image, window, tags);
  return image;
}

// ---- A stone on its way, a refused move ----

QImage DragScene(MainWindow& window, std::string& error) {
  NewGame(window);
  if (!HumanToMove(window, error)) return {};
  Form1& form = window.Game();
  // The longer of the two dice, so the stone is seen well on its way.
  const int pips = std::max(form.View().dice(0), form.View().dice(1));
  for (const auto& [from, index] : Movable(window)) {
    const std::optional<int> to = HumanLanding(form, from, from + pips);
    if (!to) continue;
    const QPointF start = Centre(window, form.View().Image1(index));
    const QPointF end = PlaceOf(window, *to);
    Press(window, start);
    MoveTo(window, start + (end - start) * 0.3);
    MoveTo(window, start + (end - start) * 0.7);
    Settle();
    if (!window.Board().Dragging()) break;
    QImage image = Picture(window);
    Release(window, end);
    return image;
  }
  error = "no stone of the human could be dragged one die on";
  return {};
}

QImage RefusalScene(MainWindow& window, std::string& error) {
  NewGame(window);
  if (!HumanToMove(window, error)) return {};
  Form1& form = window.Game();
  const Distances thrown = Thrown(form);
  for (const auto& [from, index] : Movable(window)) {
    for (int distance = 1; distance <= 12; ++distance) {
      if (thrown.test(static_cast<std::size_t>(distance))) continue;
      // A bear-off the rules cut short would be a drop of another distance.
      const std::optional<int> to = HumanLanding(form, from, from + distance);
      if (to != from + distance) continue;
      const std::string before = form.View().Label1.Caption;
      const int stones = form.View().board(from, 1);
      const QPointF start = Centre(window, form.View().Image1(index));
      const QPointF end = PlaceOf(window, *to);
      Press(window, start);
      MoveTo(window, (start + end) / 2);
      MoveTo(window, end);
      Release(window, end);
      if (form.View().board(from, 1) == stones && form.View().Label1.Caption != before)
        return Picture(window);
      error = "a move of no thrown distance was not refused";
      return {};
    }
  }
  error = "no stone of the human had a move to refuse";
  return {};
}

// ---- The computer's move markers ----

QImage ComputerScene(MainWindow& window, std::string& error) {
  NewGame(window);
  Form1& form = window.Game();
  auto marked = [&form] {
    for (int k = 0; k <= 15; ++k) {
      if (form.View().SPoint(k).Visible) return true;
    }
    return false;
  };
  // Best Turn plays the human's throw; the computer answers, and its moves stay marked.
  for (int turn = 0; turn < 3 && form.View().turn == 1; ++turn) {
    window.Run([&form] { form.DoBestTurn_Click(); });
    Settle();
    if (marked()) return Picture(window);
  }
  error = "the computer's turn left no markers";
  return {};
}

// ---- Dialogs and themes ----

QImage RulesScene(MainWindow& window, std::string& error) {
  window.OpenRules();
  Settle();
  QWidget* dialog = window.RulesDialog();
  if (!dialog || !dialog->isVisible()) {
    error = "the rules dialog did not open";
    return {};
  }
  const QImage shot = Picture(*dialog);
  // One size for the picture, the dialog's today, so the manual showing it at that size stays
  // right when the dialog grows: a larger dialog is drawn smaller inside it.
  const QSizeF size(930, 439);
  const qreal ratio = shot.devicePixelRatio();
  QImage image((size * ratio).toSize(), QImage::Format_RGB32);
  image.setDevicePixelRatio(ratio);
  image.fill(dialog->palette().color(QPalette::Window));
  QPainter painter(&image);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  const QSizeF fitted = shot.deviceIndependentSize().scaled(size, Qt::KeepAspectRatio);
  const QSizeF drawn = shot.deviceIndependentSize().boundedTo(fitted);
  painter.drawImage(
      QRectF(QPointF((size.width() - drawn.width()) / 2, (size.height() - drawn.height()) / 2),
             drawn),
      shot);
  return image;
}

QImage ThemesScene(MainWindow& window, std::string& error) {
  Form1& form = window.Game();
  std::vector<int> themes;
  for (int k = 0; k <= 2; ++k) {
    if (form.View().MBoardSel(k).Enabled && !form.View().boardpics(k).empty()) themes.push_back(k);
  }
  if (themes.empty()) {
    error = "no theme could be chosen";
    return {};
  }
  // The picture keeps one size, the one two looks side by side give, however many there are,
  // so the manual that shows it at that size never needs to change with them.
  const double gap = 16, caption = 26;
  const double aspect = double(Form1::ScaleHeight) / Form1::ScaleWidth;
  const QSizeF size(kBoardPixels, std::round((kBoardPixels - gap) / 2 * aspect) + caption);
  const int count = static_cast<int>(themes.size());
  // Each board is taken at the two-look size and drawn as large as the looks' share allows,
  // a little inside it so neighbours never touch.
  SizeBoard(window, static_cast<int>((kBoardPixels - gap) / 2));
  NewGame(window);
  ClearMarkers(window);
  std::vector<std::pair<QString, QImage>> tiles;
  for (const int k : themes) {
    window.Run([&form, k] {
      form.MBoardSel_Click(k);
      form.MStonesSel_Click(k);
    });
    Settle();
    QString name = QString::fromStdString(form.View().MBoardSel(k).Caption);
    name.remove('&');
    // The board alone, without the view's margins if the window could not be made that small.
    const QImage view = Picture(window.Board());
    const qreal r = view.devicePixelRatio();
    const QRectF board = window.Board().BoardRect();
    QImage alone = view.copy(QRectF(board.topLeft() * r, board.size() * r).toRect());
    alone.setDevicePixelRatio(r);
    tiles.emplace_back(name, alone);
  }
  const QImage& first = tiles.front().second;
  const qreal ratio = first.devicePixelRatio();
  const QSizeF taken = first.deviceIndependentSize();
  const double width = std::floor((kBoardPixels - (count - 1) * gap) / count) - 2;
  const QSizeF tile(width, width * taken.height() / taken.width());
  QImage image((size * ratio).toSize(), QImage::Format_RGB32);
  image.setDevicePixelRatio(ratio);
  image.fill(QColor(0xfd, 0xfc, 0xf7));  // the manual's page
  QPainter painter(&image);
  painter.setRenderHint(QPainter::TextAntialiasing);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  QFont font("DejaVu Sans");
  font.setPixelSize(count > 2 ? 13 : 15);
  font.setWeight(QFont::DemiBold);
  painter.setFont(font);
  painter.setPen(QColor(0x5a, 0x2d, 0x0c));
  const double top = std::max(0.0, (size.height() - tile.height() - caption) / 2);
  double left = (size.width() - count * tile.width() - (count - 1) * gap) / 2;
  for (const auto& [name, picture] : tiles) {
    painter.drawImage(QRectF(QPointF(left, top), tile), picture);
    painter.drawText(QRectF(left, top + tile.height(), tile.width(), caption), Qt::AlignCenter,
                     "Board and stones: " + name);
    left += tile.width() + gap;
  }
  return image;
}

// ---- The rules of the variants at play ----

// The preset buttons' order in the rules dialog.
enum PresetIndex { kAceyDeucey = 3, kGioul = 6, kPlakato = 7 };

// The rules a preset button and OK leave in force.
void PlayPreset(MainWindow& window, int preset) {
  Form1& form = window.Game();
  RuleChoices choices = ChoicesFromSettings(form.View());
  ApplyPreset(preset, choices);
  RuleSettings rules = form.View();
  ApplyChoices(rules, choices);
  window.Run([&form, &rules] { form.SetRules(rules); });
}

using Counts = std::vector<std::pair<int, int>>;

// A game of the preset's rules whose board is laid as these counts say, the human to move with
// this throw: the pictures of a rule at play need a board the seed's throws would take long to
// come to.
void LaidGame(MainWindow& window, int preset, const Counts& human, const Counts& computer) {
  PlayPreset(window, preset);
  NewGame(window);
  Form1& form = window.Game();
  window.Run([&form, &human, &computer] {
    form.LayPosition(1, human);
    form.LayPosition(2, computer);
    form.SetTurn(1);
  });
  ClearMarkers(window);
}

void Throw(MainWindow& window, int die0, int die1) {
  Form1& form = window.Game();
  window.Run([&form, die0, die1] { form.ForcedTurnThrow(die0, die1); });
  Settle();
}

// The human's top stone of `from` let go on the first place of `to`, as the mouse lets it go.
bool DropStone(MainWindow& window, int from, int to) {
  Form1& form = window.Game();
  const int index = form.View().board(from, 1) > 0 ? form.FindPiece(1, from) : -1;
  if (index < 0 || form.View().Image1(index).Drag != DragMode::Automatic) return false;
  const double x = form.View().slotpos(1, 0, to, 1) + 240.0;
  const double y = form.View().slotpos(2, 0, to, 1) + 240.0;
  const int before = form.View().board(from, 1);
  window.Run([&form, index, x, y] { form.Form_DragDrop(index, x, y); });
  Settle();
  return form.View().board(from, 1) < before;
}

const QColor kTagDark(30, 30, 30, 215);
const QColor kTagLight(255, 240, 170, 235);
const QColor kTagInk(40, 30, 20);

// A tag beside a stone, clear of it: above the stone on the top half of the board, below it on
// the bottom half.
Tag TagBeside(const PictureControl& stone, const QString& text, double offset = 420) {
  const double x = stone.Left + stone.Width / 2.0;
  const double y = stone.Top + stone.Height / 2.0;
  return {x, y < Form1::ScaleHeight / 2.0 ? y + offset : y - offset, text, kTagLight, kTagInk};
}

QImage Tagged(MainWindow& window, const std::vector<Tag>& tags) {
  QImage image = Picture(window);
  DrawTags(image, window, tags);
  return image;
}

// Plakato: a light stone lands on the lone dark stone of row 12 and pins it there.
QImage PinnedScene(MainWindow& window, std::string& error) {
  LaidGame(window, kPlakato, {{2, 8}, {4, 2}, {7, 2}, {9, 1}, {11, 2}},
           {{25, 8}, {22, 2}, {19, 2}, {16, 2}, {13, 1}});
  Throw(window, 4, 2);
  Form1& form = window.Game();
  if (!DropStone(window, 9, 13) || form.View().board.pinned(13) != 2) {
    error = "the light stone did not pin the dark one";
    return {};
  }
  const PictureControl& pinner = form.View().Image1(form.FindPiece(1, 13));
  return Tagged(window, {TagBeside(pinner, "Korvel's stone, pinned\nunder your stone", 1100)});
}

// Acey Deucey: two dark stones taken, and one of them has to wait, as does the light stone the
// computer takes coming back in: both sides have a stone on the bar.
QImage BarScene(MainWindow& window, std::string& error) {
  LaidGame(window, kAceyDeucey,
           {{1, 4}, {4, 2}, {6, 2}, {9, 1}, {11, 1}, {17, 2}, {23, 1}, {24, 2}},
           {{26, 5}, {20, 2}, {19, 2}, {15, 1}, {13, 1}, {10, 2}, {8, 2}});
  Throw(window, 4, 4);
  if (!DropStone(window, 9, 13) || !DropStone(window, 11, 15)) {
    error = "the light stones did not take the two dark ones";
    return {};
  }
  // The rest of the double is given up; the computer's throw brings one stone back in, taking a
  // light stone, while the other finds its row blocked.
  Form1& form = window.Game();
  window.Run([&form] {
    form.SetTurn(2);
    form.ForcedTurnThrow(3, 2);
    form.MoveStone();
    form.TurnChange();
  });
  Settle();
  if (form.View().turn != 1 || form.View().board.bar(1) == 0 || form.View().board.bar(2) == 0) {
    error = "the computer's throw did not leave a stone of each side on the bar";
    return {};
  }
  Throw(window, 6, 3);
  ClearMarkers(window);
  const Form1State& seen = form.View();
  std::vector<Tag> tags;
  // The bar's stones stand on top of the in-box's own, from the slot after theirs.
  auto boxTag = [&seen, &tags](int player, int slot, double dy, const QString& text) {
    const int in = InBox(player);
    tags.push_back({seen.slotpos(1, slot, in, player) + 240.0 - 1100,
                    seen.slotpos(2, slot, in, player) + 240.0 + dy, text, kTagLight, kTagInk});
  };
  boxTag(1, seen.board(1, 1) - seen.board.bar(1), 0, "your stone\non the bar");
  boxTag(2, seen.board(26, 2) - seen.board.bar(2), 0, "Korvel's stone\non the bar");
  // The waiting stones' tags stand clear of the rows' stones, towards the middle.
  boxTag(1, 0, 1100, "your stones\nnot yet in play");
  boxTag(2, 0, -1100, "Korvel's stones\nnot yet in play");
  return Tagged(window, tags);
}

// Acey Deucey: the 1 and the 2 are played, and the double is the player's to choose.
QImage ChosenDoubleScene(MainWindow& window, std::string& error) {
  LaidGame(window, kAceyDeucey, {{1, 15}}, {{26, 15}});
  Throw(window, 2, 1);
  Form1& form = window.Game();
  if (!DropStone(window, 1, 2) || !DropStone(window, 1, 3) || !form.View().choicedue) {
    error = "the 1 and the 2 did not bring the choice of the double";
    return {};
  }
  return Picture(window);
}

// Gioul: a double 1 is worth twelve moves, 1 1 2 2 3 3 4 4 5 5 6 6.
QImage TwelveDiceScene(MainWindow& window, std::string& error) {
  LaidGame(window, kGioul, {{2, 15}}, {{25, 15}});
  Throw(window, 1, 1);
  Form1& form = window.Game();
  if (form.View().movesnum != 12) {
    error = "the double 1 did not give twelve moves";
    return {};
  }
  const PictureControl& first = form.View().ImDiceS(0);
  // In the free band across the middle, clear of the stones of the first rows.
  return Tagged(window, {{first.Left - 1000.0, Form1::ScaleHeight / 2.0, "twelve\nsmall dice",
                          kTagDark, Qt::white}});
}

using Stage = std::function<QImage(MainWindow&, std::string&)>;

const std::map<std::string, Stage>& Scenes() {
  static const std::map<std::string, Stage> scenes = {
      {"board", BoardScene},
      {"drag", DragScene},
      {"refusal", RefusalScene},
      {"computer", ComputerScene},
      {"rules", RulesScene},
      {"themes", ThemesScene},
      {"pinned", PinnedScene},
      {"bar", BarScene},
      {"chosen-double", ChosenDoubleScene},
      {"twelve-dice", TwelveDiceScene},
  };
  return scenes;
}

}  // namespace

const std::vector<std::string>& SceneNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> all;
    for (const auto& [name, stage] : Scenes()) all.push_back(name);
    return all;
  }();
  return names;
}

bool IsSceneName(const std::string& name) {
  return Scenes().count(name) > 0;
}

QImage StageScene(MainWindow& window, const std::string& scene, std::string& error) {
  const auto found = Scenes().find(scene);
  if (found == Scenes().end()) {
    error = "unknown scene " + scene;
    return {};
  }
  SizeBoard(window, kBoardPixels);
  QImage image = found->second(window, error);
  if (image.isNull() && error.empty()) error = "the scene " + scene + " could not be staged";
  return image;
}

}  // namespace klossa
