// The error trap of the daily loop, and ErrorNumber and ErrorLine.
//
// The run passes its statement labels (1000, 4000, 5000, 5010) as it goes;
// an error takes the last label passed as its ErrorLine, 0 ahead of label
// 1000. The trap is armed at the top of every pass of the daily loop and
// never disarmed; an error is caught when the trap is armed and the handler
// is not already holding one (the in-handler flag).
#ifndef QELN_DRIVER_ERROR_TRAP_H_
#define QELN_DRIVER_ERROR_TRAP_H_

#include <cstdint>

#include "console/console.h"

namespace driver {

inline constexpr int kLoopLabel = 1000;
inline constexpr int kFinishLabel = 4000;
inline constexpr int kHandlerLabel = 5000;
inline constexpr int kHandlerEndLabel = 5010;

class ErrorTrap {
 public:
  /// The run reaches a statement label.
  void PassLabel(int label) { label_ = static_cast<int16_t>(label); }
  /// Sets the handler label to 5000; nothing disarms it.
  void Arm() { handler_label_ = kHandlerLabel; }
  /// Sets ErrorNumber and ErrorLine for an error raised now.
  void RecordError(int number);
  /// Decides on the error just recorded: true when the handler takes it,
  /// which sets the in-handler flag.
  bool Catch();
  /// Label 5000 resuming at label 5010: the error counts as handled.
  void ResumeHandler();

  int ErrorNumber() const { return error_number_; }
  int ErrorLine() const { return error_line_; }
  int handler_label() const { return handler_label_; }
  bool in_handler() const { return in_handler_; }

 private:
  int16_t label_ = 0;
  int16_t error_number_ = 0;
  int16_t error_line_ = 0;
  int16_t handler_label_ = 0;
  bool in_handler_ = false;
};

/// The handler's report at label 5010: the number as every number is printed
/// (a space for the sign, the digits, a space), then a line end.
void ShowTrappedError(console::Console& console, int error_number);

}  // namespace driver

#endif  // QELN_DRIVER_ERROR_TRAP_H_
