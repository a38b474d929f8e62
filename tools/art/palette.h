// SPDX-License-Identifier: GPL-3.0-or-later
// Colour reduction for screens of 256 colours or fewer: a palette fitted to the picture, and
// error diffusion so smooth shading survives the reduction.
#pragma once

#include <QImage>
#include <QList>

namespace klossa::art {

// At most `count` colours that represent the picture's opaque pixels well (median cut, then
// refined), beginning with the `reserved` ones exactly. Transparent pixels (alpha < 128) take
// no part.
QList<QRgb> buildPalette(const QImage& image, int count, const QList<QRgb>& reserved = {});

// An 8-bit indexed copy of the picture, dithered (Floyd-Steinberg, serpentine). A pixel whose
// colour is in the palette keeps it exactly, so flat areas stay flat. Such pixels and
// transparent ones neither receive nor spread error; transparent ones map to index 0.
QImage ditherToPalette(const QImage& image, const QList<QRgb>& palette);

}  // namespace klossa::art
