// Every signal held over a few statements that the signal path must find
// either not begun or done.
//
// A signal that lands while they run waits until the hold ends, and its
// handler runs then. For a system call that cannot wait (the hold would keep
// an ending signal from ending the run for as long as it waits).
#ifndef QELN_IO_HELD_SIGNALS_H_
#define QELN_IO_HELD_SIGNALS_H_

#include <signal.h>

namespace io {

class HeldSignals {
 public:
  HeldSignals() noexcept;  // holds every signal that can be held
  ~HeldSignals() { Release(); }
  HeldSignals(const HeldSignals&) = delete;
  HeldSignals& operator=(const HeldSignals&) = delete;

  /// Ends the hold before the object goes; errno is kept.
  void Release() noexcept;

 private:
  sigset_t before_;  // the signals held before
  bool held_ = true;
};

}  // namespace io

#endif  // QELN_IO_HELD_SIGNALS_H_
