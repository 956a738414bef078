// The screen grid: the writing rule, the control codes, the line end and the
// scrolling of the text area (rows 1–24) beneath the fixed row 25.
//
// Every written character, cleared cell and scrolled-in blank row takes the
// current colours. A run of characters of code 32 or more is copied a row
// piece at a time, because a long run writes a day line about a million
// times a second.
#include "console/screen_grid.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <utility>

#include "errors/error_numbers.h"
#include "errors/run_error.h"

namespace console {
namespace {

constexpr int kTextAreaRows = 24;
constexpr int kPendingWrap = ScreenGrid::kColumns + 1;

}  // namespace

ScreenGrid::ScreenGrid() { cells_.fill(Cell{}); }

void ScreenGrid::SetTextColour(int foreground, int background) {
  if (foreground < 0 || foreground > 31 || background < 0 || background > 15) {
    errors::RaiseError(errors::kIllegalFunctionCall);
  }
  foreground_ = foreground;
  background_ = background > 7 ? background - 8 : background;
}

void ScreenGrid::ClearScreen() {
  FillRows(1, kRows);
  row_ = 1;
  column_ = 1;
}

void ScreenGrid::MoveCursor(int row, int column) {
  if (row < 1 || row > kRows || column < 1 || column > kColumns) {
    errors::RaiseError(errors::kIllegalFunctionCall);
  }
  row_ = row;
  column_ = column;
}

void ScreenGrid::WriteText(std::string_view text) {
  const char* next = text.data();
  const char* end = next + text.size();
  while (next < end) {
    const auto code = static_cast<uint8_t>(*next);
    if (code < 32) {
      WriteControl(code);
      ++next;
    } else {
      next += PutRun(next, static_cast<size_t>(end - next));
    }
  }
}

void ScreenGrid::WriteLineEnd() {
  column_ = 1;
  if (row_ == kRows) {
    row_ = kTextAreaRows;
    ScrollTextArea();
  } else if (row_ == kTextAreaRows) {
    ScrollTextArea();
  } else {
    ++row_;
  }
}

std::string ScreenGrid::RowText(int row) const {
  std::string text(kColumns, ' ');
  for (int column = 1; column <= kColumns; ++column) {
    text[column - 1] = static_cast<char>(At(row, column).character);
  }
  return text;
}

int ScreenGrid::TakeBells() { return std::exchange(bells_, 0); }

bool ScreenGrid::TakeChanged() { return std::exchange(changed_, false); }

namespace {

constexpr bool kLittleEndian = std::endian::native == std::endian::little;

// The colours of `blank` in the three words that eight cells (24 bytes)
// span, the bytes of a word in memory order from its lowest.
struct CellWords {
  explicit CellWords(Cell blank) {
    for (int k = 0; k < 8; ++k) {
      for (const int byte : {1, 2}) {
        const int at = 3 * k + byte;
        const uint64_t value = byte == 1 ? blank.foreground : blank.background;
        colours[at / 8] |= value << (8 * (at % 8));
      }
    }
  }
  // Eight cells of the characters at `text`, stored at `out`.
  void Put(const char* text, unsigned char* out) const {
    uint64_t words[3] = {colours[0], colours[1], colours[2]};
    for (int k = 0; k < 8; ++k) {
      const int at = 3 * k;
      words[at / 8] |= uint64_t{static_cast<uint8_t>(text[k])}
                       << (8 * (at % 8));
    }
    for (int w = 0; w < 3; ++w) std::memcpy(out + 8 * w, &words[w], 8);
  }
  uint64_t colours[3] = {};
};

// The characters at `text` up to `limit` or the first one below 32: eight
// at a time, the lowest byte below 32 being found exactly.
size_t RunOfPrintable(const char* text, size_t limit) {
  constexpr uint64_t kOnes = 0x0101010101010101;
  size_t n = 0;
  if constexpr (kLittleEndian) {
    for (; n + 8 <= limit; n += 8) {
      uint64_t w;
      std::memcpy(&w, text + n, 8);
      const uint64_t below = (w - kOnes * 32) & ~w & (kOnes * 0x80);
      if (below != 0) return n + std::countr_zero(below) / 8;
    }
  }
  while (n < limit && static_cast<uint8_t>(text[n]) >= 32) ++n;
  return n;
}

// The `count` characters at `text` into the cells from `cell` on, each with
// the colours of `blank`.
void PutCells(const char* text, size_t count, Cell blank, Cell* cell) {
  static_assert(sizeof(Cell) == 3);
  size_t i = 0;
  if constexpr (kLittleEndian) {
    const CellWords words(blank);
    for (; i + 8 <= count; i += 8) {
      words.Put(text + i, reinterpret_cast<unsigned char*>(cell + i));
    }
  }
  for (; i < count; ++i) {
    cell[i] = blank;
    cell[i].character = static_cast<uint8_t>(text[i]);
  }
}

}  // namespace

void ScreenGrid::PutCharacter(uint8_t character) {
  if (column_ == kPendingWrap) WriteLineEnd();
  RowStart(row_)[column_ - 1] =
      Cell{character, static_cast<uint8_t>(foreground_),
           static_cast<uint8_t>(background_)};
  ++column_;
  changed_ = true;
}

size_t ScreenGrid::PutRun(const char* text, size_t length) {
  if (column_ == kPendingWrap) WriteLineEnd();
  const size_t room = static_cast<size_t>(kPendingWrap - column_);
  const size_t limit = std::min(length, room);
  const Cell blank{' ', static_cast<uint8_t>(foreground_),
                   static_cast<uint8_t>(background_)};
  Cell* cell = RowStart(row_) + (column_ - 1);
  const size_t taken = RunOfPrintable(text, limit);
  PutCells(text, taken, blank, cell);
  column_ += static_cast<int>(taken);
  changed_ = true;
  return taken;
}

// The control codes below 32; the ones without a meaning of their own are
// shown as characters.
void ScreenGrid::WriteControl(uint8_t code) {
  switch (code) {
    case 7:
      ++bells_;
      break;
    case 9:
      Tabulate();
      break;
    case 10:
    case 13:
      WriteLineEnd();
      break;
    case 11:
      row_ = 1;
      column_ = 1;
      break;
    case 12:
      ClearScreen();
      break;
    case 28:
      MoveRight();
      break;
    case 29:
      MoveLeft();
      break;
    case 30:
      if (row_ != 1 && row_ != kRows) --row_;
      break;
    case 31:
      if (row_ < kTextAreaRows) ++row_;
      break;
    default:
      PutCharacter(code);
  }
}

// Spaces, at least one, up to the next column of the form 8k + 1.
void ScreenGrid::Tabulate() {
  do {
    PutCharacter(' ');
  } while ((column_ - 1) % 8 != 0);
}

// For codes 28 and 29 the pending-wrap column 81 counts as column 80: the
// cursor stands after the character it has just put there.
void ScreenGrid::MoveRight() {
  if (column_ < kColumns) {
    ++column_;
  } else if (row_ < kTextAreaRows) {
    ++row_;
    column_ = 1;
  } else {
    column_ = kColumns;
  }
}

void ScreenGrid::MoveLeft() {
  const int column = std::min(column_, kColumns);
  if (column > 1) {
    column_ = column - 1;
  } else if (row_ != 1 && row_ != kRows) {
    --row_;
    column_ = kColumns;
  }
}

// Rows 2–24 move up one row; row 24 becomes blank; row 25 stays. In the
// ring of text-area rows that is one step of `top_`: row 1 becomes row 24.
void ScreenGrid::ScrollTextArea() {
  top_ = (top_ + 1) % kTextAreaRows;
  FillRows(kTextAreaRows, kTextAreaRows);
  ++scroll_count_;
}

void ScreenGrid::FillRows(int first, int last) {
  const Cell blank{' ', static_cast<uint8_t>(foreground_),
                   static_cast<uint8_t>(background_)};
  static constexpr std::array<char, kColumns> kSpaces = [] {
    std::array<char, kColumns> spaces{};
    spaces.fill(' ');
    return spaces;
  }();
  for (int row = first; row <= last; ++row) {
    PutCells(kSpaces.data(), kColumns, blank, RowStart(row));
  }
  changed_ = true;
}

}  // namespace console
