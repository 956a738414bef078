// The characters of a byte string that comes from outside qeln (a file name,
// a field of a station file), as a terminal reading UTF-8 takes them in.
//
// A character is printable, a control, or a byte of no valid UTF-8 sequence.
// Valid UTF-8 is the shortest form of a code point from U+0080 to U+10FFFF,
// the surrogates U+D800 to U+DFFF left out. The controls are C0 (0x00 to
// 0x1F), DEL (0x7F) and C1 (U+0080 to U+009F) written in UTF-8. Where a
// sequence is malformed or cut short, its first byte alone is not UTF-8 and
// the next character begins at the byte after it.
#ifndef QELN_ERRORS_TEXT_CHARACTER_H_
#define QELN_ERRORS_TEXT_CHARACTER_H_

#include <cstddef>
#include <string_view>

namespace errors {

enum class CharacterKind {
  kPrintable,  // 0x20 to 0x7E, or UTF-8 from U+00A0 on
  kControl,    // C0, DEL, or C1 in UTF-8
  kNotUtf8,    // one byte that begins no valid UTF-8 sequence
};

struct TextCharacter {
  std::size_t length;  // its bytes: 1 to 4, always 1 for kNotUtf8
  CharacterKind kind;
};

/// The character that begins `text`, which must not be empty.
TextCharacter FirstCharacter(std::string_view text);

}  // namespace errors

#endif  // QELN_ERRORS_TEXT_CHARACTER_H_
