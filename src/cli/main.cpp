// SPDX-License-Identifier: GPL-3.0-or-later
// klossa-cli: the game without a window, for scripted games, bug reports and tests.

#include <iostream>
#include <string>
#include <vector>

#include "cli/scenario.h"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  return klossa::cli::RunCommandLine(args, std::cin, std::cout, std::cerr);
}
