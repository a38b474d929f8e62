// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A scenario interpreter started in-process as klossa-cli starts it, the scripts the tests begin
// their games with, and ways to read the show blocks a script prints.

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "cli/scenario.h"

namespace klossa::cli {

struct Outcome {
  int status = -1;
  std::string out;
  std::string err;
};

// One interpreter that keeps its game between scripts, as one long script would.
struct Session {
  explicit Session(std::uint64_t seed = 7);
  Outcome Run(const std::string& script);
  // Runs a script that must end well having printed `count` show blocks, and gives those back
  // as ShowBlocks below cuts them.
  ::testing::AssertionResult RunToShows(const std::string& script, std::size_t count,
                                        std::vector<std::string>& shows);
  Scenario scenario;
};

// A script run on a fresh interpreter.
Outcome RunScript(const std::string& script, std::uint64_t seed = 7);

// Start throws that let the human begin a new game with 3 and 5.
inline const std::string kStartThrows35 =
    "dice 6 6\n"
    "dice 1 1\n"
    "dice 3 5\n"
    "newgame\n";
// The same on the "Empty" layout, every stone still in its in-box.
inline const std::string kHumanBeginsWith35 = "set VStart 0\n" + kStartThrows35;
// Queued after those: the computer's throw once the human's is used up or given away, and the
// human's next throw after it.
inline const std::string kComputer62ThenHuman41 =
    "dice 6 2\n"
    "dice 4 1\n";

// The output cut after every show block's "end" line: each piece is a block and whatever was
// printed before it since the last (a bestmove hint); what follows the last block is a piece too.
std::vector<std::string> ShowBlocks(const std::string& out);
// The last show block, or a note that there is none.
std::string LastShow(const std::string& out);
// The last line of `key`, without its line end.
std::string Line(const std::string& out, const std::string& key);
// The value of every `key` line, in order, each followed by a comma.
std::string Values(const std::string& out, const std::string& key);
// The text without the lines of these keys.
std::string Without(const std::string& block, const std::vector<std::string>& keys);
// Every piece stands somewhere in the text; a failure names the missing ones and shows the text.
::testing::AssertionResult Holds(const std::string& text, const std::vector<std::string>& pieces);

}  // namespace klossa::cli
