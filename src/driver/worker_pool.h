// Work on the FILEs of one command shared among worker processes (--jobs),
// with everything they print given out in FILE order.
//
// The files come in chains: the files of one chain run one after another in
// their order, in one worker (FILEs that share a day file, such as A and
// A.csv). Workers take the next chain as they become free. What a file
// prints on standard output goes to a temporary file of its own, what it
// prints on standard error into a message to the parent; the parent gives
// out both for file 1, then for file 2, and so on, each as soon as the files
// before it are done, so the output is that of the files run in order.
//
// An ending signal (SIGINT, SIGTERM, SIGHUP, ...) to the parent goes on to
// every worker, whose run then ends as a run does on that signal (whole
// lines, its own line on standard error); the parent gives out what the
// files before the first unfinished one printed and exits with 128 + the
// signal number.
#ifndef QELN_DRIVER_WORKER_POOL_H_
#define QELN_DRIVER_WORKER_POOL_H_

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace driver {

/// One file's work in a worker: `out_fd` takes what it prints on standard
/// output, `err` what it prints on standard error; returns its status.
using FileWork = std::function<int(size_t file, int out_fd, std::string* err)>;

/// Called once in each worker before its first file (its own signal
/// handling).
using WorkerStart = std::function<void()>;

/// The standard error text of a file whose worker ended before it reported
/// the file (killed, or out of storage), given the status it is given.
using LostText = std::function<std::string(size_t file, int status)>;

struct PoolResult {
  std::vector<int> statuses;   // by file; meaningful when signal_number is 0
  int signal_number = 0;       // the ending signal that stopped the pool
  bool output_failed = false;  // standard output could not take the output
  int output_errno = 0;        // and why
  // No folder for the output, or not one worker could be made: nothing was
  // run, and the caller runs the files itself.
  bool not_started = false;
};

/// Runs `work` for every file of `chains` in `workers` processes (at least
/// one); `files` is the number of files in all chains. With `has_output`
/// each file's standard output is kept and given out; without it the work
/// gets no descriptor (-1).
PoolResult RunInWorkers(const std::vector<std::vector<size_t>>& chains,
                        size_t files, int workers, bool has_output,
                        const WorkerStart& start, const FileWork& work,
                        const LostText& lost);

/// The number of processors for --jobs 0; at least 1.
int ProcessorCount();

}  // namespace driver

#endif  // QELN_DRIVER_WORKER_POOL_H_
