// The frame renderer: the bytes that bring a terminal from one frame of the
// screen grid to the next. Pure: no I/O.
//
// Only changed cells are sent; a cursor position only where the terminal's
// cursor is not already there (and always after the last column), a colour
// only when it changes, and each cell's byte as its code page 437 glyph in
// UTF-8, never as a control byte. Sequences emitted:
//   ESC [ ? 25 l / h      hide / show the cursor
//   ESC [ 0 m ESC [ 2 J   default colours, clear (before a full repaint)
//   ESC [ r ; c H         cursor to row r, column c
//   ESC [ 0 ; fg ; bg m   colours (fg 30–37 or 90–97, bg 40–47), ";5" blinks
//   ESC [ 4 SP q          underline cursor (overtype), ESC [ 2 SP q block
//   BEL                   the bell, once per frame
#ifndef QELN_CONSOLE_RENDERER_H_
#define QELN_CONSOLE_RENDERER_H_

#include <array>
#include <string>

#include "console/screen_grid.h"

namespace console {

/// How the cursor is shown while a frame is on the screen.
enum class CursorShape { kHidden, kUnderline, kBlock };

/// What one frame puts on the terminal: the cells and the cursor.
struct Frame {
  static constexpr int kCells = ScreenGrid::kRows * ScreenGrid::kColumns;

  std::array<Cell, kCells> cells{};
  int cursor_row = 1;
  int cursor_column = 1;  // 1–81; 81 is shown in column 80
  CursorShape cursor = CursorShape::kHidden;
  bool known = true;  // false: nothing is known of the terminal's contents

  static Frame Of(const ScreenGrid& grid, CursorShape cursor);
  /// A terminal whose contents are unknown: the next frame paints it all.
  static Frame Unknown();
  const Cell& At(int row, int column) const {
    return cells[(row - 1) * ScreenGrid::kColumns + (column - 1)];
  }
};

/// The part of the grid a terminal shows: `rows` grid rows from `first_row`
/// and the first `columns` columns, at the terminal's top left.
struct Viewport {
  int first_row = 1;
  int rows = ScreenGrid::kRows;
  int columns = ScreenGrid::kColumns;
  bool operator==(const Viewport&) const = default;
};

/// The whole grid on a terminal of 25 rows and 80 columns or more. On a
/// smaller one, the left columns that fit, and the rows from the top that
/// fit, moved down only as far as needed to keep the cursor's row in view.
Viewport ChooseViewport(int terminal_rows, int terminal_columns,
                        int cursor_row);

/// The bytes of one frame: from `shown` (on the terminal now, through the
/// same viewport) to `next`, with one bell when `bell` is set.
std::string RenderDiff(const Frame& shown, const Frame& next,
                       const Viewport& view, bool bell);

}  // namespace console

#endif  // QELN_CONSOLE_RENDERER_H_
