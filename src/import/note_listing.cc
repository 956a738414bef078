// The listing on standard error, through stdio, flushed at each block.
#include "import/note_listing.h"

#include <cstdio>

#include "check/messages.h"

namespace importing {
namespace {

// Collects messages in one string and writes it to standard error, either when the notes pass this
// many bytes or at once for a failure or last word.
constexpr std::size_t kListingBlock = 1 << 13;

}  // namespace

void NoteListing::Note(std::string_view input, int64_t line,
                       std::string_view text) {
  check::messages::AppendPlacedLine(&text_, input, line, text);
  ++count_;
  if (text_.size() > kListingBlock) Flush();
}

// Appended behind any notes still held, so the flush keeps the order in which things were told.
void NoteListing::Failure(std::string_view name, int error) {
  text_ += check::messages::FileFailure(name, error);
  text_ += '\n';
  Flush();
}

void NoteListing::Line(std::string_view text) {
  text_ += "qeln: ";
  text_ += text;
  text_ += '\n';
  Flush();
}

void NoteListing::Flush() {
  std::fwrite(text_.data(), 1, text_.size(), stderr);
  std::fflush(stderr);
  text_.clear();
}

}  // namespace importing
