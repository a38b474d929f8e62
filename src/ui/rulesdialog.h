// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The rules dialog: fourteen lists of rule choices, the preset buttons, OK and Cancel. It edits
// choices only; the settings change when OK is pressed.

#include <QComboBox>
#include <QDialog>
#include <QPushButton>
#include <array>
#include <functional>

#include "engine/rulesdialog.h"

namespace klossa {

class Form2 : public QDialog {
 public:
  // read gives the settings as list choices; apply is what OK does with the chosen ones.
  Form2(std::function<RuleChoices()> read, std::function<void(const RuleChoices&)> apply,
        QWidget* parent = nullptr);

  // Fills the lists from the settings and shows the dialog without blocking the game. (Not
  // named Open: QDialog::open() is a virtual that shows it window-modal.)
  void ShowFromSettings();

  RuleChoices Choices() const;
  QComboBox* Combo(const char* name) const;  // by the list's name, e.g. "CNumb"
  QPushButton* Preset(int index) const { return presets_[index]; }
  QPushButton* OkButton() const { return ok_; }
  QPushButton* CancelButton() const { return cancel_; }

 protected:
  void closeEvent(QCloseEvent* event) override;
  // Escape acts as Cancel: the dialog is hidden and kept, as Cancel keeps it.
  void reject() override { hide(); }

 private:
  QLayout* BuildRows(double fontScale);
  QLayout* BuildButtons(double fontScale);
  void Fill(const RuleChoices& choices);

  std::function<RuleChoices()> read_;
  std::function<void(const RuleChoices&)> apply_;
  std::array<QComboBox*, 14> combos_{};  // in row order
  std::array<QPushButton*, 9> presets_{};
  QPushButton* ok_ = nullptr;
  QPushButton* cancel_ = nullptr;
};

}  // namespace klossa
