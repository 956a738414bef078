// The end of an import by a signal: the ending signals of a run (SIGHUP,
// SIGTERM, SIGINT, SIGQUIT, SIGPIPE, SIGXCPU, SIGALRM, SIGUSR1, SIGUSR2)
// remove the temporary file that an import writes beside its -o FILE, so
// that FILE stays as it was and nothing is left beside it; the signal then
// takes its default action. The import writes nothing that needs saving.
// SIGXFSZ is ignored, as in a run: a file-size limit is a failed write.
#ifndef QELN_DRIVER_IMPORT_SIGNALS_H_
#define QELN_DRIVER_IMPORT_SIGNALS_H_

namespace driver {

/// Installs the import's signal handling; once, before the import.
void InstallImportSignalHandlers();

}  // namespace driver

#endif  // QELN_DRIVER_IMPORT_SIGNALS_H_
