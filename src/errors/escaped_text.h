// A text from outside qeln (a file name, an argument, a field of a station
// file) as qeln writes it on standard error and in the check's output: it
// can send the terminal no control sequence, cannot split the line it stands
// in, and reads back to its bytes without doubt. By character
// (text_character.h):
//
//   0x20 to 0x7E but the backslash    itself                  STN.csv
//   the backslash                     \\                      a\b -> a\\b
//   line feed, tab, carriage return   \n  \t  \r              a<LF>b -> a\nb
//   any other control: C0, DEL,       each byte as \ and      ESC -> \033
//     C1 in UTF-8                     three octal digits      DEL -> \177
//                                                             U+009B ->
//                                                             \302\233
//   valid UTF-8 from U+00A0 on        itself                  Zürich.csv
//   a byte of no valid UTF-8          \x and two lower-case   0xFF -> \xff
//                                     hex digits
//
// So x<ESC>]0;PWNED<BEL>.csv is written x\033]0;PWNED\007.csv.
#ifndef QELN_ERRORS_ESCAPED_TEXT_H_
#define QELN_ERRORS_ESCAPED_TEXT_H_

#include <cstddef>
#include <string>
#include <string_view>

#include "errors/text_character.h"

namespace errors {

/// Appends to `out` the form of `character`, the first character of `text`.
void AppendEscapedCharacter(std::string_view text, TextCharacter character,
                            std::string& out);

/// The form of `text`, or of as many of its leading characters as fit whole
/// in `room` bytes.
std::string EscapedText(std::string_view text,
                        std::size_t room = std::string::npos);

}  // namespace errors

#endif  // QELN_ERRORS_ESCAPED_TEXT_H_
