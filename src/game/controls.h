// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The window's controls as plain data. The game moves them, shows and hides them and changes their
// pictures; the window layer only draws what these structs say. All measures are twips.

#include <cstdint>
#include <string>
#include <vector>

namespace klossa {

// Colours are 0xRRGGBB.
inline constexpr std::uint32_t kRed = 0xFF0000;
inline constexpr std::uint32_t kYellow = 0xFFFF00;
inline constexpr std::uint32_t kGrey = 0x808080;

enum class DragMode { Manual, Automatic };

struct PictureControl {
  int Left = 0;
  int Top = 0;
  int Width = 0;
  int Height = 0;
  bool Visible = true;
  bool Stretch = false;
  std::string Picture;  // file name in the data directory; empty shows nothing
  DragMode Drag = DragMode::Manual;
};

enum class ShapeKind { Rectangle, RoundedRectangle };

struct ShapeControl {
  int Left = 0;
  int Top = 0;
  int Width = 0;
  int Height = 0;
  bool Visible = true;
  ShapeKind Kind = ShapeKind::Rectangle;
  bool Filled = false;  // solid fill without border, else an outline
  std::uint32_t Colour = kRed;
};

struct LineControl {
  int X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
  bool Visible = false;
  std::uint32_t Colour = kRed;
};

struct LabelControl {
  int Left = 0;
  int Top = 0;
  int Width = 0;
  int Height = 0;
  std::string Caption;
  std::uint32_t Colour = kYellow;
};

// A menu entry. Name and Index are the control's name and its place in a control array (-1 when
// it is not in one); the window routes a click by them.
struct MenuEntry {
  std::string Name;
  int Index = -1;
  std::string Caption;
  bool Enabled = true;
  bool Checked = false;
  std::vector<MenuEntry*> Items;  // a submenu when not empty

  bool IsSeparator() const { return Caption == "-"; }
};

}  // namespace klossa
