// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The window speaks the player's language. Its own words are written Words::tr("..."); the
// core's are marked KLOSSA_TR_NOOP("...") where they are written (the core stays free of Qt) and
// translated here as the window shows them. lupdate finds both; a text without a translation,
// or a run without a translator, shows in English as written.

#include <QFont>
#include <QString>
#include <QStringList>
#include <string>

#include "engine/translatable.h"

namespace klossa {

// The translators' context of the window's own words.
inline constexpr const char* kWindowContext = "klossa::Words";
// The contexts lupdate gives the core's marked texts: those written in the namespace, and
// those written in Form1's procedures and declaration.
inline constexpr const char* kCoreContexts[] = {"klossa", "klossa::Form1"};

struct Words {
  // The translation of the window's own text; with n >= 0, the plural form for n, which
  // stands for %n.
  static QString tr(const char* source, const char* disambiguation = nullptr, int n = -1);
};

// A text of the core as the window shows it: its translation; a caption built from one of
// kNamedCaptions translated as the whole sentence with its names and numbers kept; anything
// else (a name, a number) as it is.
QString Shown(const std::string& english);

// The pixel size for `text` in `font` (whose pixel size is `size`) within `room` pixels: `size`
// when it fits, else smaller in proportion, but not below `smallest`. A sentence in another
// language, or with a long name, is set smaller before anything of it is cut.
int FittedPixelSize(QFont font, int size, const QString& text, double room, int smallest);

// `text` with %1 ... %9 replaced by `parts` in one pass, so a part is never read as a
// placeholder itself.
QString WithParts(const QString& text, const QStringList& parts);

}  // namespace klossa
