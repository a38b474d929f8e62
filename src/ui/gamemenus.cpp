// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/gamemenus.h"

#include <QMenu>

#include "ui/shown.h"

namespace klossa {

GameMenus::GameMenus(QMenuBar& bar, const std::vector<MenuEntry*>& entries, Click click)
    : click_(std::move(click)) {
  for (const MenuEntry* entry : entries) Add(bar, *entry);
  Mirror();
}

void GameMenus::Add(QWidget& parent, const MenuEntry& entry) {
  QAction* action = nullptr;
  if (entry.IsSeparator()) {
    action = new QAction(&parent);
    action->setSeparator(true);
  } else if (!entry.Items.empty()) {
    auto* menu = new QMenu(Shown(entry.Caption), &parent);
    for (const MenuEntry* item : entry.Items) Add(*menu, *item);
    action = menu->menuAction();
  } else {
    action = new QAction(Shown(entry.Caption), &parent);
    // The choices in a control array (opponent, strategy, board, stones) carry tick marks, and
    // so does the one switch of its own.
    action->setCheckable(entry.Index >= 0 || entry.Name == "MAutoPass");
    const MenuEntry* target = &entry;
    QObject::connect(action, &QAction::triggered, action, [this, target] { click_(*target); });
  }
  action->setObjectName(QString::fromStdString(
      entry.Index >= 0 ? entry.Name + "(" + std::to_string(entry.Index) + ")" : entry.Name));
  parent.addAction(action);
  actions_.emplace_back(&entry, action);
}

bool GameMenus::Mirror() {
  bool changed = false;
  for (auto& [entry, action] : actions_) {
    if (entry->IsSeparator()) continue;
    // The core keeps its captions in English; the menus show them in the player's language.
    const QString caption = Shown(entry->Caption);
    if (action->text() != caption) {
      action->setText(caption);
      changed = true;
    }
    if (action->isEnabled() != entry->Enabled) {
      action->setEnabled(entry->Enabled);
      changed = true;
    }
    if (action->isCheckable() && action->isChecked() != entry->Checked) {
      action->setChecked(entry->Checked);
      changed = true;
    }
  }
  return changed;
}

QAction* GameMenus::Find(const std::string& name, int index) const {
  for (const auto& [entry, action] : actions_) {
    if (entry->Name == name && entry->Index == index) return action;
  }
  return nullptr;
}

}  // namespace klossa
