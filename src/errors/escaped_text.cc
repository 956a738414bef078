// The forms of the characters, made without the C library's formatting so
// that no locale enters them.
#include "errors/escaped_text.h"

namespace errors {
namespace {

constexpr char kHexDigits[] = "0123456789abcdef";

// Always writes three digits, so a digit that follows in the text is not read as part of the form:
// 0x1B gives 0, 3, 3.
void AppendOctal(unsigned char byte, std::string& out) {
  const char form[] = {'\\', static_cast<char>('0' + (byte >> 6)),
                       static_cast<char>('0' + (byte >> 3 & 7)),
                       static_cast<char>('0' + (byte & 7))};
  out.append(form, sizeof form);
}

void AppendControl(std::string_view bytes, std::string& out) {
  switch (bytes[0]) {
    case '\n':
      out += "\\n";
      return;
    case '\t':
      out += "\\t";
      return;
    case '\r':
      out += "\\r";
      return;
  }
  // A control character may take several bytes, and each gets its own form.
  for (const char c : bytes) AppendOctal(static_cast<unsigned char>(c), out);
}

}  // namespace

void AppendEscapedCharacter(std::string_view text, TextCharacter character,
                            std::string& out) {
  const std::string_view bytes = text.substr(0, character.length);
  switch (character.kind) {
    case CharacterKind::kPrintable:
      if (bytes == "\\") {
        out += "\\\\";
      } else {
        out += bytes;
      }
      return;
    case CharacterKind::kControl:
      AppendControl(bytes, out);
      return;
    case CharacterKind::kNotUtf8: {
      // Without the cast a signed char of 0xFF would be negative and index outside kHexDigits;
      // with it both halves are 15.
      const auto byte = static_cast<unsigned char>(bytes[0]);
      const char form[] = {'\\', 'x', kHexDigits[byte >> 4],
                           kHexDigits[byte & 15]};
      out.append(form, sizeof form);
      return;
    }
  }
}

// Builds each form apart before adding it, so that a form is never cut.
std::string EscapedText(std::string_view text, std::size_t room) {
  std::string shown;
  shown.reserve(text.size());
  std::string form;
  while (!text.empty()) {
    const TextCharacter character = FirstCharacter(text);
    form.clear();
    AppendEscapedCharacter(text, character, form);
    // The subtraction cannot wrap, since only forms that fit were added. With room 4, "a", line
    // feed, line feed gives 1 + 2 bytes, and the second line feed needs 2 where 1 is left.
    if (form.size() > room - shown.size()) break;
    shown += form;
    text.remove_prefix(character.length);
  }
  return shown;
}

}  // namespace errors
