// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The About box: title, version, who made the game, where to read and report, and where the
// game keeps its things on this machine.

#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QString>
#include <array>

namespace klossa {

struct AboutFacts {
  QString settingsFile;   // where the rule settings are kept
  QString dataDirectory;  // where pictures, sounds and tables are read
};

class Form3 : public QDialog {
 public:
  explicit Form3(const AboutFacts& facts, QWidget* parent = nullptr);
  // The label of that index in the box's table of labels.
  QLabel* Label(int index) const { return labels_[static_cast<std::size_t>(index)]; }
  QPushButton* CloseButton() const { return close_; }
  // Shown, in front, with the keyboard on Close.
  void Open();

 private:
  std::array<QLabel*, 15> labels_{};
  QPushButton* close_ = nullptr;
};

// A path under the home folder written the short way, as a player would type it.
QString ShortPath(const QString& path);

}  // namespace klossa
