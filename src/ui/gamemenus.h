// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The menu bar built from the game's own menu table, and kept in step with it: captions, enabled
// and ticked states are copied from the model after every handler.

#include <QAction>
#include <QMenuBar>
#include <functional>
#include <string>
#include <vector>

#include "game/controls.h"

namespace klossa {

class GameMenus {
 public:
  // A click reports the entry's control name and index.
  using Click = std::function<void(const MenuEntry&)>;

  GameMenus(QMenuBar& bar, const std::vector<MenuEntry*>& entries, Click click);

  // Returns whether anything changed.
  bool Mirror();
  // The action of an entry, by control name and index; nullptr when there is none.
  QAction* Find(const std::string& name, int index = -1) const;

 private:
  void Add(QWidget& parent, const MenuEntry& entry);

  Click click_;
  // The game's own entries, only ever read: the handlers change them.
  std::vector<std::pair<const MenuEntry*, QAction*>> actions_;
};

}  // namespace klossa
