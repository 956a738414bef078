// The runs and checks of the FILEs of one command in worker processes
// (--jobs N): the same day files, the same standard output and standard
// error, in FILE order, and the same exit status as the files one after
// another.
#ifndef QELN_DRIVER_WORKER_RUNS_H_
#define QELN_DRIVER_WORKER_RUNS_H_

#include <string>
#include <vector>

namespace driver {

/// As RunStationFiles, in `jobs` workers (0: one per processor), or with
/// `strict` as RunStrictFiles. FILEs that share a day file run one after
/// another in one worker.
int RunStationFilesInWorkers(const std::vector<std::string>& files, bool print,
                             int jobs, bool strict = false);

/// As check::RunCheck on standard output and standard error, in `jobs`
/// workers (0: one per processor).
int CheckFilesInWorkers(const std::vector<std::string>& files, int jobs);

}  // namespace driver

#endif  // QELN_DRIVER_WORKER_RUNS_H_
