// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The player's own choices kept between runs: the sounds, the themes and where the window was.
// They live in [Preferences] of the same store as the rules, which keep [Startup] to themselves.

#include <optional>
#include <string>

#include "game/form1.h"

namespace klossa {

inline constexpr const char* kPreferencesSection = "Preferences";

// "1" or "0"; anything else is nothing.
std::optional<bool> ParseSwitch(const std::string& text);
// An optional minus and plain decimal digits within [lowest, highest]; anything else is nothing.
std::optional<int> ParseWhole(const std::string& text, int lowest, int highest);
// The window's place as stored; nothing unless every part of it is sound.
std::optional<WindowPlace> ParseWindowPlace(const std::string& left, const std::string& top,
                                            const std::string& width, const std::string& height,
                                            const std::string& maximized);

}  // namespace klossa
