// Tests of the accounted write with real signals in a child process: a
// signal during a write that waits for a reader ends the run only once the
// write's count is known, and that count is exactly what the reader got.
#include "io/accounted_write.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <string>

namespace io {
namespace {

std::atomic<int64_t> progress{0};
int report_fd = -1;

[[noreturn]] void ReportProgress(int signal_number) {
  const int64_t count = progress.load();
  if (write(report_fd, &count, sizeof count) != sizeof count) _exit(2);
  _exit(signal_number);
}

extern "C" void OnUsr1(int signal_number) {
  if (HoldSignalForWrite(signal_number)) return;
  ReportProgress(signal_number);
}

TEST(AccountedWriteTest, NoWriteUnderWayHoldsNothing) {
  EXPECT_FALSE(HoldSignalForWrite(SIGUSR1));
}

// The write is bigger than the pipe, so it waits for a reader that comes
// only after the signal.
TEST(AccountedWriteTest, SignalDuringAWaitingWriteGetsItsExactCount) {
  int data[2], report[2];
  ASSERT_EQ(pipe(data), 0);
  ASSERT_EQ(pipe(report), 0);
  const pid_t pid = fork();
  if (pid == 0) {
    close(data[0]);
    close(report[0]);
    report_fd = report[1];
    SetSignalEnding(ReportProgress);
    struct sigaction action = {};
    action.sa_handler = OnUsr1;
    sigaction(SIGUSR1, &action, nullptr);  // no SA_RESTART
    const std::string bytes(1 << 20, 'x');
    AccountedWrite(data[1], bytes.data(), bytes.size(), progress);
    _exit(3);  // the held signal never let the write return here
  }
  close(data[1]);
  close(report[1]);
  usleep(200'000);
  kill(pid, SIGUSR1);
  int64_t reported = -1;
  ASSERT_EQ(read(report[0], &reported, sizeof reported),
            ssize_t{sizeof reported});
  int64_t received = 0;
  char block[65536];
  for (ssize_t n; (n = read(data[0], block, sizeof block)) > 0;) received += n;
  int status = 0;
  waitpid(pid, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == SIGUSR1) << status;
  EXPECT_GT(received, 0);
  EXPECT_EQ(reported, received);
  close(data[0]);
  close(report[0]);
}

}  // namespace
}  // namespace io
