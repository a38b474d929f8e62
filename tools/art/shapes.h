// SPDX-License-Identifier: GPL-3.0-or-later
// Signed distances to the board's shapes, in pixels: negative inside. Coverage for smooth
// edges and heights for bevels both come from them.
#pragma once

#include <algorithm>
#include <cmath>

namespace klossa::art {

struct Vec2 {
  float x = 0, y = 0;
};

// std::hypot guards against overflow we never meet, at several times the cost.
inline float length(float x, float y) {
  return std::sqrt(x * x + y * y);
}

// Distance to a rectangle with rounded corners.
inline float roundedBox(float x, float y, float left, float top, float right, float bottom,
                        float radius) {
  const float cx = 0.5f * (left + right), cy = 0.5f * (top + bottom);
  const float hx = 0.5f * (right - left) - radius, hy = 0.5f * (bottom - top) - radius;
  const float qx = std::fabs(x - cx) - hx, qy = std::fabs(y - cy) - hy;
  const float outside = length(std::max(qx, 0.0f), std::max(qy, 0.0f));
  return outside + std::min(std::max(qx, qy), 0.0f) - radius;
}

// Distance to a line segment (unsigned).
inline float segment(float x, float y, Vec2 a, Vec2 b) {
  const float bx = b.x - a.x, by = b.y - a.y;
  const float t = std::clamp(((x - a.x) * bx + (y - a.y) * by) / (bx * bx + by * by), 0.0f, 1.0f);
  return length(x - a.x - bx * t, y - a.y - by * t);
}

// Distance to the triangle a, b, c.
inline float triangle(float x, float y, Vec2 a, Vec2 b, Vec2 c) {
  const float d = std::min({segment(x, y, a, b), segment(x, y, b, c), segment(x, y, c, a)});
  const auto side = [x, y](Vec2 p, Vec2 q) {
    return (q.x - p.x) * (y - p.y) - (q.y - p.y) * (x - p.x);
  };
  const float s1 = side(a, b), s2 = side(b, c), s3 = side(c, a);
  const bool inside = (s1 >= 0 && s2 >= 0 && s3 >= 0) || (s1 <= 0 && s2 <= 0 && s3 <= 0);
  return inside ? -d : d;
}

// How much of a pixel centred at distance d lies inside the shape.
inline float coverage(float d) {
  return std::clamp(0.5f - d, 0.0f, 1.0f);
}

}  // namespace klossa::art
