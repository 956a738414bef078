// The end of a run by a signal.
//
// Ending signals (SIGHUP, SIGTERM, SIGINT, SIGQUIT, SIGPIPE, SIGXCPU,
// SIGALRM, SIGUSR1, SIGUSR2): a terminal closed at the final key wait, a
// kill, a reader of the standard output that goes away (qeln | head), a time
// limit. None may lose the day lines that still sit in the day file's buffer
// or the stream's: the handler writes them out in whole lines, closes the
// run's files, gives the terminal back and exits with 128 + the signal
// number, using only async-signal-safe calls, and without waiting for a
// terminal or a reader that does not read. Ctrl-C typed in raw mode is a
// key, not a signal.
//
// Fault signals (SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT): the run's state
// may be corrupt, so only the terminal is given back; the signal then takes
// its default action. A handler already in place (a sanitizer's) is kept.
//
// SIGXFSZ is ignored, by a run and by the check: a file-size limit makes the
// write fail with EFBIG, which the day file and the check's output report as
// a full disk.
#ifndef QELN_DRIVER_SIGNALS_H_
#define QELN_DRIVER_SIGNALS_H_

namespace driver {

/// Installs the signal handling of a run; once, at the start.
void InstallEndSignalHandlers();

/// Ignores SIGXFSZ; for the check, whose other signals keep their defaults.
void IgnoreFileSizeSignal();

/// The station file's descriptor for the handler to close; -1 for none.
void WatchStationFile(int fd);

}  // namespace driver

#endif  // QELN_DRIVER_SIGNALS_H_
