// SPDX-License-Identifier: GPL-3.0-or-later
#include "board.h"

#include <cmath>
#include <vector>

#include "dice.h"
#include "layout.h"
#include "raster.h"
#include "shapes.h"

namespace klossa::art {
namespace {

// Draws the board in two passes. The first asks surfaceAt for the colour, gloss and height of each
// pixel, worked out from signed distances to the fields, points and trays, negative inside a
// shape. The second turns the slopes between neighbouring heights into light, shadow and
// highlights, so it can start only when the whole height field is filled. The small dice rail is
// painted over the lit result at the very end.
struct Box {
  float left, top, right, bottom, radius;
  float distance(float x, float y) const {
    return roundedBox(x, y, left, top, right, bottom, radius);
  }
};

Box toBox(const TwipRect& r, float radius) {
  return {static_cast<float>(px(r.left)), static_cast<float>(px(r.top)),
          static_cast<float>(px(r.right)), static_cast<float>(px(r.bottom)), radius};
}

const float kW = static_cast<float>(kBoardWidth);
const float kH = static_cast<float>(kBoardHeight);
const Box kFieldBoxes[2] = {toBox(kFieldLeft, 3.0f), toBox(kFieldRight, 3.0f)};
// The order must match BoardLook::trays, because surfaceAt uses the index of the nearest box to
// pick the tray's material.
const Box kTrayBoxes[4] = {toBox(kInBoxHuman, 10.0f), toBox(kInBoxComputer, 10.0f),
                           toBox(kOutBoxComputer, 10.0f), toBox(kOutBoxHuman, 10.0f)};
const Box kRail = toBox(kSmallDiceRail, 6.0f);

constexpr float kFieldBevel = 5.0f;  // width of the frame's chamfer down to the field
constexpr float kTrayBevel = 4.0f;
constexpr float kTrayDepth = 0.55f;  // in frame heights
constexpr float kPointHalfBase = static_cast<float>(kPointBase / 2 / kTwipsPerPixel);

// The light comes from the upper left, as over a player's shoulder.
constexpr float kLightX = -0.45f, kLightY = -0.6f, kLightZ = 1.0f;

// The smaller distance joins both fields into one shape: negative in either of them, positive on
// the frame and the bar.
float fieldDistance(float x, float y) {
  return std::min(kFieldBoxes[0].distance(x, y), kFieldBoxes[1].distance(x, y));
}

// The right strip is tested first and so runs the full height. In a left corner the cross product
// tells the side of the diagonal without a division: with fieldLeft 40 and top 20, the point (20,
// 5) gives 200 < 400 and belongs to the top rail, while (10, 15) gives 600 against 200 and belongs
// to the left stile.
FramePiece pieceAt(float x, float y) {
  const float fieldLeft = kFieldBoxes[0].left, fieldRight = kFieldBoxes[1].right;
  const float top = kFieldBoxes[0].top, bottom = kFieldBoxes[0].bottom;
  if (x >= fieldRight) return FramePiece::RightStrip;
  if (x < fieldLeft) {
    // The left corners are mitred.
    if (y < top && y * fieldLeft < x * top) return FramePiece::TopRail;
    if (y > bottom && (kH - y) * fieldLeft < x * (kH - bottom)) return FramePiece::BottomRail;
    return FramePiece::LeftStile;
  }
  if (y < top) return FramePiece::TopRail;
  if (y > bottom) return FramePiece::BottomRail;
  return FramePiece::Bar;
}

// Distance to the joints between frame pieces.
float seamDistance(float x, float y) {
  const float fl = kFieldBoxes[0].left, fr = kFieldBoxes[1].right;
  const float top = kFieldBoxes[0].top, bottom = kFieldBoxes[0].bottom;
  const float barL = kFieldBoxes[0].right, barR = kFieldBoxes[1].left;
  // Two mitred corners, two joints at the right strip and two ends of the bar. They must follow
  // the borders in pieceAt, or the grooves would part from the change of material.
  float d = segment(x, y, {0, 0}, {fl, top});
  d = std::min(d, segment(x, y, {0, kH}, {fl, bottom}));
  d = std::min(d, segment(x, y, {fr, 0}, {fr, top}));
  d = std::min(d, segment(x, y, {fr, bottom}, {fr, kH}));
  d = std::min(d, segment(x, y, {barL, top}, {barR, top}));
  d = std::min(d, segment(x, y, {barL, bottom}, {barR, bottom}));
  return d;
}

struct PointHit {
  int row = -1;           // 2..25, or -1 when no point is near
  float distance = 1e9f;  // signed, to the triangle
  float stitch = 0.0f;    // coverage of the running stitch along its sides
};

// The stitch runs a few pixels inside each slanted side, in dashes.
float stitchAlong(float x, float y, Vec2 base, Vec2 tip, float inwardSign) {
  const float ex = tip.x - base.x, ey = tip.y - base.y;
  const float len = std::hypot(ex, ey);
  const float ux = ex / len, uy = ey / len;
  // t runs along the side from base to tip; across is the distance from the side, with inwardSign
  // making it positive towards the inside of the triangle.
  const float t = (x - base.x) * ux + (y - base.y) * uy;
  const float across = ((x - base.x) * -uy + (y - base.y) * ux) * inwardSign;
  constexpr float kInset = 4.5f, kHalfWidth = 0.8f, kPitch = 7.0f;
  const float line =
      1.0f - smoothstep(kHalfWidth - 0.5f, kHalfWidth + 0.5f, std::fabs(across - kInset));
  // No stitches in the first 10 pixels from the base, nor in the last 75 before the tip, where the
  // two sides close in on each other.
  if (line <= 0.0f || t < 10.0f || t > len - 75.0f) return 0.0f;
  // The fraction of a 7 pixel pitch: t = 23.1 gives 0.3, inside a dash, and t = 26.6 gives 0.8, in
  // the gap after it.
  const float phase = t / kPitch - std::floor(t / kPitch);
  const float dash = smoothstep(0.0f, 0.12f, phase) * (1.0f - smoothstep(0.55f, 0.67f, phase));
  return line * dash;
}

PointHit pointAt(float x, float y, bool stitched) {
  PointHit hit;
  for (int column = 0; column < 12; ++column) {
    const float cx = static_cast<float>(px(columnCentre(column)));
    // The 4 extra pixels let the edge line and the relief reach a little outside the triangle. The
    // first column in range wins.
    if (std::fabs(x - cx) > kPointHalfBase + 4.0f) continue;
    const bool upper = y < 0.5f * static_cast<float>(px(kUpperTip) + px(kLowerTip));
    // The base lies 3 pixels beyond the field, so the field's edge cuts the point off and no inlay
    // line is drawn along the base.
    const float base = upper ? kFieldBoxes[0].top - 3.0f : kFieldBoxes[0].bottom + 3.0f;
    const float tipY = static_cast<float>(px(upper ? kUpperTip : kLowerTip));
    const Vec2 left{cx - kPointHalfBase, base}, right{cx + kPointHalfBase, base}, tip{cx, tipY};
    // Rows run round the board: column 0 is row 2 above and 25 below, column 11 is row 13 above
    // and 14 below.
    hit.row = upper ? column + 2 : 25 - column;
    hit.distance = triangle(x, y, left, right, tip);
    if (stitched && hit.distance < 0.0f) {
      // The perpendicular used by stitchAlong turns over with the direction of the side, so the
      // left and right sides need opposite signs, and so do upper and lower points.
      const float sign = upper ? -1.0f : 1.0f;
      hit.stitch =
          std::max(stitchAlong(x, y, left, tip, sign), stitchAlong(x, y, right, tip, -sign));
    }
    break;
  }
  return hit;
}

// Height is in frame heights, 1 for the frame's top and 0 for the field; renderBoard scales it to
// pixels with frameHeight.
struct Pixel {
  Rgb colour;
  float gloss = 0.0f;
  float height = 1.0f;
};

// Material, colour and height of one pixel, before the light falls on it. Each material is
// sampled only where it shows, which is most of the drawing time saved.
// x and y are in the nominal picture's pixels; `fine` is how many pixels of the picture drawn
// fall on one of them, so edges stay one drawn pixel soft however large the picture.
Pixel surfaceAt(const BoardLook& look, float x, float y, float fine) {
  const auto coverage = [fine](float d) { return art::coverage(d * fine); };
  const float dField = fieldDistance(x, y);
  const float inField = coverage(dField);
  const PointHit hit = inField > 0.0f ? pointAt(x, y, look.edge == PointEdge::Stitch) : PointHit{};
  const float inPoint = hit.row >= 0 ? coverage(hit.distance) * inField : 0.0f;
  int tray = -1;
  float trayDistance = 1e9f;
  for (int i = 0; i < 4; ++i) {
    const float d = kTrayBoxes[i].distance(x, y);
    if (d < trayDistance) trayDistance = d, tray = i;
  }
  const float inTray = coverage(trayDistance);

  Pixel p;
  const auto blend = [&p](const Surface& s, float amount) {
    p.colour = mix(p.colour, s.colour, amount);
    p.gloss = mix(p.gloss, s.gloss, amount);
  };

  // The frame's outer edge is rounded off.
  const float border = std::min({x, y, kW - x, kH - y});
  p.height = 1.0f - 0.6f * (1.0f - smoothstep(0.0f, 3.0f, border));
  if (inField < 1.0f && inTray < 1.0f) {
    const Surface frame = look.frame[static_cast<int>(pieceAt(x, y))]->at(x, y);
    p.colour = frame.colour;
    p.gloss = frame.gloss;
    // The joints between the frame's pieces show as fine grooves.
    if (dField > 0.0f) {
      const float seam = 1.0f - smoothstep(0.3f, 1.2f, seamDistance(x, y));
      p.height -= 0.2f * seam;
      p.colour = p.colour * (1.0f - 0.45f * seam);
    }
  }

  p.height = std::min(p.height, smoothstep(0.0f, kFieldBevel, dField));
  if (inField > 0.0f) {
    if (inPoint < 1.0f) {
      const Material& cloth = x < kFieldBoxes[0].right + 1.0f ? *look.fieldLeft : *look.fieldRight;
      blend(cloth.at(x, y), inField);
    }
    if (hit.row >= 0) {
      const Surface point = look.points[hit.row - 2]->at(x, y);
      blend(point, inPoint);
      if (look.edge == PointEdge::Inlay) {
        const float line = coverage(std::fabs(hit.distance) - 0.5f * look.edgeWidth) * inField;
        blend({look.edgeColour, 0.8f}, line);
      } else {
        blend({mix(point.colour, look.edgeColour, 0.75f), 0.0f}, hit.stitch * inField);
      }
      p.height += look.pointRelief * smoothstep(1.5f, -1.5f, hit.distance) * inField;
    }
  }

  if (trayDistance < kTrayBevel) {
    p.height =
        std::min(p.height, 1.0f - kTrayDepth * (1.0f - smoothstep(0.0f, kTrayBevel, trayDistance)));
  }
  if (inTray > 0.0f) blend(look.trays[tray]->at(x, y), inTray);
  return p;
}

// The small dice sit in a plain rail whose floor is exactly their corner colour.
Rgb railed(Rgb lit, float x, float y, float fine) {
  const float d = kRail.distance(x, y);
  const float inside = coverage(d * fine);
  if (inside <= 0.0f) return lit;
  // Outward direction of the nearest wall: the lower walls face the light, the upper ones lie
  // under the lip in shadow.
  const float gx = kRail.distance(x + 0.5f, y) - kRail.distance(x - 0.5f, y);
  const float gy = kRail.distance(x, y + 0.5f) - kRail.distance(x, y - 0.5f);
  const float wall = smoothstep(-2.5f, -0.5f, d);
  const float shade = 1.0f + 0.55f * (gx * 0.6f + gy * 0.8f) * wall;
  return mix(lit, hex(kDiceTrayColour) * shade, inside);
}

}  // namespace

QImage renderBoard(const BoardLook& look, float fine) {
  const int w = static_cast<int>(std::lround(kBoardWidth * fine));
  const int h = static_cast<int>(std::lround(kBoardHeight * fine));
  std::vector<Pixel> pixels(static_cast<size_t>(w) * h);
  Field height(w, h);
  forEachRow(h, [&](int y) {
    for (int x = 0; x < w; ++x) {
      Pixel p = surfaceAt(look, (x + 0.5f) / fine, (y + 0.5f) / fine, fine);
      pixels[static_cast<size_t>(y) * w + x] = p;
      height.at(x, y) = p.height;
    }
  });

  // Shadows, slopes and their reach are measured in the nominal picture's pixels.
  Field shadowing = height;
  blur(shadowing, static_cast<int>(std::lround(9 * fine)));
  const int shadowX = static_cast<int>(std::lround(6 * fine));
  const int shadowY = static_cast<int>(std::lround(8 * fine));
  const float slope = 0.5f * look.frameHeight * fine;

  const float lightNorm = std::sqrt(kLightX * kLightX + kLightY * kLightY + kLightZ * kLightZ);
  const float lx = kLightX / lightNorm, ly = kLightY / lightNorm, lz = kLightZ / lightNorm;
  // Half-way vector between the light and a viewer straight above.
  const float hn = std::sqrt(lx * lx + ly * ly + (lz + 1.0f) * (lz + 1.0f));
  const float hx = lx / hn, hy = ly / hn, hz = (lz + 1.0f) / hn;
  const float flatSpecular = std::pow(hz, look.shininess);

  QImage image(w, h, QImage::Format_RGB32);
  forEachRow(h, [&](int y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < w; ++x) {
      const Pixel& p = pixels[static_cast<size_t>(y) * w + x];
      const float gx = (height.clamped(x + 1, y) - height.clamped(x - 1, y)) * slope;
      const float gy = (height.clamped(x, y + 1) - height.clamped(x, y - 1)) * slope;
      const float nn = std::sqrt(gx * gx + gy * gy + 1.0f);
      const float nx = -gx / nn, ny = -gy / nn, nz = 1.0f / nn;
      const float diffuse = std::clamp((nx * lx + ny * ly + nz * lz) / lz, 0.3f, 1.7f);
      const float occluder = shadowing.clamped(x - shadowX, y - shadowY) - p.height;
      const float shadow = clamp01(occluder * 1.8f);
      const float fx = (x + 0.5f) / static_cast<float>(w), fy = (y + 0.5f) / static_cast<float>(h);
      const float vignette =
          1.0f - 0.22f * ((fx - 0.42f) * (fx - 0.42f) + (fy - 0.4f) * (fy - 0.4f));
      const float nh = std::max(0.0f, nx * hx + ny * hy + nz * hz);
      const float specular = p.gloss * std::max(0.0f, std::pow(nh, look.shininess) - flatSpecular);
      // A polished top mirrors the room: one broad, soft band of brightness.
      const float band = (fx * 0.8f + fy * 0.55f) - 0.62f;
      const float sheen = p.gloss * look.sheen * std::exp(-band * band / 0.018f);
      Rgb c = p.colour * (diffuse * (1.0f - 0.6f * shadow) * vignette);
      c = screen(c, hex(0xfff8ec), 0.9f * specular + sheen);
      line[x] = toQRgb(railed(c, (x + 0.5f) / fine, (y + 0.5f) / fine, fine));
    }
  });
  return image;
}

}  // namespace klossa::art
