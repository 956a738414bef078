// The hold: a signal raised inside it runs its handler only once it ends,
// and the mask is as before.
#include "io/held_signals.h"

#include <gtest/gtest.h>

#include <csignal>

namespace io {
namespace {

volatile std::sig_atomic_t handled = 0;

extern "C" void CountSignal(int) { handled = handled + 1; }

TEST(HeldSignalsTest, ASignalInsideRunsWhenTheHoldEnds) {
  struct sigaction count = {};
  count.sa_handler = CountSignal;
  struct sigaction before = {};
  ASSERT_EQ(sigaction(SIGUSR1, &count, &before), 0);
  sigset_t mask_before;
  sigprocmask(SIG_SETMASK, nullptr, &mask_before);
  handled = 0;
  {
    HeldSignals held;
    raise(SIGUSR1);
    EXPECT_EQ(handled, 0);
    errno = EPIPE;
    held.Release();
    EXPECT_EQ(errno, EPIPE);
    EXPECT_EQ(handled, 1);
    held.Release();  // once only
  }
  {
    HeldSignals held;
    raise(SIGUSR1);
    EXPECT_EQ(handled, 1);
  }
  EXPECT_EQ(handled, 2);
  sigset_t mask_after;
  sigprocmask(SIG_SETMASK, nullptr, &mask_after);
  EXPECT_EQ(sigismember(&mask_after, SIGUSR1),
            sigismember(&mask_before, SIGUSR1));
  sigaction(SIGUSR1, &before, nullptr);
}

}  // namespace
}  // namespace io
