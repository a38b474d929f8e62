// SPDX-License-Identifier: GPL-3.0-or-later
// Every picture the game reads, by file name, encoded and ready to write.
#pragma once

#include <QByteArray>
#include <QString>
#include <vector>

namespace klossa::art {

struct Artwork {
  QString fileName;
  QByteArray bytes;  // empty if the picture could not be encoded
};

std::vector<Artwork> makeArtworks();

}  // namespace klossa::art
