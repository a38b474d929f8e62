// SPDX-License-Identifier: GPL-3.0-or-later
#include "catalogue.h"

#include <QBuffer>
#include <QImageWriter>
#include <functional>
#include <future>

#include "board.h"
#include "dice.h"
#include "ico_file.h"
#include "icon.h"
#include "palette.h"
#include "stones.h"
#include "themes.h"

namespace klossa::art {
namespace {

constexpr int kStonePixels = 256;
constexpr int kDiePixels = 256;
constexpr int kSmallDiePixels = 96;
// The wood's grain and pinstripes go soft when a board is drawn larger than its picture, as on a
// 3840 x 2160 screen, where the window shows the board up to about 2990 x 2060 pixels: Wood is
// drawn at 3 twips a pixel (3160 x 2170). The felt and the marble, soft by nature, keep the
// nominal size and their files stay small.
constexpr float kWoodFine = 5.0f / 3.0f;

QByteArray encode(const QImage& image, const char* format) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, format);
  if (!writer.write(image)) return {};
  return bytes;
}

using Job = std::function<std::vector<Artwork>()>;

// Both players' stones of a theme; reduceTo > 0 limits them to that many colours.
Job stones(Theme theme, const QString& prefix, const QString& suffix, int reduceTo = 0) {
  // Captures by value, because the job runs after this function has returned and the strings
  // passed in are gone.
  return [=] {
    std::vector<Artwork> out;
    for (const Player player : {Player::Human, Player::Computer}) {
      QImage stone = renderStone(stoneLook(theme, player), kStonePixels);
      if (reduceTo > 0) stone = reduceStone(stone, reduceTo);
      const QString who = player == Player::Human ? "sth" : "stc";
      // The name is put together from its parts: "mrm", "sth" and "4" give mrmsth4.ico, the human
      // stone reduced to 16 colours.
      out.push_back({prefix + who + suffix + ".ico", encodeIco({stone})});
    }
    return out;
  };
}

Job board(Theme theme, const QString& fileName, float fine = 1.0f) {
  return [=] {
    return std::vector<Artwork>{{fileName, encode(renderBoard(boardLook(theme), fine), "bmp")}};
  };
}

Job marbleBoards() {
  return [] {
    // Drawn once and used for both files, so the two boards differ only in their colours.
    const QImage marble = renderBoard(boardLook(Theme::Marble));
    // The thread reads marble by reference, so marble must stay unchanged and alive until get()
    // below has waited for it.
    auto reduced = std::async(std::launch::async, [&marble] {
      // For 256-colour screens: a palette fitted to this board rather than the system's colour
      // cube, holding the rail's colour exactly so the small dice's corners still match.
      const QList<QRgb> palette = buildPalette(marble, 256, {0xff000000u | kDiceTrayColour});
      return encode(ditherToPalette(marble, palette), "bmp");
    });
    std::vector<Artwork> out{{"mrmbrd16.bmp", encode(marble, "bmp")}};
    out.push_back({"mrmbrd8.bmp", reduced.get()});
    return out;
  };
}

Job dice() {
  return [] {
    std::vector<Artwork> out;
    for (int face = 1; face <= 6; ++face) {
      out.push_back({QString("dice%1.ico").arg(face), encodeIco({renderDie(face, kDiePixels)})});
      out.push_back(
          {QString("dices%1.bmp").arg(face), encode(renderSmallDie(face, kSmallDiePixels), "bmp")});
    }
    return out;
  };
}

Job appIcon() {
  return [] {
    std::vector<Artwork> out;
    QList<QImage> iconSizes;
    for (const int size : {16, 32, 48, 64, 128, 256}) {
      const QImage icon = renderAppIcon(size);
      out.push_back({QString("klossa-%1.png").arg(size), encode(icon, "png")});
      // The icon file holds 16, 32, 48 and 256; sizes 64 and 128 are written as PNG only.
      if (size != 64 && size != 128) iconSizes.push_back(icon);
    }
    out.push_back({"klossa.ico", encodeIco(iconSizes)});
    return out;
  };
}

}  // namespace

std::vector<Artwork> makeArtworks() {
  // The pictures are independent of each other: draw them side by side, then list them in a
  // fixed order.
  const std::vector<Job> jobs = {board(Theme::Felt, "fltbrd4.bmp"),
                                 marbleBoards(),
                                 board(Theme::Wood, "wodbrd8.bmp", kWoodFine),
                                 stones(Theme::Felt, "flt", "4"),
                                 stones(Theme::Marble, "mrm", "4", 16),
                                 stones(Theme::Marble, "mrm", "8"),
                                 stones(Theme::Wood, "wod", "8"),
                                 dice(),
                                 appIcon()};
  std::vector<std::future<std::vector<Artwork>>> running;
  for (const Job& job : jobs) running.push_back(std::async(std::launch::async, job));
  std::vector<Artwork> out;
  for (auto& result : running) {
    for (Artwork& a : result.get()) out.push_back(std::move(a));
  }
  return out;
}

}  // namespace klossa::art
