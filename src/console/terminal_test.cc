// Tests of the terminal on a pseudo-terminal: a run whose terminal is slow
// to take its output must still end with the last frame on the screen.
#include "console/terminal.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

// openpty is in <pty.h> on Linux, <util.h> on macOS, <libutil.h> on FreeBSD.
#if defined(__APPLE__)
#include <util.h>
#elif defined(__FreeBSD__)
#include <libutil.h>
#else
#include <pty.h>
#endif

namespace console {
namespace {

// In a child on the pseudo-terminal: many full frames, then the last one.
[[noreturn]] void DrawFrames(int terminal) {
  dup2(terminal, STDIN_FILENO);
  dup2(terminal, STDOUT_FILENO);
  close(terminal);
  {
    Terminal screen;
    ScreenGrid grid;
    for (int line = 0; line < 300; ++line) {
      grid.WriteText(std::string(79, static_cast<char>('a' + line % 26)));
      grid.WriteLineEnd();
      screen.Present(grid, CursorShape::kHidden, true);
    }
    grid.WriteText("LASTFRAME");
    screen.Present(grid, CursorShape::kHidden, true);
  }
  _exit(0);
}

// Everything the child sends, read only once the terminal's buffer has been
// full for a while.
std::string ReadAllLate(int master) {
  usleep(300'000);
  std::string bytes;
  char block[4096];
  for (;;) {
    struct pollfd p = {master, POLLIN, 0};
    if (poll(&p, 1, 2000) <= 0) break;
    const ssize_t n = read(master, block, sizeof block);
    if (n <= 0) break;  // EIO once the child has gone
    bytes.append(block, static_cast<size_t>(n));
  }
  return bytes;
}

// Everything a child drawing frames sends to a pseudo-terminal of 25 by 80,
// left non-blocking or not.
std::string FramesOnPseudoTerminal(bool non_blocking) {
  int master, terminal;
  winsize size = {25, 80, 0, 0};
  if (openpty(&master, &terminal, nullptr, nullptr, &size) != 0) return "";
  if (non_blocking) {
    fcntl(terminal, F_SETFL, fcntl(terminal, F_GETFL) | O_NONBLOCK);
  }
  const pid_t child = fork();
  if (child == 0) DrawFrames(terminal);
  close(terminal);
  const std::string bytes = ReadAllLate(master);
  int status = 0;
  waitpid(child, &status, 0);
  close(master);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? bytes : "";
}

// A terminal left non-blocking by whoever started the run: a frame that
// finds the terminal's buffer full waits for room instead of being cut, so
// the terminal gets the same bytes as a blocking one.
TEST(TerminalTest, NonBlockingTerminalGetsEveryFrame) {
  const std::string blocking = FramesOnPseudoTerminal(false);
  const std::string non_blocking = FramesOnPseudoTerminal(true);
  ASSERT_NE(blocking.find("LASTFRAME"), std::string::npos);
  EXPECT_TRUE(non_blocking == blocking)
      << non_blocking.size() << " bytes of " << blocking.size();
}

// What a child that shows one frame and gives the terminal back sends to a
// pseudo-terminal of `rows` by `columns`.
std::string OneFrameAndExit(unsigned short rows, unsigned short columns) {
  int master, terminal;
  winsize size = {rows, columns, 0, 0};
  if (openpty(&master, &terminal, nullptr, nullptr, &size) != 0) return "";
  const pid_t child = fork();
  if (child == 0) {
    dup2(terminal, STDIN_FILENO);
    dup2(terminal, STDOUT_FILENO);
    close(terminal);
    {
      Terminal screen;
      ScreenGrid grid;
      grid.WriteText("X");
      screen.Present(grid, CursorShape::kHidden, true);
    }
    _exit(0);
  }
  close(terminal);
  const std::string bytes = ReadAllLate(master);
  waitpid(child, nullptr, 0);
  close(master);
  return bytes;
}

// The shell's prompt comes next: on a fresh line below the screen's row 25,
// or below the last row of a terminal too small to show it.
TEST(TerminalTest, ExitLeavesTheCursorOnAFreshLineBelowTheScreen) {
  struct Case {
    unsigned short rows, columns;
    const char* cursor;
  } cases[] = {
      {25, 80, "\x1b[25;1H\r\n"},
      {40, 120, "\x1b[25;1H\r\n"},
      {20, 80, "\x1b[20;1H\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rows);
    const std::string bytes = OneFrameAndExit(c.rows, c.columns);
    const std::string exit_bytes =
        std::string("\x1b[0m\x1b[?25h\x1b[0 q") + c.cursor;
    ASSERT_GE(bytes.size(), exit_bytes.size());
    EXPECT_EQ(bytes.substr(bytes.size() - exit_bytes.size()), exit_bytes);
  }
}

}  // namespace
}  // namespace console
