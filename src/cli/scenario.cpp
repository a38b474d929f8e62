// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/scenario.h"

#include <charconv>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <istream>
#include <optional>
#include <ostream>
#include <set>
#include <sstream>
#include <string_view>

#include "engine/rulesdialog.h"
#include "engine/settings.h"
#include "engine/walk.h"
#include "support/datafiles.h"
#include "support/seed.h"
#include "support/version.h"

namespace klossa::cli {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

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

// The length of the UTF-8 character that starts text[at], or 0 when the bytes there are no
// well-formed character (a stray continuation byte, a cut or overlong sequence, a surrogate,
// beyond U+10FFFF).
std::size_t CharacterLength(std::string_view text, std::size_t at) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[at + i]); };
  const unsigned char lead = byte(0);
  if (lead < 0x80) return 1;
  std::size_t length = 0;
  unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  if (at + length > text.size() || byte(1) < low || byte(1) > high) return 0;
  for (std::size_t i = 2; i < length; ++i) {
    if ((byte(i) & 0xC0) != 0x80) return 0;
  }
  return length;
}

// Characters a reader cannot see for what they are: the control characters (C0, DEL and the
// C1 range) and the byte-order mark, which shows as nothing at all.
bool Invisible(std::string_view character) {
  const auto lead = static_cast<unsigned char>(character[0]);
  if (character.size() == 1) return lead < 0x20 || lead == 0x7F;
  if (lead == 0xC2) return static_cast<unsigned char>(character[1]) < 0xA0;
  return character == kByteOrderMark;
}

void AppendEscaped(std::string& text, std::string_view bytes) {
  static constexpr char kHex[] = "0123456789abcdef";
  for (const char ch : bytes) {
    const auto byte = static_cast<unsigned char>(ch);
    text += "\\x";
    text += kHex[byte >> 4];
    text += kHex[byte & 15];
  }
}

// Appends the bytes of `from` up to `bound` as a message shows them: control characters, the
// byte-order mark and bytes that are no UTF-8 as \xHH, so a stray byte can neither make a word
// look like a good one nor garble the terminal. A character that would pass the bound is left
// out whole. Returns the bytes taken.
std::size_t AppendShown(std::string& text, std::string_view from, std::size_t bound) {
  std::size_t at = 0;
  while (at < from.size() && at < bound) {
    const std::size_t length = CharacterLength(from, at);
    if (length > 0 && at + length > bound) break;
    const std::string_view character(from.data() + at, length > 0 ? length : 1);
    if (length == 0 || Invisible(character)) {
      AppendEscaped(text, character);
    } else {
      text += character;
    }
    at += character.size();
  }
  return at;
}

// A bad word as the message quotes it, cut so the message stays one readable line.
std::string Quoted(const std::string& word) {
  constexpr std::size_t kShown = 40;
  std::string text = "\"";
  if (AppendShown(text, word, kShown) < word.size()) text += "...";
  return text + "\"";
}

// A message that names something from outside the script (a directory, a file), shown whole.
std::string Printable(std::string_view message) {
  std::string text;
  AppendShown(text, message, message.size());
  return text;
}

// Plain decimal, an optional minus sign, nothing else: "7", "-1"; not "+7", "7x" or "0x7".
int Number(const std::string& command, const std::string& what, const std::string& word) {
  int value = 0;
  const char* first = word.data();
  const char* last = word.data() + word.size();
  const auto [end, error] = std::from_chars(first, last, value);
  if (word.empty() || error != std::errc() || end != last) {
    Fail(command + ": " + what + " " + Quoted(word) + " is not a number");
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
    : random_(seed), files_(dataDirectory) {
  // `throw` forces its dice past any queued by `dice` (ForcedTurnThrow); the queue waits for the
  // next throw.
  Platform services;
  // Never the recording devices of the tests: they keep every command, and scripts run long.
  services.Wave = &wave_;
  services.Sequencer = &sequencer_;
  services.Settings = &settings_;
  services.Random = &random_;
  services.Files = &files_;
  form_ = std::make_unique<Form1>(services);
}

void Scenario::Start() {
  form_->Form_Load();
  // A script passes by hand with Change Turn, as it always has.
  form_->SetAutoPass(false);
}

namespace {

enum class LineRead { Line, End, TooLong };

// One line without its end: a "\n", or "\r\n" as a script saved on Windows has it. Never more
// than kMaxLineBytes, so an endless input (/dev/zero) is a bad line, not an endless allocation.
LineRead ReadLine(std::istream& in, std::string& line) {
  line.clear();
  std::streambuf* source = in.rdbuf();
  bool any = false;
  for (;;) {
    int ch = std::char_traits<char>::eof();
    try {
      ch = source->sbumpc();
    } catch (...) {
      // A file buffer reports a failed read (a directory, an I/O error) by throwing.
      in.setstate(std::ios::badbit);
      return LineRead::End;
    }
    if (ch == std::char_traits<char>::eof()) {
      in.setstate(std::ios::eofbit);
      break;
    }
    any = true;
    if (ch == '\n') break;
    // A line of the full length may still end in "\r\n": the '\r' waits for the '\n'.
    const bool endMayFollow = line.size() == kMaxLineBytes && ch == '\r';
    if (line.size() >= kMaxLineBytes && !endMayFollow) return LineRead::TooLong;
    line += static_cast<char>(ch);
  }
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return any ? LineRead::Line : LineRead::End;
}

}  // namespace

int Scenario::Run(std::istream& script, std::ostream& out, std::ostream& err) {
  std::string line;
  int number = 1;
  for (; !script.bad(); ++number) {
    const LineRead got = ReadLine(script, line);
    if (got == LineRead::End) break;
    if (got == LineRead::TooLong) {
      out.flush();
      err << "error: line " << number << ": the line is longer than " << kMaxLineBytes
          << " bytes\n";
      return kExitScript;
    }
    // Editors on some systems start a UTF-8 file with a byte-order mark; it is no part of a word.
    if (number == 1 && line.rfind(kByteOrderMark, 0) == 0) line.erase(0, kByteOrderMark.size());
    try {
      // Anywhere else one is the sign of two files joined, and would hide in the first word.
      if (const std::size_t first = line.find_first_not_of(" \t");
          first != std::string::npos &&
          line.compare(first, kByteOrderMark.size(), kByteOrderMark) == 0) {
        Fail("a byte-order mark (\\xef\\xbb\\xbf) may only stand at the start of the script");
      }
      Execute(line, out);
    } catch (const ScriptError& error) {
      out.flush();
      err << "error: line " << number << ": " << error.what() << '\n';
      err.flush();
      return OutputFailed(out, err) ? kExitIo : kExitScript;
    }
    if (OutputFailed(out, err)) return kExitIo;
  }
  if (script.bad()) {
    out.flush();
    err << "klossa-cli: cannot read the script";
    if (number > 1) err << " after line " << number - 1;
    err << '\n';
    return kExitIo;
  }
  out.flush();
  return OutputFailed(out, err) ? kExitIo : kExitOk;
}

// Output that went nowhere (a closed or full standard output) must not end as a success.
bool Scenario::OutputFailed(std::ostream& out, std::ostream& err) {
  if (out) return false;
  if (!outputReported_) err << "klossa-cli: cannot write the output\n";
  outputReported_ = true;
  return true;
}

void Scenario::Execute(const std::string& line, std::ostream& out) {
  const Words words = SplitWords(line);
  if (words.empty() || words[0][0] == '#') return;
  const std::string& command = words[0];
  Form1& f = *form_;
  // A game won is over: only Undo takes play back up, and newgame starts the next.
  const bool plays = command == "drop" || command == "change" || command == "bestturn" ||
                     command == "bestmove" || command == "double";
  if (plays && f.View().winner != 0) {
    Fail(command + ": the game is won (winner " + std::to_string(f.View().winner) +
         "); undo takes the winning move back, newgame starts the next");
  }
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
    Menu(words, f.View().MChange, &Form1::MChange_Click);
  } else if (command == "bestturn") {
    Menu(words, f.View().DoBestTurn, &Form1::DoBestTurn_Click);
  } else if (command == "bestmove") {
    BestMove(words, out);
  } else if (command == "double") {
    ChooseDouble(words);
  } else if (command == "undo") {
    if (f.View().MUndo.Enabled) CheckLogMatchesBoard("undo", false);
    Menu(words, f.View().MUndo, &Form1::MUndo_Click);
  } else if (command == "redo") {
    if (f.View().MRedo.Enabled) CheckLogMatchesBoard("redo", true);
    Menu(words, f.View().MRedo, &Form1::MRedo_Click);
  } else if (command == "position") {
    Position(words);
  } else if (command == "turn") {
    Turn(words);
  } else if (command == "throw") {
    Throw(words);
  } else if (command == "show") {
    Show(words, out);
  } else {
    Fail("unknown command " + Quoted(command));
  }
}

// The double chosen after a 1-2 under VTrik 2, as a click on one of the six faces.
void Scenario::ChooseDouble(const Words& words) {
  ExpectArguments(words, 1, "FACE");
  const int face = NumberIn("double", "FACE", words[1], 1, 6);
  if (!form_->View().choicedue) Fail("double: no double is to be chosen now");
  form_->ChooseDouble(face);
}

// As the rules dialog's OK: every list keeps its choice but the one named.
void Scenario::Set(const Words& words) {
  ExpectArguments(words, 2, "NAME VALUE");
  const std::string& name = words[1];
  if (name == "oppsel") {
    const int value = NumberIn("set", "oppsel", words[2], 0, 2);
    if (!form_->View().MOppSel(value).Enabled) {
      std::string why = form_->View().strategyproblem;
      if (const auto end = why.find('\n'); end != std::string::npos) why.resize(end);
      Fail("set: oppsel " + std::to_string(value) + ": " + MenuName(form_->View().MOppSel(value)) +
           " cannot play: " + why);
    }
    form_->MOppSel_Click(value);
    return;
  }
  if (name == "strategy") {  // Marit's, in the Strategy menu's order, whoever plays now
    const int value = NumberIn("set", "strategy", words[2], 0, 7);
    form_->SetStrategy(value);
    return;
  }
  if (name == "hint") {  // 1: Best Turn and Best Move play the opponent's strategy; 0: the classic
    const int value = NumberIn("set", "hint", words[2], 0, 1);
    form_->SetHintOpponent(value == 1);
    return;
  }
  const int index = SettingIndex(name);
  if (index < 0) Fail("set: unknown setting " + Quoted(name));
  const SettingInfo& info = kSettings[static_cast<std::size_t>(index)];
  const int value = Number("set", name, words[2]);
  if (!SettingAllows(info, value)) {
    Fail("set: " + name + " must be one of " + AllowedValues(info) + ", not " +
         std::to_string(value));
  }
  RuleChoices choices = ChoicesFromSettings(form_->View());
  choices[static_cast<std::size_t>(index)] = ValueToListIndex(index, value);
  RuleSettings rules = form_->View();
  ApplyChoices(rules, choices);
  form_->SetRules(rules);
}

void Scenario::Dice(const Words& words) {
  ExpectArguments(words, 2, "A B");
  const int a = NumberIn("dice", "A", words[1], 1, 6);
  const int b = NumberIn("dice", "B", words[2], 1, 6);
  random_.QueueDie(a);
  random_.QueueDie(b);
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
    x = f.View().slotpos(1, 0, to, 1) + 384;
    y = f.View().slotpos(2, 0, to, 1) + 384;
  }
  const int stone = f.View().board(from, 1) > 0 ? f.FindPiece(1, from) : -1;
  if (stone < 0) Fail("drop: no human stone on position " + std::to_string(from));
  if (f.View().Image1(stone).Drag != DragMode::Automatic) {
    Fail("drop: the human's stones cannot be dragged now");
  }
  f.Form_DragDrop(stone, x, y);
}

void Scenario::Menu(const Words& words, const MenuEntry& entry, void (Form1::*handler)()) {
  ExpectArguments(words, 0, "");
  if (!entry.Enabled) Fail(words[0] + ": \"" + MenuName(entry) + "\" is disabled");
  (form_.get()->*handler)();
}

// `position` and `turn` set up a board and a turn the log knows nothing of, so the log's records
// before them may no longer describe the game. Before Undo takes a stone back (or Redo plays one
// again), the record it would replay is checked against the board: its stone, and a taken stone,
// must be where the record says they are. The mover is the player in turn while the record lies
// in the current turn, else the player of the throw that opened the record's turn.
namespace {

struct Replayed {
  LoggedMove move;
  int player;  // whose stone it moves
};

// The move record that Undo (backwards) or Redo (forwards) would replay next, if any, read with
// the same log walk the handlers use.
std::optional<Replayed> NextReplayed(const Form1& f, bool forward) {
  if (forward) {
    const RedoStep step = NextMove(f.View().movebuffer, f.View().bufferpos, f.View().bufferend);
    if (!step.move) return std::nullopt;
    return Replayed{*step.move, step.turnBefore ? step.turnBefore->player : f.View().turn};
  }
  const std::optional<UndoStep> step = PreviousMove(f.View().movebuffer, f.View().bufferpos);
  if (!step) return std::nullopt;
  return Replayed{step->move, step->enteredTurn ? step->enteredTurn->player : f.View().turn};
}

}  // namespace

void Scenario::CheckLogMatchesBoard(const char* command, bool forward) {
  const Form1& f = *form_;
  const std::optional<Replayed> next = NextReplayed(f, forward);
  if (!next) return;
  const int player = next->player;
  const std::string stale = std::string(command) +
                            ": the move log no longer describes the board (after position or turn)";
  const int from = next->move.from;
  const int to = next->move.to;
  if ((player != 1 && player != 2) || from < 1 || from > 26 || to < 1 || to > 26) Fail(stale);
  const int opponent = 3 - player;
  const bool took = next->move.captured;
  const int box = InBox(opponent);  // where a taken stone of the opponent waits
  const int stoneAt = forward ? from : to;
  const int takenAt = forward ? to : box;
  const char* const names[] = {"", "human", "computer"};
  auto missing = [&](int side, int place) {
    Fail(stale + ": no " + names[side] + " stone on position " + std::to_string(place));
  };
  if (f.View().board(stoneAt, player) <= 0) missing(player, stoneAt);
  if (took && f.View().board(takenAt, opponent) <= 0) missing(opponent, takenAt);
}

void Scenario::BestMove(const Words& words, std::ostream& out) {
  Menu(words, form_->View().DoBestMove, &Form1::DoBestMove_Click);
  out << "bestmove:";
  if (form_->View().hintmoves.empty()) out << " -";
  for (const auto& [from, to] : form_->View().hintmoves) out << ' ' << from << '>' << to;
  out << '\n';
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
    Fail("position: SIDE must be human or computer, not " + Quoted(words[1]));
  }

  std::vector<int> counts(27, 0);
  std::set<int> named;
  int total = 0;
  for (std::size_t i = 2; i < words.size(); ++i) {
    const std::string& word = words[i];
    const std::size_t colon = word.find(':');
    if (colon == std::string::npos) Fail("position: " + Quoted(word) + " is not P:N");
    const int p = NumberIn("position", "P", word.substr(0, colon), 1, 26);
    const int n = NumberIn("position", "N", word.substr(colon + 1), 0, f.View().VNumb);
    // Naming a position twice is a typing slip; guessing which count was meant would hide it.
    if (!named.insert(p).second) Fail("position: position " + std::to_string(p) + " named twice");
    counts[static_cast<std::size_t>(p)] = n;
    total += n;
  }
  if (total != f.View().VNumb) {
    Fail("position: the counts add up to " + std::to_string(total) + ", not VNumb " +
         std::to_string(f.View().VNumb));
  }

  std::vector<std::pair<int, int>> laid;
  for (int p = 1; p <= 26; ++p) laid.emplace_back(p, counts[static_cast<std::size_t>(p)]);
  f.LayPosition(player, laid);
}

void Scenario::Turn(const Words& words) {
  ExpectArguments(words, 1, "P");
  Form1& f = *form_;
  const int player = NumberIn("turn", "P", words[1], 1, 2);
  f.SetTurn(player);
}

void Scenario::Throw(const Words& words) {
  ExpectArguments(words, 2, "A B");
  Form1& f = *form_;
  const int a = NumberIn("throw", "A", words[1], 1, 6);
  const int b = NumberIn("throw", "B", words[2], 1, 6);
  // Before anyone is in turn the throw record would be written for nobody, and Undo would read
  // it back as the computer's.
  if (f.View().turn != 1 && f.View().turn != 2)
    Fail("throw: nobody is in turn (use newgame or turn first)");
  f.ForcedTurnThrow(a, b);
}

void Scenario::Show(const Words& words, std::ostream& out) {
  ExpectArguments(words, 0, "");
  const Form1& form = *form_;
  const Form1State& f = form.View();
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

  out << "turn: " << f.turn << '\n';
  out << "status:" << (f.Label1.Caption.empty() ? "" : " ") << f.Label1.Caption << '\n';
  out << "dice: " << int{f.dice(0)} << ' ' << int{f.dice(1)} << '\n';
  list("moves", pips);
  list("used", used);
  out << "done: " << f.donemoves << ' ' << f.turnmoves << '\n';
  list("human", human);
  list("computer", computer);
  std::vector<std::string> pinned;
  for (int p = 2; p <= 25; ++p) {
    if (f.board.pinned(p) != 0) pinned.push_back(std::to_string(p) + ":" + std::to_string(int{f.board.pinned(p)}));
  }
  list("pinned", pinned);
  out << "taken: " << f.board.bar(1) << ' ' << f.board.bar(2) << '\n';
  list("log", log);
  out << "bufferend: " << f.bufferend << '\n';
  out << "menu: change=" << int{f.MChange.Enabled} << " bestturn=" << int{f.DoBestTurn.Enabled}
      << " undo=" << int{f.MUndo.Enabled} << " redo=" << int{f.MRedo.Enabled} << '\n';
  out << "sounds:";
  bool anySound = false;
  wave_.TakeEach([&](const std::string& name) {
    out << ' ' << name;
    anySound = true;
  });
  out << (anySound ? "\n" : " -\n");
  out << "winner: " << f.winner << '\n';
  out << "wins: " << form.Tally(1) << ' ' << form.Tally(2) << '\n';
  out << "end\n";
}

// ---- The command line ----

namespace {

constexpr const char* kUsage = "Usage: klossa-cli [OPTION]... [SCRIPT]";

constexpr const char* kHelp =
    "Plays a scripted game of Klossa Medley without a window, one command a line, read from\n"
    "SCRIPT or, without it, from standard input.\n"
    "\n"
    "  --seed N             throw the dice from seed N instead of the clock\n"
    "  --data-dir DIR       read the order tables from DIR\n"
    "  --help               show this help and quit\n"
    "  --version            show the version and quit\n"
    "\n"
    "Environment: KLOSSA_DATA_DIR (the data directory).\n"
    "Exit status: 0 when the script ran, 1 when the game could not start, 2 for a usage error\n"
    "or the first bad line of the script, 3 when the script could not be read or the output\n"
    "not written. The commands: man klossa-cli.\n";

std::uint64_t ClockSeed() {
  return static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
}

}  // namespace

namespace {

struct CliOptions {
  std::optional<std::uint64_t> seed;  // none: from the clock
  std::string dataDir;
  std::optional<std::string> scriptPath;  // none: standard input
};

// The value of --seed or --data-dir; an exit status when it is refused.
std::optional<int> TakeValue(const std::string& arg, const std::string& value, CliOptions& options,
                             std::ostream& err) {
  if (arg == "--data-dir") {
    options.dataDir = value;
    return std::nullopt;
  }
  std::uint64_t seed = 0;
  if (!ParseSeed(value, seed)) {
    err << "klossa-cli: --seed needs a whole number from 0 up, not " << Quoted(value) << "\n";
    return kExitScript;
  }
  options.seed = seed;
  return std::nullopt;
}

// args[i], and the value after it for an option that takes one; an exit status when the run ends
// here (help, version, a mistake).
std::optional<int> TakeArgument(const std::vector<std::string>& args, std::size_t& i,
                                CliOptions& options, std::ostream& out, std::ostream& err) {
  const std::string& arg = args[i];
  if (arg == "--help" || arg == "-h" || arg == "--version") {
    if (arg == "--version") {
      out << VersionText("klossa-cli");
    } else {
      out << kUsage << '\n' << kHelp;
    }
    // An answer that reached nobody (a full disk, a closed output) is no success.
    if (out.flush()) return kExitOk;
    err << "klossa-cli: cannot write the output\n";
    return kExitIo;
  }
  if (arg == "--seed" || arg == "--data-dir") {
    if (i + 1 >= args.size()) {
      err << "klossa-cli: " << arg << " needs a value\n" << kUsage << '\n';
      return kExitScript;
    }
    return TakeValue(arg, args[++i], options, err);
  }
  if (arg.size() > 1 && arg[0] == '-') {
    err << "klossa-cli: unknown option " << Quoted(arg) << "\n" << kUsage << '\n';
    return kExitScript;
  }
  if (options.scriptPath) {
    err << "klossa-cli: only one SCRIPT may be given\n" << kUsage << '\n';
    return kExitScript;
  }
  options.scriptPath = arg;
  return std::nullopt;
}

// A folder is no script, though an ifstream would open it.
bool OpenScript(const std::string& path, std::ifstream& file, std::ostream& err) {
  std::error_code error;
  if (!std::filesystem::is_directory(path, error)) file.open(path);
  if (file.is_open()) return true;
  err << "klossa-cli: cannot read " << Quoted(path) << "\n";
  return false;
}

}  // namespace

int RunCommandLine(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                   std::ostream& err) {
  CliOptions options;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (const std::optional<int> exit = TakeArgument(args, i, options, out, err)) return *exit;
  }

  std::ifstream file;
  if (options.scriptPath && !OpenScript(*options.scriptPath, file, err)) return kExitScript;

  Scenario scenario(FindDataDirectory(options.dataDir), options.seed ? *options.seed : ClockSeed());
  try {
    scenario.Start();
  } catch (const StartupError& error) {
    err << "error: " << Printable(error.what()) << '\n';
    return kExitStartup;
  }
  return scenario.Run(options.scriptPath ? static_cast<std::istream&>(file) : in, out, err);
}

}  // namespace klossa::cli
