// SPDX-License-Identifier: GPL-3.0-or-later
// The console tool's notes print, for every script they show, what the tool printed for it: a
// script whose output changed (a new line in the state block, say) leaves a tester comparing
// against output the tool no longer gives.

#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "fixture.h"

namespace klossa::cli {
namespace {

// The text between each line "```" and the next.
std::vector<std::string> FencedBlocks(const std::string& text) {
  std::vector<std::string> blocks;
  std::istringstream lines(text);
  std::string line, block;
  bool inside = false;
  while (std::getline(lines, line)) {
    if (line == "```") {
      if (inside) blocks.push_back(block);
      block.clear();
      inside = !inside;
    } else if (inside) {
      block += line + "\n";
    }
  }
  return blocks;
}

// A show block as printed, not the notes' own outline of one ("turn: T ...").
bool IsShowOutput(const std::string& block) {
  return block.rfind("turn: ", 0) == 0 && block.size() > 6 &&
         std::isdigit(static_cast<unsigned char>(block[6])) &&
         block.compare(block.size() - 4, 4, "end\n") == 0;
}

// A script block followed by the block of its output. A script that starts with a command of
// play rather than a comment or a setting goes on with the game of the script before it, as the
// notes say of their undo and redo.
TEST(CliNotes, EveryExampleScriptPrintsTheOutputShownAfterIt) {
  std::ifstream file(KLOSSA_CLI_NOTES, std::ios::binary);
  ASSERT_TRUE(file.good()) << KLOSSA_CLI_NOTES;
  std::ostringstream read;
  read << file.rdbuf();
  const std::vector<std::string> blocks = FencedBlocks(read.str());
  std::unique_ptr<Session> session;
  int checked = 0;
  for (std::size_t k = 0; k + 1 < blocks.size(); ++k) {
    const std::string& script = blocks[k];
    if (IsShowOutput(script) || !IsShowOutput(blocks[k + 1])) continue;
    const bool fresh = script.rfind("#", 0) == 0 || script.rfind("set ", 0) == 0;
    if (fresh || !session) session = std::make_unique<Session>();
    SCOPED_TRACE(script);
    const Outcome outcome = session->Run(script);
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(outcome.out, blocks[k + 1]);
    ++checked;
  }
  // The first example, its undo and redo, and the bar, the pin, the double and the hand-overs.
  EXPECT_GE(checked, 7);
}

}  // namespace
}  // namespace klossa::cli
