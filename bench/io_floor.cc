// The I/O floor of a run: only the reads and writes that a run of qeln must
// do, with no field cut, no number read, no model and no formatting.
//
//   io_floor STATION_FILE DAY_FILE READ_SIZE
//
// The station file is read strictly forward in reads of READ_SIZE bytes (512
// as the reader's rules prescribe; 65536 to see what larger reads would
// save). Every CR after the first two (the site line and the heading line)
// ends a day, and for each day a day line of 105 characters and CR LF goes to
// the day file through a 512-byte block, as the day file writer does, and to
// standard output through a 64 KiB buffer, as the stream console does. The
// day file gets the two leading lines too, so that both programs write the
// same number of bytes to it for a file without overflowing values.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr char kDayLine[] =
    "  6/29/98, 180,  25.0,  30.0,  15.0,   2.0,  10.0,   6.0,   7.8,   6.1,"
    "  14.4,  -0.4,  14.8,  -4.6,  19.0\r\n";
constexpr size_t kDayLineSize = sizeof kDayLine - 1;  // 107
static_assert(kDayLineSize == 107);
constexpr char kLeadingLines[] =
    " B,  40, -105.08,  1000,  2\r\n"
    "  CalDate, DOY,   Rs,    Tx,    Tn,    U2,    Td,   ETo,   ETr,    HS,"
    "    Rn,    Ho,   LEo,    Hr,   LEr\r\n";

[[noreturn]] void Fail(const char* what) {
  std::perror(what);
  std::exit(1);
}

void WriteAll(int fd, const char* bytes, size_t size) {
  while (size > 0) {
    const ssize_t n = write(fd, bytes, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) Fail("write");
    bytes += n;
    size -= size_t(n);
  }
}

// A buffer written out in blocks of exactly its size; the rest at the end.
template <size_t kSize>
struct BlockWriter {
  int fd;
  size_t fill = 0;
  char bytes[kSize];

  void Add(const char* text, size_t size) {
    while (size > 0) {
      if (fill == kSize) {
        WriteAll(fd, bytes, kSize);
        fill = 0;
      }
      const size_t take = size < kSize - fill ? size : kSize - fill;
      std::memcpy(bytes + fill, text, take);
      fill += take;
      text += take;
      size -= take;
    }
  }
  void Finish() {
    WriteAll(fd, bytes, fill);
    fill = 0;
  }
};

BlockWriter<512> day_file;
BlockWriter<65536> console;
char station_bytes[1 << 20];

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: io_floor STATION_FILE DAY_FILE READ_SIZE\n");
    return 2;
  }
  const size_t read_size = std::strtoul(argv[3], nullptr, 10);
  if (read_size == 0 || read_size > sizeof station_bytes) {
    std::fprintf(stderr, "io_floor: READ_SIZE 1 to %zu\n",
                 sizeof station_bytes);
    return 2;
  }
  const int station = open(argv[1], O_RDONLY | O_CLOEXEC);
  if (station < 0) Fail(argv[1]);
  day_file.fd = open(argv[2], O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (day_file.fd < 0) Fail(argv[2]);
  console.fd = STDOUT_FILENO;

  day_file.Add(kLeadingLines, sizeof kLeadingLines - 1);
  long skipped = 2;  // the site line and the heading line
  long days = 0;
  for (;;) {
    const ssize_t got = read(station, station_bytes, read_size);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) Fail("read");
    if (got == 0) break;
    const char* at = station_bytes;
    const char* const end = station_bytes + got;
    while ((at = static_cast<const char*>(
                std::memchr(at, '\r', size_t(end - at)))) != nullptr) {
      ++at;
      if (skipped > 0) {
        --skipped;
        continue;
      }
      ++days;
      console.Add(kDayLine, kDayLineSize);
      day_file.Add(kDayLine, kDayLineSize);
    }
  }
  console.Finish();
  day_file.Finish();
  if (close(day_file.fd) != 0) Fail("close");
  close(station);
  std::fprintf(stderr, "%ld days\n", days);
  return 0;
}
