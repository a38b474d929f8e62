// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The screen the game opens on, as the game measures it: twips at 15 to the pixel.

#include "game/platform.h"

namespace klossa {

class QtScreen : public Screen {
 public:
  ScreenInfo Info() override;
};

}  // namespace klossa
