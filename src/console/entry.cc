// The entry on the grid. The entry's characters sit at consecutive cells
// from its start; the start is remembered as a row and column together with
// the grid's scroll count, so that it is found again after the text area
// has moved up. Each key rewrites the entry from its start, blanks the cells
// a shorter entry no longer uses, and puts the cursor at the position.
#include "console/entry.h"

#include <algorithm>
#include <cstdint>
#include <optional>

#include "errors/run_error.h"

namespace console {
namespace {

constexpr int kColumns = ScreenGrid::kColumns;
constexpr int kTextAreaRows = 24;

class EntryView {
 public:
  explicit EntryView(ScreenGrid& grid)
      : grid_(grid),
        start_(static_cast<int64_t>(grid.row() - 1) * kColumns +
               (grid.column() - 1)),
        scrolls_(grid.scroll_count()) {}

  void Show(const LineEditor& editor) {
    std::string cells = editor.text();
    if (cells.size() < shown_) cells.resize(shown_, ' ');
    const int64_t skip = std::max<int64_t>(0, -Start());  // scrolled away
    if (skip < static_cast<int64_t>(cells.size())) {
      MoveTo(Start() + skip);
      grid_.WriteText(std::string_view(cells).substr(skip));
    }
    shown_ = editor.text().size();
    int64_t cursor = Start() + static_cast<int64_t>(editor.position());
    if (cursor >= kTextAreaRows * kColumns) {  // the cursor needs a new row
      grid_.MoveCursor(kTextAreaRows, 1);
      grid_.WriteLineEnd();
      cursor -= kColumns;
    }
    MoveTo(std::max<int64_t>(cursor, 0));
  }

 private:
  // The cell offset of the entry's first character as the grid stands now.
  int64_t Start() const {
    const auto moved = static_cast<int64_t>(grid_.scroll_count() - scrolls_);
    return start_ - moved * kColumns;
  }
  void MoveTo(int64_t offset) {
    grid_.MoveCursor(static_cast<int>(offset / kColumns) + 1,
                     static_cast<int>(offset % kColumns) + 1);
  }

  ScreenGrid& grid_;
  int64_t start_;
  uint64_t scrolls_;
  size_t shown_ = 0;  // characters on the screen from the start
};

// The entry shown on the grid.
class GridEntryScreen : public EntryScreen {
 public:
  GridEntryScreen(ScreenGrid& grid, bool& key_row_on)
      : grid_(grid), key_row_on_(key_row_on) {}
  void WriteText(std::string_view text) override { grid_.WriteText(text); }
  void WriteLineEnd() override { grid_.WriteLineEnd(); }
  void BeginEntry() override {
    if (grid_.column() > kColumns) grid_.WriteLineEnd();  // a real cell
    view_.emplace(grid_);
  }
  void ShowEntry(const LineEditor& editor,
                 const EditOutcome& outcome) override {
    if (outcome.bell) grid_.WriteText("\a");
    if (outcome.toggle_key_row) {
      key_row_on_ = !key_row_on_;
      WriteKeyRow(grid_, key_row_on_);
    }
    view_->Show(editor);
  }
  void EndEntry(const LineEditor&) override {}

 private:
  ScreenGrid& grid_;
  bool& key_row_on_;
  std::optional<EntryView> view_;
};

// Takes one edited entry and returns its text once Enter ends it.
std::string EditEntry(EntryScreen& screen, KeySource& keys) {
  screen.BeginEntry();
  LineEditor editor;
  for (;;) {
    const CursorShape shape =
        editor.insert_mode() ? CursorShape::kBlock : CursorShape::kUnderline;
    const EditOutcome outcome = editor.Apply(keys.WaitForKey(shape));
    screen.ShowEntry(editor, outcome);
    if (outcome.end == EditOutcome::End::kBreak) {
      screen.EndEntry(editor);
      keys.EmptyKeyboardBuffer();
      throw errors::BreakRequest{};
    }
    if (outcome.end == EditOutcome::End::kEnter) {
      screen.EndEntry(editor);
      screen.WriteLineEnd();
      return editor.text();
    }
  }
}

}  // namespace

std::string ReadEntry(EntryScreen& screen, KeySource& keys,
                      std::string_view prompt) {
  for (;;) {
    screen.WriteText(prompt);
    const std::optional<std::string> value =
        TakeEntryValue(EditEntry(screen, keys));
    if (value) return *value;
    screen.WriteLineEnd();
    screen.WriteText("Redo from start");
    screen.WriteLineEnd();
  }
}

std::string ReadEntry(ScreenGrid& grid, KeySource& keys,
                      std::string_view prompt, bool& key_row_on) {
  GridEntryScreen screen(grid, key_row_on);
  return ReadEntry(screen, keys, prompt);
}

void WriteKeyRow(ScreenGrid& grid, bool on) {
  const int row = grid.row();
  const int column = std::min(grid.column(), kColumns);
  std::string cells;
  for (int key = 1; key <= 10; ++key) {
    const std::string number = on ? std::to_string(key) : "";
    cells.append(number).append(8 - number.size(), ' ');
  }
  grid.MoveCursor(ScreenGrid::kRows, 1);
  grid.WriteText(cells);
  grid.MoveCursor(row, column);
}

}  // namespace console
