// SPDX-License-Identifier: GPL-3.0-or-later
// klossa-cli: the game without a window, for scripted games, bug reports and tests.

#include <sys/stat.h>
#include <unistd.h>

#include <iostream>
#include <string>
#include <vector>

#include "cli/scenario.h"

int main(int argc, char** argv) {
  // Standard input and output on plain file buffers: a failed read or write then sets the
  // stream's bad state, which the tool reports, instead of looking like the end of the script.
  std::ios::sync_with_stdio(false);
  const std::vector<std::string> args(argv + 1, argv + argc);
  struct stat input {};
  if (::fstat(STDIN_FILENO, &input) == 0 && S_ISDIR(input.st_mode)) {
    // Only a problem when the script is to come from there; RunCommandLine decides that.
    std::cin.setstate(std::ios::badbit);
  }
  return klossa::cli::RunCommandLine(args, std::cin, std::cout, std::cerr);
}
