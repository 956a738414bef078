// The end of a run by a signal: SIGHUP, SIGTERM, SIGINT, SIGQUIT and SIGPIPE.
//
// A terminal closed at the final key wait, a kill, or an interrupt while the
// terminal is not in raw mode must not lose the day lines that still sit in
// the day file's buffer, nor must a reader of the standard output that goes
// away (qeln | head). The handler writes them out, closes the run's files,
// gives the terminal back and exits with 128 + the signal number, using only
// async-signal-safe calls. Ctrl-C typed in raw mode is a key, not a signal.
#ifndef QELN_DRIVER_SIGNALS_H_
#define QELN_DRIVER_SIGNALS_H_

namespace driver {

/// Installs the handler for the ending signals; once, at the start of a run.
void InstallEndSignalHandlers();

/// The station file's descriptor for the handler to close; -1 for none.
void WatchStationFile(int fd);

}  // namespace driver

#endif  // QELN_DRIVER_SIGNALS_H_
