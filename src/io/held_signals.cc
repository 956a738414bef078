// The hold: the signal mask set and given back.
#include "io/held_signals.h"

#include <errno.h>

namespace io {

HeldSignals::HeldSignals() noexcept {
  sigset_t all;
  sigfillset(&all);
  sigprocmask(SIG_BLOCK, &all, &before_);
}

void HeldSignals::Release() noexcept {
  if (!held_) return;
  held_ = false;
  const int saved_errno = errno;
  sigprocmask(SIG_SETMASK, &before_, nullptr);
  errno = saved_errno;
}

}  // namespace io
