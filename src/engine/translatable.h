// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The words a player reads are written in English here and shown by the window in the player's
// language. KLOSSA_TR_NOOP marks a text for the translators' lists (lupdate reads it as an id)
// and leaves it as it is: the English text is the key the window looks its translation up by,
// so the core, the console tool and the log never see anything but English.

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>

#define KLOSSA_TR_NOOP(text) text

namespace klossa {

// `pattern` with %1, %2 ... replaced by `parts` in turn: a caption built from a marked pattern,
// so the window can find the pattern again and translate the sentence whole.
inline std::string Filled(std::string_view pattern, std::initializer_list<std::string> parts) {
  std::string text;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    const char next = i + 1 < pattern.size() ? pattern[i + 1] : '\0';
    const std::size_t number = static_cast<std::size_t>(next - '1');
    if (pattern[i] == '%' && next >= '1' && next <= '9' && number < parts.size()) {
      text += *(parts.begin() + number);
      ++i;
    } else {
      text += pattern[i];
    }
  }
  return text;
}

}  // namespace klossa
