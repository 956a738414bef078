// The prepared start of the signal line, kept twice so that the signal path
// always finds a whole copy while the other one is being rewritten, and the
// pieces joined by the signal path.
#include "driver/signal_line.h"

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <string>

#include "errors/escaped_text.h"
#include "io/non_blocking_output.h"

namespace driver {
namespace {

// The whole line stays within one atomic pipe write (PIPE_BUF, 4096 bytes):
// a longer name is cut after its last escaped form that fits whole.
constexpr size_t kNameRoom = 3900;
constexpr size_t kLineRoom = 4096;

struct Start {
  char bytes[kNameRoom + 16];
  size_t length;
};

Start starts[2] = {{"qeln: ", 6}, {"qeln: ", 6}};
volatile sig_atomic_t current = 0;
std::atomic<const files::DayFile*> counted_file{nullptr};

const char* SignalName(int signal_number) {
  switch (signal_number) {
    case SIGHUP:
      return "SIGHUP";
    case SIGINT:
      return "SIGINT";
    case SIGQUIT:
      return "SIGQUIT";
    case SIGPIPE:
      return "SIGPIPE";
    case SIGTERM:
      return "SIGTERM";
    case SIGXCPU:
      return "SIGXCPU";
    case SIGALRM:
      return "SIGALRM";
    case SIGUSR1:
      return "SIGUSR1";
    case SIGUSR2:
      return "SIGUSR2";
    default:
      return nullptr;
  }
}

// A line under construction in a fixed buffer; what does not fit is cut.
struct LineBuffer {
  char bytes[kLineRoom];
  size_t length = 0;

  void Add(const char* text, size_t size) {
    size = std::min(size, sizeof bytes - length);
    std::memcpy(bytes + length, text, size);
    length += size;
  }
  void Add(const char* text) { Add(text, std::strlen(text)); }
  void AddNumber(int64_t value) {
    char digits[24];
    size_t count = 0;
    do {
      digits[count++] = static_cast<char>('0' + value % 10);
      value /= 10;
    } while (value > 0);
    while (count > 0) Add(&digits[--count], 1);
  }
};

}  // namespace

void SetSignalLineStation(std::string_view station) {
  Start& spare = starts[1 - current];
  const std::string name = errors::EscapedText(station, kNameRoom);
  std::memcpy(spare.bytes, "qeln: ", 6);
  spare.length = 6;
  if (!name.empty()) {
    std::memcpy(spare.bytes + spare.length, name.data(), name.size());
    spare.length += name.size();
    std::memcpy(spare.bytes + spare.length, ": ", 2);
    spare.length += 2;
  }
  std::atomic_signal_fence(std::memory_order_seq_cst);
  current = 1 - current;
  std::atomic_signal_fence(std::memory_order_seq_cst);
}

void SetSignalLineDayFile(const files::DayFile* day_file) {
  counted_file.store(day_file);
}

void WriteSignalLine(int signal_number) noexcept {
  const Start& start = starts[current];
  LineBuffer line;
  line.Add(start.bytes, start.length);
  line.Add("stopped by ");
  if (const char* name = SignalName(signal_number)) {
    line.Add(name);
  } else {
    line.Add("signal ");
    line.AddNumber(signal_number);
  }
  const files::DayFile* file = counted_file.load();
  if (file != nullptr && file->WasOpened()) {
    const int64_t days = std::max<int64_t>(file->WholeLines() - 2, 0);
    line.Add("; ");
    line.AddNumber(days);
    line.Add(days == 1 ? " day written" : " days written");
  }
  line.Add("\n");
  io::WriteWhenReady(STDERR_FILENO, line.bytes, line.length);
}

}  // namespace driver
