// The screen's writing rule, one character at a time as it is worded: the
// yardstick the screen grid's row-at-a-time copying is fuzzed against.
//
// 25 rows of 80 cells; rows 1–24 scroll, row 25 stays; the cursor column
// runs to 81 (the wrap pending). Control codes 7, 9, 10, 11, 12, 13 and
// 28–31 act, the other codes below 32 show as characters.
#ifndef QELN_FUZZ_PLAIN_SCREEN_GRID_H_
#define QELN_FUZZ_PLAIN_SCREEN_GRID_H_

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>

#include "console/screen_grid.h"

namespace fuzz {

struct PlainScreenGrid {
  std::array<console::Cell, 25 * 80> cells{};
  int row = 1, column = 1, foreground = 7, background = 0, bells = 0;
  uint64_t scrolls = 0;

  console::Cell& At(int r, int c) { return cells[(r - 1) * 80 + (c - 1)]; }
  console::Cell Blank() const {
    return {' ', uint8_t(foreground), uint8_t(background)};
  }

  void Clear() {
    cells.fill(Blank());
    row = column = 1;
  }
  void Scroll() {
    std::copy(&At(2, 1), &At(25, 1), &At(1, 1));
    std::fill(&At(24, 1), &At(25, 1), Blank());
    ++scrolls;
  }
  void LineEnd() {
    column = 1;
    if (row == 25) {
      row = 24;
      Scroll();
    } else if (row == 24) {
      Scroll();
    } else {
      ++row;
    }
  }
  void Put(uint8_t character) {
    if (column == 81) LineEnd();
    At(row, column) = Blank();
    At(row, column).character = character;
    ++column;
  }
  void Write(std::string_view text) {
    for (const char c : text) WriteCharacter(uint8_t(c));
  }
  void WriteCharacter(uint8_t code) {
    const int shown_column = std::min(column, 80);
    switch (code) {
      case 7:
        ++bells;
        return;
      case 9:
        do {
          Put(' ');
        } while (column % 8 != 1);
        return;
      case 10:
      case 13:
        return LineEnd();
      case 11:
        row = column = 1;
        return;
      case 12:
        return Clear();
      case 28:
        if (shown_column < 80) {
          column = shown_column + 1;
        } else if (row < 24) {
          ++row, column = 1;
        } else {
          column = 80;
        }
        return;
      case 29:
        if (shown_column > 1) {
          column = shown_column - 1;
        } else if (row != 1 && row != 25) {
          --row, column = 80;
        }
        return;
      case 30:
        if (row != 1 && row != 25) --row;
        return;
      case 31:
        if (row < 24) ++row;
        return;
    }
    Put(code);
  }
};

}  // namespace fuzz

#endif  // QELN_FUZZ_PLAIN_SCREEN_GRID_H_
