// SPDX-License-Identifier: GPL-3.0-or-later
// The board picture: a frame with the bar and the right strip, two recessed fields with their
// points, trays for the stones borne in and off, and a rail for the small dice.
#pragma once

#include <QImage>
#include <array>
#include <memory>

#include "materials.h"

namespace klossa::art {

// The separate pieces the frame is joined from; wood grain follows each piece.
enum class FramePiece { LeftStile, TopRail, BottomRail, Bar, RightStrip, Count };

// How a point's edge is finished.
enum class PointEdge {
  Inlay,  // a thin line of stringing, as in marquetry and stone inlay
  Stitch  // a running stitch, as on cloth sewn onto the baize
};

struct BoardLook {
  std::array<std::unique_ptr<Material>, static_cast<int>(FramePiece::Count)> frame;
  std::unique_ptr<Material> fieldLeft, fieldRight;
  std::array<std::unique_ptr<Material>, 24> points;  // index: row - 2
  std::array<std::unique_ptr<Material>, 4>
      trays;  // in-box human, computer; out-box computer, human
  PointEdge edge = PointEdge::Inlay;
  Rgb edgeColour;
  float edgeWidth = 1.4f;    // pixels
  float pointRelief = 0.0f;  // how far cloth points stand above the field (frame heights)
  float frameHeight = 7.0f;  // pixels from the field up to the frame
  float sheen = 0.0f;        // broad reflection across polished surfaces
  float shininess = 40.0f;
};

// Renders a whole board picture, kBoardWidth x kBoardHeight times `fine`: the same board with
// `fine` pixels across for each of the nominal picture's.
QImage renderBoard(const BoardLook& look, float fine = 1.0f);

}  // namespace klossa::art
