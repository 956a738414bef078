// The signal path: day file out, files closed, terminal restored, _exit.
//
// Everything the handler touches is async-signal-safe: the day file's own
// flush for signals, close, the terminal's precomputed restore, the signal
// line from its prepared pieces and _exit.
// The ending signals are blocked while the handler runs, so a second one
// cannot break into the first.
#include "driver/signals.h"

#include <signal.h>
#include <unistd.h>

#include "console/terminal.h"
#include "driver/signal_line.h"
#include "files/day_file.h"

namespace driver {
namespace {

// SIGPIPE too: a reader of the standard output that goes away (qeln | head)
// must not take the buffered day lines with it.
constexpr int kEndSignals[] = {SIGHUP, SIGTERM, SIGINT, SIGQUIT, SIGPIPE};

volatile sig_atomic_t station_fd = -1;

extern "C" void EndRunOnSignal(int signal_number) {
  files::DayFile::FlushForSignal();
  const int fd = station_fd;
  if (fd >= 0) close(fd);
  console::RestoreTerminalForSignal();
  // The reason on standard error, once the day file is out and the terminal
  // is back (signal_line.h).
  WriteSignalLine(signal_number);
  _exit(128 + signal_number);
}

}  // namespace

void InstallEndSignalHandlers() {
  struct sigaction action = {};
  action.sa_handler = EndRunOnSignal;
  sigemptyset(&action.sa_mask);
  for (int signal_number : kEndSignals) {
    sigaddset(&action.sa_mask, signal_number);
  }
  for (int signal_number : kEndSignals) {
    // A run started with a signal ignored (SIGHUP under nohup, SIGINT and
    // SIGQUIT for a job started in the background) keeps it ignored.
    struct sigaction previous = {};
    sigaction(signal_number, nullptr, &previous);
    if (previous.sa_handler == SIG_IGN) continue;
    sigaction(signal_number, &action, nullptr);
  }
}

void WatchStationFile(int fd) { station_fd = fd; }

}  // namespace driver
