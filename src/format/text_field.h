// The text field of a template: a backslash, n spaces and a backslash hold
// n + 2 characters. The text is placed left-justified and copied byte for
// byte: a shorter one is followed by spaces, a longer one loses its end.
#ifndef QELN_FORMAT_TEXT_FIELD_H_
#define QELN_FORMAT_TEXT_FIELD_H_

#include <string>
#include <string_view>

namespace format {

/// Writes exactly `width` characters at `out` and returns their end.
char* WriteTextField(std::string_view text, int width, char* out);

/// Exactly `width` characters.
std::string FormatTextField(std::string_view text, int width);

}  // namespace format

#endif  // QELN_FORMAT_TEXT_FIELD_H_
