// UTF-8 read by its lead byte: the number of continuation bytes, the lowest
// code point that may take that many (shorter forms are overlong), and the
// bits that the lead byte adds.
#include "errors/text_character.h"

#include <cstdint>

namespace errors {
namespace {

constexpr TextCharacter kNotUtf8Byte = {1, CharacterKind::kNotUtf8};

struct Lead {
  std::size_t length;
  uint32_t lowest;
  uint32_t bits;
};

// Lead bytes 0xC0, 0xC1 and 0xF5 to 0xFF begin only overlong forms or code
// points beyond U+10FFFF; the tests below refuse those too.
bool ReadLead(unsigned char byte, Lead* lead) {
  if ((byte & 0xE0) == 0xC0) {
    *lead = {2, 0x80, byte & 0x1Fu};
  } else if ((byte & 0xF0) == 0xE0) {
    *lead = {3, 0x800, byte & 0x0Fu};
  } else if ((byte & 0xF8) == 0xF0) {
    *lead = {4, 0x10000, byte & 0x07u};
  } else {
    return false;
  }
  return true;
}

}  // namespace

TextCharacter FirstCharacter(std::string_view text) {
  const auto first = static_cast<unsigned char>(text[0]);
  if (first < 0x80) {
    const bool control = first < 0x20 || first == 0x7F;
    return {1, control ? CharacterKind::kControl : CharacterKind::kPrintable};
  }
  Lead lead;
  if (!ReadLead(first, &lead) || text.size() < lead.length) return kNotUtf8Byte;
  uint32_t code = lead.bits;
  for (std::size_t i = 1; i < lead.length; ++i) {
    const auto next = static_cast<unsigned char>(text[i]);
    if ((next & 0xC0) != 0x80) return kNotUtf8Byte;
    code = code << 6 | (next & 0x3Fu);
  }
  if (code < lead.lowest || code > 0x10FFFF ||
      (code >= 0xD800 && code <= 0xDFFF)) {
    return kNotUtf8Byte;
  }
  return {lead.length,
          code <= 0x9F ? CharacterKind::kControl : CharacterKind::kPrintable};
}

}  // namespace errors
