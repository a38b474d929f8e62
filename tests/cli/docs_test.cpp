// SPDX-License-Identifier: GPL-3.0-or-later
// What the tool's pages promise: the examples of docs/cli.md print what the page shows, and the
// page, the man page and --help name the same exit statuses.

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "fixture.h"

namespace klossa::cli {
namespace {

std::string Source(const std::string& name) {
  std::ifstream in(std::string(KLOSSA_SOURCE_DIR) + "/" + name, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The text between `from` and the next line that starts with `to` (or the end).
std::string Section(const std::string& text, const std::string& from, const std::string& to) {
  const std::size_t start = text.find(from);
  if (start == std::string::npos) return {};
  const std::size_t end = text.find("\n" + to, start + from.size());
  return text.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

struct Example {
  std::string heading;
  std::vector<std::string> blocks;  // the fenced blocks, in order
};

std::vector<Example> Examples(const std::string& page) {
  std::vector<Example> examples;
  std::istringstream lines(page);
  bool fenced = false;
  std::string block;
  for (std::string line; std::getline(lines, line);) {
    // Each "### " part of an examples section is an example of its own, on a game of its own.
    if (line.rfind("### ", 0) == 0 && !examples.empty() && !examples.back().heading.empty()) {
      examples.push_back({line, {}});
    } else if (line.rfind("## ", 0) == 0) {
      if (line.rfind("## Example", 0) == 0) {
        examples.push_back({line, {}});
      } else if (!examples.empty() && examples.back().heading != "") {
        examples.push_back({"", {}});  // past the examples: blocks here belong to none
      }
    } else if (line.rfind("```", 0) == 0) {
      if (fenced && !examples.empty() && !examples.back().heading.empty()) {
        examples.back().blocks.push_back(block);
      }
      fenced = !fenced;
      block.clear();
    } else if (fenced) {
      block += line + "\n";
    }
  }
  std::erase_if(examples,
                [](const Example& e) { return e.heading.empty() || e.blocks.empty(); });
  return examples;
}

bool IsOutput(const std::string& block) {
  return block.size() >= 4 && block.compare(block.size() - 4, 4, "end\n") == 0;
}

// Each example's scripts run one after another on one game, as the page tells them; a block that
// ends in "end" is what the script before it printed. The queued dice decide every throw, so any
// seed prints the same.
TEST(CliPage, EveryExamplePrintsWhatThePageShows) {
  const std::vector<Example> examples = Examples(Source("docs/cli.md"));
  // The first example, Undo back to the first throw, and the rules that came later.
  ASSERT_GE(examples.size(), 6u);
  for (const Example& example : examples) {
    SCOPED_TRACE(example.heading);
    std::size_t outputs = 0;
    for (const std::uint64_t seed : {7u, 8u}) {
      // A script that opens with a comment or a setting starts a game of its own; one that opens
      // with a command of play goes on with the game before it, as the page tells its Undo.
      std::unique_ptr<Session> session;
      Outcome last;
      outputs = 0;
      for (std::size_t k = 0; k < example.blocks.size(); ++k) {
        const std::string& block = example.blocks[k];
        // A script shown without its output (one that stops with an error) is told in words.
        const bool shown = k + 1 < example.blocks.size() && IsOutput(example.blocks[k + 1]);
        if (!IsOutput(block) && !shown) continue;
        if (!IsOutput(block)) {
          const bool fresh = block.rfind("#", 0) == 0 || block.rfind("set ", 0) == 0;
          if (fresh || !session) session = std::make_unique<Session>(seed);
          last = session->Run(block);
          ASSERT_EQ(last.status, kExitOk) << last.err;
          continue;
        }
        EXPECT_EQ(last.out, block) << "seed " << seed;
        ++outputs;
      }
    }
    EXPECT_GE(outputs, 1u) << "an example without its output";
  }
}

std::set<int> StatusesIn(const std::string& text, const std::regex& entry) {
  std::set<int> found;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), entry);
       it != std::sregex_iterator(); ++it) {
    found.insert(std::stoi((*it)[1].str()));
  }
  return found;
}

TEST(CliPage, HelpManPageAndPageListTheSameExitStatuses) {
  const std::set<int> statuses = {kExitOk, kExitStartup, kExitScript, kExitIo};
  std::istringstream none;
  std::ostringstream out, err;
  ASSERT_EQ(RunCommandLine({"--help"}, none, out, err), kExitOk);
  const std::string help = Section(out.str(), "Exit status:", "\n");
  EXPECT_EQ(StatusesIn(help, std::regex(R"((?:: |, )(\d) (?:when|for))")), statuses) << help;

  const std::string man = Section(Source("packaging/klossa-cli.6.in"), ".SH EXIT STATUS", ".SH");
  EXPECT_EQ(StatusesIn(man, std::regex(R"(\.TP\n(\d)\n)")), statuses) << man;

  const std::string page = Section(Source("docs/cli.md"), "| exit status |", "\n");
  EXPECT_EQ(StatusesIn(page, std::regex(R"(\n\| (\d) \|)")), statuses) << page;
}

}  // namespace
}  // namespace klossa::cli
