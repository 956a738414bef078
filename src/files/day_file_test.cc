// Tests of the day file on real files in a temporary folder: the exact bytes
// through the 512-byte buffer, the replacement of an old file, the failures
// at opening and at a block write (a full disk through /dev/full and through
// a file-size limit, a file that may not be written, run as an unprivileged
// user), the refusal of a day file that the run reads or that another run
// holds (and the devices and FIFOs that several runs share), and the flush
// of the signal path, also under real signals, into a file and into a pipe,
// and into a pipe that nobody reads.
#include "files/day_file.h"

#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "errors/run_error.h"
#include "io/accounted_write.h"
#include "io/non_blocking_output.h"
#include "testing/error_of.h"
#include "testing/temp_folder.h"

namespace files {
namespace {

using test_support::ErrorOf;

constexpr int kFileAlreadyOpen = 55;
constexpr int kDiskFull = 61;
constexpr int kPermissionDenied = 70;
constexpr int kPathFileAccessError = 75;

// A line of `size` printable bytes that differs from line to line.
std::string MakeLine(size_t size, size_t seed) {
  std::string line(size, ' ');
  for (size_t i = 0; i < size; ++i) line[i] = "0123456789,. -"[(i + seed) % 14];
  return line;
}

std::vector<std::string> MakeLines(const std::vector<size_t>& sizes) {
  std::vector<std::string> lines;
  for (size_t size : sizes) lines.push_back(MakeLine(size, lines.size()));
  return lines;
}

std::string WithLineEnds(const std::vector<std::string>& lines) {
  std::string bytes;
  for (const std::string& line : lines) bytes += line + "\r\n";
  return bytes;
}

std::string FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

int64_t FileSize(const std::string& path) {
  struct stat status;
  return stat(path.c_str(), &status) == 0 ? status.st_size : -1;
}

void MakeFile(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// Root may write a read-only file, so access cases run as user "nobody".
bool DropPrivileges() {
  if (geteuid() != 0) return true;
  return setgroups(0, nullptr) == 0 && setgid(65534) == 0 && setuid(65534) == 0;
}

// Runs `body` in a child process and returns its exit status.
int RunInChild(const std::function<int()>& body, bool unprivileged = false) {
  const pid_t pid = fork();
  if (pid == 0) _exit(!unprivileged || DropPrivileges() ? body() : 100);
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

class DayFileTest : public testing::Test {
 protected:
  void SetUp() override {
    chmod(folder_.path().c_str(), 0777);  // open to the unprivileged child
  }

  std::string Base(const std::string& name) const {
    return folder_.PathOf(name);
  }

  test_support::TempFolder folder_;
};

// The disk holds whole blocks only, and a full buffer goes out only when the
// next byte arrives.
int64_t BytesOnDisk(int64_t bytes_taken) {
  return bytes_taken == 0 ? 0 : (bytes_taken - 1) / 512 * 512;
}

TEST_F(DayFileTest, WritesExactBytesInWholeBlocks) {
  struct Case {
    const char* name;
    std::vector<size_t> sizes;
  };
  const Case kCases[] = {
      {"no line", {}},
      {"a site line", {29}},
      {"empty lines", {0, 0, 0}},
      {"a line that fills the buffer exactly", {510, 105}},
      {"a line one byte over the buffer", {511, 105}},
      {"site, header and day lines across blocks",
       {29, 104, 105, 105, 105, 105, 105, 105, 105, 105, 105, 105}},
      {"many day lines", std::vector<size_t>(300, 105)},
      {"an overflowing line written unbroken", {105, 1300, 105}},
      {"a line of several blocks", {3000}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    const std::vector<std::string> lines = MakeLines(c.sizes);
    const std::string path = Base("STN.day");
    DayFile day_file;
    day_file.Open(Base("STN"));
    EXPECT_TRUE(day_file.IsOpen());
    EXPECT_EQ(FileSize(path), 0);
    int64_t taken = 0;
    std::vector<int64_t> ends;
    for (const std::string& line : lines) {
      day_file.WriteDayLine(line);
      taken += static_cast<int64_t>(line.size()) + 2;
      ends.push_back(taken);
      ASSERT_EQ(FileSize(path), BytesOnDisk(taken)) << "after byte " << taken;
      // The whole lines are those that end within the bytes on the disk.
      ASSERT_EQ(day_file.WholeLines(),
                std::upper_bound(ends.begin(), ends.end(), BytesOnDisk(taken)) -
                    ends.begin());
    }
    day_file.Close();
    EXPECT_FALSE(day_file.IsOpen());
    EXPECT_EQ(FileBytes(path), WithLineEnds(lines));
    EXPECT_EQ(day_file.WholeLines(), static_cast<int64_t>(lines.size()));
  }
}

TEST_F(DayFileTest, ReplacesALongerOldFileCompletely) {
  const std::vector<std::string> kTwoDays = {
      " STN,  40, -105.08,  1000,  2",
      "  CalDate, DOY,   Rs,    Tx,    Tn,    U2,    Td,   ETo,   ETr,    HS, "
      "   Rn,    Ho,   LEo,    Hr,   LEr",
      "  6/29/98, 180,  25.0,  30.0,  15.0,   2.0,  10.0,   6.0,   7.8,   "
      "6.1,  14.4,  -0.4,  14.8,  -4.6,  19.0",
      "  6/30/98, 181,  26.3,  31.2,  14.6,   1.8,   9.4,   6.2,   8.0,   "
      "6.5,  14.9,  -0.4,  15.3,  -4.6,  19.5",
  };
  struct Case {
    const char* name;
    std::vector<std::string> lines;
    size_t size;
  };
  const Case kCases[] = {
      {"a run ended before the site line", {}, 0},
      {"a run of two days", kTwoDays, 351},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    const std::string path = Base("STN.day");
    MakeFile(path, std::string(5000, 'x') + "\x1a");
    DayFile day_file;
    day_file.Open(Base("STN"));
    for (const std::string& line : c.lines) day_file.WriteDayLine(line);
    day_file.Close();
    const std::string bytes = FileBytes(path);
    EXPECT_EQ(bytes, WithLineEnds(c.lines));
    EXPECT_EQ(bytes.size(), c.size);
    EXPECT_EQ(bytes.find('\x1a'), std::string::npos);
  }
}

TEST_F(DayFileTest, FullDiskGives61OnceAndClosesTheFile) {
  struct Case {
    const char* name;
    const char* base;
    int lines;         // 105-character lines written
    int raising_line;  // the line whose block write fails, -1 for the close
  };
  const Case kCases[] = {
      {"at the first block write", "block", 8, 4},
      {"at the close, fewer than 512 bytes in all", "close", 2, -1},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    const std::string base = Base(c.base);
    ASSERT_EQ(symlink("/dev/full", (base + ".day").c_str()), 0);
    DayFile day_file;
    day_file.Open(base);
    const std::string line = MakeLine(105, 0);
    for (int i = 0; i < c.lines; ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(ErrorOf([&] { day_file.WriteDayLine(line); }),
                i == c.raising_line ? kDiskFull : 0);
      EXPECT_EQ(day_file.IsOpen(), c.raising_line < 0 || i < c.raising_line);
    }
    EXPECT_EQ(ErrorOf([&] { day_file.Close(); }),
              c.raising_line < 0 ? kDiskFull : 0);
    EXPECT_FALSE(day_file.IsOpen());
    EXPECT_EQ(ErrorOf([&] { day_file.Close(); }), 0);
    EXPECT_EQ(day_file.WholeLines(), 0);
  }
}

// A file-size limit is a disk that fills up part-way through a block: the
// file is cut back to its last line end, whether the block went out for a
// line or at the close, and nothing is written after the failure.
TEST_F(DayFileTest, FullDiskCutsTheFileBackToItsLastLineEnd) {
  struct Case {
    const char* name;
    rlim_t limit;
    int failing_line;  // the line whose block write fails; -1: the close
    size_t kept;       // bytes left: whole lines of 107 bytes
  };
  const Case kCases[] = {
      {"inside a line of the second block", 700, 9, 642},
      {"at a line end", 642, 9, 642},
      {"inside the first line", 50, 4, 0},
      {"at the close", 900, -1, 856},
  };
  const std::vector<std::string> lines =
      MakeLines(std::vector<size_t>(14, 105));
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    const std::string base = Base("STN");
    const int status = RunInChild([&] {
      signal(SIGXFSZ, SIG_IGN);
      struct rlimit limit;
      getrlimit(RLIMIT_FSIZE, &limit);
      const rlim_t unlimited = limit.rlim_cur;
      limit.rlim_cur = c.limit;
      if (setrlimit(RLIMIT_FSIZE, &limit) != 0) return 1;
      DayFile day_file;
      day_file.Open(base);
      // Nine lines leave 451 bytes for the close after the first block; a
      // tenth sends the second block.
      const int written = c.failing_line < 0 ? 9 : 10;
      for (int i = 0; i < written; ++i) {
        const int number = ErrorOf([&] { day_file.WriteDayLine(lines[i]); });
        if (number != (i == c.failing_line ? kDiskFull : 0)) return 2;
      }
      if (c.failing_line < 0) {
        if (ErrorOf([&] { day_file.Close(); }) != kDiskFull) return 3;
      } else {
        limit.rlim_cur = unlimited;
        setrlimit(RLIMIT_FSIZE, &limit);
        for (int i = written; i < 14; ++i) day_file.WriteDayLine(lines[i]);
        day_file.Close();
      }
      if (day_file.WholeLines() != static_cast<int64_t>(c.kept / 107)) return 5;
      return day_file.IsOpen() ? 4 : 0;
    });
    EXPECT_EQ(status, 0);
    EXPECT_EQ(FileBytes(base + ".day"), WithLineEnds(lines).substr(0, c.kept));
  }
}

TEST_F(DayFileTest, OpeningFailuresGiveTheirNumbers) {
  struct Case {
    const char* name;
    const char* base;
    std::function<void(const std::string& folder)> prepare;
    int number;
    bool no_file_handles = false;
  };
  const Case kCases[] = {
      {"a read-only day file", "ro",
       [](const std::string& folder) {
         MakeFile(folder + "/ro.day", "old\r\n");
         chmod((folder + "/ro.day").c_str(), 0444);
       },
       kPathFileAccessError},
      {"a folder of that name", "dir",
       [](const std::string& folder) {
         mkdir((folder + "/dir.day").c_str(), 0777);
       },
       kPathFileAccessError},
      {"a folder that may not be written", "locked/STN",
       [](const std::string& folder) {
         mkdir((folder + "/locked").c_str(), 0555);
       },
       kPathFileAccessError},
      {"a missing folder", "missing/STN", [](const std::string&) {}, 76},
      {"a file in place of a folder", "plain/STN",
       [](const std::string& folder) { MakeFile(folder + "/plain", "x"); }, 76},
      {"no file handle left", "STN", [](const std::string&) {}, 67, true},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    c.prepare(folder_.path());
    const std::string base = Base(c.base);
    const int status = RunInChild(
        [&] {
          const struct rlimit none = {0, 0};
          if (c.no_file_handles) setrlimit(RLIMIT_NOFILE, &none);
          DayFile day_file;
          const int number = ErrorOf([&] { day_file.Open(base); });
          return day_file.IsOpen() ? 1 : number;
        },
        /*unprivileged=*/true);
    EXPECT_EQ(status, c.number);
  }
  EXPECT_EQ(FileBytes(Base("ro.day")), "old\r\n");
}

// A regular day file that is a file the run reads, or that another run
// holds, is refused before a byte of it changes.
TEST_F(DayFileTest, RefusedDayFileKeepsEveryByte) {
  struct Case {
    const char* name;
    std::function<void(const std::string& read, const std::string& day)> make;
    bool held;  // another open file description holds the day file
    int number;
    DayFile::Refusal refusal;
  };
  const Case kCases[] = {
      {"a symbolic link to a file the run reads",
       [](const std::string& read, const std::string& day) {
         ASSERT_EQ(symlink(read.c_str(), day.c_str()), 0);
       },
       false,
       kFileAlreadyOpen,
       {false, 1}},
      {"a hard link to a file the run reads",
       [](const std::string& read, const std::string& day) {
         ASSERT_EQ(link(read.c_str(), day.c_str()), 0);
       },
       false,
       kFileAlreadyOpen,
       {false, 1}},
      {"a file that another run holds",
       [](const std::string&, const std::string& day) {
         MakeFile(day, "another run's\r\n");
       },
       true,
       kPermissionDenied,
       {true, -1}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    const test_support::TempFolder folder;
    const std::string read = folder.PathOf("S.csv");
    const std::string day = folder.PathOf("S.day");
    MakeFile(read, "the station file\r\n");
    c.make(read, day);
    const std::string before = FileBytes(day);
    const int holder = open(day.c_str(), O_RDONLY | O_CLOEXEC);
    if (c.held) {
      ASSERT_EQ(flock(holder, LOCK_EX | LOCK_NB), 0);
    }
    const int read_fd = open(read.c_str(), O_RDONLY | O_CLOEXEC);
    const int other_fd = open("/dev/null", O_RDONLY | O_CLOEXEC);
    const int read_files[] = {other_fd, read_fd};
    DayFile day_file;
    EXPECT_EQ(ErrorOf([&] { day_file.Open(folder.PathOf("S"), read_files); }),
              c.number);
    EXPECT_FALSE(day_file.IsOpen());
    EXPECT_EQ(day_file.LastRefusal().in_use, c.refusal.in_use);
    EXPECT_EQ(day_file.LastRefusal().read_file, c.refusal.read_file);
    EXPECT_EQ(FileBytes(day), before);
    EXPECT_EQ(FileBytes(read), "the station file\r\n");
    // Once the holder lets go, the file is the run's, and emptied.
    close(holder);
    if (c.held) {
      day_file.Open(folder.PathOf("S"), read_files);
      EXPECT_EQ(day_file.LastRefusal().in_use, false);
      EXPECT_EQ(FileSize(day), 0);
      day_file.Close();
    }
    close(read_fd);
    close(other_fd);
  }
}

// A device or a FIFO, which several runs may share, is neither locked nor
// refused when another holds it.
TEST_F(DayFileTest, SharedDayFileIsNotLocked) {
  struct Case {
    const char* name;
    const char* base;
    std::function<int(const std::string& day)> hold;  // its holder's fd
  };
  const Case kCases[] = {
      {"/dev/null, held shared by another", "null",
       [](const std::string& day) {
         EXPECT_EQ(symlink("/dev/null", day.c_str()), 0);
         const int fd = open(day.c_str(), O_RDONLY | O_CLOEXEC);
         EXPECT_EQ(flock(fd, LOCK_SH | LOCK_NB), 0);
         return fd;
       }},
      {"a FIFO, held by its reader", "fifo",
       [](const std::string& day) {
         EXPECT_EQ(mkfifo(day.c_str(), 0666), 0);
         const int fd = open(day.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
         EXPECT_EQ(flock(fd, LOCK_EX | LOCK_NB), 0);
         return fd;
       }},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    const std::string base = Base(c.base);
    const int holder = c.hold(base + ".day");
    DayFile day_file;
    EXPECT_EQ(ErrorOf([&] {
                day_file.Open(base);
                day_file.WriteDayLine("a line");
                day_file.Close();
              }),
              0);
    EXPECT_FALSE(day_file.LastRefusal().in_use);
    close(holder);
  }
}

TEST_F(DayFileTest, FlushForSignalWritesTheBufferedBytes) {
  struct Case {
    const char* name;
    std::vector<size_t> sizes;
  };
  const Case kCases[] = {
      {"lines in the buffer only", {29, 104, 105}},
      {"lines after a block on the disk", std::vector<size_t>(10, 105)},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    const std::vector<std::string> lines = MakeLines(c.sizes);
    DayFile day_file;
    day_file.Open(Base("STN"));
    for (const std::string& line : lines) day_file.WriteDayLine(line);
    DayFile::FlushForSignal(io::DeadlineIn(10000));
    EXPECT_FALSE(day_file.IsOpen());
    EXPECT_EQ(FileBytes(Base("STN.day")), WithLineEnds(lines));
    EXPECT_EQ(day_file.WholeLines(), static_cast<int64_t>(lines.size()));
    day_file.WriteDayLine("after the signal");
    EXPECT_EQ(ErrorOf([&] { day_file.Close(); }), 0);
    EXPECT_EQ(FileBytes(Base("STN.day")), WithLineEnds(lines));
  }
}

// A named pipe that its reader holds open and does not read, filled by the
// blocks written before: the signal path's flags make its write give up
// where a blocking one would wait for ever, and the pipe keeps the file up
// to where it was full, the whole lines in it counted.
TEST_F(DayFileTest, FlushForSignalGivesUpAPipeThatIsNotRead) {
  const std::string path = Base("STN.day");
  ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
  const int reader = open(path.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  const int room = fcntl(reader, F_GETPIPE_SZ);
  ASSERT_GT(room, 0);
  // More than the pipe holds, by less than a block: the blocks before the
  // last fill it exactly, and the rest stays in the buffer.
  std::vector<size_t> sizes;
  size_t total = 0;
  while (total <= static_cast<size_t>(room)) {
    sizes.push_back(95 + sizes.size() % 40);
    total += sizes.back() + 2;
  }
  ASSERT_LE(total, static_cast<size_t>(room) + 512);
  const std::vector<std::string> lines = MakeLines(sizes);
  const std::string all = WithLineEnds(lines);
  DayFile day_file;
  day_file.Open(Base("STN"));
  for (const std::string& line : lines) day_file.WriteDayLine(line);
  DayFile::FlushForSignal(io::DeadlineIn(50));
  EXPECT_FALSE(day_file.IsOpen());
  std::string got(all.size() + 1, '\0');
  const ssize_t n = read(reader, got.data(), got.size());
  close(reader);
  ASSERT_EQ(n, room);
  got.resize(static_cast<size_t>(n));
  EXPECT_TRUE(got == all.substr(0, got.size()));
  int64_t whole_lines = 0;
  size_t end = 0;
  for (const std::string& line : lines) {
    end += line.size() + 2;
    if (end > got.size()) break;
    ++whole_lines;
  }
  EXPECT_EQ(day_file.WholeLines(), whole_lines);
}

DayFile* signalled_file = nullptr;
int whole_lines_pipe = -1;

// Flushes, then reports the whole lines counted, as the run's signal path.
[[noreturn]] void FlushAndExit(int) {
  DayFile::FlushForSignal(io::DeadlineIn(10000));
  const int64_t whole_lines = signalled_file->WholeLines();
  if (write(whole_lines_pipe, &whole_lines, sizeof whole_lines) < 0) _exit(1);
  _exit(0);
}

// As the program's handler does: a signal during a write waits for its count.
extern "C" void EndOnTerm(int signal_number) {
  if (io::HoldSignalForWrite(signal_number)) return;
  FlushAndExit(signal_number);
}

// Everything from `fd` until it ends, with SIGTERM sent to `pid` once
// `delay` has passed.
std::string ReadAllAndKill(int fd, pid_t pid, const timespec& delay) {
  timespec start;
  clock_gettime(CLOCK_MONOTONIC, &start);
  const int64_t kill_at = (int64_t{start.tv_sec} + delay.tv_sec) * 1000000000 +
                          start.tv_nsec + delay.tv_nsec;
  bool killed = false;
  std::string bytes;
  char block[4096];
  for (;;) {
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    const int64_t left =
        kill_at - (int64_t{now.tv_sec} * 1000000000 + now.tv_nsec);
    if (!killed && left <= 0) {
      kill(pid, SIGTERM);
      killed = true;
    }
    struct pollfd p = {fd, POLLIN, 0};
    const int wait_ms = killed ? 10000 : static_cast<int>(left / 1000000) + 1;
    if (poll(&p, 1, wait_ms) == 0) continue;
    const ssize_t n = read(fd, block, sizeof block);
    if (n <= 0) break;
    bytes.append(block, static_cast<size_t>(n));
  }
  if (!killed) kill(pid, SIGTERM);
  return bytes;
}

// A signal that breaks in anywhere in a run of lines, in the middle of a line
// or of a block write included, leaves whole lines only, each once, in order,
// and the count of whole lines is the count of lines in the file: in a file,
// and in a pipe, which has no file position to tell how much of a block it
// took.
TEST_F(DayFileTest, SignalAtAnyMomentLeavesWholeLines) {
  std::vector<size_t> sizes;
  for (size_t i = 0; i < 20000; ++i) sizes.push_back(i * 37 % 700);
  const std::vector<std::string> lines = MakeLines(sizes);
  const std::string all = WithLineEnds(lines);
  std::set<size_t> line_ends = {0};
  for (size_t end = 0, i = 0; i < lines.size(); ++i) {
    line_ends.insert(end += lines[i].size() + 2);
  }
  const std::string base = Base("STN");
  for (const bool pipe_file : {false, true}) {
    for (int round = 0; round < 20; ++round) {
      SCOPED_TRACE(std::string(pipe_file ? "pipe" : "file") + " round " +
                   std::to_string(round));
      unlink((base + ".day").c_str());
      if (pipe_file) {
        ASSERT_EQ(mkfifo((base + ".day").c_str(), 0600), 0);
      }
      int ready[2], counted[2];
      ASSERT_EQ(pipe(ready), 0);
      ASSERT_EQ(pipe(counted), 0);
      const pid_t pid = fork();
      if (pid == 0) {
        io::SetSignalEnding(FlushAndExit);
        signal(SIGTERM, EndOnTerm);
        DayFile day_file;
        signalled_file = &day_file;
        whole_lines_pipe = counted[1];
        day_file.Open(base);
        if (write(ready[1], "r", 1) != 1) _exit(1);
        for (const std::string& line : lines) day_file.WriteDayLine(line);
        for (;;) pause();
      }
      // Only the child holds the writing end, so a child that the signal
      // ends before it says it is ready gives an end of file, not a wait.
      close(ready[1]);
      const timespec delay = {0, 100000 + round * 150000L};
      std::string bytes;
      if (pipe_file) {
        const int fd = open((base + ".day").c_str(), O_RDONLY);
        ASSERT_GE(fd, 0);
        bytes = ReadAllAndKill(fd, pid, delay);
        close(fd);
      }
      char byte;
      // On a pipe the signal may land before the child says it is ready.
      const ssize_t said = read(ready[0], &byte, 1);
      ASSERT_TRUE(said == 1 || (pipe_file && said == 0));
      close(ready[0]);
      if (!pipe_file) {
        nanosleep(&delay, nullptr);
        kill(pid, SIGTERM);
      }
      int status = 0;
      waitpid(pid, &status, 0);
      ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
      int64_t whole_lines = -1;
      ASSERT_EQ(read(counted[0], &whole_lines, sizeof whole_lines),
                static_cast<ssize_t>(sizeof whole_lines));
      close(counted[0]);
      close(counted[1]);
      if (!pipe_file) bytes = FileBytes(base + ".day");
      EXPECT_EQ(line_ends.count(bytes.size()), 1u) << bytes.size() << " bytes";
      EXPECT_TRUE(bytes == all.substr(0, bytes.size()));
      EXPECT_EQ(whole_lines,
                std::distance(line_ends.begin(), line_ends.find(bytes.size())));
    }
  }
}

}  // namespace
}  // namespace files
