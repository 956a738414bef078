// The text field rule: left-justified, padded with spaces or cut at its width.
#include "format/text_field.h"

#include <algorithm>
#include <cstring>

namespace format {

char* WriteTextField(std::string_view text, int width, char* out) {
  const size_t size = size_t(std::max(width, 0));
  const size_t copied = std::min(text.size(), size);
  std::memcpy(out, text.data(), copied);
  std::memset(out + copied, ' ', size - copied);
  return out + size;
}

std::string FormatTextField(std::string_view text, int width) {
  std::string field(size_t(std::max(width, 0)), ' ');
  WriteTextField(text, width, field.data());
  return field;
}

}  // namespace format
