// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The game's own icon, from the data directory.

#include <QIcon>
#include <QString>

namespace klossa {

// klossa.ico and the klossa-*.png sizes, whichever are there; else the picture named by
// fallback (a stone), else an empty icon.
QIcon WindowIcon(const QString& dataDirectory, const QString& fallback);

}  // namespace klossa
