// The frame renderer: changed cells, colours, glyphs and the cursor of one
// frame, as escape sequences in one string.
//
// The colour numbers are those of the PC text palette (1 blue, 4 red, 6
// brown); the terminal's ANSI colours have red and blue the other way round,
// so bits 0 and 2 trade places. Colour 15 on 0 is ESC [ 0 ; 97 ; 40 m.
#include "console/renderer.h"

#include <algorithm>
#include <cstring>

#include "console/cp437.h"

namespace console {
namespace {

constexpr char kHideCursor[] = "\x1b[?25l";
constexpr char kShowCursor[] = "\x1b[?25h";
constexpr char kClearTerminal[] = "\x1b[0m\x1b[2J";
constexpr int kAnsiColour[8] = {0, 4, 2, 6, 1, 5, 3, 7};

void AppendNumber(std::string& out, int number) {
  char digits[12];
  int length = 0;
  do {
    digits[length++] = static_cast<char>('0' + number % 10);
    number /= 10;
  } while (number > 0);
  while (length > 0) out += digits[--length];
}

// Writes cells and keeps track of the terminal's cursor and colours within
// the frame; both are unknown when the frame begins.
class FrameWriter {
 public:
  explicit FrameWriter(std::string& out) : out_(out) {}

  void MoveTo(int row, int column) {
    if (row == row_ && column == column_) return;
    out_ += "\x1b[";
    AppendNumber(out_, row);
    out_ += ';';
    AppendNumber(out_, column);
    out_ += 'H';
    row_ = row;
    column_ = column;
  }

  // After the last column of its row the terminal's cursor is not reliably
  // anywhere (the wrap is pending), so the next cell positions again.
  void Put(int row, int column, const Cell& cell, bool last_column) {
    MoveTo(row, column);
    if (!has_colours_ || cell.foreground != foreground_ ||
        cell.background != background_) {
      AppendColours(cell);
    }
    out_ += Cp437Glyph(cell.character);
    column_ = last_column ? 0 : column + 1;
  }

 private:
  void AppendColours(const Cell& cell) {
    const int colour = cell.foreground & 15;
    const int ansi = kAnsiColour[colour & 7];
    out_ += "\x1b[0;";
    AppendNumber(out_, colour > 7 ? 90 + ansi : 30 + ansi);
    out_ += ';';
    AppendNumber(out_, 40 + kAnsiColour[cell.background & 7]);
    if (cell.foreground > 15) out_ += ";5";
    out_ += 'm';
    has_colours_ = true;
    foreground_ = cell.foreground;
    background_ = cell.background;
  }

  std::string& out_;
  int row_ = 0;
  int column_ = 0;
  bool has_colours_ = false;
  uint8_t foreground_ = 0;
  uint8_t background_ = 0;
};

int ShownColumn(const Frame& frame) {
  return std::min(frame.cursor_column, ScreenGrid::kColumns);
}

bool CursorInView(const Frame& frame, const Viewport& view) {
  return frame.cursor != CursorShape::kHidden &&
         frame.cursor_row >= view.first_row &&
         frame.cursor_row < view.first_row + view.rows &&
         ShownColumn(frame) <= view.columns;
}

bool SameCursor(const Frame& a, const Frame& b) {
  return a.cursor == b.cursor && a.cursor_row == b.cursor_row &&
         ShownColumn(a) == ShownColumn(b);
}

bool SameRow(const Frame& a, const Frame& b, int row) {
  return std::memcmp(&a.At(row, 1), &b.At(row, 1),
                     sizeof(Cell) * ScreenGrid::kColumns) == 0;
}

}  // namespace

Frame Frame::Of(const ScreenGrid& grid, CursorShape cursor) {
  Frame frame;
  for (int row = 1; row <= ScreenGrid::kRows; ++row) {
    const Cell* first = &grid.At(row, 1);
    std::copy(first, first + ScreenGrid::kColumns,
              frame.cells.begin() + (row - 1) * ScreenGrid::kColumns);
  }
  frame.cursor_row = grid.row();
  frame.cursor_column = grid.column();
  frame.cursor = cursor;
  return frame;
}

Frame Frame::Unknown() {
  Frame frame;
  frame.known = false;
  return frame;
}

Viewport ChooseViewport(int terminal_rows, int terminal_columns,
                        int cursor_row) {
  Viewport view;
  view.rows = std::clamp(terminal_rows, 1, ScreenGrid::kRows);
  view.columns = std::clamp(terminal_columns, 1, ScreenGrid::kColumns);
  view.first_row = std::clamp(cursor_row - view.rows + 1, 1,
                              ScreenGrid::kRows - view.rows + 1);
  return view;
}

std::string RenderDiff(const Frame& shown, const Frame& next,
                       const Viewport& view, bool bell) {
  std::string out;
  FrameWriter writer(out);
  bool hidden = !shown.known || !CursorInView(shown, view);
  if (!shown.known) out += std::string(kHideCursor) + kClearTerminal;
  for (int row = view.first_row; row < view.first_row + view.rows; ++row) {
    if (shown.known && SameRow(shown, next, row)) continue;
    for (int column = 1; column <= view.columns; ++column) {
      const Cell& cell = next.At(row, column);
      if (shown.known && shown.At(row, column) == cell) continue;
      if (!hidden) out += kHideCursor;
      hidden = true;
      writer.Put(row - view.first_row + 1, column, cell,
                 column == view.columns);
    }
  }
  if (bell) out += '\a';
  if (!CursorInView(next, view)) {
    if (!hidden) out += kHideCursor;
    return out;
  }
  if (!hidden && SameCursor(shown, next)) return out;  // nothing drawn
  writer.MoveTo(next.cursor_row - view.first_row + 1, ShownColumn(next));
  out += next.cursor == CursorShape::kBlock ? "\x1b[2 q" : "\x1b[4 q";
  out += kShowCursor;
  return out;
}

}  // namespace console
