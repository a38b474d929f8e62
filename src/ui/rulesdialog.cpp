// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/rulesdialog.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <algorithm>
#include <map>
#include <set>

#include "ui/dialogmeasure.h"
#include "ui/shown.h"

namespace klossa {

// Builds a modeless dialog of rule lists, preset buttons, OK and Cancel, and exchanges settings
// with its owner through two callbacks. ShowFromSettings fills the lists from read_, a preset
// click rewrites the lists alone, and OK passes what they show to apply_. Row r of RuleRows()
// belongs to combos_[r], so BuildRows must run before Fill or Choices. OK and Cancel merely hide
// the dialog, which can then be shown again with fresh values.
Form2::Form2(std::function<RuleChoices()> read, std::function<void(const RuleChoices&)> apply,
             QWidget* parent)
    : QDialog(parent), read_(std::move(read)), apply_(std::move(apply)) {
  setWindowTitle(Words::tr("Rules"));
  setModal(false);
  // Closing through the frame ends this dialog; the next Rules command builds a new one.
  setAttribute(Qt::WA_DeleteOnClose);
  const double scale = DialogFontScale(*this);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(BuildRows(scale));
  layout->addSpacing(DialogPixels(240, scale));
  layout->addLayout(BuildButtons(scale));
  // The dialog is held at its layout's size hint, so the player cannot resize it.
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

QLayout* Form2::BuildRows(double fontScale) {
  auto* grid = new QGridLayout;
  grid->setHorizontalSpacing(DialogPixels(60, fontScale));
  grid->setVerticalSpacing(DialogPixels(45, fontScale));
  const auto& rows = RuleRows();
  for (std::size_t r = 0; r < rows.size(); ++r) {
    const RuleRow& row = rows[r];
    auto* combo = new QComboBox(this);
    combo->setObjectName(row.combo);
    combo->setEditable(false);
    for (const std::string& entry : row.entries) combo->addItem(Shown(entry));
    combo->setEnabled(row.enabled);
    // As wide as designed relative to the other lists, but never so narrow an entry is cut.
    combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    // The hint is taken after the entries are in, because AdjustToContents derives it from them.
    combo->setFixedWidth(std::max(DialogPixels(row.width, fontScale), combo->sizeHint().width()));
    auto* label = new QLabel(Shown(row.label), this);
    label->setBuddy(combo);
    grid->addWidget(label, static_cast<int>(r), 0, Qt::AlignLeft | Qt::AlignVCenter);
    grid->addWidget(combo, static_cast<int>(r), 1, Qt::AlignLeft | Qt::AlignVCenter);
    combos_[r] = combo;
  }
  grid->setColumnStretch(1, 1);
  return grid;
}

// Two rows of preset buttons as designed, each row ordered by its left edge, with buttons that
// share a left edge in one column; OK and Cancel close the bottom row at the right.
QLayout* Form2::BuildButtons(double fontScale) {
  // The sets sort the edges and drop duplicates, so an edge's place in its set is its grid
  // position: lefts 100, 100 and 1300 give columns 0, 0 and 1.
  std::set<int> lefts;
  std::set<int> tops;
  for (const PresetButton& preset : PresetButtons()) {
    lefts.insert(preset.left);
    tops.insert(preset.top);
  }
  auto column = [&](int left) {
    return static_cast<int>(std::distance(lefts.begin(), lefts.find(left)));
  };
  auto row = [&](int top) { return static_cast<int>(std::distance(tops.begin(), tops.find(top))); };

  auto* grid = new QGridLayout;
  grid->setHorizontalSpacing(DialogPixels(60, fontScale));
  grid->setVerticalSpacing(DialogPixels(45, fontScale));
  int buttonWidth = DialogPixels(1155, fontScale);
  for (const PresetButton& preset : PresetButtons()) {
    auto* button = new QPushButton(Shown(preset.caption), this);
    // Otherwise a focused preset would become the default button and take Enter from OK.
    button->setAutoDefault(false);
    button->setEnabled(preset.enabled);
    buttonWidth = std::max(buttonWidth, button->sizeHint().width());
    presets_[preset.index] = button;
    grid->addWidget(button, row(preset.top), column(preset.left));
    const int index = preset.index;
    connect(button, &QPushButton::clicked, this, [this, index] {
      // Starting from the lists as they stand keeps unsaved choices wherever the preset changes
      // nothing.
      RuleChoices choices = Choices();
      ApplyPreset(index, choices);
      Fill(choices);
    });
  }
  // The common width is known only once every caption has been measured.
  for (QPushButton* button : presets_) button->setFixedWidth(buttonWidth);

  ok_ = new QPushButton(Words::tr("OK"), this);
  cancel_ = new QPushButton(Words::tr("Cancel"), this);
  ok_->setDefault(true);
  for (QPushButton* button : {ok_, cancel_}) {
    button->setFixedWidth(std::max(DialogPixels(1140, fontScale), button->sizeHint().width()));
  }
  const int bottom = static_cast<int>(tops.size()) - 1;
  // The column after the presets is an empty, stretching spacer: with three left edges it is
  // column 3, OK is in 4 and Cancel in 5.
  const int last = static_cast<int>(lefts.size());
  grid->setColumnStretch(last, 1);
  grid->setColumnMinimumWidth(last, DialogPixels(240, fontScale));
  grid->addWidget(ok_, bottom, last + 1);
  grid->addWidget(cancel_, bottom, last + 2);
  connect(ok_, &QPushButton::clicked, this, [this] {
    apply_(Choices());
    hide();
  });
  connect(cancel_, &QPushButton::clicked, this, &QDialog::hide);
  return grid;
}

// Refilling on each call discards choices left behind by Cancel, or still unsaved if the dialog is
// open. Focus falls to OK when every list is disabled.
void Form2::ShowFromSettings() {
  Fill(read_());
  QWidget* first = ok_;
  for (QComboBox* combo : combos_) {
    if (combo->isEnabled()) {
      first = combo;
      break;
    }
  }
  show();
  raise();
  activateWindow();
  FocusFirst(*this, first);
}

void Form2::Fill(const RuleChoices& choices) {
  const auto& rows = RuleRows();
  for (std::size_t r = 0; r < rows.size(); ++r) {
    combos_[r]->setCurrentIndex(choices[static_cast<std::size_t>(rows[r].setting)]);
  }
}

RuleChoices Form2::Choices() const {
  // Settings without a row stay zero in the result.
  RuleChoices choices{};
  const auto& rows = RuleRows();
  for (std::size_t r = 0; r < rows.size(); ++r) {
    choices[static_cast<std::size_t>(rows[r].setting)] = combos_[r]->currentIndex();
  }
  return choices;
}

// Matches the object name BuildRows gave each list; null if there is none.
QComboBox* Form2::Combo(const char* name) const {
  for (QComboBox* combo : combos_) {
    if (combo->objectName() == QLatin1String(name)) return combo;
  }
  return nullptr;
}

// The frame's close button takes nothing over, like Cancel, and then lets the dialog go.
void Form2::closeEvent(QCloseEvent* event) {
  // Accepting lets Qt hide the dialog and then delete it, so no plain pointer to it may be used
  // afterwards.
  event->accept();
}

}  // namespace klossa
