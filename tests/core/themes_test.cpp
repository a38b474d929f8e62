// SPDX-License-Identifier: GPL-3.0-or-later
// Board and stone pictures by colour depth and by menu, and the main window's menu tree.

#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <set>
#include <string>
#include <vector>

#include "fixture.h"
#include "../support/planted.h"

namespace klossa::testing {
namespace {

// A loaded window on a screen of the given depth.
struct Screened {
  Screened(int bits, int planes) : quiet(KLOSSA_TEST_DATA_DIR) {
    // The depth is set before the form exists, because the form settles its theme file names and
    // starting ticks by the time Form_Load returns; setting it later would test the default
    // screen.
    quiet.screen.info.BitsPerPixel = bits;
    quiet.screen.info.Planes = planes;
    form = std::make_unique<Form1>(quiet.Services());
    form->Form_Load();
  }
  // Declared before form, so it is built first and destroyed last: the form runs on services taken
  // from this platform and must not outlive it.
  FakePlatform quiet;
  std::unique_ptr<Form1> form;
};

// Goes through all thirty elements of both arrays whatever their Visible says, so a theme change
// that skipped the hidden stones fails here too.
void ExpectStones(const Form1& f, const std::string& human, const std::string& computer) {
  for (int k = 0; k <= 29; ++k) {
    EXPECT_EQ(f.View().Image1(k).Picture, human) << "Image1(" << k << ")";
    EXPECT_EQ(f.View().Image2(k).Picture, computer) << "Image2(" << k << ")";
  }
}

// Exactly one entry may be ticked: the two others are checked as clear, which catches a click that
// sets the new tick and leaves the old one.
void ExpectChecks(const ControlArray<MenuEntry, 0, 2>& menu, int checked) {
  for (int k = 0; k <= 2; ++k) EXPECT_EQ(menu(k).Checked, k == checked) << k;
}

// The inputs are bits and planes; colours is only the label for a failure. The three file names
// are empty where theme 1 has no pictures for that depth.
struct DepthCase {
  int bits, planes;
  const char* colours;
  int theme;
  const char* board1;  // theme 1's files
  const char* human1;
  const char* computer1;
};

// The count is planes times 2^bits, not 2^(bits * planes): 2 bits and 4 planes give 4 * 4 = 16 and
// start with theme 0, while 4 bits and 2 planes give 16 * 2 = 32 and start with theme 1. Counts of
// 8 and 16 leave theme 1 without files, exactly 256 gets the first set, and the other counts tried
// get the second, even a count of 2.
TEST(Themes, TheColourCountChoosesTheStartingTheme) {
  const DepthCase cases[] = {
      {2, 2, "8 (two planes of two bits)", 0, "", "", ""},
      {1, 4, "8 (four planes of one bit)", 0, "", "", ""},
      {3, 1, "8", 0, "", "", ""},
      {4, 1, "16", 0, "", "", ""},
      {2, 4, "16", 0, "", "", ""},
      {8, 1, "256", 1, "mrmbrd8.bmp", "mrmsth4.ico", "mrmstc4.ico"},
      {7, 2, "256 (two planes)", 1, "mrmbrd8.bmp", "mrmsth4.ico", "mrmstc4.ico"},
      {24, 1, "2^24", 1, "mrmbrd16.bmp", "mrmsth8.ico", "mrmstc8.ico"},
      {16, 1, "65536", 1, "mrmbrd16.bmp", "mrmsth8.ico", "mrmstc8.ico"},
      {32, 1, "2^32", 1, "mrmbrd16.bmp", "mrmsth8.ico", "mrmstc8.ico"},
      {4, 2, "32", 1, "mrmbrd16.bmp", "mrmsth8.ico", "mrmstc8.ico"},
      {1, 1, "2", 1, "mrmbrd16.bmp", "mrmsth8.ico", "mrmstc8.ico"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.colours);
    Screened s(c.bits, c.planes);
    const Form1& f = *s.form;
    // Themes 0 and 2 keep the same names at every depth in the table; only theme 1 varies, so only
    // its names come from the case.
    EXPECT_EQ(f.View().boardpics(0), "fltbrd4.bmp");
    EXPECT_EQ(f.View().stonepics1(0), "fltsth4.ico");
    EXPECT_EQ(f.View().stonepics2(0), "fltstc4.ico");
    EXPECT_EQ(f.View().boardpics(2), "wodbrd8.bmp");
    EXPECT_EQ(f.View().stonepics1(2), "wodsth8.ico");
    EXPECT_EQ(f.View().stonepics2(2), "wodstc8.ico");
    EXPECT_EQ(f.View().boardpics(1), c.board1);
    EXPECT_EQ(f.View().stonepics1(1), c.human1);
    EXPECT_EQ(f.View().stonepics2(1), c.computer1);
    EXPECT_EQ(f.View().Picture, f.View().boardpics(c.theme));
    // Compared with literal names as well as with the form's own table. Two branches are enough,
    // since no case starts with theme 2.
    EXPECT_EQ(f.View().Picture, c.theme == 0 ? "fltbrd4.bmp" : c.board1);
    ExpectChecks(f.View().MBoardSel, c.theme);
    ExpectChecks(f.View().MStonesSel, c.theme);
    ExpectStones(f, f.View().stonepics1(c.theme), f.View().stonepics2(c.theme));
    EXPECT_EQ(f.View().BackColor, kGrey);
  }
}

TEST(Themes, BoardMenuChangesOnlyTheBoard) {
  Screened s(24, 1);
  Form1& f = *s.form;
  f.MBoardSel_Click(0);
  EXPECT_EQ(f.View().Picture, "fltbrd4.bmp");
  ExpectChecks(f.View().MBoardSel, 0);
  ExpectChecks(f.View().MStonesSel, 1);
  // The stones must still show theme 1 after the board went to theme 0, so the two menus keep
  // separate choices.
  ExpectStones(f, "mrmsth8.ico", "mrmstc8.ico");
  f.MBoardSel_Click(1);
  EXPECT_EQ(f.View().Picture, "mrmbrd16.bmp");
  ExpectChecks(f.View().MBoardSel, 1);
  Planted(f).Picture = "scribbled";  // planted: a picture no theme has, to see it reloaded
  f.MBoardSel_Click(1);  // the ticked theme again: reloaded, the tick stays
  EXPECT_EQ(f.View().Picture, "mrmbrd16.bmp");
  ExpectChecks(f.View().MBoardSel, 1);
}

TEST(Themes, StonesMenuChangesOnlyTheStonesPictures) {
  Screened s(8, 1);
  Form1& f = *s.form;
  // Left, Top and Visible of each Image1 stone, with the flag stored as 0 or 1 so that one array
  // comparison covers all three. Changing pictures must neither move a stone nor show or hide it.
  std::vector<std::array<int, 3>> before;
  for (int k = 0; k <= 29; ++k) {
    before.push_back(
        {f.View().Image1(k).Left, f.View().Image1(k).Top, f.View().Image1(k).Visible ? 1 : 0});
  }
  f.MStonesSel_Click(0);
  ExpectStones(f, "fltsth4.ico", "fltstc4.ico");
  ExpectChecks(f.View().MStonesSel, 0);
  ExpectChecks(f.View().MBoardSel, 1);
  EXPECT_EQ(f.View().Picture, "mrmbrd8.bmp");
  for (int k = 0; k <= 29; ++k) {
    EXPECT_EQ(before[static_cast<std::size_t>(k)],
              (std::array<int, 3>{f.View().Image1(k).Left, f.View().Image1(k).Top,
                                  f.View().Image1(k).Visible ? 1 : 0}))
        << k;
  }
  // Going back must bring the 256-colour names again, not the ones a deeper screen would use.
  f.MStonesSel_Click(1);
  ExpectStones(f, "mrmsth4.ico", "mrmstc4.ico");
  ExpectChecks(f.View().MStonesSel, 1);
}

TEST(Themes, StoneOnASixteenColourScreenShowsNoPictures) {
  Screened s(4, 1);
  Form1& f = *s.form;
  // Fatal if it fails: unless a real picture shows first, the empty one expected below would prove
  // nothing.
  ASSERT_EQ(f.View().Picture, "fltbrd4.bmp");
  f.MBoardSel_Click(1);
  EXPECT_EQ(f.View().Picture, "");
  // The tick moves although the theme's file names are empty at 16 colours; the choice is accepted
  // and simply shows nothing.
  ExpectChecks(f.View().MBoardSel, 1);
  f.MStonesSel_Click(1);
  ExpectStones(f, "", "");
  ExpectChecks(f.View().MStonesSel, 1);
  EXPECT_EQ(f.View().BackColor, kGrey);
}

TEST(Themes, NewGameLeavesThemAlone) {
  Screened s(24, 1);
  Form1& f = *s.form;
  // Board on theme 0 and stones on theme 1, so a new game that reset both to either theme would be
  // noticed.
  f.MBoardSel_Click(0);
  // Queued before the click, so that the dice the new game draws from the queue are fixed.
  for (int pips : {6, 6, 1, 1}) s.quiet.random.QueueDie(pips);
  f.NewGame_Click();
  EXPECT_EQ(f.View().Picture, "fltbrd4.bmp");
  ExpectChecks(f.View().MBoardSel, 0);
  ExpectChecks(f.View().MStonesSel, 1);
  ExpectStones(f, "mrmsth8.ico", "mrmstc8.ico");
}

// ---------------------------------------------------------------------------------------------

void Print(const MenuEntry& e, int depth, std::string& out) {
  out += std::string(static_cast<std::size_t>(2 * depth), ' ') + e.Name;
  // A negative Index marks an entry that is not part of a control array; MRowNum prints "(0)"
  // because it is an array of one.
  if (e.Index >= 0) out += "(" + std::to_string(e.Index) + ")";
  out += " " + e.Caption;
  if (!e.Enabled) out += " [disabled]";
  if (e.Checked) out += " [checked]";
  out += "\n";
  // Children follow their parent one level deeper, so the text keeps the order in which the menus
  // list their entries.
  for (const MenuEntry* item : e.Items) Print(*item, depth + 1, out);
}

TEST(Menus, TheMainWindowsMenuTreeAsItStarts) {
  Screened s(24, 1);
  std::string tree;
  for (const MenuEntry* e : s.form->View().MenuBar) Print(*e, 0, tree);
  // Names, captions, order, ticks and disabled entries are all pinned in one string, so a
  // deliberate menu change has to be repeated here. The Stone ticks depend on the 24-bit screen
  // chosen above.
  EXPECT_EQ(tree,
            "Options &Options\n"
            "  Rules &Rules\n"
            "  MOpponent &Opponent\n"
            "    MOppSel(0) &Korvel [checked]\n"
            "    MOppSel(1) &Marit\n"
            "    MOppSel(2) &Tamsa\n"
            "  MStrat &Strategy\n"
            "    MStratSel(0) &Backgammon [checked]\n"
            "    MStratSel(1) &Lindhaven Klossa [disabled]\n"
            "    MStratSel(2) &Dutch Klossa [disabled]\n"
            "    MStratSel(3) &Acey Deucey [disabled]\n"
            "    MStratSel(4) &Russian Backgammon [disabled]\n"
            "    MStratSel(5) &Couriersbak [disabled]\n"
            "    MStratSel(6) &Plakato [disabled]\n"
            "    MStratSel(7) &Gioul [disabled]\n"
            "  MBoard &Board\n"
            "    MBoardSel(0) &Felt\n"
            "    MBoardSel(1) &Stone [checked]\n"
            "    MBoardSel(2) &Wood\n"
            "  MStoneS S&tones\n"
            "    MStonesSel(0) &Felt\n"
            "    MStonesSel(1) &Stone [checked]\n"
            "    MStonesSel(2) &Wood\n"
            "  MSound So&und\n"
            "    MSoundSel(0) &Effects [checked]\n"
            "    MSoundSel(1) &Speech [checked]\n"
            "    MSoundSel(2) &Music [checked]\n"
            "  MRowNum(0) Row &numbers\n"
            "  MAutoPass &Pass When No Move [checked]\n"
            "MHelp &Help\n"
            "  MManual &Manual\n"
            "  MLine1 -\n"
            "  MAbout &About\n"
            "NewGame &New Game\n"
            "MChange &Change Turn [disabled]\n"
            "DoBestTurn Best &Turn [disabled]\n"
            "DoBestMove Best &Move [disabled]\n"
            "MUndo &Undo [disabled]\n"
            "MRedo &Redo [disabled]\n");
  // Print shows a separator only by its "-" caption, so the property itself is asked for
  // separately.
  EXPECT_TRUE(s.form->View().MLine1.IsSeparator());
}

// Every entry of the bar and of every submenu can be reached from the keyboard: one access key
// each, a letter of its own words, and no two alike in one menu (Qt would only cycle between
// them).
void ExpectAccessKeys(const std::vector<MenuEntry*>& entries, const std::string& menu) {
  // A new set for each call makes keys unique within one menu only: "&Options" on the bar and
  // "&Opponent" below it may both use o.
  std::set<char> keys;
  for (const MenuEntry* e : entries) {
    if (e->IsSeparator()) continue;
    const std::string& caption = e->Caption;
    const std::size_t mark = caption.find('&');
    // A failed ASSERT leaves only this call, so the menus above still get checked. Without it,
    // npos + 1 would wrap to 0 and the caption's first letter would pass for the key.
    ASSERT_NE(mark, std::string::npos) << menu << ": " << caption << " has no access key";
    ASSERT_LT(mark + 1, caption.size()) << menu << ": " << caption;
    EXPECT_EQ(caption.find('&', mark + 1), std::string::npos) << menu << ": " << caption;
    // Lower case, because access keys ignore case: "S&tones" gives t, which keeps it apart from
    // the s of "&Strategy". The cast to unsigned char is needed since tolower is undefined for
    // negative char values.
    const char key = static_cast<char>(std::tolower(static_cast<unsigned char>(caption[mark + 1])));
    EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(key))) << menu << ": " << caption;
    EXPECT_TRUE(keys.insert(key).second) << menu << ": " << caption << " repeats '" << key << "'";
    if (!e->Items.empty()) ExpectAccessKeys(e->Items, caption);
  }
}

TEST(Menus, EveryEntryHasAnAccessKeyOfItsOwnInItsMenu) {
  Screened s(24, 1);
  ExpectAccessKeys(s.form->View().MenuBar, "the menu bar");
}

TEST(Menus, OnAnEightColourScreenFeltIsTicked) {
  // One bit and four planes count as 2 * 4 = 8 colours. Stone stays enabled even though it has no
  // pictures at this depth.
  Screened s(1, 4);
  EXPECT_TRUE(s.form->View().MBoardSel(0).Checked);
  EXPECT_TRUE(s.form->View().MStonesSel(0).Checked);
  EXPECT_FALSE(s.form->View().MBoardSel(1).Checked);
  EXPECT_TRUE(s.form->View().MBoardSel(1).Enabled);
}

}  // namespace
}  // namespace klossa::testing
