// SPDX-License-Identifier: GPL-3.0-or-later
// Windows icon files holding one or more sizes, each a 32-bit picture with alpha and the
// classic transparency mask, which every icon reader understands.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>

namespace klossa::art {

// The icon file for these pictures (each at most 256 x 256), in the order given.
QByteArray encodeIco(const QList<QImage>& images);

}  // namespace klossa::art
