// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where the General MIDI instruments for the music come from. The MIDI decoder brings no
// instruments of its own, so without a soundfont the music cannot sound at all.

#include <string>
#include <vector>

namespace klossa::media {

struct SoundfontSearch {
  std::string asked;                   // the player's own choice; wins when it can be read
  std::string environment;             // SDL_SOUNDFONTS: one or more files, ':' or ';' between
  std::vector<std::string> preferred;  // files tried in this order
  std::vector<std::string> folders;    // then every *.sf2 in these, by name
};

struct SoundfontChoice {
  std::string path;      // empty: no soundfont anywhere
  std::string unusable;  // what the player asked for, when it could not be read
};

// Debian's places: the small TimGM6mb the game depends on first (it loads in a blink), then
// whatever the system names as its default General MIDI font, then any other.
SoundfontSearch StandardSoundfontSearch(const std::string& asked);

SoundfontChoice FindSoundfont(const SoundfontSearch& search);

// Whether the file is built like a soundfont the decoder can load: a RIFF "sfbk" form whose
// chunks all lie inside the file, with its INFO, sample (sdta) and preset (pdta) lists. An empty
// file, junk or a cut-off download is not, and would only leave the music silent.
bool UsableSoundfont(const std::string& path);

}  // namespace klossa::media
