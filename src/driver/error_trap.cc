// Recording an error, deciding whether the trap catches it, and the number
// that the handler shows.
#include "driver/error_trap.h"

#include <string>

namespace driver {

void ErrorTrap::RecordError(int number) {
  error_number_ = static_cast<int16_t>(number);
  error_line_ = label_;
}

bool ErrorTrap::Catch() {
  if (handler_label_ == 0 || in_handler_) return false;
  in_handler_ = true;
  return true;
}

void ErrorTrap::ResumeHandler() { in_handler_ = false; }

void ShowTrappedError(console::Console& console, int error_number) {
  // Error numbers are 1 to 255, so the sign place is always a space.
  std::string text = " ";
  text += std::to_string(error_number);
  text += ' ';
  console.WriteText(text);
  console.WriteLineEnd();
}

}  // namespace driver
