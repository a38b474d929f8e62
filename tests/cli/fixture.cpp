// SPDX-License-Identifier: GPL-3.0-or-later

#include "fixture.h"

#include <sstream>

namespace klossa::cli {

// Runs scripts through an interpreter inside the test process and cuts up the text they print. A
// Session keeps one started scenario, so a second script goes on with the game the first one left,
// while RunScript builds a new Session for each call and drops it afterwards. Status, output and
// errors come back together, and the helpers below search that output as plain text. Line and
// LastShow answer with a note in parentheses when they find nothing, so a failed comparison shows
// what was absent.
Session::Session(std::uint64_t seed) : scenario(KLOSSA_TEST_DATA_DIR, seed) {
  scenario.Start();
}

Outcome Session::Run(const std::string& script) {
  std::istringstream in(script);
  std::ostringstream out, err;
  const int status = scenario.Run(in, out, err);
  return {status, out.str(), err.str()};
}

::testing::AssertionResult Session::RunToShows(const std::string& script, std::size_t count,
                                               std::vector<std::string>& shows) {
  const Outcome run = Run(script);
  if (run.status != kExitOk) {
    return ::testing::AssertionFailure() << "status " << run.status << ": " << run.err;
  }
  shows = ShowBlocks(run.out);
  if (shows.size() != count) {
    return ::testing::AssertionFailure() << shows.size() << " show blocks, not " << count << ":\n"
                                         << run.out;
  }
  return ::testing::AssertionSuccess();
}

Outcome RunScript(const std::string& script, std::uint64_t seed) {
  return Session(seed).Run(script);
}

std::vector<std::string> ShowBlocks(const std::string& out) {
  std::vector<std::string> blocks;
  for (std::size_t at = 0; at < out.size();) {
    // The line end belongs to the search: "bufferend: 2" holds "end" too and must not cut the
    // block there.
    const std::size_t end = out.find("end\n", at);
    if (end == std::string::npos) {
      blocks.push_back(out.substr(at));  // whatever came after the last block
      break;
    }
    blocks.push_back(out.substr(at, end + 4 - at));
    at = end + 4;
  }
  return blocks;
}

std::string LastShow(const std::string& out) {
  const std::size_t at = out.rfind("turn: ");
  return at == std::string::npos ? "(no show)" : out.substr(at);
}

std::string Line(const std::string& out, const std::string& key) {
  // The match nearest the end wins. If no line end follows, substr runs to the end of the text.
  const std::size_t at = out.rfind(key + ": ");
  if (at == std::string::npos) return "(no " + key + ")";
  return out.substr(at, out.find('\n', at) - at);
}

std::string Values(const std::string& out, const std::string& key) {
  const std::string start = key + ": ";
  std::istringstream lines(out);
  std::string values;
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind(start, 0) == 0) values += line.substr(start.size()) + ",";
  }
  return values;
}

std::string Without(const std::string& block, const std::vector<std::string>& keys) {
  std::istringstream lines(block);
  std::string kept;
  for (std::string line; std::getline(lines, line);) {
    bool dropped = false;
    // The key must start the line and the colon must follow it, so a key never drops a longer one
    // that begins the same way.
    for (const std::string& key : keys) dropped = dropped || line.rfind(key + ":", 0) == 0;
    if (!dropped) kept += line + "\n";
  }
  return kept;
}

::testing::AssertionResult Holds(const std::string& text, const std::vector<std::string>& pieces) {
  std::string missing;
  for (const std::string& piece : pieces) {
    if (text.find(piece) == std::string::npos) {
      missing += "  " + ::testing::PrintToString(piece) + "\n";
    }
  }
  if (missing.empty()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "missing:\n" << missing << "in:\n" << text;
}

}  // namespace klossa::cli
