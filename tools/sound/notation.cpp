// SPDX-License-Identifier: GPL-3.0-or-later
#include "notation.h"

#include <charconv>
#include <stdexcept>
#include <string>

namespace klossa::sound {
namespace {

// Turns a written tune into timed notes. Tokens splits the text at spaces and uses ParseInt and
// KeyNamed to convert the parts of a word, then ReadLine adds up the lengths to place the notes
// and to check the bars. BarsIn runs ReadLine first for its checks and then counts bar lines.
// Errors are thrown as std::invalid_argument built by Bad, which quotes the text at fault.
std::invalid_argument Bad(std::string_view what, std::string_view where) {
  return std::invalid_argument(std::string(what) + ": \"" + std::string(where) + "\"");
}

int ParseInt(std::string_view text, std::string_view where) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops at the first character it cannot use, so the end check is what rejects "2x".
  // Empty text and a leading plus sign fail as well.
  if (error != std::errc() || end != text.data() + text.size()) throw Bad("bad number", where);
  return value;
}

struct Token {
  bool bar_line;
  bool rest;
  int key;
  int length;
};

std::vector<Token> Tokens(std::string_view text) {
  std::vector<Token> tokens;
  std::size_t i = 0;
  while (i < text.size()) {
    if (text[i] == ' ') {
      ++i;
      continue;
    }
    // The last word has no space after it; find then returns npos and min turns that into the end
    // of the text.
    const std::size_t end = std::min(text.find(' ', i), text.size());
    const std::string_view word = text.substr(i, end - i);
    i = end;
    if (word == "|") {
      tokens.push_back({true, false, 0, 0});
      continue;
    }
    const std::size_t colon = word.find(':');
    if (colon == std::string_view::npos) throw Bad("note without a length", word);
    const std::string_view pitch = word.substr(0, colon);
    const int length = ParseInt(word.substr(colon + 1), word);
    if (length <= 0) throw Bad("note without a length", word);
    if (pitch == "r") {
      tokens.push_back({false, true, 0, length});
    } else {
      tokens.push_back({false, false, KeyNamed(pitch), length});
    }
  }
  return tokens;
}

}  // namespace

int KeyNamed(std::string_view name) {
  static constexpr int kLetter[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') throw Bad("bad pitch", name);
  int pitch_class = kLetter[name[0] - 'A'];
  std::size_t i = 1;
  if (name[i] == '#') {
    ++pitch_class;
    ++i;
  } else if (name[i] == 'b') {
    --pitch_class;
    ++i;
  }
  const int octave = ParseInt(name.substr(i), name);
  // The pitch class may be -1 or 12 here, which carries into the next octave: "Cb4" gives 12 * 5 -
  // 1 = 59, the same key as "B3".
  const int key = 12 * (octave + 1) + pitch_class;
  if (key < 0 || key > 127) throw Bad("pitch out of range", name);
  return key;
}

std::vector<WrittenNote> ReadLine(std::string_view text, int bar_eighths) {
  std::vector<WrittenNote> notes;
  int now = 0;
  int bar_start = 0;
  const auto close_bar = [&] {
    if (now - bar_start != bar_eighths) throw Bad("bar of the wrong length", text);
    bar_start = now;
  };
  for (const Token& token : Tokens(text)) {
    if (token.bar_line) {
      close_bar();
      continue;
    }
    if (!token.rest) notes.push_back({now, token.length, token.key});
    now += token.length;
  }
  // The last bar has no bar line after it, so it is checked here.
  close_bar();
  return notes;
}

int BarsIn(std::string_view text, int bar_eighths) {
  ReadLine(text, bar_eighths);
  // Bar lines stand between bars, so one "|" means two bars.
  int bars = 1;
  for (char c : text) bars += c == '|' ? 1 : 0;
  return bars;
}

}  // namespace klossa::sound
