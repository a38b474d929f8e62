// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace klossa::media {

// ALSA's library writes its own complaints to stderr while SDL looks for a sound card; on a
// machine without one that is a screenful of noise before the game's own single line. The game
// reports what it could not open itself, so those complaints are turned off. Does nothing where
// ALSA is not installed.
void SilenceAlsaLibraryErrors();

}  // namespace klossa::media
