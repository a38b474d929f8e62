// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/form1.h"

#include "engine/translatable.h"

namespace klossa {

// Sets the form up in two stages. The constructor lays out the controls and menus as plain data;
// Form_Load then places the window, fills the tables, applies the default theme and opponent,
// reads the settings and shows the board. Form_Unload closes the sequencer and saves. The menus
// point at entries inside the form and the sequencer's handler holds this, so the form must stay
// at one address while they are in use.
Form1::Form1(const Platform& services) {
  platform = WithQuietFallbacks(services);
  DesignControls();
  DesignMenus();
  platform.Sequencer->SetDoneHandler([this] { MMControl1_Done(); });
}

void Form1::DesignControls() {
  Label1 = {-15, -15, 8595, 225, KLOSSA_TR_NOOP("Press \"New Game\" to start"), kYellow};
  for (int k = 0; k <= 29; ++k) {
    for (auto* stones : {&Image1, &Image2}) {
      PictureControl& stone = (*stones)(k);
      // The drop handlers in drop.cpp add 240, half this size, to reach a stone's middle; change
      // the two together.
      stone.Width = stone.Height = 480;
      stone.Visible = false;
      stone.Stretch = true;
    }
  }
  for (int k = 0; k <= 1; ++k) ImDice(k) = {8910, 2760 + 600 * k, 480, 480, true, false, "", {}};
  // Top stays 0 here because DiceSShow works out each small die's place from the number of
  // entries.
  for (int k = 0; k < kSmallDice; ++k) ImDiceS(k) = {8640, 0, 240, 240, true, false, "", {}};
  for (int k = 0; k <= 15; ++k) {
    SPoint(k) = {0, 0, 540, 540, false, ShapeKind::Rectangle, false, k < 8 ? kRed : kYellow};
  }
  for (int k = 0; k <= 7; ++k) Line1(k) = {0, 0, 0, 0, false, kRed};
  for (int k = 0; k <= 24; ++k) {
    // Counts from the bottom up: Think(0) has its top at 6165 and Think(24) at 45. Steps of 255
    // under a height of 240 leave 15 twips between bars.
    Think(k) = {9430, 45 + 255 * (24 - k),         60,   240,
                true, ShapeKind::RoundedRectangle, true, kYellow};
  }
}

void Form1::DesignMenus() {
  auto entry = [](MenuEntry& e, const char* name, int index, const char* caption,
                  bool enabled = true, bool checked = false) {
    e.Name = name;
    e.Index = index;
    e.Caption = caption;
    e.Enabled = enabled;
    e.Checked = checked;
    // Emptied so that the push_back calls below start from nothing. For the same reason an entry
    // must be set up before its submenu is filled, or the submenu would be lost.
    e.Items.clear();
  };
  entry(Options, "Options", -1, KLOSSA_TR_NOOP("&Options"));
  entry(Rules, "Rules", -1, KLOSSA_TR_NOOP("&Rules"));
  entry(MOpponent, "MOpponent", -1, KLOSSA_TR_NOOP("&Opponent"));
  // The opponents' names are not marked for translation, unlike the other captions. OpponentName
  // also takes the name it shows from here.
  entry(MOppSel(0), "MOppSel", 0, "&Korvel", true, true);
  // Marit plays the learned strategy, and is offered only when its weights have loaded.
  entry(MOppSel(1), "MOppSel", 1, "&Marit", maritready);
  entry(MOppSel(2), "MOppSel", 2, "&Tamsa");
  MOpponent.Items = {&MOppSel(0), &MOppSel(1), &MOppSel(2)};
  entry(MStrat, "MStrat", -1, KLOSSA_TR_NOOP("&Strategy"));
  const char* strategyCaptions[] = {KLOSSA_TR_NOOP("&Backgammon"),
                                    KLOSSA_TR_NOOP("&Lindhaven Klossa"),
                                    KLOSSA_TR_NOOP("&Dutch Klossa"),
                                    KLOSSA_TR_NOOP("&Acey Deucey"),
                                    KLOSSA_TR_NOOP("&Russian Backgammon"),
                                    KLOSSA_TR_NOOP("&Couriersbak"),
                                    KLOSSA_TR_NOOP("&Plakato"),
                                    KLOSSA_TR_NOOP("&Gioul")};
  for (int k = 0; k <= 7; ++k) {
    entry(MStratSel(k), "MStratSel", k, strategyCaptions[k]);
    MStrat.Items.push_back(&MStratSel(k));
  }
  ShowStrategies();
  entry(MBoard, "MBoard", -1, KLOSSA_TR_NOOP("&Board"));
  entry(MStoneS, "MStoneS", -1, KLOSSA_TR_NOOP("S&tones"));
  const char* themes[] = {KLOSSA_TR_NOOP("&Felt"), KLOSSA_TR_NOOP("&Stone"),
                          KLOSSA_TR_NOOP("&Wood")};
  for (int k = 0; k <= 2; ++k) {
    entry(MBoardSel(k), "MBoardSel", k, themes[k]);
    entry(MStonesSel(k), "MStonesSel", k, themes[k]);
    MBoard.Items.push_back(&MBoardSel(k));
    MStoneS.Items.push_back(&MStonesSel(k));
  }
  Options.Items = {&Rules, &MOpponent, &MStrat, &MBoard, &MStoneS};
  entry(MSound, "MSound", -1, KLOSSA_TR_NOOP("So&und"));
  const char* sounds[] = {KLOSSA_TR_NOOP("&Effects"), KLOSSA_TR_NOOP("&Speech"),
                          KLOSSA_TR_NOOP("&Music")};
  for (int k = 0; k <= 2; ++k) {
    entry(MSoundSel(k), "MSoundSel", k, sounds[k], true, true);
    MSound.Items.push_back(&MSoundSel(k));
  }
  Options.Items.push_back(&MSound);
  entry(MRowNum, "MRowNum", 0, KLOSSA_TR_NOOP("Row &numbers"), true, false);
  Options.Items.push_back(&MRowNum);
  entry(MAutoPass, "MAutoPass", -1, KLOSSA_TR_NOOP("&Pass When No Move"), true, false);
  Options.Items.push_back(&MAutoPass);
  entry(MHelp, "MHelp", -1, KLOSSA_TR_NOOP("&Help"));
  entry(MManual, "MManual", -1, KLOSSA_TR_NOOP("&Manual"));
  // The caption "-" alone makes this a separator, as IsSeparator tests for it.
  entry(MLine1, "MLine1", -1, "-");
  entry(MAbout, "MAbout", -1, KLOSSA_TR_NOOP("&About"));
  MHelp.Items = {&MManual, &MLine1, &MAbout};
  entry(NewGame, "NewGame", -1, KLOSSA_TR_NOOP("&New Game"));
  // These five start disabled because there is no game yet. DoMenu switches the first three on
  // when the human is to move.
  entry(MChange, "MChange", -1, KLOSSA_TR_NOOP("&Change Turn"), false);
  entry(DoBestTurn, "DoBestTurn", -1, KLOSSA_TR_NOOP("Best &Turn"), false);
  entry(DoBestMove, "DoBestMove", -1, KLOSSA_TR_NOOP("Best &Move"), false);
  entry(MUndo, "MUndo", -1, KLOSSA_TR_NOOP("&Undo"), false);
  entry(MRedo, "MRedo", -1, KLOSSA_TR_NOOP("&Redo"), false);
  MenuBar = {&Options, &MHelp, &NewGame, &MChange, &DoBestTurn, &DoBestMove, &MUndo, &MRedo};
}

std::string Form1::OpponentName() const {
  return OpponentName(oppsel);
}

std::string Form1::OpponentName(int opponent) const {
  std::string name;
  // An opponent outside 0 to 2 falls back to entry 0. Dropping the '&' that marks the access key
  // turns "&Korvel" into "Korvel".
  for (char ch : MOppSel(opponent >= 0 && opponent <= 2 ? opponent : 0).Caption) {
    if (ch != '&') name += ch;
  }
  return name;
}

void Form1::Form_Load() {
  const ScreenInfo screen = platform.Display->Info();
  Left = (screen.WidthTwips - Width) / 2;
  Top = (screen.HeightTwips - Height) / 2;
  FillThemeTables();
  FillSpeechTables();
  ChooseStartingTheme();
  MBoardSel_Click(startingtheme);
  // The default opponent and themes are set ahead of LoadSettings and LoadPreferences; placed
  // after them, these lines would overwrite any saved choice.
  oppsel = 0;
  MStonesSel_Click(startingtheme);
  LoadOrderTables();
  LoadStrategies();
  platform.Random->SeedFromClock();
  // DiceShow and DiceSShow look the pictures up by pips, so index 0 is left unset; a 3 gives
  // "dice3.ico" and "dices3.bmp".
  for (int k = 1; k <= 6; ++k) {
    dicepics(k) = "dice" + std::to_string(k) + ".ico";
    smalldicepics(k) = "dices" + std::to_string(k) + ".bmp";
  }
  LoadSettings();
  LoadPreferences();
  BuildSlotGrid();
  ShowBoard();
  // Tested only after the settings and preferences are read. The file name has to be set before
  // Open, and Open has to come before Play.
  if (soundmusic) {
    platform.Sequencer->SetFileName("start.mid");
    platform.Sequencer->Command("Open");
    platform.Sequencer->Command("Play");
  }
}

void Form1::Form_Unload() {
  // Sent whether or not music was started, just as NewGame_Click does before each game.
  platform.Sequencer->Command("Close");
  SaveSettings();
  SavePreferences();
}

}  // namespace klossa
