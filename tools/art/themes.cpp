// SPDX-License-Identifier: GPL-3.0-or-later
#include "themes.h"

namespace klossa::art {
namespace {

using Grain = Wood::Grain;

constexpr int kPieces = static_cast<int>(FramePiece::Count);

Grain pieceGrain(int piece) {
  const auto p = static_cast<FramePiece>(piece);
  return p == FramePiece::TopRail || p == FramePiece::BottomRail ? Grain::Horizontal
                                                                 : Grain::Vertical;
}

// Each piece of the frame is cut from its own board, its grain running along the piece.
void woodFrame(BoardLook& look, const WoodLook& wood, uint32_t seed) {
  for (int i = 0; i < kPieces; ++i) {
    look.frame[i] = std::make_unique<Wood>(wood, seed + 31 * i, pieceGrain(i));
  }
}

void marbleFrame(BoardLook& look, const MarbleLook& marble, uint32_t seed) {
  for (int i = 0; i < kPieces; ++i) {
    const float angle = pieceGrain(i) == Grain::Horizontal ? 0.2f : 1.45f;
    MarbleLook piece = marble;
    // The status line's yellow text runs over the top rail: pick a quiet slab for it.
    if (static_cast<FramePiece>(i) == FramePiece::TopRail) {
      piece.veinStrength *= 0.4f;
      piece.hairStrength *= 0.5f;
    }
    look.frame[i] = std::make_unique<Marble>(piece, seed + 31 * i, angle);
  }
}

// --- Felt: green baize in a mahogany frame, burgundy and camel cloth points.

constexpr WoodLook kMahogany{hex(0x5e2e1b), hex(0x3c1a0d), hex(0x200c06), 9.0f, 0.4f, 0.55f};

BoardLook feltBoard() {
  BoardLook look;
  woodFrame(look, kMahogany, 100);
  look.fieldLeft = std::make_unique<Felt>(hex(0x1f6a3a), 200);
  look.fieldRight = std::make_unique<Felt>(hex(0x1f6a3a), 201);
  for (int i = 0; i < 24; ++i) {
    const bool dark = i % 2 == 0;
    look.points[i] = std::make_unique<Felt>(dark ? hex(0x8a2131) : hex(0xbf9c62), 300 + i);
  }
  for (int i = 0; i < 4; ++i) look.trays[i] = std::make_unique<Felt>(hex(0x164a29), 400 + i);
  look.edge = PointEdge::Stitch;
  look.edgeColour = hex(0xf3e6c4);
  look.pointRelief = 0.06f;
  look.frameHeight = 7.0f;
  look.sheen = 0.06f;
  look.shininess = 30.0f;
  return look;
}

// --- Marble: a blue-grey slab in a black frame, points of red and yellow stone.

constexpr MarbleLook kBardiglio{hex(0x858e95), hex(0xb0b5b8), hex(0x4d555e), hex(0xe4e6e6), 260.0f,
                                0.045f,        0.7f,          0.35f,         0.7f};
constexpr MarbleLook kRossoLevanto{
    hex(0x6c241e), hex(0x873629), hex(0xe0d2c0), hex(0xb39888), 130.0f, 0.05f, 0.75f, 0.3f, 0.7f};
constexpr MarbleLook kGialloSiena{
    hex(0xcca254), hex(0xdfbe76), hex(0x80582a), hex(0xf3e2b0), 130.0f, 0.04f, 0.6f, 0.3f, 0.7f};
constexpr MarbleLook kNeroMarquina{
    hex(0x131315), hex(0x1f2023), hex(0xcfcbc3), hex(0x77736c), 200.0f, 0.035f, 0.75f, 0.25f, 0.8f};
constexpr MarbleLook kVerdeAlpi{hex(0x17342a), hex(0x1f4435), hex(0x5d8470), hex(0x34584a), 120.0f,
                                0.04f,         0.35f,         0.2f,          0.5f};

BoardLook marbleBoard() {
  BoardLook look;
  marbleFrame(look, kNeroMarquina, 500);
  look.fieldLeft = std::make_unique<Marble>(kBardiglio, 600, 0.6f);
  look.fieldRight = std::make_unique<Marble>(kBardiglio, 601, 2.3f);
  for (int i = 0; i < 24; ++i) {
    const bool red = i % 2 == 0;
    // Alternate the vein direction from point to point, as an inlayer matches his pieces.
    const float angle = (i % 4 < 2 ? 1.2f : 1.9f);
    look.points[i] = std::make_unique<Marble>(red ? kRossoLevanto : kGialloSiena, 700 + i, angle);
  }
  for (int i = 0; i < 4; ++i) look.trays[i] = std::make_unique<Marble>(kVerdeAlpi, 800 + i, 1.5f);
  look.edge = PointEdge::Inlay;
  look.edgeColour = hex(0xc9a85a);
  look.edgeWidth = 1.5f;
  look.frameHeight = 6.0f;
  look.sheen = 0.3f;
  look.shininess = 60.0f;
  return look;
}

// --- Wood: an oak field in a walnut frame, points of ash and rosewood with ebony stringing.

constexpr WoodLook kOak{hex(0xb7874c), hex(0x8c5c2c), hex(0x5c3a1a), 9.0f, 0.4f, 0.35f};
// The points are narrow strips: rings a little wider than the field's keep them from reading as
// pinstripes at full size.
constexpr WoodLook kAsh{hex(0xd8bb8a), hex(0xbb9864), hex(0x8e6c42), 11.0f, 0.3f, 0.35f};
constexpr WoodLook kRosewood{hex(0x6a3520), hex(0x3d1a0d), hex(0x24100a), 8.0f, 0.45f, 0.35f};
constexpr WoodLook kWalnut{hex(0x4c301d), hex(0x29170c), hex(0x170b05), 12.0f, 0.45f, 0.5f};

BoardLook woodBoard() {
  BoardLook look;
  woodFrame(look, kWalnut, 900);
  look.fieldLeft = std::make_unique<Wood>(kOak, 1000, Grain::Horizontal, 1.0f, 244.0f);
  look.fieldRight = std::make_unique<Wood>(kOak, 1001, Grain::Horizontal, 1.0f, 244.0f);
  for (int i = 0; i < 24; ++i) {
    const bool dark = i % 2 == 0;
    look.points[i] = std::make_unique<Wood>(dark ? kRosewood : kAsh, 1100 + i, Grain::Vertical);
  }
  for (int i = 0; i < 4; ++i) look.trays[i] = std::make_unique<Felt>(hex(0x4a1b19), 1200 + i);
  look.edge = PointEdge::Inlay;
  look.edgeColour = hex(0x1c120b);
  look.edgeWidth = 1.5f;
  look.frameHeight = 7.0f;
  look.sheen = 0.08f;
  look.shininess = 40.0f;
  return look;
}

// Stones are 256 pixels for what the board shows in 96; patterns are scaled to match.
constexpr float kStoneScale = 96.0f / 256.0f;

}  // namespace

BoardLook boardLook(Theme theme) {
  switch (theme) {
    case Theme::Felt:
      return feltBoard();
    case Theme::Marble:
      return marbleBoard();
    case Theme::Wood:
      break;
  }
  return woodBoard();
}

StoneLook stoneLook(Theme theme, Player player) {
  const bool human = player == Player::Human;
  StoneLook look;
  switch (theme) {
    case Theme::Felt: {
      // Cast resin: ivory and black, lightly clouded, highly polished.
      const MarbleLook ivory{hex(0xf4ecd8), hex(0xe6dcc2), hex(0xd9caa8), hex(0xfaf5e8), 90.0f,
                             0.05f,         0.35f,         0.15f,         0.9f};
      const MarbleLook black{hex(0x1c1a1b), hex(0x292526), hex(0x3b3334), hex(0x302a2b), 90.0f,
                             0.05f,         0.5f,          0.2f,          0.9f};
      look.body = std::make_shared<Marble>(human ? ivory : black, human ? 21 : 22, 0.7f);
      look.shininess = 60.0f;
      look.specular = human ? 0.55f : 0.7f;
      look.grooveTint = human ? hex(0xd8c8a8) : hex(0x8a4a40);
      break;
    }
    case Theme::Marble: {
      const MarbleLook carrara{hex(0xefede8), hex(0xdedbd4), hex(0x7d8086), hex(0xb4b4b4), 60.0f,
                               0.05f,         0.6f,          0.35f,         0.8f};
      const MarbleLook portoro{hex(0x161618), hex(0x222225), hex(0xc9a95e), hex(0x6d6a66), 60.0f,
                               0.045f,        0.8f,          0.3f,          0.8f};
      look.body = std::make_shared<Marble>(human ? carrara : portoro, human ? 23 : 24, 0.9f);
      look.shininess = 70.0f;
      look.specular = 0.7f;
      look.grooveTint = human ? hex(0xc8c8c8) : hex(0xa08850);
      break;
    }
    case Theme::Wood: {
      const WoodLook holly{hex(0xf2e7cc), hex(0xdcc9a1), hex(0xbfa57c), 7.0f, 0.2f, 0.4f};
      // Ebony shows little of its rings: wide, soft bands and long streaks, not pinstripes.
      const WoodLook ebony{hex(0x33271f), hex(0x17100b), hex(0x0a0604), 13.0f, 0.35f, 0.4f};
      look.body = std::make_shared<Wood>(human ? holly : ebony, human ? 25 : 27, Grain::Horizontal,
                                         kStoneScale * (human ? 2.0f : 1.4f));
      look.shininess = 35.0f;
      look.specular = 0.45f;
      look.grooveTint = human ? hex(0xc0a070) : hex(0x8a6040);
      break;
    }
  }
  return look;
}

}  // namespace klossa::art
