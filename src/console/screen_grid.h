// The 25×80 text screen as a grid of cells, with no I/O.
//
// Rows 1–24 form the text area that scrolls; row 25 stays where it is and
// changes only when written into or cleared. The cursor column runs to 81:
// 81 means the last character went into column 80 and the wrap is pending.
// Characters are single bytes, never interpreted beyond the control codes of
// the writing rule. Arguments out of range raise run-time error 5.
#ifndef QELN_CONSOLE_SCREEN_GRID_H_
#define QELN_CONSOLE_SCREEN_GRID_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace console {

struct Cell {
  uint8_t character = ' ';
  uint8_t foreground = 7;  // 0–31; 16–31 blink
  uint8_t background = 0;  // 0–7
  bool operator==(const Cell&) const = default;
};

class ScreenGrid {
 public:
  static constexpr int kRows = 25;
  static constexpr int kColumns = 80;

  ScreenGrid();  // all spaces in 7 on 0, cursor at row 1, column 1

  void SetTextColour(int foreground, int background);
  void ClearScreen();
  void MoveCursor(int row, int column);
  void WriteText(std::string_view text);
  void WriteLineEnd();

  int row() const { return row_; }        // 1–25
  int column() const { return column_; }  // 1–81
  int foreground() const { return foreground_; }
  int background() const { return background_; }
  const Cell& At(int row, int column) const {
    return cells_[StoredRow(row) * kColumns + (column - 1)];
  }
  /// The characters of a row, trailing spaces kept (80 characters).
  std::string RowText(int row) const;

  /// Bells sounded since the last call (code 7 in a text).
  int TakeBells();
  /// Times the text area has scrolled since the grid was made; lets a
  /// writer find text it wrote earlier after the rows moved up.
  uint64_t scroll_count() const { return scroll_count_; }
  /// Changes to any cell since the last call: lets a renderer skip frames.
  bool TakeChanged();

 private:
  // The writing rule for one character of code 32 or more.
  void PutCharacter(uint8_t character);
  // Copies a run of characters of code 32 or more; returns how many it took.
  size_t PutRun(const char* text, size_t length);
  void WriteControl(uint8_t code);
  void Tabulate();
  void MoveRight();
  void MoveLeft();
  void ScrollTextArea();
  void FillRows(int first, int last);
  Cell* RowStart(int row) { return &cells_[StoredRow(row) * kColumns]; }
  // The text area is kept as a ring of 24 rows, so that scrolling moves no
  // cell: `top_` is the stored row that shows as row 1. Row 25 is stored last.
  int StoredRow(int row) const {
    return row == kRows ? kRows - 1 : (top_ + row - 1) % (kRows - 1);
  }

  std::array<Cell, kRows * kColumns> cells_;
  int top_ = 0;
  int row_ = 1;
  int column_ = 1;
  int foreground_ = 7;
  int background_ = 0;
  int bells_ = 0;
  uint64_t scroll_count_ = 0;
  bool changed_ = true;
};

}  // namespace console

#endif  // QELN_CONSOLE_SCREEN_GRID_H_
