// Tests of the frame renderer: the exact bytes for pairs of frames.
#include "console/renderer.h"

#include <gtest/gtest.h>

#include <string>

namespace console {
namespace {

// Pins the renderer's output byte for byte. The fixture's tests draw on a grid and call Render,
// which diffs it against the last frame shown and then keeps the new one, so successive calls in a
// test build on each other. The macros are string literals that join with their neighbours into
// the expected bytes. The last test checks the viewport arithmetic alone, without rendering.
#define ESC "\x1b"
#define HIDE ESC "[?25l"
#define SHOW ESC "[?25h"
#define WHITE_ON_BLACK ESC "[0;97;40m"
#define GREY_ON_BLACK ESC "[0;37;40m"
#define UNDERLINE ESC "[4 q"
#define BLOCK ESC "[2 q"

const Viewport kWholeGrid;

class RendererTest : public ::testing::Test {
 protected:
  // Blank cells are 7 on 0, so with 15 on 0 even a written space counts as a change.
  RendererTest() { grid_.SetTextColour(15, 0); }

  // Renders the grid as it is now against the frame `shown_`, then takes
  // the new frame as shown.
  std::string Render(CursorShape cursor = CursorShape::kHidden,
                     bool bell = false, const Viewport& view = kWholeGrid) {
    const Frame next = Frame::Of(grid_, cursor);
    std::string bytes = RenderDiff(shown_, next, view, bell);
    shown_ = next;
    return bytes;
  }

  ScreenGrid grid_;
  // A known blank screen, so the first Render sends differences only, without the clear and full
  // repaint that Frame::Unknown() brings.
  Frame shown_ = Frame::Of(ScreenGrid(), CursorShape::kHidden);
};

TEST_F(RendererTest, NoChangeSendsNothing) {
  EXPECT_EQ(Render(), "");
  grid_.MoveCursor(7, 9);  // a hidden cursor's moves are not shown
  EXPECT_EQ(Render(), "");
}

TEST_F(RendererTest, OneChangedCell) {
  grid_.MoveCursor(3, 5);
  grid_.WriteText("X");
  EXPECT_EQ(Render(), ESC "[3;5H" WHITE_ON_BLACK "X");
}

TEST_F(RendererTest, NeighbouringCellsNeedOnePosition) {
  grid_.MoveCursor(3, 5);
  grid_.WriteText("ab");
  grid_.MoveCursor(3, 9);
  grid_.WriteText("c");
  // Columns 7 and 8 are unchanged and skipped, leaving the terminal's cursor at 7, so "c" needs a
  // position but no new colours.
  EXPECT_EQ(Render(), ESC "[3;5H" WHITE_ON_BLACK "ab" ESC "[3;9Hc");
}

TEST_F(RendererTest, ColoursAreSentOnlyWhenTheyChange) {
  grid_.WriteText("a");
  grid_.SetTextColour(4, 1);  // red on blue
  grid_.WriteText("bc");
  grid_.SetTextColour(30, 6);  // blinking yellow on brown
  grid_.WriteText("d");
  // Red 4 on blue 1 becomes 31;44 because bits 0 and 2 swap. Foreground 30 is 14 plus the blink
  // bit 16: 14 is bright 6, giving 93, and the blink adds ";5".
  EXPECT_EQ(Render(), ESC "[1;1H" WHITE_ON_BLACK "a" ESC "[0;31;44mbc" ESC
                          "[0;93;43;5md");
}

TEST_F(RendererTest, AColourChangeAloneRedrawsTheCell) {
  grid_.WriteText(" ");  // a space, but in 15 on 0
  EXPECT_EQ(Render(), ESC "[1;1H" WHITE_ON_BLACK " ");
}

TEST_F(RendererTest, ControlCodesAreSentAsGlyphs) {
  // Built from a list because a NUL would end a plain literal. WriteControl has no case for 0, 1,
  // 8 or 27, so they are stored as characters.
  grid_.WriteText(std::string{'\0', 1, 8, 27, 127});
  grid_.WriteText("\x80\xb0\xff");
  EXPECT_EQ(Render(), ESC "[1;1H" WHITE_ON_BLACK " ☺◘←⌂Ç░\u00a0");
}

TEST_F(RendererTest, APositionFollowsTheLastColumn) {
  grid_.MoveCursor(1, 80);
  grid_.WriteText("ab");
  // "a" leaves the grid at pending column 81, so "b" wraps to row 2. The colours carry over and
  // are not sent again.
  EXPECT_EQ(Render(), ESC "[1;80H" WHITE_ON_BLACK "a" ESC "[2;1Hb");
}

TEST_F(RendererTest, TheBellGoesOnceIntoTheFrame) {
  EXPECT_EQ(Render(CursorShape::kHidden, true), "\a");
  grid_.WriteText("x");
  EXPECT_EQ(Render(CursorShape::kHidden, true),
            ESC "[1;1H" WHITE_ON_BLACK "x\a");
}

TEST_F(RendererTest, TheCursorIsShownInItsShapeAtTheGridCursor) {
  grid_.MoveCursor(5, 30);
  EXPECT_EQ(Render(CursorShape::kUnderline), ESC "[5;30H" UNDERLINE SHOW);
  EXPECT_EQ(Render(CursorShape::kUnderline), "");
  // A new shape repeats the position even at the same place, since each frame starts with the
  // terminal's cursor position unknown to the writer.
  EXPECT_EQ(Render(CursorShape::kBlock), ESC "[5;30H" BLOCK SHOW);
  EXPECT_EQ(Render(CursorShape::kHidden), HIDE);
}

TEST_F(RendererTest, TheCursorIsHiddenWhileCellsAreWritten) {
  grid_.MoveCursor(5, 30);
  Render(CursorShape::kUnderline);
  grid_.WriteText("ab");
  // The previous frame left the cursor visible, hence the leading HIDE. After "ab" it already
  // stands at column 32, where the grid's cursor is.
  EXPECT_EQ(Render(CursorShape::kUnderline),
            HIDE ESC "[5;30H" WHITE_ON_BLACK "ab" UNDERLINE SHOW);
}

TEST_F(RendererTest, ACursorAfterItsCellNeedsNoPosition) {
  grid_.MoveCursor(5, 30);
  grid_.WriteText("a");
  EXPECT_EQ(Render(CursorShape::kBlock),
            ESC "[5;30H" WHITE_ON_BLACK "a" BLOCK SHOW);
}

TEST_F(RendererTest, ColumnEightyOneShowsInColumnEighty) {
  grid_.MoveCursor(5, 80);
  grid_.WriteText("z");
  // The grid's cursor is at 81, shown as 80. Writing the last column makes the writer forget its
  // column, so the position is sent twice.
  EXPECT_EQ(Render(CursorShape::kUnderline),
            ESC "[5;80H" WHITE_ON_BLACK "z" ESC "[5;80H" UNDERLINE SHOW);
  grid_.MoveCursor(5, 80);  // the same place on the terminal
  EXPECT_EQ(Render(CursorShape::kUnderline), "");
}

TEST_F(RendererTest, AnUnknownTerminalIsPaintedWhole) {
  shown_ = Frame::Unknown();
  const std::string bytes = Render();
  std::string want = HIDE ESC "[0m" ESC "[2J";
  for (int row = 1; row <= 25; ++row) {
    want += ESC "[" + std::to_string(row) + ";1H";
    // The colours go out once, as all cells share them, but the position is repeated per row
    // because each ends in the last column.
    if (row == 1) want += GREY_ON_BLACK;  // a new grid is 7 on 0
    want += std::string(80, ' ');
  }
  EXPECT_EQ(bytes, want);
}

TEST_F(RendererTest, ASmallTerminalGetsThePartInView) {
  grid_.MoveCursor(4, 1);
  grid_.WriteText("above");
  grid_.MoveCursor(9, 1);
  grid_.WriteText(std::string(80, 'x'));  // row 9 of the grid, 5 on screen
  grid_.MoveCursor(21, 1);
  grid_.WriteText("below");
  grid_.MoveCursor(20, 60);
  // Grid rows 5 to 20 map to screen rows 1 to 16, so rows 4 and 21 lie just outside, and 50 of the
  // 80 x's fit.
  const Viewport view{5, 16, 50};
  shown_ = Frame::Unknown();
  const std::string bytes = Render(CursorShape::kUnderline, false, view);
  EXPECT_EQ(bytes.find("above"), std::string::npos);
  EXPECT_EQ(bytes.find("below"), std::string::npos);
  EXPECT_EQ(bytes.find(ESC "[17;"), std::string::npos);
  EXPECT_NE(bytes.find(ESC "[16;1H"), std::string::npos);
  EXPECT_NE(bytes.find(ESC "[5;1H" WHITE_ON_BLACK + std::string(50, 'x') +
                       ESC "[6;1H" GREY_ON_BLACK),
            std::string::npos);
  // Column 60 is out of view: the cursor stays hidden.
  EXPECT_EQ(bytes.find(SHOW), std::string::npos);
}

TEST(ChooseViewportTest, TheCursorRowStaysInView) {
  struct Case {
    int rows, columns, cursor_row;
    Viewport want;
  };
  // The first row is cursor_row - rows + 1, clamped: 24 rows with the cursor on 25 start at 2, and
  // 20 rows with it on 24 start at 5. A 0 by 0 terminal counts as 1 by 1.
  const Case cases[] = {
      {25, 80, 25, {1, 25, 80}}, {60, 200, 1, {1, 25, 80}},
      {24, 80, 24, {1, 24, 80}}, {24, 80, 25, {2, 24, 80}},
      {20, 70, 5, {1, 20, 70}},  {20, 70, 24, {5, 20, 70}},
      {0, 0, 24, {24, 1, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << c.rows << "x" << c.columns << " row " << c.cursor_row);
    EXPECT_EQ(ChooseViewport(c.rows, c.columns, c.cursor_row), c.want);
  }
}

}  // namespace
}  // namespace console
