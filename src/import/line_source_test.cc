// Tests of the input read forward in lines: every line end in every piece,
// lines longer than a read, and a line beyond the longest allowed.
#include "import/line_source.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <string>
#include <thread>
#include <vector>

namespace importing {
namespace {

// The lines of `bytes` written into a pipe in pieces of `piece` bytes.
std::vector<std::string> LinesOf(const std::string& bytes, std::size_t piece) {
  int fds[2];
  EXPECT_EQ(pipe(fds), 0);
  std::thread writer([&] {
    for (std::size_t at = 0; at < bytes.size(); at += piece) {
      const std::size_t size = std::min(piece, bytes.size() - at);
      EXPECT_EQ(write(fds[1], bytes.data() + at, size),
                static_cast<ssize_t>(size));
    }
    close(fds[1]);
  });
  LineSource source(fds[0]);
  std::vector<std::string> lines;
  std::string_view line;
  while (source.Next(&line)) lines.emplace_back(line);
  EXPECT_EQ(source.line_number(), static_cast<int64_t>(lines.size()));
  writer.join();
  close(fds[0]);
  return lines;
}

TEST(LineSourceTest, EveryLineEndInEveryPiece) {
  const std::string bytes = "a\r\nb\nc\rd\r\r\ne\n\nf";
  const std::vector<std::string> want = {"a", "b", "c", "d", "", "e", "", "f"};
  for (std::size_t piece : {1u, 2u, 3u, 5u, 100u}) {
    EXPECT_EQ(LinesOf(bytes, piece), want) << piece;
  }
}

TEST(LineSourceTest, LinesLongerThanARead) {
  const std::string long_line(200000, 'x');
  const std::string bytes = long_line + "\r\n" + "y\r\n" + long_line;
  EXPECT_EQ(LinesOf(bytes, 4096),
            (std::vector<std::string>{long_line, "y", long_line}));
}

TEST(LineSourceTest, ALineBeyondTheLongestIsTold) {
  // The reader stops before the writer is done with its last write.
  const auto old_action = signal(SIGPIPE, SIG_IGN);
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  std::thread writer([&] {
    const std::string block(1 << 16, 'x');
    for (int i = 0; i < 20; ++i) {
      if (write(fds[1], block.data(), block.size()) < 0) break;
    }
    close(fds[1]);
  });
  LineSource source(fds[0]);
  std::string_view line;
  EXPECT_FALSE(source.Next(&line));
  EXPECT_TRUE(source.too_long());
  close(fds[0]);
  writer.join();
  signal(SIGPIPE, old_action);
}

}  // namespace
}  // namespace importing
