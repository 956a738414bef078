// The signal path: day file out, stream out, files closed, terminal given
// back, _exit.
//
// Everything the ending touches is async-signal-safe: the day file's and the
// stream's own flushes for signals, close, fcntl, the terminal's precomputed
// restore, the signal line from its prepared pieces and _exit. Every signal
// is blocked while it runs, so a second one cannot break into the first (nor
// SIGTTOU stop a run in the background that gives the terminal back). A signal
// that lands while the day file or the stream is writing is held until that
// write's count is known; the write then runs the ending itself
// (io::AccountedWrite). No write here waits for long: a day file that is a
// pipe is given half a second at most, the rest nothing.
#include "driver/signals.h"

#include <signal.h>
#include <unistd.h>

#include "console/stream_console.h"
#include "console/terminal.h"
#include "driver/signal_line.h"
#include "files/day_file.h"
#include "io/accounted_write.h"
#include "io/non_blocking_output.h"

namespace driver {
namespace {

// SIGPIPE too: a reader of the standard output that goes away (qeln | head)
// must not take the buffered day lines with it.
constexpr int kEndSignals[] = {SIGHUP,  SIGTERM, SIGINT,  SIGQUIT, SIGPIPE,
                               SIGXCPU, SIGALRM, SIGUSR1, SIGUSR2};
constexpr int kFaultSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

// How long the ending waits, in all, for a day file that is a pipe to take
// its last lines: a reader that reads takes them at once, and one that has
// stopped reading must not keep the run from ending.
constexpr int kDayFileWaitMilliseconds = 500;

volatile sig_atomic_t station_fd = -1;

void BlockAllSignals() noexcept {
  sigset_t all;
  sigfillset(&all);
  sigprocmask(SIG_BLOCK, &all, nullptr);
}

void CloseStationFile() noexcept {
  const int fd = station_fd;
  station_fd = -1;
  if (fd >= 0) close(fd);
}

// The ending for a signal, from its handler or from the write that held it.
[[noreturn]] void EndRunBySignal(int signal_number) noexcept {
  BlockAllSignals();
  files::DayFile::FlushForSignal(io::DeadlineIn(kDayFileWaitMilliseconds));
  CloseStationFile();
  // Standard output is shared with the shell: non-blocking for the last
  // bytes only, its flags given back before the end.
  io::MakeNonBlocking(STDOUT_FILENO);
  console::StreamConsole::FlushForSignal();
  console::RestoreTerminalForSignal();
  // The reason on standard error, once the day file is out and the terminal
  // is back (signal_line.h).
  WriteSignalLine(signal_number);
  io::RestoreDescriptorFlags();
  _exit(128 + signal_number);
}

extern "C" void OnEndSignal(int signal_number) {
  if (io::HoldSignalForWrite(signal_number)) return;
  EndRunBySignal(signal_number);
}

// The terminal only; then the default action (the handler is reset as it is
// entered): a fault of the program's own comes again when the handler
// returns to the faulting instruction, so that a core dump shows it there; a
// signal sent to the program, or an abort, is raised again.
extern "C" void OnFaultSignal(int signal_number, siginfo_t* info, void*) {
  io::MakeNonBlocking(STDOUT_FILENO);
  console::RestoreTerminalForSignal();
  io::RestoreDescriptorFlags();
  const bool own_fault = info != nullptr && info->si_code > 0;
  if (own_fault && signal_number != SIGABRT) return;
  signal(signal_number, SIG_DFL);
  sigset_t this_one;
  sigemptyset(&this_one);
  sigaddset(&this_one, signal_number);
  sigprocmask(SIG_UNBLOCK, &this_one, nullptr);
  raise(signal_number);
}

// A run started with a signal ignored (SIGHUP under nohup, SIGINT and SIGQUIT
// for a job started in the background) keeps it ignored; a handler already
// installed (a sanitizer's) is kept.
bool AtDefault(int signal_number) {
  struct sigaction previous = {};
  sigaction(signal_number, nullptr, &previous);
  return (previous.sa_flags & SA_SIGINFO) == 0 &&
         previous.sa_handler == SIG_DFL;
}

// Every signal waits while a handler runs.
void Install(int signal_number, struct sigaction action) {
  if (!AtDefault(signal_number)) return;
  sigfillset(&action.sa_mask);
  sigaction(signal_number, &action, nullptr);
}

}  // namespace

void InstallEndSignalHandlers() {
  io::SetSignalEnding(EndRunBySignal);
  IgnoreFileSizeSignal();
  // No SA_RESTART: a write or a key wait that a signal interrupts returns.
  struct sigaction ending = {};
  ending.sa_handler = OnEndSignal;
  for (int signal_number : kEndSignals) Install(signal_number, ending);
  struct sigaction fault = {};
  fault.sa_sigaction = OnFaultSignal;
  fault.sa_flags = SA_SIGINFO | SA_RESETHAND;
  for (int signal_number : kFaultSignals) Install(signal_number, fault);
}

void IgnoreFileSizeSignal() { signal(SIGXFSZ, SIG_IGN); }

void WatchStationFile(int fd) { station_fd = fd; }

}  // namespace driver
