// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What --version prints, the same for the game and the console tool, and the licence that every
// place naming it (the About box, the man pages, the metainfo) states the same way.

#include <string>

namespace klossa {

inline constexpr const char* kVersion = KLOSSA_VERSION;
inline constexpr const char* kLicence = "GPL-3.0-or-later";

inline std::string VersionText(const std::string& program) {
  return program + " (Klossa Medley) " + kVersion +
         "\n"
         "Copyright (C) 2026 The Klossa Medley developers\n"
         "License GPLv3+: GNU GPL version 3 or later <https://gnu.org/licenses/gpl.html>.\n"
         "This is free software: you are free to change and redistribute it.\n"
         "There is NO WARRANTY, to the extent permitted by law.\n";
}

}  // namespace klossa
