// The line editor: the key table of the file-name entry.
//
// Each key maps to one action; the control codes stand for the same actions
// as the editing keys (Ctrl+K for Home, Ctrl+] for Left and so on); only the
// editing keys themselves, Enter, Ctrl+J, Esc and Ctrl+C set overtype again.
#include "console/line_editor.h"

namespace console {

enum class EditAction : uint8_t {
  kType,
  kEnter,
  kLineFeed,
  kBackspace,
  kDelete,
  kLeft,
  kRight,
  kHome,
  kEnd,
  kWordLeft,
  kWordRight,
  kDeleteToEnd,
  kErase,
  kTab,
  kSwitchMode,
  kSwitchKeyRow,
  kBreak,
  kIgnore,
  kRefuse,
};

namespace {

using Action = EditAction;

// The action of each control code, by the letter of its Ctrl key.
// clang-format off
constexpr Action kControlActions[32] = {
    Action::kRefuse,     Action::kType,         Action::kWordLeft,   // 0 A B
    Action::kBreak,      Action::kType,         Action::kDeleteToEnd,  // C D E
    Action::kWordRight,  Action::kRefuse,       Action::kBackspace,  // F G H
    Action::kTab,        Action::kLineFeed,     Action::kHome,       // I J K
    Action::kRefuse,     Action::kEnter,        Action::kEnd,        // L M N
    Action::kType,       Action::kType,         Action::kType,       // O P Q
    Action::kSwitchMode, Action::kType,         Action::kSwitchKeyRow,  // R S T
    Action::kErase,      Action::kType,         Action::kType,       // U V W
    Action::kType,       Action::kType,         Action::kType,       // X Y Z
    Action::kErase,      Action::kRight,        Action::kLeft,       // Esc \ ]
    Action::kRefuse,     Action::kRefuse,                            // ^ _
};
// clang-format on

Action ActionOf(Key key) {
  switch (key.name) {
    case KeyName::kCharacter:
      return key.character < 32 ? kControlActions[key.character]
                                : Action::kType;
    case KeyName::kLeft:
      return Action::kLeft;
    case KeyName::kRight:
      return Action::kRight;
    case KeyName::kHome:
      return Action::kHome;
    case KeyName::kEnd:
      return Action::kEnd;
    case KeyName::kCtrlLeft:
      return Action::kWordLeft;
    case KeyName::kCtrlRight:
      return Action::kWordRight;
    case KeyName::kCtrlEnd:
      return Action::kDeleteToEnd;
    case KeyName::kInsert:
      return Action::kSwitchMode;
    case KeyName::kDelete:
      return Action::kDelete;
    default:
      return key.name >= KeyName::kF1 && key.name <= KeyName::kF12
                 ? Action::kIgnore
                 : Action::kRefuse;
  }
}

bool IsWordCharacter(char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') ||
         (c >= 'a' && c <= 'z');
}

// The keys that set overtype mode again, whatever else they do: the editing
// keys themselves, Enter, Ctrl+J, Esc and Ctrl+C; the Ctrl-letter forms of
// the editing keys keep the mode.
bool SetsOvertype(Key key) {
  switch (key.name) {
    case KeyName::kCharacter:
      return key.character == 13 || key.character == 10 ||
             key.character == 27 || key.character == 3;
    case KeyName::kHome:
    case KeyName::kEnd:
    case KeyName::kLeft:
    case KeyName::kRight:
    case KeyName::kCtrlLeft:
    case KeyName::kCtrlRight:
    case KeyName::kCtrlEnd:
      return true;
    default:
      return false;
  }
}

}  // namespace

EditOutcome LineEditor::Apply(Key key) {
  const Action action = ActionOf(key);
  if (SetsOvertype(key)) insert_mode_ = false;
  return Perform(action, key.character);
}

bool LineEditor::Type(uint8_t character) {
  const char c = static_cast<char>(character);
  if (!insert_mode_ && position_ < text_.size()) {
    text_[position_++] = c;
    return true;
  }
  if (text_.size() >= kMaxLength) return false;
  text_.insert(text_.begin() + static_cast<std::ptrdiff_t>(position_++), c);
  return true;
}

EditOutcome LineEditor::Perform(Action action, uint8_t character) {
  EditOutcome outcome;
  switch (action) {
    case Action::kType:
      outcome.bell = !Type(character);
      break;
    case Action::kTab:
      for (size_t n = 8 - position_ % 8; n > 0; --n) {
        if (!Type(' ')) outcome.bell = true;
      }
      break;
    case Action::kEnter:
      outcome.end = EditOutcome::End::kEnter;
      break;
    case Action::kBreak:
      outcome.end = EditOutcome::End::kBreak;
      break;
    case Action::kBackspace:
      if (position_ > 0) {
        text_.erase(--position_, 1);
      } else if (!text_.empty()) {
        text_.erase(0, 1);
      }
      break;
    case Action::kDelete:
      if (position_ < text_.size()) text_.erase(position_, 1);
      break;
    case Action::kDeleteToEnd:
      text_.resize(position_);
      break;
    case Action::kErase:
      text_.clear();
      position_ = 0;
      break;
    case Action::kSwitchMode:
      insert_mode_ = !insert_mode_;
      break;
    case Action::kSwitchKeyRow:
      outcome.toggle_key_row = true;
      break;
    case Action::kRefuse:
      outcome.bell = true;
      break;
    case Action::kLineFeed:
    case Action::kIgnore:
      break;
    default:
      return PerformMove(action);
  }
  return outcome;
}

EditOutcome LineEditor::PerformMove(Action action) {
  EditOutcome outcome;
  switch (action) {
    case Action::kLeft:
      if (position_ > 0) --position_;
      break;
    case Action::kRight:
      if (position_ < text_.size()) {
        ++position_;
      } else {
        outcome.bell = !Type(' ');  // at the end Right types a space
      }
      break;
    case Action::kHome:
      position_ = 0;
      break;
    case Action::kEnd:
      position_ = text_.size();
      break;
    case Action::kWordLeft:
      MoveWordLeft();
      break;
    case Action::kWordRight:
      MoveWordRight();
      break;
    default:
      break;
  }
  return outcome;
}

void LineEditor::MoveWordLeft() {
  while (position_ > 0 && !IsWordCharacter(text_[position_ - 1])) --position_;
  while (position_ > 0 && IsWordCharacter(text_[position_ - 1])) --position_;
}

void LineEditor::MoveWordRight() {
  const size_t n = text_.size();
  while (position_ < n && IsWordCharacter(text_[position_])) ++position_;
  while (position_ < n && !IsWordCharacter(text_[position_])) ++position_;
}

std::optional<std::string> TakeEntryValue(std::string_view entry) {
  const size_t start = entry.find_first_not_of(" \t");
  if (start == std::string_view::npos) return std::string();
  if (entry[start] == '"') {
    const size_t close = entry.find('"', start + 1);
    if (close == std::string_view::npos) {
      return std::string(entry.substr(start + 1));
    }
    if (entry.find_first_not_of(" \t", close + 1) != std::string_view::npos) {
      return std::nullopt;
    }
    return std::string(entry.substr(start + 1, close - start - 1));
  }
  const std::string_view value = entry.substr(start);
  if (value.find(',') != std::string_view::npos) return std::nullopt;
  return std::string(value.substr(0, value.find_last_not_of(' ') + 1));
}

}  // namespace console
