// The station file an import writes, held in a temporary file until the
// whole input has been read: beside the -o FILE (renamed to it at the end,
// so that FILE is written whole or not at all) or, for standard output, in
// the temporary folder (copied out at the end, then gone).
#ifndef QELN_IMPORT_OUTPUT_FILE_H_
#define QELN_IMPORT_OUTPUT_FILE_H_

#include <string>
#include <string_view>

namespace importing {

/// Removes the temporary file beside the -o FILE, if one is being written:
/// for a signal's handler (async-signal-safe), which then ends the process.
void RemoveTemporaryFileForSignal() noexcept;

class OutputFile {
 public:
  /// `path` empty: standard output.
  explicit OutputFile(std::string path);
  ~OutputFile();  // removes the temporary file unless it was delivered
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  /// Makes the temporary file; false with the run-time error number and
  /// the name it concerns.
  bool Open(int* error, std::string* name);
  /// Writes the bytes of `text` and empties it.
  bool Write(std::string* text, int* error);
  /// Gives a file beside the output the mode a new file gets.
  bool Finish(int* error);
  /// Renames it to the path, or copies it to standard output.
  bool Deliver(int* error);

  /// The name findings give the output: the path or "standard output".
  std::string DisplayName() const;

 private:
  std::string path_;
  std::string temporary_;  // its name, when it has one
  int fd_ = -1;
  bool delivered_ = false;
};

}  // namespace importing

#endif  // QELN_IMPORT_OUTPUT_FILE_H_
