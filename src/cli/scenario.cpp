// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/scenario.h"

#include <charconv>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <istream>
#include <ostream>
#include <set>
#include <sstream>

#include "rules/rulesdialog.h"
#include "rules/settings.h"
#include "support/datafiles.h"

namespace klossa::cli {

namespace {

std::vector<std::string> SplitWords(const std::string& line) {
  std::vector<std::string> words;
  std::size_t at = 0;
  while (at < line.size()) {
    const std::size_t start = line.find_first_not_of(" \t", at);
    if (start == std::string::npos) break;
    std::size_t end = line.find_first_of(" \t", start);
    if (end == std::string::npos) end = line.size();
    words.push_back(line.substr(start, end - start));
    at = end;
  }
  return words;
}

[[noreturn]] void Fail(const std::string& reason) {
  throw ScriptError(reason);
}

// Plain decimal, an optional minus sign, nothing else: "7", "-1"; not "+7", "7x" or "0x7".
int Number(const std::string& command, const std::string& what, const std::string& word) {
  int value = 0;
  const char* first = word.data();
  const char* last = word.data() + word.size();
  const auto [end, error] = std::from_chars(first, last, value);
  if (word.empty() || error != std::errc() || end != last) {
    Fail(command + ": " + what + " \"" + word + "\" is not a number");
  }
  return value;
}

int NumberIn(const std::string& command, const std::string& what, const std::string& word, int lo,
             int hi) {
  const int value = Number(command, what, word);
  if (value < lo || value > hi) {
    Fail(command + ": " + what + " must be " + std::to_string(lo) + " to " + std::to_string(hi) +
         ", not " + std::to_string(value));
  }
  return value;
}

void ExpectArguments(const std::vector<std::string>& words, std::size_t count,
                     const std::string& names) {
  const std::size_t given = words.size() - 1;
  if (given == count) return;
  std::string reason = words[0] + ": expected " + std::to_string(count) + " argument";
  if (count != 1) reason += "s";
  if (!names.empty()) reason += " (" + names + ")";
  Fail(reason + ", got " + std::to_string(given));
}

std::string AllowedValues(const SettingInfo& info) {
  std::string list;
  for (int v = info.lowest; v <= info.highest; v += info.step) {
    if (!list.empty()) list += ", ";
    list += std::to_string(v);
  }
  return list;
}

// The caption as the menu shows it, without its access-key mark.
std::string MenuName(const MenuEntry& entry) {
  std::string name;
  for (char ch : entry.Caption) {
    if (ch != '&') name += ch;
  }
  return name;
}

}  // namespace

Scenario::Scenario(const std::string& dataDirectory, std::uint64_t seed)
    : quiet_(dataDirectory, seed) {
  // `throw` forces its dice past any queued by `dice`; the queue waits for the next throw.
  form_ = std::make_unique<Form1>(quiet_.Services());
}

void Scenario::Start() {
  form_->Form_Load();
}

int Scenario::Run(std::istream& script, std::ostream& out, std::ostream& err) {
  std::string line;
  for (int number = 1; std::getline(script, line); ++number) {
    try {
      Execute(line, out);
    } catch (const ScriptError& error) {
      out.flush();
      err << "error: line " << number << ": " << error.what() << '\n';
      err.flush();
      return kExitScript;
    }
  }
  out.flush();
  return kExitOk;
}

void Scenario::Execute(const std::string& line, std::ostream& out) {
  const Words words = SplitWords(line);
  if (words.empty() || words[0][0] == '#') return;
  const std::string& command = words[0];
  Form1& f = *form_;
  if (command == "set") {
    Set(words);
  } else if (command == "dice") {
    Dice(words);
  } else if (command == "newgame") {
    ExpectArguments(words, 0, "");
    f.NewGame_Click();
  } else if (command == "drop") {
    Drop(words);
  } else if (command == "change") {
    Menu(words, f.MChange, &Form1::MChange_Click);
  } else if (command == "bestturn") {
    Menu(words, f.DoBestTurn, &Form1::DoBestTurn_Click);
  } else if (command == "undo") {
    Menu(words, f.MUndo, &Form1::MUndo_Click);
  } else if (command == "redo") {
    Menu(words, f.MRedo, &Form1::MRedo_Click);
  } else if (command == "position") {
    Position(words);
  } else if (command == "turn") {
    Turn(words);
  } else if (command == "throw") {
    Throw(words);
  } else if (command == "show") {
    Show(words, out);
  } else {
    Fail("unknown command \"" + command + "\"");
  }
}

// As the rules dialog's OK: every list keeps its choice but the one named.
void Scenario::Set(const Words& words) {
  ExpectArguments(words, 2, "NAME VALUE");
  const std::string& name = words[1];
  if (name == "oppsel") {
    const int value = Number("set", "oppsel", words[2]);
    if (value != 0 && value != 2) {
      Fail("set: oppsel must be 0 or 2, not " + std::to_string(value));
    }
    form_->MOppSel_Click(value);
    return;
  }
  const int index = SettingIndex(name);
  if (index < 0) Fail("set: unknown setting \"" + name + "\"");
  const SettingInfo& info = kSettings[static_cast<std::size_t>(index)];
  const int value = Number("set", name, words[2]);
  if (!SettingAllows(info, value)) {
    Fail("set: " + name + " must be one of " + AllowedValues(info) + ", not " +
         std::to_string(value));
  }
  RuleChoices choices = ChoicesFromSettings(*form_);
  choices[static_cast<std::size_t>(index)] = ValueToListIndex(index, value);
  ApplyChoices(*form_, choices);
}

void Scenario::Dice(const Words& words) {
  ExpectArguments(words, 2, "A B");
  const int a = NumberIn("dice", "A", words[1], 1, 6);
  const int b = NumberIn("dice", "B", words[2], 1, 6);
  quiet_.random.QueueDie(a);
  quiet_.random.QueueDie(b);
}

// The stone is dropped at the first slot of TO, as a player would let it go there; "off" lets it
// go beside the board, on no slot.
void Scenario::Drop(const Words& words) {
  ExpectArguments(words, 2, "FROM TO");
  Form1& f = *form_;
  const int from = NumberIn("drop", "FROM", words[1], 1, 26);
  double x = 8640 + 384;
  double y = 3300 + 384;
  if (words[2] != "off") {
    const int to = NumberIn("drop", "TO", words[2], 1, 26);
    x = f.slotpos(1, 0, to, 1) + 384;
    y = f.slotpos(2, 0, to, 1) + 384;
  }
  const int stone = f.board(from, 1) > 0 ? f.FindPiece(1, from) : -1;
  if (stone < 0) Fail("drop: no human stone on position " + std::to_string(from));
  if (f.Image1(stone).Drag != DragMode::Automatic) {
    Fail("drop: the human's stones cannot be dragged now");
  }
  f.Form_DragDrop(stone, x, y);
}

void Scenario::Menu(const Words& words, MenuEntry& entry, void (Form1::*handler)()) {
  ExpectArguments(words, 0, "");
  if (!entry.Enabled) Fail(words[0] + ": \"" + MenuName(entry) + "\" is disabled");
  (form_.get()->*handler)();
}

// Counts for one side and its stones laid on their slots the way a new board is laid out.
void Scenario::Position(const Words& words) {
  Form1& f = *form_;
  if (words.size() < 3) {
    Fail("position: expected SIDE and at least one P:N, got " + std::to_string(words.size() - 1) +
         " argument" + (words.size() == 2 ? "" : "s"));
  }
  int player = 0;
  if (words[1] == "human") {
    player = 1;
  } else if (words[1] == "computer") {
    player = 2;
  } else {
    Fail("position: SIDE must be human or computer, not \"" + words[1] + "\"");
  }

  std::vector<int> counts(27, 0);
  std::set<int> named;
  int total = 0;
  for (std::size_t i = 2; i < words.size(); ++i) {
    const std::string& word = words[i];
    const std::size_t colon = word.find(':');
    if (colon == std::string::npos) Fail("position: \"" + word + "\" is not P:N");
    const int p = NumberIn("position", "P", word.substr(0, colon), 1, 26);
    const int n = NumberIn("position", "N", word.substr(colon + 1), 0, f.VNumb);
    // Naming a position twice is a typing slip; guessing which count was meant would hide it.
    if (!named.insert(p).second) Fail("position: position " + std::to_string(p) + " named twice");
    counts[static_cast<std::size_t>(p)] = n;
    total += n;
  }
  if (total != f.VNumb) {
    Fail("position: the counts add up to " + std::to_string(total) + ", not VNumb " +
         std::to_string(f.VNumb));
  }

  std::vector<std::pair<int, int>> laid;
  for (int p = 1; p <= 26; ++p) laid.emplace_back(p, counts[static_cast<std::size_t>(p)]);
  f.LayPosition(player, laid);
}

void Scenario::Turn(const Words& words) {
  ExpectArguments(words, 1, "P");
  Form1& f = *form_;
  const int player = NumberIn("turn", "P", words[1], 1, 2);
  f.turn = player;
  f.DoMenu();
  if (player == 1) f.StonesEnable();
}

void Scenario::Throw(const Words& words) {
  ExpectArguments(words, 2, "A B");
  Form1& f = *form_;
  const int a = NumberIn("throw", "A", words[1], 1, 6);
  const int b = NumberIn("throw", "B", words[2], 1, 6);
  // Before anyone is in turn the throw record would be written for nobody, and Undo would read
  // it back as the computer's.
  if (f.turn != 1 && f.turn != 2) Fail("throw: nobody is in turn (use newgame or turn first)");
  f.ForcedTurnThrow(a, b);
}

void Scenario::Show(const Words& words, std::ostream& out) {
  ExpectArguments(words, 0, "");
  const Form1& f = *form_;
  auto list = [&out](const char* key, auto&& values) {
    out << key << ':';
    if (values.empty()) {
      out << " -";
    } else {
      for (const auto& v : values) out << ' ' << v;
    }
    out << '\n';
  };
  std::vector<int> pips, used, human, computer, log;
  for (int e = 1; e <= f.movesnum && e <= 12; ++e) {
    pips.push_back(f.dicemoves(1, e));
    used.push_back(f.dicemoves(2, e));
  }
  for (int p = 1; p <= 26; ++p) {
    human.push_back(f.board(p, 1));
    computer.push_back(f.board(p, 2));
  }
  for (int i = 0; i < f.bufferpos; ++i) log.push_back(f.movebuffer(i));
  const auto& played = quiet_.wave.played;
  const std::vector<std::string> sounds(
      played.begin() + static_cast<std::ptrdiff_t>(std::min(soundsShown_, played.size())),
      played.end());
  soundsShown_ = played.size();

  out << "turn: " << f.turn << '\n';
  out << "status:" << (f.Label1.Caption.empty() ? "" : " ") << f.Label1.Caption << '\n';
  out << "dice: " << int{f.dice(0)} << ' ' << int{f.dice(1)} << '\n';
  list("moves", pips);
  list("used", used);
  out << "done: " << f.donemoves << ' ' << f.turnmoves << '\n';
  list("human", human);
  list("computer", computer);
  list("log", log);
  out << "bufferend: " << f.bufferend << '\n';
  out << "menu: change=" << int{f.MChange.Enabled} << " bestturn=" << int{f.DoBestTurn.Enabled}
      << " undo=" << int{f.MUndo.Enabled} << " redo=" << int{f.MRedo.Enabled} << '\n';
  list("sounds", sounds);
  out << "end\n";
}

// ---- The command line ----

namespace {

constexpr const char* kUsage = "usage: klossa-cli [--seed N] [--data-dir DIR] [SCRIPT]";

bool ParseSeed(const std::string& text, std::uint64_t& seed) {
  const char* last = text.data() + text.size();
  const auto [end, error] = std::from_chars(text.data(), last, seed);
  return !text.empty() && error == std::errc() && end == last;
}

std::uint64_t ClockSeed() {
  return static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
}

}  // namespace

int RunCommandLine(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                   std::ostream& err) {
  std::uint64_t seed = 0;
  bool seeded = false;
  std::string dataDir;
  std::string scriptPath;
  bool haveScript = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--help" || arg == "-h") {
      out << kUsage << '\n';
      return kExitOk;
    }
    if (arg == "--seed" || arg == "--data-dir") {
      if (i + 1 >= args.size()) {
        err << "klossa-cli: " << arg << " needs a value\n" << kUsage << '\n';
        return kExitScript;
      }
      const std::string& value = args[++i];
      if (arg == "--data-dir") {
        dataDir = value;
      } else if (ParseSeed(value, seed)) {
        seeded = true;
      } else {
        err << "klossa-cli: --seed needs a whole number from 0 up, not \"" << value << "\"\n";
        return kExitScript;
      }
    } else if (arg.size() > 1 && arg[0] == '-') {
      err << "klossa-cli: unknown option \"" << arg << "\"\n" << kUsage << '\n';
      return kExitScript;
    } else if (haveScript) {
      err << "klossa-cli: only one SCRIPT may be given\n" << kUsage << '\n';
      return kExitScript;
    } else {
      scriptPath = arg;
      haveScript = true;
    }
  }

  std::ifstream file;
  if (haveScript) {
    std::error_code error;
    if (!std::filesystem::is_directory(scriptPath, error)) file.open(scriptPath);
    if (!file.is_open()) {
      err << "klossa-cli: cannot read \"" << scriptPath << "\"\n";
      return kExitScript;
    }
  }

  Scenario scenario(FindDataDirectory(dataDir), seeded ? seed : ClockSeed());
  try {
    scenario.Start();
  } catch (const StartupError& error) {
    err << "error: " << error.what() << '\n';
    return kExitStartup;
  }
  return scenario.Run(haveScript ? static_cast<std::istream&>(file) : in, out, err);
}

}  // namespace klossa::cli
