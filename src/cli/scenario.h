// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The console scenario tool: the game's own Form1 on quiet services, driven one command a line.
// Scenario is the interpreter; RunCommandLine adds the options and the script file around it, so
// tests can run either in-process exactly as the klossa-cli binary does.

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "cli/showsounds.h"
#include "game/form1.h"
#include "testing/fakes.h"

namespace klossa::cli {

// Exit statuses of the tool.
inline constexpr int kExitOk = 0;
inline constexpr int kExitStartup = 1;  // the game could not start (an order table is broken)
inline constexpr int kExitScript = 2;   // a usage error or the first bad line of the script
inline constexpr int kExitIo = 3;       // the script could not be read or the output written

// The longest script line, its end not counted.
inline constexpr std::size_t kMaxLineBytes = 4096;

// A line of the script that cannot be carried out; what() is the reason.
class ScriptError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Scenario {
 public:
  Scenario(const std::string& dataDirectory, std::uint64_t seed);
  Scenario(const Scenario&) = delete;
  Scenario& operator=(const Scenario&) = delete;

  // The game's start-up sequence. Throws StartupError when the game cannot start.
  void Start();
  // Runs the script to its end (kExitOk) or up to its first bad line, which is reported on err
  // as "error: line N: REASON" (kExitScript). Lines are counted from 1 in every call.
  int Run(std::istream& script, std::ostream& out, std::ostream& err);
  // One command line, as Run reads it; throws ScriptError. Blank and comment lines do nothing.
  void Execute(const std::string& line, std::ostream& out);

  Form1& Game() { return *form_; }
  ScriptedRandom& Random() { return random_; }

 private:
  using Words = std::vector<std::string>;
  void Set(const Words& words);
  void ChooseDouble(const Words& words);
  void Dice(const Words& words);
  void Drop(const Words& words);
  void Menu(const Words& words, const MenuEntry& entry, void (Form1::*handler)());
  void BestMove(const Words& words, std::ostream& out);
  void Position(const Words& words);
  void Turn(const Words& words);
  void Throw(const Words& words);
  void Show(const Words& words, std::ostream& out);
  void CheckLogMatchesBoard(const char* command, bool forward);
  bool OutputFailed(std::ostream& out, std::ostream& err);

  // The dice a script queues with `dice` and the store its `set` writes to are the tests' own
  // (testing/fakes.h), so a seed plays the same game in a script as in a test; a session starts
  // with no settings and leaves no file behind. Screen and window are the game's quiet ones.
  ScriptedRandom random_;
  MemorySettings settings_;
  DirectoryFiles files_;
  ShowSounds wave_, sequencer_{false};
  std::unique_ptr<Form1> form_;
  bool outputReported_ = false;
};

// klossa-cli [--seed N] [--data-dir DIR] [SCRIPT]; args excludes the program name. Reads the
// script from SCRIPT, else from `in`. Returns the exit status.
int RunCommandLine(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                   std::ostream& err);

}  // namespace klossa::cli
