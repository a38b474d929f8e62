// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A seed given on a command line: decimal digits only, no sign, no spaces, and within 64 bits.

#include <charconv>
#include <cstdint>
#include <string>

namespace klossa {

inline bool ParseSeed(const std::string& text, std::uint64_t& seed) {
  const char* last = text.data() + text.size();
  const auto [end, error] = std::from_chars(text.data(), last, seed);
  return !text.empty() && error == std::errc() && end == last;
}

}  // namespace klossa
