// Fuzzer of the screen grid and the frame renderer on arbitrary streams of
// screen operations: texts of any bytes, line ends, cursor moves and colours
// in and out of range, clearing, and frames sent to terminals of any size.
//
// After every operation the grid equals the writing rule applied one
// character at a time (plain_screen_grid.h); an argument out of range
// raises error 5 and changes nothing. After every frame, the terminal that
// took the renderer's bytes (terminal_model.h) shows exactly the grid's
// cells in view, in their colours, with the cursor where and as the frame
// has it, and one bell when one was asked for.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "console/cp437.h"
#include "console/renderer.h"
#include "console/screen_grid.h"
#include "errors/run_error.h"
#include "fuzz/fuzz_check.h"
#include "fuzz/plain_screen_grid.h"
#include "fuzz/terminal_model.h"

namespace {

using console::CursorShape;
using console::Frame;
using console::ScreenGrid;
using console::Viewport;
using fuzz::Check;
using fuzz::ErrorOf;

void CheckSameGrid(ScreenGrid& grid, fuzz::PlainScreenGrid& plain) {
  Check(grid.row() == plain.row && grid.column() == plain.column,
        "the cursor as the writing rule leaves it");
  Check(grid.foreground() == plain.foreground &&
            grid.background() == plain.background,
        "the current colours");
  Check(grid.TakeBells() == plain.bells, "one bell per code 7");
  plain.bells = 0;
  Check(grid.scroll_count() == plain.scrolls, "the text area's scrolls");
  for (int row = 1; row <= ScreenGrid::kRows; ++row) {  // each row is whole
    Check(std::memcmp(&grid.At(row, 1), &plain.At(row, 1),
                      sizeof(console::Cell) * ScreenGrid::kColumns) == 0,
          "every cell as the writing rule leaves it", grid.RowText(row));
  }
}

// Both grids take one operation; out-of-range arguments raise 5 in both.
void Operate(FuzzedDataProvider& data, ScreenGrid& grid,
             fuzz::PlainScreenGrid& plain) {
  switch (data.ConsumeIntegralInRange(0, 5)) {
    case 0:
    case 1: {
      const std::string text = data.ConsumeRandomLengthString(300);
      grid.WriteText(text);
      plain.Write(text);
      return;
    }
    case 2:
      grid.WriteLineEnd();
      plain.LineEnd();
      return;
    case 3: {
      const int row = data.ConsumeIntegralInRange(-1, 27);
      const int column = data.ConsumeIntegralInRange(-1, 82);
      const bool in_range =
          row >= 1 && row <= 25 && column >= 1 && column <= 80;
      Check(
          ErrorOf([&] { grid.MoveCursor(row, column); }) == (in_range ? 0 : 5),
          "error 5 for a cursor beyond the screen");
      if (in_range) plain.row = row, plain.column = column;
      return;
    }
    case 4: {
      const int fg = data.ConsumeIntegralInRange(-1, 33);
      const int bg = data.ConsumeIntegralInRange(-1, 17);
      const bool in_range = fg >= 0 && fg <= 31 && bg >= 0 && bg <= 15;
      Check(ErrorOf([&] { grid.SetTextColour(fg, bg); }) == (in_range ? 0 : 5),
            "error 5 for a colour beyond the palette");
      if (in_range) plain.foreground = fg, plain.background = bg & 7;
      return;
    }
    case 5:
      grid.ClearScreen();
      plain.Clear();
      return;
  }
}

// The terminal the frames go to, and what the renderer knows of it.
struct Screen {
  std::unique_ptr<fuzz::TerminalModel> terminal;
  Viewport view;
  Frame shown = Frame::Unknown();
  int rows = 0, columns = 0;
};

void CheckShown(const Screen& s, const Frame& next, bool bell) {
  const fuzz::TerminalModel& t = *s.terminal;
  for (int row = 1; row <= s.view.rows; ++row) {
    for (int column = 1; column <= s.view.columns; ++column) {
      const console::Cell& want = next.At(s.view.first_row + row - 1, column);
      const fuzz::TerminalCell& got = t.At(row, column);
      Check(got.Glyph() == console::Cp437Glyph(want.character) &&
                got.foreground == want.foreground &&
                got.background == want.background,
            "every cell in view shown in its colours", got.Glyph());
    }
  }
  const int column = std::min(next.cursor_column, ScreenGrid::kColumns);
  const bool in_view = next.cursor != CursorShape::kHidden &&
                       next.cursor_row >= s.view.first_row &&
                       next.cursor_row < s.view.first_row + s.view.rows &&
                       column <= s.view.columns;
  Check(t.cursor_shown() == in_view, "the cursor shown exactly when in view");
  if (in_view) {
    Check(t.row() == next.cursor_row - s.view.first_row + 1 &&
              t.column() == column,
          "the cursor where the grid has it");
    Check(t.shape() == (next.cursor == CursorShape::kBlock ? 2 : 4),
          "the cursor's shape");
  }
  Check(t.bells() == (bell ? 1 : 0), "one bell when asked");
}

void Present(FuzzedDataProvider& data, const ScreenGrid& grid, Screen& s) {
  const int rows = data.ConsumeIntegralInRange(1, 30);
  const int columns = data.ConsumeIntegralInRange(1, 100);
  const auto cursor = CursorShape(data.ConsumeIntegralInRange(0, 2));
  const bool bell = data.ConsumeBool();
  const Viewport view = console::ChooseViewport(rows, columns, grid.row());
  if (rows != s.rows || columns != s.columns || !(view == s.view)) {
    // A new size: the terminal's contents count as unknown, as after SIGWINCH.
    s.terminal = std::make_unique<fuzz::TerminalModel>(rows, columns);
    s.shown = Frame::Unknown();
    s.rows = rows, s.columns = columns, s.view = view;
  }
  const Frame next = Frame::Of(grid, cursor);
  s.terminal->Apply(console::RenderDiff(s.shown, next, view, bell));
  CheckShown(s, next, bell);
  s.shown = next;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  FuzzedDataProvider data(bytes, size);
  ScreenGrid grid;
  fuzz::PlainScreenGrid plain;
  plain.cells.fill(plain.Blank());
  Screen screen;
  for (int step = 0; step < 200 && data.remaining_bytes() > 0; ++step) {
    if (data.ConsumeIntegralInRange(0, 7) == 0) {
      Present(data, grid, screen);
    } else {
      Operate(data, grid, plain);
      CheckSameGrid(grid, plain);
    }
  }
  return 0;
}
