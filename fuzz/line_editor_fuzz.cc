// Fuzzer of the keyboard side of the console: arbitrary terminal bytes
// through the key decoder, the keys through the line editor, and the same
// keys through whole file-name entries on a screen grid, whose cells and
// cursor show the entry as it stands after every key.
//
// The byte 255 stands for a silence (the decoder's Expire); any other byte
// is typed. Rules checked: an entry holds at most 255 characters with its
// position inside it; a character key types exactly one character or rings
// the bell and changes nothing; a refused key rings and changes nothing;
// the value of an ended entry follows the value rules; the decoder gives
// plain ASCII bytes back as themselves and holds nothing after a silence.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "console/entry.h"
#include "console/key_decoder.h"
#include "console/keys.h"
#include "console/line_editor.h"
#include "console/screen_grid.h"
#include "errors/run_error.h"
#include "fuzz/fuzz_check.h"

namespace {

using console::EditOutcome;
using console::Key;
using console::KeyName;
using fuzz::Check;

constexpr uint8_t kSilence = 255;

std::vector<Key> DecodeKeys(const uint8_t* bytes, size_t size) {
  console::KeyDecoder decoder;
  std::vector<Key> keys;
  for (size_t i = 0; i < size; ++i) {
    const bool ground = !decoder.Pending();
    const std::vector<Key> got =
        bytes[i] == kSilence ? decoder.Expire() : decoder.Feed(bytes[i]);
    if (bytes[i] == kSilence) {
      Check(!decoder.Pending(), "nothing held after a silence");
    } else if (ground && bytes[i] < 128 && bytes[i] != 27) {
      const uint8_t code = bytes[i] == 127 ? 8 : bytes[i];
      Check(got.size() == 1 && got[0] == Key::Char(code),
            "a plain byte is its own key");
    }
    Check(got.size() <= 18, "a byte gives back at most the held bytes");
    keys.insert(keys.end(), got.begin(), got.end());
  }
  const std::vector<Key> rest = decoder.Expire();
  keys.insert(keys.end(), rest.begin(), rest.end());
  return keys;
}

bool IsTypedCharacter(const Key& key) {
  if (!key.IsCharacter()) return false;
  const uint8_t c = key.character;
  return c >= 32 || c == 1 || c == 4 || (c >= 15 && c <= 17) || c == 19 ||
         (c >= 22 && c <= 26);
}

bool IsRefused(const Key& key) {
  if (key.IsCharacter()) {
    const uint8_t c = key.character;
    return c == 0 || c == 7 || c == 12 || c == 30 || c == 31;
  }
  return key.name != KeyName::kLeft && key.name != KeyName::kRight &&
         key.name != KeyName::kHome && key.name != KeyName::kEnd &&
         key.name != KeyName::kCtrlLeft && key.name != KeyName::kCtrlRight &&
         key.name != KeyName::kCtrlEnd && key.name != KeyName::kInsert &&
         key.name != KeyName::kDelete &&
         !(key.name >= KeyName::kF1 && key.name <= KeyName::kF12);
}

struct EditorState {
  std::string text;
  size_t position;
  bool insert;
  bool operator==(const EditorState&) const = default;
};

EditorState StateOf(const console::LineEditor& editor) {
  return {editor.text(), editor.position(), editor.insert_mode()};
}

void CheckTyped(const EditorState& before, const EditorState& after,
                const EditOutcome& outcome, uint8_t c) {
  const bool overtypes = !before.insert && before.position < before.text.size();
  if (outcome.bell) {
    Check(after == before && !overtypes && before.text.size() == 255,
          "a character refused only when the entry is full", after.text);
    return;
  }
  std::string want = before.text;
  if (overtypes) {
    want[before.position] = char(c);
  } else {
    want.insert(before.position, 1, char(c));
  }
  Check(after.text == want && after.position == before.position + 1,
        "a character key types one character", after.text);
}

// The value rules, checked as properties of the value against its entry.
void CheckEntryValue(const std::string& entry) {
  const std::optional<std::string> value = console::TakeEntryValue(entry);
  const size_t start = std::min(entry.find_first_not_of(" \t"), entry.size());
  const std::string rest = entry.substr(start);
  if (!rest.empty() && rest[0] == '"') {
    const size_t close = rest.find('"', 1);
    const bool clean =
        close == std::string::npos ||
        rest.find_first_not_of(" \t", close + 1) == std::string::npos;
    Check(value.has_value() == clean, "a quoted value refused when followed",
          entry);
    if (value)
      Check(*value == rest.substr(1, close - 1), "quoted value", entry);
    return;
  }
  Check(value.has_value() == (rest.find(',') == std::string::npos),
        "an unquoted value refused for a comma", entry);
  if (!value) return;
  Check(rest.compare(0, value->size(), *value) == 0 &&
            (value->empty() || value->back() != ' ') &&
            rest.find_first_not_of(' ', value->size()) == std::string::npos,
        "an unquoted value without its trailing spaces", entry);
}

void EditKeys(const std::vector<Key>& keys) {
  console::LineEditor editor;
  for (const Key& key : keys) {
    const EditorState before = StateOf(editor);
    const EditOutcome outcome = editor.Apply(key);
    const EditorState after = StateOf(editor);
    Check(after.text.size() <= 255 && after.position <= after.text.size(),
          "at most 255 characters, the position inside", after.text);
    if (IsTypedCharacter(key))
      CheckTyped(before, after, outcome, key.character);
    if (IsRefused(key)) {
      Check(outcome.bell && after == before, "a refused key changes nothing");
    }
    if (outcome.bell) {
      Check(outcome.end == EditOutcome::End::kNone, "a bell ends nothing");
    }
    if (outcome.end == EditOutcome::End::kEnter) {
      Check(after.text == before.text && !after.insert, "Enter keeps the text");
      CheckEntryValue(after.text);
      editor = console::LineEditor();
    } else if (outcome.end == EditOutcome::End::kBreak) {
      editor = console::LineEditor();
    }
  }
}

// The keys as typed at a keyboard; error 62 once they are used up. Before
// each key it checks the screen against an editor of its own that has had
// the same keys: the entry's characters at consecutive cells from where the
// entry began (found again after the text area scrolled), the cells of a
// longer earlier text blank, and the cursor at the editing position.
class FuzzKeys : public console::KeySource {
 public:
  FuzzKeys(const std::vector<Key>& keys, const console::ScreenGrid& grid)
      : keys_(keys), grid_(grid) {}
  Key WaitForKey(console::CursorShape) override {
    if (next_ == 0) {
      BeginEntry();
    } else {
      TakeKey(keys_[next_ - 1]);
    }
    if (next_ == keys_.size()) errors::RaiseError(62);
    return keys_[next_++];
  }
  void EmptyKeyboardBuffer() override {}
  bool done() const { return next_ == keys_.size(); }

 private:
  void TakeKey(const Key& key) {
    const EditOutcome outcome = editor_.Apply(key);
    if (outcome.end != EditOutcome::End::kNone) return BeginEntry();
    CheckShown();
  }
  // Called at the first key wait of each entry, right after the prompt.
  void BeginEntry() {
    editor_ = console::LineEditor();
    start_ = (grid_.row() - 1) * 80 + (grid_.column() - 1);
    scrolls_ = grid_.scroll_count();
    shown_ = 0;
  }
  void CheckShown() {
    const int start = start_ - int(grid_.scroll_count() - scrolls_) * 80;
    const std::string& text = editor_.text();
    for (size_t i = 0; i < std::max(text.size(), shown_); ++i) {
      const int at = start + int(i);
      if (at < 0) continue;  // scrolled away
      const char want = i < text.size() ? text[i] : ' ';
      Check(grid_.At(at / 80 + 1, at % 80 + 1).character == uint8_t(want),
            "the entry shown as it stands", text);
    }
    shown_ = text.size();
    const int cursor = start + int(editor_.position());
    Check(grid_.row() == cursor / 80 + 1 && grid_.column() == cursor % 80 + 1,
          "the cursor at the editing position", text);
  }

  const std::vector<Key>& keys_;
  const console::ScreenGrid& grid_;
  size_t next_ = 0;
  console::LineEditor editor_;
  int start_ = 0;
  uint64_t scrolls_ = 0;
  size_t shown_ = 0;
};

// Whole entries on the grid, one after another, until the keys run out.
void EnterOnGrid(const std::vector<Key>& keys) {
  console::ScreenGrid grid;
  FuzzKeys source(keys, grid);
  bool key_row_on = false;
  while (!source.done()) {
    try {
      const std::string value = console::ReadEntry(
          grid, source, "Filename w/o ext. (.csv):    ", key_row_on);
      Check(value.size() <= 255, "a value of at most 255 characters", value);
    } catch (const errors::BreakRequest&) {  // the next entry begins anew
    } catch (const errors::RunError& e) {
      Check(e.number == 62, "only the end of the keys stops an entry");
    }
    Check(grid.row() >= 1 && grid.row() <= 24 && grid.column() >= 1 &&
              grid.column() <= 81,
          "the entry stays in the text area");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  const std::vector<Key> keys = DecodeKeys(bytes, size);
  EditKeys(keys);
  EnterOnGrid(keys);
  return 0;
}
