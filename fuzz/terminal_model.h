// A terminal that understands only what the frame renderer may send: the
// screen the renderer's bytes leave behind, to be compared with the frame.
//
// Cells hold a glyph and a colour pair in the PC palette (-1 for the
// terminal's default colours after ESC [ 0 m). Known sequences: cursor
// show and hide, default colours, clear, cursor position, colours, cursor
// shape; the bell. Anything else (another control byte, an unknown
// sequence, a glyph without a known cursor or colours, a cursor beyond the
// screen) is a broken rule.
#ifndef QELN_FUZZ_TERMINAL_MODEL_H_
#define QELN_FUZZ_TERMINAL_MODEL_H_

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_check.h"

namespace fuzz {

struct TerminalCell {
  char glyph[4] = {'?'};  // unknown contents until painted
  uint8_t length = 1;
  int8_t foreground = -2;
  int8_t background = -2;

  std::string_view Glyph() const { return {glyph, length}; }
};

class TerminalModel {
 public:
  TerminalModel(int rows, int columns)
      : rows_(rows), columns_(columns), cells_(size_t(rows * columns)) {}

  void Apply(std::string_view bytes) {
    bells_ = 0;
    for (size_t at = 0; at < bytes.size();) {
      const unsigned char b = bytes[at];
      if (b == 0x1b) {
        at = Sequence(bytes, at);
      } else if (b == '\a') {
        ++bells_, ++at;
      } else {
        Check(b >= 0x20 && b != 0x7f, "no control byte in a frame", bytes);
        const size_t length = b < 0x80 ? 1 : b >= 0xf0 ? 4 : b >= 0xe0 ? 3 : 2;
        Put(bytes.substr(at, length));
        at += length;
      }
    }
  }

  const TerminalCell& At(int row, int column) const {
    return cells_[size_t((row - 1) * columns_ + (column - 1))];
  }
  bool cursor_shown() const { return shown_; }
  int row() const { return row_; }
  int column() const { return column_; }
  int shape() const { return shape_; }
  int bells() const { return bells_; }

 private:
  // The PC palette and the terminal's ANSI order trade red and blue.
  static int PcColour(int ansi) {
    return ((ansi & 1) << 2) | (ansi & 2) | ((ansi & 4) >> 2);
  }

  size_t Sequence(std::string_view bytes, size_t at) {
    Check(at + 1 < bytes.size() && bytes[at + 1] == '[', "CSI only", bytes);
    const size_t first = at + 2;
    size_t end = first;
    while (end < bytes.size() && (bytes[end] < 0x40 || bytes[end] > 0x7e)) {
      ++end;
    }
    Check(end < bytes.size(), "a complete sequence", bytes);
    Perform(bytes.substr(first, end - first), bytes[end]);
    return end + 1;
  }

  void Perform(std::string_view p, char final) {
    if (final == 'l' || final == 'h') {
      Check(p == "?25", "only the cursor's visibility", p);
      shown_ = final == 'h';
    } else if (final == 'J') {
      Check(p == "2", "clear the whole screen", p);
      for (TerminalCell& cell : cells_) {
        cell = {{' '}, 1, int8_t(foreground_), int8_t(background_)};
      }
    } else if (final == 'H') {
      const size_t semicolon = p.find(';');
      row_ = std::stoi(std::string(p.substr(0, semicolon)));
      column_ = std::stoi(std::string(p.substr(semicolon + 1)));
      Check(row_ >= 1 && row_ <= rows_ && column_ >= 1 && column_ <= columns_,
            "a cursor position on the screen", p);
    } else if (final == 'm') {
      Colours(p);
    } else {
      Check(final == 'q' && (p == "2 " || p == "4 "), "a cursor shape", p);
      shape_ = p[0] - '0';
    }
  }

  void Colours(std::string_view p) {
    if (p == "0") {
      foreground_ = background_ = -1;
      return;
    }
    int fg = 0, bg = 0, blink = 0;
    const std::string text(p);
    const int n = std::sscanf(text.c_str(), "0;%d;%d;%d", &fg, &bg, &blink);
    Check((n == 2 || (n == 3 && blink == 5)) &&
              ((fg >= 30 && fg <= 37) || (fg >= 90 && fg <= 97)) && bg >= 40 &&
              bg <= 47,
          "colours of the palette", p);
    foreground_ = PcColour(fg % 10) + (fg >= 90 ? 8 : 0) + (n == 3 ? 16 : 0);
    background_ = PcColour(bg - 40);
  }

  void Put(std::string_view glyph) {
    Check(column_ >= 1 && column_ <= columns_, "a glyph at a known place");
    Check(foreground_ >= 0, "a glyph in known colours");
    TerminalCell& cell = cells_[size_t((row_ - 1) * columns_ + (column_ - 1))];
    Check(glyph.size() <= sizeof cell.glyph, "a glyph of one character");
    std::copy(glyph.begin(), glyph.end(), cell.glyph);
    cell.length = uint8_t(glyph.size());
    cell.foreground = int8_t(foreground_);
    cell.background = int8_t(background_);
    // Past the last column the cursor is nowhere until positioned again.
    column_ = column_ == columns_ ? 0 : column_ + 1;
  }

  int rows_, columns_;
  std::vector<TerminalCell> cells_;
  int row_ = 0, column_ = 0;  // 0: not known
  int foreground_ = -2, background_ = -2;
  bool shown_ = true;
  int shape_ = 0;
  int bells_ = 0;
};

}  // namespace fuzz

#endif  // QELN_FUZZ_TERMINAL_MODEL_H_
