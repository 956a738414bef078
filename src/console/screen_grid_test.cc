// Tests of the screen grid: the writing rule, wrapping at column 80, the line
// end, the scrolling of rows 1–24 beneath row 25, the control codes and the
// colours of written, cleared and scrolled-in cells.
#include "console/screen_grid.h"

#include <gtest/gtest.h>

#include <string>

#include "errors/run_error.h"
#include "testing/error_of.h"

namespace console {
namespace {

// The header is 105 characters long, so on an 80-column row it breaks after 80 and leaves 25 for
// the next row. The start-screen test relies on that split.
constexpr char kHeaderLine[] =
    "  CalDate, DOY,    Rs,    Tx,    Tn,     U,    Td,   ETo,   ETr,    HS,"
    "    Rn,    Ho,   LEo,    Hr,   LEr";
// Also 105 characters, so each day takes one full row and 25 characters of a second. The row and
// scroll counts in the day-line tests follow from this length.
constexpr char kDayLine[] =
    "  6/29/98, 180,  25.0,  30.0,  15.0,   2.0,  10.0,   6.0,   7.8,   6.1,"
    "  14.4,  -0.4,  14.8,  -4.6,  19.0";
const std::string kBlankRow(80, ' ');

// Pads a row's expected text with spaces to 80 characters.
std::string Row(const std::string& text) {
  // The text must be at most 80 characters: the subtraction is unsigned, so a longer one would
  // wrap to a huge count and the string constructor would throw.
  return text + std::string(80 - text.size(), ' ');
}

void ExpectCursor(const ScreenGrid& grid, int row, int column) {
  EXPECT_EQ(grid.row(), row);
  EXPECT_EQ(grid.column(), column);
}

// Each call gets a fresh grid, so one case cannot affect the next. The result is the run-time
// error number, or 0 when the call raises nothing.
int RaisedError(void (*call)(ScreenGrid&)) {
  ScreenGrid grid;
  return test_support::ErrorOf([&] { call(grid); });
}

TEST(ScreenGridTest, EightyCharactersThenALineEndAdvanceOneRow) {
  ScreenGrid grid;
  grid.WriteText(std::string(80, 'x'));
  // Column 81 is the pending wrap. Were the wrap done at once, the line end below would move a
  // second row and leave the cursor on row 3.
  ExpectCursor(grid, 1, 81);
  grid.WriteLineEnd();
  ExpectCursor(grid, 2, 1);
  EXPECT_EQ(grid.RowText(2), kBlankRow);
}

TEST(ScreenGridTest, TheEightyFirstCharacterGoesToTheNextRow) {
  ScreenGrid grid;
  grid.WriteText(std::string(80, 'x') + "yz");
  EXPECT_EQ(grid.RowText(1), std::string(80, 'x'));
  EXPECT_EQ(grid.RowText(2), Row("yz"));
  ExpectCursor(grid, 2, 3);
}

TEST(ScreenGridTest, WritingLeavesTheRestOfTheRowAlone) {
  ScreenGrid grid;
  grid.WriteText("abcdef");
  grid.MoveCursor(1, 2);
  grid.WriteText("XY");
  EXPECT_EQ(grid.RowText(1), Row("aXYdef"));
}

TEST(ScreenGridTest, ALineEndOnRow25ScrollsAndContinuesOnRow24) {
  ScreenGrid grid;
  grid.WriteText("top");
  grid.MoveCursor(24, 1);
  grid.WriteText("bottom of the text area");
  grid.MoveCursor(25, 1);
  grid.WriteText("fixed");
  // The line end leaves row 25 by scrolling rows 1–24 and putting the cursor on row 24, so the
  // text on row 24 moves up to row 23 while row 25 keeps its own.
  grid.WriteLineEnd();
  ExpectCursor(grid, 24, 1);
  EXPECT_EQ(grid.RowText(1), kBlankRow);  // "top" scrolled away
  EXPECT_EQ(grid.RowText(23), Row("bottom of the text area"));
  EXPECT_EQ(grid.RowText(24), kBlankRow);
  EXPECT_EQ(grid.RowText(25), Row("fixed"));
  EXPECT_EQ(grid.scroll_count(), 1u);
}

TEST(ScreenGridTest, TheStartScreenKeepsTheHeaderOnRow25) {
  ScreenGrid grid;
  grid.SetTextColour(15, 0);
  grid.ClearScreen();
  grid.MoveCursor(25, 1);
  grid.WriteText(kHeaderLine);
  // Two scrolls happen here. The 81st character wraps off row 25, scrolling once and continuing on
  // row 24 with the remaining 25 characters; the line end on row 24 scrolls again and lifts them
  // to row 23.
  grid.WriteLineEnd();
  grid.MoveCursor(1, 1);
  EXPECT_EQ(grid.RowText(25),
            "  CalDate, DOY,    Rs,    Tx,    Tn,     U,    Td,   ETo,   ETr,"
            "    HS,    Rn,  ");
  EXPECT_EQ(grid.RowText(23), Row("  Ho,   LEo,    Hr,   LEr"));
  EXPECT_EQ(grid.RowText(24), kBlankRow);
  for (int row = 1; row <= 22; ++row) EXPECT_EQ(grid.RowText(row), kBlankRow);
  EXPECT_EQ(grid.At(23, 1).foreground, 15);
  ExpectCursor(grid, 1, 1);
}

TEST(ScreenGridTest, ADayLineTakesTwoRows) {
  ScreenGrid grid;
  grid.MoveCursor(6, 1);
  grid.WriteText(kDayLine);
  grid.WriteLineEnd();
  const std::string line = kDayLine;
  EXPECT_EQ(grid.RowText(6), line.substr(0, 80));
  // 105 characters from row 6 give 80 there and 25 on row 7, and the line end then puts the cursor
  // on row 8.
  EXPECT_EQ(grid.RowText(7), Row(line.substr(80)));
  ExpectCursor(grid, 8, 1);
}

TEST(ScreenGridTest, FromRow24EachDayScrollsTwoRows) {
  ScreenGrid grid;
  grid.MoveCursor(6, 1);
  const std::string line = kDayLine;
  for (int day = 1; day <= 12; ++day) {
    std::string text = line;
    text[0] = static_cast<char>('A' + day);  // tells the days apart
    grid.WriteText(text);
    grid.WriteLineEnd();
  }
  // Days 1–9 fill rows 6–23 and leave the cursor on row 24; from then on
  // every day scrolls twice.
  EXPECT_EQ(grid.scroll_count(), 3u * 2u);
  ExpectCursor(grid, 24, 1);
  // Day 12 is the last one written, so after its two scrolls its first row stands on row 22, its
  // remainder on row 23 and a blank row on 24. Day 11 lies two rows higher, on row 20.
  EXPECT_EQ(grid.RowText(22)[0], 'A' + 12);
  EXPECT_EQ(grid.RowText(22).substr(1), line.substr(1, 79));
  EXPECT_EQ(grid.RowText(23), Row(line.substr(80)));
  EXPECT_EQ(grid.RowText(24), kBlankRow);
  EXPECT_EQ(grid.RowText(20)[0], 'A' + 11);
}

TEST(ScreenGridTest, ALongerDayLineContinuesOnTheNextRow) {
  ScreenGrid grid;
  grid.WriteText(std::string(107, 'x'));
  EXPECT_EQ(grid.RowText(2), Row(std::string(27, 'x')));
  ExpectCursor(grid, 2, 28);
}

TEST(ScreenGridTest, TabWritesSpacesToTheNextColumnOf8kPlus1) {
  struct Case {
    int column;
    int want_row;
    int want_column;
    int spaces;  // cells written, counted from the start column
  };
  const Case cases[] = {
      {1, 1, 9, 8},   {2, 1, 9, 7},   {8, 1, 9, 1},  {9, 1, 17, 8},
      {73, 1, 81, 8}, {80, 1, 81, 1}, {81, 2, 9, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.column);
    ScreenGrid grid;
    // The 96 dots fill row 1 and the first 16 columns of row 2, so that spaces written by the tab
    // stand out, and a tab that writes too far destroys a dot.
    grid.WriteText(std::string(96, '.'));
    grid.MoveCursor(1, 80);
    grid.WriteText(".");  // column 81 is reached by writing only
    if (c.column <= 80) grid.MoveCursor(1, c.column);
    grid.WriteText("\t");
    ExpectCursor(grid, c.want_row, c.want_column);
    const std::string text = grid.RowText(c.want_row);
    // From column 81 the pending wrap is done first, so the spaces begin at column 1 of row 2 and
    // not at the start column.
    const int first = c.want_row == 1 ? c.column : 1;
    EXPECT_EQ(text.substr(first - 1, c.spaces), std::string(c.spaces, ' '));
    // The cell at the new cursor position must still hold its dot. Column 81 has no cell to look
    // at.
    if (c.want_column <= 80) {
      EXPECT_EQ(text[c.want_column - 1], '.');
    }
  }
}

TEST(ScreenGridTest, TabInsideADateMovesTheRestOfTheLine) {
  ScreenGrid grid;
  // Four characters leave the cursor on column 5, so the tab writes four spaces, in columns 5–8,
  // and "98," starts at column 9.
  grid.WriteText("6/29\t98,");
  EXPECT_EQ(grid.RowText(1), Row("6/29    98,"));
}

TEST(ScreenGridTest, CursorCodesStopAtTheirEdges) {
  struct Case {
    const char* name;
    char code;
    int row, column;
    int want_row, want_column;
  };
  // Sideways moves wrap between rows only inside the text area, and no arrow code crosses between
  // rows 24 and 25. Column 81 counts as 80 for a left move, hence 79, but an upward move keeps it.
  const Case cases[] = {
      {"11 homes", 11, 17, 40, 1, 1},
      {"11 from row 25", 11, 25, 80, 1, 1},
      {"28 right", 28, 5, 10, 5, 11},
      {"28 wraps", 28, 5, 80, 6, 1},
      {"28 wraps from 81", 28, 5, 81, 6, 1},
      {"28 stays on row 24", 28, 24, 80, 24, 80},
      {"28 stays on row 25", 28, 25, 80, 25, 80},
      {"28 from 81 on row 24", 28, 24, 81, 24, 80},
      {"29 left", 29, 5, 10, 5, 9},
      {"29 from 81", 29, 5, 81, 5, 79},
      {"29 wraps back", 29, 5, 1, 4, 80},
      {"29 wraps back from 24", 29, 24, 1, 23, 80},
      {"29 stays on row 1", 29, 1, 1, 1, 1},
      {"29 stays on row 25", 29, 25, 1, 25, 1},
      {"30 up", 30, 5, 10, 4, 10},
      {"30 up from 24", 30, 24, 10, 23, 10},
      {"30 stays on row 1", 30, 1, 10, 1, 10},
      {"30 stays on row 25", 30, 25, 10, 25, 10},
      {"30 keeps 81", 30, 5, 81, 4, 81},
      {"31 down", 31, 5, 10, 6, 10},
      {"31 down to 24", 31, 23, 10, 24, 10},
      {"31 stays on row 24", 31, 24, 10, 24, 10},
      {"31 stays on row 25", 31, 25, 10, 25, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScreenGrid grid;
    // MoveCursor refuses column 81, so that start is reached by writing one character into column
    // 80.
    grid.MoveCursor(c.row, c.column == 81 ? 80 : c.column);
    if (c.column == 81) grid.WriteText("x");
    grid.WriteText(std::string(1, c.code));
    ExpectCursor(grid, c.want_row, c.want_column);
  }
}

TEST(ScreenGridTest, CursorCodesWriteNothing) {
  ScreenGrid grid;
  grid.WriteText("abc");
  // A new grid already counts as changed, and "abc" changes it too. Taking the flag here makes the
  // later check cover the control codes alone.
  grid.TakeChanged();
  grid.WriteText("\x0b\x1c\x1d\x1e\x1f\x07");
  EXPECT_FALSE(grid.TakeChanged());
  EXPECT_EQ(grid.RowText(1), Row("abc"));
}

TEST(ScreenGridTest, Code12ClearsEverythingInTheCurrentColours) {
  ScreenGrid grid;
  grid.MoveCursor(25, 1);
  grid.WriteText("header");
  // The colours change after the header is written, so the checks below tell cells repainted by
  // the clear from cells that kept their old colours. Unlike a scroll, code 12 also clears row 25.
  grid.SetTextColour(2, 4);
  grid.WriteText("\x0c");
  ExpectCursor(grid, 1, 1);
  EXPECT_EQ(grid.RowText(25), kBlankRow);
  EXPECT_EQ(grid.At(25, 80), (Cell{' ', 2, 4}));
  EXPECT_EQ(grid.At(1, 1), (Cell{' ', 2, 4}));
}

TEST(ScreenGridTest, CodesThatEndALine) {
  // Either code alone ends the line: CR does not merely return to column 1, or "c" would overwrite
  // the "a".
  for (const char* text : {"ab\rc", "ab\nc"}) {
    SCOPED_TRACE(text);
    ScreenGrid grid;
    grid.WriteText(text);
    EXPECT_EQ(grid.RowText(1), Row("ab"));
    EXPECT_EQ(grid.RowText(2), Row("c"));
  }
}

TEST(ScreenGridTest, TheBellSoundsAndTheCursorStays) {
  ScreenGrid grid;
  grid.WriteText("a\a\ab");
  EXPECT_EQ(grid.TakeBells(), 2);
  EXPECT_EQ(grid.TakeBells(), 0);
  EXPECT_EQ(grid.RowText(1), Row("ab"));
}

TEST(ScreenGridTest, OtherControlCodesAreShownAsCharacters) {
  // Built from a list because a string literal converted to std::string would stop at the zero
  // byte.
  const std::string codes = {'\0', 1, 8, 14, 26, 27};
  ScreenGrid grid;
  grid.WriteText(codes);
  for (size_t i = 0; i < codes.size(); ++i) {
    EXPECT_EQ(grid.At(1, static_cast<int>(i) + 1).character,
              static_cast<uint8_t>(codes[i]));
  }
  ExpectCursor(grid, 1, 7);
}

TEST(ScreenGridTest, CodesFrom127UpAreCharacters) {
  ScreenGrid grid;
  grid.WriteText("\x7f\x80\xff");
  EXPECT_EQ(grid.At(1, 1).character, 127);
  // The cell holds an unsigned byte, so 255 must not come back as -1 where char is signed.
  EXPECT_EQ(grid.At(1, 3).character, 255);
  ExpectCursor(grid, 1, 4);
}

TEST(ScreenGridTest, CellsTakeTheCurrentColours) {
  ScreenGrid grid;
  grid.SetTextColour(14, 1);
  grid.ClearScreen();
  EXPECT_EQ(grid.At(25, 80), (Cell{' ', 14, 1}));
  grid.SetTextColour(20, 11);  // a background above 7 counts minus 8
  EXPECT_EQ(grid.background(), 3);
  // The foreground stays 20, its blinking form, while background 11 is stored as 3.
  grid.WriteText("x");
  EXPECT_EQ(grid.At(1, 1), (Cell{'x', 20, 3}));
  grid.SetTextColour(15, 0);
  grid.MoveCursor(24, 1);
  grid.WriteLineEnd();  // scrolls in a blank row 24
  // The row scrolled in takes the colours current at the scroll, 15 on 0, while the old row 24,
  // now row 23, keeps the 14 on 1 it was cleared in.
  EXPECT_EQ(grid.At(24, 1), (Cell{' ', 15, 0}));
  EXPECT_EQ(grid.At(23, 1), (Cell{' ', 14, 1}));
}

TEST(ScreenGridTest, ArgumentsOutOfRangeRaiseError5) {
  struct Case {
    const char* name;
    void (*call)(ScreenGrid&);
  };
  const Case cases[] = {
      {"foreground 32", [](ScreenGrid& g) { g.SetTextColour(32, 0); }},
      {"foreground -1", [](ScreenGrid& g) { g.SetTextColour(-1, 0); }},
      {"background 16", [](ScreenGrid& g) { g.SetTextColour(7, 16); }},
      {"background -1", [](ScreenGrid& g) { g.SetTextColour(7, -1); }},
      {"row 0", [](ScreenGrid& g) { g.MoveCursor(0, 1); }},
      {"row 26", [](ScreenGrid& g) { g.MoveCursor(26, 1); }},
      {"column 0", [](ScreenGrid& g) { g.MoveCursor(1, 0); }},
      {"column 81", [](ScreenGrid& g) { g.MoveCursor(1, 81); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(RaisedError(c.call), 5);
  }
  // The largest accepted arguments raise nothing, so the limits are tested from both sides.
  // Backgrounds 8–15 are accepted although a cell stores only 0–7.
  EXPECT_EQ(RaisedError([](ScreenGrid& g) {
              g.SetTextColour(31, 15);
              g.MoveCursor(25, 80);
            }),
            0);
}

TEST(ScreenGridTest, ARefusedCallChangesNothing) {
  ScreenGrid grid;
  grid.SetTextColour(3, 2);
  grid.MoveCursor(4, 5);
  // Background 0 is valid by itself, so a call that stored it before refusing foreground 40 would
  // show up below as 0 in place of 2.
  EXPECT_THROW(grid.SetTextColour(40, 0), errors::RunError);
  EXPECT_THROW(grid.MoveCursor(4, 81), errors::RunError);
  EXPECT_EQ(grid.foreground(), 3);
  EXPECT_EQ(grid.background(), 2);
  ExpectCursor(grid, 4, 5);
}

}  // namespace
}  // namespace console
