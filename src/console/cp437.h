// The glyphs of the PC text character set (code page 437) in UTF-8, one per
// byte of a screen cell.
//
// Every glyph takes one terminal cell and none contains a control byte: codes
// 32–126 are themselves, code 0 is a space, codes 1–31 and 127–255 are the
// pictures of the PC character set (☺ for 1, ♪ for 13, ⌂ for 127, Ç for 128).
#ifndef QELN_CONSOLE_CP437_H_
#define QELN_CONSOLE_CP437_H_

#include <cstdint>
#include <string_view>

namespace console {

/// The UTF-8 bytes of the glyph for one cell byte.
std::string_view Cp437Glyph(uint8_t code);

}  // namespace console

#endif  // QELN_CONSOLE_CP437_H_
