// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The game's pictures, read from the data directory at their full resolution and scaled once
// for each size the board is drawn at, so painting never rescales a big picture. A picture is
// decoded only when it is first drawn (or asked for); a board, many megabytes decoded, is let go
// once its scaled copy is made, and only the board drawn last keeps a scaled copy, so the memory
// held does not grow with the screen's size beyond the one board on it.

#include <QFile>
#include <QImage>
#include <QPixmap>
#include <QSize>
#include <QString>
#include <cstddef>
#include <future>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace klossa {

class PictureCache {
 public:
  // The directory as the file system spells it: bytes, whatever the locale makes of them.
  explicit PictureCache(std::string directory) : directory_(std::move(directory)) {}
  explicit PictureCache(const QString& directory)
      : PictureCache(QFile::encodeName(directory).toStdString()) {}

  // The picture as read; a null image when the name is empty or the file is missing, unreadable
  // or shorter than its own header says (reported once on stderr and listed by TakeMissing).
  const QImage& Original(const std::string& name);

  // The file looked at without decoding it: there, a picture by its first bytes, and as long as
  // its header promises. A fault is reported as Original reports it, and the picture is drawn
  // plain; a picture that passes is decoded when it is first drawn.
  void Check(const std::string& name);
  // Decoded now, unless it has been decoded whole once already (a board let go after scaling is
  // read again only when it must be drawn at another size).
  void Decode(const std::string& name);
  // These decoded on a thread of their own, now, for the first frame to come; each is taken in
  // (and any fault reported) when it is first asked for.
  void DecodeAhead(const std::vector<std::string>& names);
  // Whether the decoded picture is held now.
  bool Holds(const std::string& name) const { return originals_.count(name) != 0; }
  // The bytes of all scaled copies held.
  std::size_t ScaledBytes() const;

  // The picture smooth-scaled to exactly devicePixels, tagged with the device pixel ratio so it
  // draws at its logical size; a missing or broken file gives a plain picture of the same shape
  // and colour instead. Null only when the name is empty.
  QPixmap Scaled(const std::string& name, QSize devicePixels, qreal devicePixelRatio);

  // A board's scaled copy is made at four bytes a pixel, the quickest to make and draw while a
  // frame waits for it; once drawn, Compact keeps an opaque one at three (drawn the same, pixel
  // for pixel). Waiting says whether a copy made since the last Compact could be.
  bool CompactWaiting() const { return compactWaiting_; }
  void Compact();

  // The scaled copies may no longer fit (the board changed size or pixel density): each is let
  // go unless it is asked for again, unchanged, before a new copy has to be made.
  void DropScaled();

  QString Directory() const { return QFile::decodeName(directory_.c_str()); }

  struct Missing {
    std::string name;
    std::string reason;  // "not found", "cannot be read" or "cut short: ..."
  };
  // The pictures found missing or broken since the last call, each once.
  std::vector<Missing> TakeMissing() { return std::exchange(missing_, {}); }

 private:
  struct Read {
    std::string name;
    QImage image;
    std::string fault;  // as Missing::reason; "" when the picture was read
  };
  // Touches nothing of the cache, so it runs on any thread.
  static Read ReadPicture(const std::string& directory, const std::string& name);
  static std::unique_ptr<QFile> Open(const std::string& directory, const std::string& name);
  const QImage& TakeIn(Read read);
  void JoinAhead();
  void Report(const std::string& name, const std::string& reason);

  std::string directory_;
  std::map<std::string, QImage> originals_;
  std::set<std::string> looked_;  // checked or decoded, and any fault reported
  std::set<std::string> whole_;   // decoded whole at least once
  std::map<std::string, QImage> fallbacks_;
  struct Scaling {
    QPixmap pixmap;
    bool stale = false;
  };
  std::map<std::tuple<std::string, int, int>, Scaling> scaled_;
  bool compactWaiting_ = false;
  std::vector<Missing> missing_;
  std::future<std::vector<Read>> ahead_;
  std::set<std::string> aheadNames_;
};

}  // namespace klossa
