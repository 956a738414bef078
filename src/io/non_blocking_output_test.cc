// Tests of the signal path's output on pipes: what would block is given up,
// at once or at a deadline, a reader that reads meanwhile gets every byte, a
// pipe without a reader is not waited for, and every descriptor gets its own
// flags back, also two descriptors of one open file.
#include "io/non_blocking_output.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <string>
#include <thread>

namespace io {
namespace {

int Flags(int fd) { return fcntl(fd, F_GETFL); }

class NonBlockingOutputTest : public testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(pipe(pipe_), 0); }
  void TearDown() override {
    RestoreDescriptorFlags();
    for (int fd : pipe_) {
      if (fd >= 0) close(fd);
    }
  }
  int pipe_[2];
};

TEST_F(NonBlockingOutputTest, AFullPipeTakesWhatFitsWithoutWaiting) {
  MakeNonBlocking(pipe_[1]);
  const std::string bytes(1 << 20, 'x');
  const size_t taken =
      WriteWithoutBlocking(pipe_[1], bytes.data(), bytes.size());
  EXPECT_GT(taken, 0u);
  EXPECT_LT(taken, bytes.size());
  EXPECT_EQ(WriteWithoutBlocking(pipe_[1], "y", 1), 0u);
}

TEST_F(NonBlockingOutputTest, AReaderThatReadsBeforeTheDeadlineGetsEveryByte) {
  MakeNonBlocking(pipe_[1]);
  const std::string bytes(1 << 20, 'x');
  size_t got = 0;
  std::thread reader([&] {
    char block[4096];
    for (ssize_t n; (n = read(pipe_[0], block, sizeof block)) > 0;) {
      got += static_cast<size_t>(n);
    }
  });
  const size_t written =
      WriteBefore(pipe_[1], bytes.data(), bytes.size(), DeadlineIn(60000));
  RestoreDescriptorFlags();
  close(pipe_[1]);
  reader.join();
  pipe_[1] = -1;
  EXPECT_EQ(written, bytes.size());
  EXPECT_EQ(got, bytes.size());
}

TEST_F(NonBlockingOutputTest, AReaderThatDoesNotReadGetsWhatThePipeHolds) {
  MakeNonBlocking(pipe_[1]);
  const size_t room = static_cast<size_t>(fcntl(pipe_[1], F_GETPIPE_SZ));
  const std::string bytes(2 * room, 'x');
  EXPECT_EQ(WriteBefore(pipe_[1], bytes.data(), bytes.size(), DeadlineIn(20)),
            room);
}

TEST_F(NonBlockingOutputTest, APipeWithoutAReaderIsNotWaitedFor) {
  MakeNonBlocking(pipe_[1]);
  close(pipe_[0]);
  pipe_[0] = -1;
  signal(SIGPIPE, SIG_IGN);
  EXPECT_EQ(WriteBefore(pipe_[1], "y", 1, DeadlineIn(60000)), 0u);
  signal(SIGPIPE, SIG_DFL);
}

TEST_F(NonBlockingOutputTest, FlagsComeBackAsTheyWere) {
  const int blocking = Flags(pipe_[1]);
  fcntl(pipe_[0], F_SETFL, Flags(pipe_[0]) | O_NONBLOCK);
  const int non_blocking = Flags(pipe_[0]);
  MakeNonBlocking(pipe_[1]);
  MakeNonBlocking(pipe_[0]);
  EXPECT_NE(Flags(pipe_[1]) & O_NONBLOCK, 0);
  RestoreDescriptorFlags();
  EXPECT_EQ(Flags(pipe_[1]), blocking);
  EXPECT_EQ(Flags(pipe_[0]), non_blocking);
  EXPECT_EQ(NonBlockingCount(), 0);
}

// Standard output and standard error on one terminal share their flags: the
// second descriptor finds the first one's change, and the restore, last
// first, ends with the flags from before either.
TEST_F(NonBlockingOutputTest, TwoDescriptorsOfOneFileEndAsBefore) {
  const int other = dup(pipe_[1]);
  const int before = Flags(pipe_[1]);
  MakeNonBlocking(pipe_[1]);
  MakeNonBlocking(other);
  RestoreDescriptorFlags();
  EXPECT_EQ(Flags(pipe_[1]), before);
  close(other);
}

TEST_F(NonBlockingOutputTest, ARestoreCanKeepTheEarlierOnes) {
  MakeNonBlocking(pipe_[0]);
  const int mark = NonBlockingCount();
  const int before = Flags(pipe_[1]);
  MakeNonBlocking(pipe_[1]);
  RestoreDescriptorFlags(mark);
  EXPECT_EQ(Flags(pipe_[1]), before);
  EXPECT_NE(Flags(pipe_[0]) & O_NONBLOCK, 0);
  EXPECT_EQ(NonBlockingCount(), mark);
}

}  // namespace
}  // namespace io
