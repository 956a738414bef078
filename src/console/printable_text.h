// A text from a station file as qeln copies it onto a terminal (the day
// lines of --print when standard output is one): it shows as on the screen
// and reaches the terminal as no control.
//
// Printable characters, valid UTF-8 included, go as they are; each byte of
// a control character, and each byte of no valid UTF-8 sequence
// (errors/text_character.h), goes as its code page 437 glyph, as the screen
// shows that byte: ESC as ←, BEL as •, DEL as ⌂, 0x9B as ¢, NUL as a space.
// So <ESC>]0;DATE<BEL> shows as ←]0;DATE• and Zürich stays Zürich.
#ifndef QELN_CONSOLE_PRINTABLE_TEXT_H_
#define QELN_CONSOLE_PRINTABLE_TEXT_H_

#include <string>
#include <string_view>

namespace console {

/// Appends the shown form of `text` to `out`.
void AppendPrintableText(std::string_view text, std::string& out);

}  // namespace console

#endif  // QELN_CONSOLE_PRINTABLE_TEXT_H_
