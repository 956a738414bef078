// What an import tells on standard error, in its order: the notes of the
// input's lines ("INPUT:LINE: text"), a failure of a file ("qeln: NAME:
// error N, message") and its last word ("qeln: text"). Notes are written in
// blocks; the others at once, as they end the import.
#ifndef QELN_IMPORT_NOTE_LISTING_H_
#define QELN_IMPORT_NOTE_LISTING_H_

#include <cstdint>
#include <string>
#include <string_view>

namespace importing {

class NoteListing {
 public:
  ~NoteListing() { Flush(); }
  void Note(std::string_view input, int64_t line, std::string_view text);
  void Failure(std::string_view name, int error);
  void Line(std::string_view text);
  /// Writes the notes held.
  void Flush();
  /// The notes so far.
  int64_t count() const { return count_; }

 private:
  std::string text_;
  int64_t count_ = 0;
};

}  // namespace importing

#endif  // QELN_IMPORT_NOTE_LISTING_H_
