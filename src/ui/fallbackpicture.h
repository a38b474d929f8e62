// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What is drawn in place of a picture file that is missing or broken: a plain picture of the
// same shape and colour, so every stone, die and row still shows and the game stays playable.

#include <QImage>
#include <string>

namespace klossa {

// Known by the file's name: a stone of either side, a large or small die with its pips, or a
// board of its theme with its rows; anything else a plain grey square.
QImage FallbackPicture(const std::string& name);

}  // namespace klossa
