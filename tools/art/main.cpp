// SPDX-License-Identifier: GPL-3.0-or-later
// Writes every picture the game needs into the folder given as the first argument.

#include <QDir>
#include <QSaveFile>
#include <cstdio>

#include "catalogue.h"

// Creates the output folder, then saves each generated artwork into it under its own file name. A
// failed picture is reported and counted but does not stop the rest; the exit code is 2 for wrong
// usage, 1 for any failure and 0 otherwise.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT-FOLDER\n", argv[0]);
    return 2;
  }
  const QDir folder(QString::fromLocal8Bit(argv[1]));
  if (!QDir().mkpath(folder.path())) {
    std::fprintf(stderr, "klossa-make-art: cannot make the folder %s\n", argv[1]);
    return 1;
  }
  int failures = 0;
  for (const klossa::art::Artwork& art : klossa::art::makeArtworks()) {
    const QString path = folder.filePath(art.fileName);
    QSaveFile file(path);
    // Empty bytes count as a failure before the file is opened; without commit(), QSaveFile leaves
    // an existing file untouched.
    const bool written = !art.bytes.isEmpty() && file.open(QIODevice::WriteOnly) &&
                         file.write(art.bytes) == art.bytes.size() && file.commit();
    if (!written) {
      std::fprintf(stderr, "klossa-make-art: could not write %s\n", qPrintable(path));
      ++failures;
    }
  }
  return failures == 0 ? 0 : 1;
}
