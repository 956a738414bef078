// The handler: the temporary file removed, the default action put back and
// the signal raised again, with async-signal-safe calls only.
#include "driver/import_signals.h"

#include <signal.h>

#include "import/output_file.h"

namespace driver {
namespace {

constexpr int kEndSignals[] = {SIGHUP,  SIGTERM, SIGINT,  SIGQUIT, SIGPIPE,
                               SIGXCPU, SIGALRM, SIGUSR1, SIGUSR2};

void EndImportBySignal(int signal_number) {
  importing::RemoveTemporaryFileForSignal();
  signal(signal_number, SIG_DFL);
  raise(signal_number);
}

}  // namespace

void InstallImportSignalHandlers() {
  struct sigaction action = {};
  action.sa_handler = EndImportBySignal;
  sigfillset(&action.sa_mask);
  for (const int signal_number : kEndSignals) {
    sigaction(signal_number, &action, nullptr);
  }
  // A file-size limit makes the write fail (EFBIG), told as a full disk.
  signal(SIGXFSZ, SIG_IGN);
}

}  // namespace driver
