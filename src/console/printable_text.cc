// The text character by character: a printable one whole, any other byte
// by byte through the glyph table.
#include "console/printable_text.h"

#include <cstdint>

#include "console/cp437.h"
#include "errors/text_character.h"

namespace console {

void AppendPrintableText(std::string_view text, std::string& out) {
  while (!text.empty()) {
    const errors::TextCharacter character = errors::FirstCharacter(text);
    const std::string_view bytes = text.substr(0, character.length);
    if (character.kind == errors::CharacterKind::kPrintable) {
      out += bytes;
    } else {
      for (const char c : bytes) out += Cp437Glyph(static_cast<uint8_t>(c));
    }
    text.remove_prefix(character.length);
  }
}

}  // namespace console
