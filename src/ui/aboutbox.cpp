// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/aboutbox.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QVBoxLayout>
#include <algorithm>

#include "ui/dialogmeasure.h"
#include "ui/shown.h"

namespace klossa {

namespace {

// Builds a non-modal dialog from one table of text lines and keeps each line's label for lookup by
// index. The constructor fills the table, shortening the paths it shows, then walks it from top to
// bottom, turning design positions in twips into gaps in a vertical layout. It does not show the
// box; Open does that and moves the keyboard to the Close button.
enum class Type { Title, Regular, Bold };

struct Line {
  int index;  // Label1(index)
  int top;    // twips
  Type type;
  QString text;
};

// What the GNU GPL allows, in one sentence.
QString RightsNote() {
  return Words::tr(
      "Free software (GNU GPL 3 or later): run, share and change it under the same terms.");
}

// Where fault reports go: the address the build names, or, when it knows none, the words for
// the place the copy came from, in the player's language.
QString FaultReports() {
  const QString where = KLOSSA_FAULT_REPORTS;
  // Must match the build's wording letter for letter, or the text is shown untranslated.
  if (where == "the place this copy of the game came from") {
    return Words::tr("the place this copy of the game came from");
  }
  return where;
}

}  // namespace

QString ShortPath(const QString& path) {
  const QString home = QDir::homePath();
  // The added slash keeps a sibling folder out: with home /home/ann, /home/ann/x becomes ~/x but
  // /home/anna/x stays whole, as does /home/ann itself.
  if (!home.isEmpty() && home != "/" && path.startsWith(home + "/")) {
    return "~" + path.mid(home.size());
  }
  return path;
}

Form3::Form3(const AboutFacts& facts, QWidget* parent) : QDialog(parent) {
  setWindowTitle(Words::tr("About"));
  setModal(false);
  // Closing destroys the box and its labels, so a pointer kept to it is dead afterwards.
  setAttribute(Qt::WA_DeleteOnClose);

  // Ordered by top, as the layout loop needs; each index from 0 to 14 appears once, so no place in
  // labels_ stays null.
  const std::array<Line, 15> lines = {{
      {1, 45, Type::Title, "Klossa Medley"},
      {0, 630, Type::Regular, RightsNote()},
      {2, 900, Type::Regular, Words::tr("v0.42, released: August 9th 1996")},
      {14, 1155, Type::Regular,
       Words::tr(
           "Best Move hints, a winner's banner with the score, Tamsa's voice and the Wood look")},
      {7, 1305, Type::Regular, Words::tr("Made by")},
      {6, 1575, Type::Bold, Words::tr("the Klossa Medley developers")},
      {12, 1980, Type::Regular, Words::tr("Read the manual:")},
      {13, 2250, Type::Bold, Words::tr("Help → Manual")},
      {9, 2655, Type::Regular,
       Words::tr("Ideas and fault reports, with what klossa --version says:")},
      {8, 2925, Type::Bold, FaultReports()},
      {5, 3330, Type::Regular, Words::tr("Files on this computer:")},
      {4, 3600, Type::Bold, WithParts(Words::tr("Settings: %1"), {ShortPath(facts.settingsFile)})},
      {3, 3870, Type::Bold, WithParts(Words::tr("Data: %1"), {ShortPath(facts.dataDirectory)})},
      {11, 4140, Type::Bold,
       WithParts(Words::tr("Manual: %1"),
                 {ShortPath(QDir(facts.dataDirectory).filePath("klossa.html"))})},
      {10, 4410, Type::Bold,
       WithParts(Words::tr("Program: %1"), {ShortPath(QCoreApplication::applicationFilePath())})},
  }};

  const double scale = DialogFontScale(*this);
  auto pixels = [scale](int twips) { return DialogPixels(twips, scale); };

  QFont regular = font();
  QFont bold = regular;
  bold.setFamily("Sans Serif");
  bold.setStyleHint(QFont::SansSerif);
  bold.setBold(true);
  bold.setPointSizeF(std::max(8.25 * 1.2, regular.pointSizeF()));
  QFont title = regular;
  title.setBold(true);
  title.setPointSizeF(24);

  auto* layout = new QVBoxLayout(this);
  layout->setSpacing(0);
  // Room either side, so the longest path never runs to the frame.
  layout->setContentsMargins(pixels(360), pixels(240), pixels(360), pixels(240));
  // Starts at the first line's top, so no gap precedes the title.
  int bottom = 45;
  for (const Line& line : lines) {
    auto* label = new QLabel(line.text, this);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    label->setFont(line.type == Type::Title ? title : line.type == Type::Bold ? bold : regular);
    label->setMinimumWidth(pixels(6720));
    label->setMinimumHeight(pixels(line.type == Type::Title ? 570 : 255));
    // The design's larger gaps between the groups of lines stay.
    if (line.top > bottom) layout->addSpacing(pixels(line.top - bottom));
    // The title ends at 45 + 570 = 615, so the line at 630 gets a gap of 15 twips; the line at
    // 1155 ends at 1410, past the next top of 1305, and no gap is added.
    bottom = line.top + (line.type == Type::Title ? 570 : 255);
    layout->addWidget(label);
    labels_[static_cast<std::size_t>(line.index)] = label;
  }
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
  close_ = buttons->button(QDialogButtonBox::Close);
  close_->setDefault(true);
  // Close has the reject role, so its click arrives as rejected.
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::close);
  layout->addSpacing(pixels(240));
  layout->addWidget(buttons);
  // Holds the box at its layout's preferred size, so it grows with a long path but cannot be
  // resized by hand.
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

void Form3::Open() {
  show();
  raise();
  activateWindow();
  FocusFirst(*this, close_);
}

}  // namespace klossa
