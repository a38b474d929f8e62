// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Form1 is the game: every variable and table of the game lives here under its own name, with
// the window's controls as plain data beside them. The procedures are its member functions and
// talk to each other through these members, as the game always has; each is defined in the
// file of its subsystem in game/, over the engine (engine/), which knows nothing of Form1.

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/droppath.h"
#include "engine/entries.h"
#include "engine/learned.h"
#include "engine/movelog.h"
#include "engine/pairsearch.h"
#include "engine/settings.h"
#include "engine/table.h"
#include "engine/translatable.h"
#include "engine/turns.h"
#include "engine/verdict.h"
#include "game/controls.h"
#include "game/platform.h"

namespace klossa {

// The captions built around a name or a number, each a whole sentence for the translators; the
// window finds the pattern again in kNamedCaptions and shows the sentence in the player's words.
inline constexpr const char* kLeftoverCaption =
    KLOSSA_TR_NOOP("%1's leftover moves: yours to play");
inline constexpr const char* kHumanWonCaption = KLOSSA_TR_NOOP("You have won!");
inline constexpr const char* kOpponentWonCaption = KLOSSA_TR_NOOP("%1 has won!");
inline constexpr const char* kTallyCaption = KLOSSA_TR_NOOP("Human %1 : %2 %3");
inline constexpr const char* kPlayAgainCaption = KLOSSA_TR_NOOP("New Game to play again");
inline constexpr const char* kMarkedCaption = KLOSSA_TR_NOOP("Marked: what Best Turn would play");
// Why the game cannot start (a StartupError's message).
inline constexpr const char* kTableMissingMessage =
    KLOSSA_TR_NOOP("The order table \"%1\" is missing or cannot be read. Looked in: %2");
inline constexpr const char* kTableShortMessage = KLOSSA_TR_NOOP(
    "The order table \"%1\" is too short: %2 bytes where %3 are needed. Looked in: %4");
inline constexpr const char* kTableDamagedMessage = KLOSSA_TR_NOOP(
    "The order table \"%1\" is damaged: record %2 is not an order of 1 to %3. Looked in: %4");
inline constexpr const char* kNamedCaptions[] = {kLeftoverCaption,   kOpponentWonCaption,
                                                 kTallyCaption,      kTableMissingMessage,
                                                 kTableShortMessage, kTableDamagedMessage};

// Start-up cannot go on (an order table is missing or broken). The message names the file.
class StartupError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct LoggedThrow;  // engine/walk.h

// movelist(item, kind, line, number): item 1 from, 2 to, 3 the entry of the move list; kind 1 the
// stone moved, 2 the stone it took (0 when none); line 1 the trial line, 2 the best.
using MoveList = Table<std::int16_t, Range<1, 3>, Range<1, 2>, Range<1, 2>, Range<1, 8>>;

// A move the player is refused: the words for the status line and the speech that says them.
struct Refusal {
  std::string words;
  std::string speech;
};

// Where the player left the window, in screen pixels; Width 0 when nothing valid is kept.
struct WindowPlace {
  int Left = 0, Top = 0, Width = 0, Height = 0;
  bool Maximized = false;
};

// Everything Form1 knows and shows: its variables and tables, and its controls as plain data.
// Form1's procedures read and write these under their own names; everyone else reads them
// through Form1::View() and changes them only through Form1's procedures and setters, so no
// caller can leave the game half set up.
struct Form1State : RuleSettings {
  // =====================================================================================
  // State
  // =====================================================================================

  Platform platform;

  // Stones: board(position 1..26, player 1..2); the places a stone can stand.
  Board board;
  Table<std::int16_t, Range<1, 2>, Range<0, 29>, Range<1, 26>, Range<1, 2>> slotpos;
  // Stones per player of the game on the board: VNumb as the board was last laid out, so a
  // change in the rules dialog cannot strand stones before the next New Game.
  int gamestones = 15;

  // Dice and the move list of the throw.
  Table<std::uint8_t, Range<0, 1>> dice;
  Table<std::uint8_t, Range<1, 2>, Range<1, 12>> dicemoves;  // row 1 pips, row 2 used flag
  // Each entry's number in the list as the throw built it; it travels with the entry when the
  // computer's search closes the list up, so the log always names entries the way Undo and Redo
  // rebuild them.
  Table<std::uint8_t, Range<1, 12>> diceentry;
  int movesnum = 0;
  int turnmoves = 0;
  int donemoves = 0;
  // The rules the move list in play was made under (VTrik, VTrans), so a change in the rules
  // dialog never changes a throw already on the table; and for each throw and chosen double of
  // the log, the same, by the record's position, so Undo and Redo list it again as it was.
  int throwtrik = 0, throwtrans = 0;
  std::vector<std::uint8_t> listrules;
  // The 1-2 under VTrik 2: the face of the double chosen after the 1 and the 2 (0 not yet), and
  // whether the human is to choose it now.
  int doublechosen = 0;
  bool choicedue = false;
  // The player playing the entries another could not (VStuck 1), or 0.
  int leftoverfor = 0;

  // Turns.
  int turn = 0;  // 0 before the first game, then 1 human, 2 computer
  int turnmax = 0;
  // The computer is playing its turns: the human's menus wait, Undo and Redo with them, and
  // undoafterplay says whether Undo comes back enabled when it is done.
  bool computerplays = false;
  bool undoafterplay = false;

  // Move registers and the move context of MoveCheckInit.
  int b = 0, c = 0, d = 0;
  std::int16_t z = 0;
  int w = 0, u1 = 0, u2 = 0, cbpstep = 0, cbpstart = 0, cbpend = 0;
  int field13 = 0, curfield13 = 0;
  std::string movemessage;

  // Trial and best lines: movelist(item 1..3, kind 1..2, line 1..2, number 1..8).
  MoveList movelist;
  // What each move of the trial line did, to take it back exactly: movelist holds where it went
  // and what it took, this also the pins and the bar.
  std::array<Undo, 9> trialundo{};
  int f = 0;
  int bestmovenum = 0;
  std::int32_t bestpoints = 0;
  std::int32_t points = 0;
  // The mover's score as the search's trial moves and take-backs change the board, so a line
  // found is scored without summing the whole board again.
  std::int32_t searchscore = 0;
  std::int32_t savedscore = 0;  // before the open line's first move

  // The computer's search.
  int totalmovenum = 0, totalmovenumlast = 0;
  int curline = 0, curbox = 0;

  // Orders in which the entries of a move list are tried.
  Orders2 perm2;
  Orders4 perm4;
  Orders8 perm8;
  bool perm8InDictionaryOrder = false;  // as LoadOrderTables found it

  // The move log.
  MoveLog movebuffer;
  int bufferpos = 0;
  std::int32_t bufferend = 0;

  // The end of a game: its winner (0 none yet, 1 the human, 2 the computer) and the opponent
  // (oppsel) it was played against, and the games of this run left by New Game with a winner,
  // by opponent and side.
  int winner = 0;
  int winneropp = 0;

  Table<int, Range<0, 2>, Range<1, 2>> wins;
  static constexpr const char* MarkedCaption = kMarkedCaption;
  // What Best Move marked last: each move as from and to, in the order Best Turn would play them.
  std::vector<std::pair<int, int>> hintmoves;

  // Sound and speech.
  std::string Sample;
  std::uint8_t oppsel = 0;
  // Marit's strategy: the entry of the Strategy menu (0 "Backgammon" ... 7 "Gioul") she plays,
  // whether her weights are there to play it, and whether Best Turn and Best Move play the
  // opponent's strategy (the console tool's `set hint 0` makes them play the classic one).
  int stratsel = 0;
  bool maritready = false;
  bool hintopponent = true;
  // The opponent the preferences name who cannot play this run (Marit without her files): kept
  // for the next run unless the player chooses another; -1 none.
  int keptopponent = -1;
  // Marit's networks, one for each entry of the Strategy menu, read at start-up; she plays only
  // when all of them are there (strategyproblem names each file that is not, one per line).
  std::array<std::shared_ptr<const Network>, 8> strategies;
  std::string strategyproblem;
  // Another choice of a turn in place of her networks' (the tests' own players): it fills in the
  // ends of the turn asked and names the one played (an index into them, or -1 for none).
  std::function<int(const Position&, const TurnQuestion&, std::vector<TurnEnd>&)> turnchooser;
  // The language the remarks are spoken in ("de", "nl", "fr"; "" English), as the window took it
  // from the player's locale; the console tool keeps English.
  std::string speechlanguage;
  Table<std::string, Range<0, 3>> wavnotthrown, wavblocked, wavinbox, wavfirst4, wavfirstout,
      wavlastfield, wavmaxstones, wavstayon, wavotherfirst, wavalreadydid, wavlowestfirst;
  // The remarks of the pinning, taking and bar rules.
  Table<std::string, Range<0, 3>> wavpinned, wavtakelast, wavbarfirst;
  // A device that never says it has finished must not hang the game.
  std::chrono::milliseconds soundwaitlimit{8000};
  // The player's sound choices. A silenced effect still takes its time (silentuntil), so the
  // computer's stones land one after another as they always have.
  bool soundeffects = true, soundspeech = true, soundmusic = true;
  // The player's choice to see the rows numbered along the board's edges, as the manual counts.
  bool rownumbers = false;
  // The player's choice that a turn with no move passes by itself, as MAutoPass shows it; off
  // until the preferences are read, and in the console tool, where passing stays by hand.
  bool autopass = false;
  bool autopassing = false;  // inside a pass of its own, which hands on without nesting
  std::string wavenow;  // the last wave sent "Play"
  std::chrono::steady_clock::time_point silentuntil{};
  WindowPlace windowplace;
  // A move has been played since New Game, so a new game would throw one away.
  bool moveplayed = false;

  // Pictures, and the theme the window opens with.
  int startingtheme = 1;
  Table<std::string, Range<0, 2>> boardpics, stonepics1, stonepics2;
  Table<std::string, Range<1, 6>> dicepics, smalldicepics;

  // Rule settings: VStart ... VIn, from RuleSettings.

  // =====================================================================================
  // Controls (twips)
  // =====================================================================================

  static constexpr int ScaleWidth = 9480;  // the client area
  static constexpr int ScaleHeight = 6510;
  int Left = 0, Top = 0;
  int Width = 9600, Height = 7230;  // outer size with frame and menu bar
  std::string Caption = "Klossa Medley";
  std::string Picture;  // the board: the window's background picture
  std::uint32_t BackColor = kGrey;

  LabelControl Label1;
  ControlArray<PictureControl, 0, 29> Image1, Image2;
  ControlArray<PictureControl, 0, 1> ImDice;
  // One small die per entry of the move list; twelve, so the longest list shows every entry.
  static constexpr int kSmallDice = 12;
  ControlArray<PictureControl, 0, kSmallDice - 1> ImDiceS;
  ControlArray<ShapeControl, 0, 15> SPoint;
  ControlArray<LineControl, 0, 7> Line1;
  ControlArray<ShapeControl, 0, 24> Think;

  // Menus.
  MenuEntry Options, Rules, MOpponent, MStrat, MBoard, MStoneS;
  ControlArray<MenuEntry, 0, 2> MOppSel;  // 0 "Korvel", 1 "Marit", 2 "Tamsa"
  ControlArray<MenuEntry, 0, 7> MStratSel;
  ControlArray<MenuEntry, 0, 2> MBoardSel, MStonesSel;
  MenuEntry MHelp, MManual, MLine1, MAbout;
  MenuEntry MSound;
  ControlArray<MenuEntry, 0, 2> MSoundSel;  // "Effects", "Speech", "Music"
  // "Row numbers": index 0, so the menu gives it a tick.
  MenuEntry MRowNum;
  MenuEntry MAutoPass;
  MenuEntry NewGame, MChange, DoBestTurn, DoBestMove, MUndo, MRedo;
  std::vector<MenuEntry*> MenuBar;  // left to right
};

class Form1 : private Form1State {
  // The tests' way to plant a state no play reaches (tests/support/planted.h); nothing else
  // uses it.
  friend struct Form1Planter;

 public:
  explicit Form1(const Platform& platform);
  Form1& operator=(const Form1&) = delete;

  // Everything the game knows and shows, to read.
  const Form1State& View() const { return *this; }
  using Form1State::kSmallDice;
  using Form1State::ScaleHeight;
  using Form1State::ScaleWidth;

  // ---- Setting up a game from outside: the rules dialog, the console tool, the tests and the
  // benchmarks (game/setup.cpp). Each setter makes the follow-up calls its change needs. ----
  // The rule settings in force, as the rules dialog's OK leaves them: a new layout and the
  // stones of the game follow at the next New Game, as with the dialog.
  void SetRules(const RuleSettings& rules);
  // Hands the turn to player (1 human, 2 computer) without a throw: the menus follow, and on the
  // human's turn the human's stones are free to drag.
  void SetTurn(int player);
  // Where the window stands, to be kept with the preferences.
  void SetWindowPlace(const WindowPlace& place);
  // The board and the throw as they stand, to search or drop on the same throw again and again:
  // the counts, the stones, the move list with its entries' numbers and counts and its small
  // dice, and the log's ends (bytes past the log's end are never read). That is what the
  // computer's search and the human's drops within a turn change; the markers, the status line
  // and a turn that has passed on are not in it.
  struct Snapshot {
    Board board;
    ControlArray<PictureControl, 0, 29> Image1, Image2;
    ControlArray<PictureControl, 0, kSmallDice - 1> ImDiceS;
    Table<std::uint8_t, Range<1, 2>, Range<1, 12>> dicemoves;
    Table<std::uint8_t, Range<1, 12>> diceentry;
    int movesnum = 0, turnmoves = 0, donemoves = 0, bufferpos = 0;
    std::int32_t bufferend = 0;
    int throwtrik = 0, throwtrans = 0, doublechosen = 0, leftoverfor = 0;
    bool choicedue = false;
  };
  Snapshot TakeSnapshot() const;
  void Restore(const Snapshot& snapshot);

  // ---- Event handlers, named after control and event ----
  void Form_Load();    // the start-up sequence; throws StartupError
  void Form_Unload();  // closes the music, stores the rule settings
  void NewGame_Click();
  void MChange_Click();
  void DoBestTurn_Click();
  void DoBestMove_Click();  // the hint: marks what Best Turn would play, plays nothing
  void MUndo_Click();
  void MRedo_Click();
  // source: the index of the dragged Image1 control; X, Y: the drop point in twips.
  void Form_DragDrop(int source, double X, double Y);
  void Image1_DragDrop(int index, int source, double X, double Y);
  void Image2_DragDrop(int index, int source, double X, double Y);
  void Form_DragOver(int source, double X, double Y, int state);
  // What a drop of the human's stone from one position onto another would do, worked out on the
  // game as it stands and changing nothing: Form_DragDrop plays exactly this answer. `played`
  // with one entry (`entry`, landing on `d`) or a path of several; otherwise the refusal to tell,
  // if any. c, d and notHome are the registers c, d and curfield13 as the drop leaves them.
  using Path = EntryPath;
  struct DropAnswer {
    bool played = false;
    std::optional<Refusal> refusal;
    int entry = 0;
    std::optional<Path> path;
    int b = 0, c = 0, d = 0, notHome = 0;
    bool triedPaths = false;  // some order of entries added up to the distance
  };
  DropAnswer DropAnswerFor(int from, int to) const;
  // Every position a drop of the human's stone standing on `from` would play, in board order.
  std::vector<int> DropTargets(int from) const;
  // Whether some stone of the human's has a target with the entries left.
  bool HumanCanMove() const;
  void MOppSel_Click(int index);
  void MStratSel_Click(int index);
  // The Strategy menu as the opponent has it: live for Marit, the classic one for the others.
  void ShowStrategies();
  // Best Turn and Best Move play the opponent's strategy, or the classic one (the console tool).
  void SetHintOpponent(bool opponent);
  void SetStrategy(int index);  // Marit's strategy without the menu (0..7)
  // The opponents' remarks in the language of this code ("de", "nl", "fr"; "" for English): each
  // remark whose file in that language is not among the data files stays English.
  void SetSpeechLanguage(const std::string& code);
  void MBoardSel_Click(int index);
  void MStonesSel_Click(int index);
  void MMControl1_Done();
  void MSoundSel_Click(int index);  // 0 effects, 1 speech, 2 music: on or off
  void MRowNum_Click();             // the row numbers on or off
  void MAutoPass_Click();           // passing a turn with no move by itself: on or off

  // ---- Board: slot grid, layouts, hit-testing (game/board.cpp, game/hittest.cpp) ----
  void BuildSlotGrid();
  void ShowBoard();
  void ClearLineBox();
  std::uint8_t IconToBoard(double s, double t);
  int FindPiece(int s, int t);
  // Lays player's stone controls on their slots for the counts in board, as ShowBoard does, and
  // fills that player's box slots for the current VNumb. Used by ShowBoard and by scenarios.
  void FillBoxSlots(int player);
  void PlaceStones(int player);
  void LayBar();  // the boxes' stones laid again as the bar's pile changed (the bar rule only)
  // One player's counts as (position, stones), a position named twice adding up and every other
  // position empty, with that player's VNumb stones laid on their slots as ShowBoard lays them:
  // the one way the console tool, the tests and the benchmarks set up a position.
  void LayPosition(int player, const std::vector<std::pair<int, int>>& counts);

  // ---- Dice and move list (game/dice.cpp) ----
  void DiceThrow();
  void DiceShow();
  void DiceMoves();
  void DiceSShow();
  void RemoveDoneMoves();
  // The human's choice of the double after a 1-2 under VTrik 2: a click on one of the six faces
  // or a key 1 to 6. Nothing unless the choice is due.
  void ChooseDouble(int face);
  static constexpr const char* ChooseCaption =
      KLOSSA_TR_NOOP("Choose your double: click a die or press 1 to 6");

  // ---- Game flow (game/flow.cpp) ----
  void TurnChange();
  void DoMenu();
  void StonesEnable();
  void StonesDisable();
  void TurnThrow();  // the throw that opens a turn
  // The same with these dice instead of random ones: the one way the console tool, the tests and
  // the benchmarks force a throw.
  void ForcedTurnThrow(int die0, int die1);
  void ComputerLoop();  // the computer plays while it is to move
  void EndHumanTurn();  // hand over after the human's turn, then the human's next throw
  void HumanTurnBegins();
  // VStuck 1: the entries player `from` cannot play pass to the other side; whether they did.
  bool HandLeftover(int from);
  // With automatic passing on: while the human is to move with entries left that no stone can
  // play, says so for a moment and hands the turn on as Change Turn does.
  void PassWhenStuck();

  // ---- Legality (game/legality.cpp) ----
  void MoveCheckInit();
  // klossa::MoveVerdict on the registers b, d, z and curfield13 and the rule settings: moves d
  // onto the out-box on an overshoot and counts a stone entering the last field.
  MoveRefusal MoveVerdict();
  klossa::Rules MoveRules() const { return RulesOf(*this); }
  // The same, and the refusal's message in movemessage and its speech in Sample (both empty
  // when the move is allowed).
  void MoveCheck();
  // A verdict's message into movemessage and its speech into Sample (both empty if allowed).
  void MoveWords(MoveRefusal verdict);
  // What the player is told of a refused move: nothing when it is allowed.
  std::optional<Refusal> RefusalOf(MoveRefusal verdict) const;

  // ---- Move execution (game/moves.cpp) ----
  void MoveDo();
  void MoveIntern();
  void MoveInternUndo();

  // ---- The computer's search and evaluation (game/computerturn.cpp, game/movevalue.cpp) ----
  void MoveStone();
  // Whether this turn (the computer's, or the human's Best Turn and Best Move) is Marit's.
  bool LearnedPlays() const;
  // Marit's turn: every end of the throw, the one her strategy chooses, played move by move
  // with the markers, the log and the sounds of the classic search's line.
  void LearnedTurn();
  void PlayTurnEnd(const TurnEnd& end, const std::vector<int>& listed);
  void RestoreBoard();
  void MoveValue();
  void LoadOrderTables();  // throws StartupError
  void LoadStrategies();

  // ---- Move log (game/log.cpp) ----
  void BufferMove();
  void BufferAdd();

  // ---- Sound (game/sound.cpp) ----
  void PlayWav();
  void WaitWav();  // until the sound playing has ended (PlayWav's wait before the next)
  void FillSpeechTables();

  // ---- Themes (game/themes.cpp) ----
  void FillThemeTables();
  void ChooseStartingTheme();

  // ---- The end of a game (game/winner.cpp) ----
  // Whether every stone of player stands where VEnd asks for a win.
  bool HasFinished(int player) const;
  // Neither side can ever move again (stones pinned under stacks that cannot move on): the game
  // ends with the race as it stands.
  bool DeadEnd() const;
  static constexpr const char* DeadEndCaption =
      KLOSSA_TR_NOOP("Neither side can ever move again: fewer pips to go wins");
  // After a move on the board: the first side to finish wins the game; a live move (not a
  // Redo) that decides it plays the jingle.
  void DecideWinner(int mover, bool live);
  void WinnerAfterUndo();       // an Undo that takes the finish back takes the win back
  // A game won stops: nothing to drag, nothing to play, the dice put away. Play resumes as it
  // stood when an Undo takes the win back.
  void StopBoard();
  void ResumeBoard();
  // The search closes the move list up and clears it as it goes; a turn the win has cut short is
  // listed again as its throw and its logged moves leave it, as Undo will find it.
  void ListTurnAsLogged();
  // Games of this run won by player against the opponent chosen now (or the one named), this
  // one included.
  int Tally(int player) const;
  int Tally(int player, int opponent) const;
  // An opponent's name as the player reads it: its menu caption without the access key; the one
  // chosen now, or the one named (its index in MOppSel).
  std::string OpponentName() const;
  std::string OpponentName(int opponent) const;
  // The banner's lines while the game has a winner, else none, and the band of the board it
  // covers (twips): across the middle, clear of the status line, the dice and the thinking bar.
  std::vector<std::string> WinnerBanner() const;
  static constexpr int BannerLeft = 420, BannerTop = 2355, BannerWidth = 7800, BannerHeight = 1800;

  // ---- Rule settings (game/savedsettings.cpp) ----
  void LoadSettings();
  void SaveSettings();

  // ---- Player preferences, [Preferences] beside the rules (game/preferences.cpp) ----
  void LoadPreferences();
  void SavePreferences();
  // Automatic passing on or off without the menu, as the console tool runs the game.
  void SetAutoPass(bool on);

 private:
  // Only Best Move copies a game, to search it without touching this one.
  Form1(const Form1&) = default;
  void DesignControls();
  void DesignMenus();
  void ThrowTaken();  // TurnThrow's steps after the dice are cast
  // The drop handler's steps, in the order they run, each working out its part of the answer
  // without touching the game; Form_DragDrop plays what the answer says and tells its refusal.
  Refusal Said(const char* words, const Table<std::string, Range<0, 3>>& speech) const;
  std::optional<Refusal> RefusalBeforeTrying(DropAnswer& answer) const;
  std::optional<Refusal> RefusalOfBearOff(DropAnswer& answer) const;
  void PlanOneEntry(DropAnswer& answer, std::optional<Refusal> sofar) const;
  void PlanCombined(DropAnswer& answer) const;
  void TellRefusal(const Refusal& refusal);
  struct CombinedSearch {
    std::optional<Path> path;        // the first order whose every landing is allowed
    std::optional<Refusal> refusal;  // else the last refusal of an order tried
    bool tried = false;              // some order added up to the distance
  };
  CombinedSearch FindCombinedPath(const DropAnswer& answer) const;
  void PlayPath(const Path& path);
  void SearchPair(int p);
  // The thinking bar (game/computerturn.cpp): full at rest, filling up as the computer plays
  // the moves of its throw.
  void ThinkAtRest();
  void ShowTurnProgress();
  void KeepPairMove(int kind, int n, int p, const PairMove& move);
  // The mover's score summed over the whole board.
  std::int32_t MoverPoints() const;
  void PlayBestLine();
  void PlayMarkedMove(int from, int to, int entry);
  void MoveStoneHidden(PictureControl& stone, int player, int slot, int position);
  void ShiftStone(int player, int from, int to);
  void ShiftMarkedStone(int player, int from, int to);
  void RestoreThrow(const LoggedThrow& logged);
  // The move list from a throw's entries; the double chosen for the 1-2 as its list.
  void ListEntries(const ThrowEntries& list);
  void ApplyDouble(int face);
  void LogChoice(int face);
  void KeepListRules(int at);
  // A 1-2 under VTrik 2 whose double is still to choose, in the turn in play.
  bool KlossaToChoose() const;
  // Whether the human is to choose now (the 1 and the 2 played or not playable), with the
  // status line saying so.
  void OfferChoice();
  void ComputerChoosesDouble();
  void SearchThrow();  // MoveStone's search of the list as it stands
  void ShowUndoRedoMarker();
  void FreeStonesForTurn();
  void ShowWhoseTurn();
};

}  // namespace klossa
