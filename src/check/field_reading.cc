// The plain number is judged on the text itself; the value always comes from
// the run's own conversion, so that the check reports what a run reads.
#include "check/field_reading.h"

#include "errors/run_error.h"
#include "files/plain_decimal.h"
#include "files/text_to_number.h"

namespace check {
namespace {

bool IsBlankByte(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && IsBlankByte(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlankByte(text.back())) text.remove_suffix(1);
  return text;
}

// The digits at the front of `text`, taken off it; their count.
std::size_t TakeDigits(std::string_view* text) {
  std::size_t count = 0;
  while (count < text->size() && IsDigit((*text)[count])) ++count;
  text->remove_prefix(count);
  return count;
}

bool TakeSign(std::string_view* text) {
  if (text->empty() || (text->front() != '+' && text->front() != '-')) {
    return false;
  }
  text->remove_prefix(1);
  return true;
}

}  // namespace

bool IsBlank(std::string_view text) { return Trimmed(text).empty(); }

bool IsPlainNumber(std::string_view text) {
  text = Trimmed(text);
  // The usual field, such as 12.5 or -3, without the general walk.
  files::PlainDecimal plain;
  if (files::ReadPlainDecimal(text.data(), text.data() + text.size(), &plain) &&
      plain.end == text.data() + text.size()) {
    return true;
  }
  TakeSign(&text);
  std::size_t digits = TakeDigits(&text);
  if (!text.empty() && text.front() == '.') {
    text.remove_prefix(1);
    digits += TakeDigits(&text);
  }
  if (digits == 0) return false;
  if (!text.empty()) {
    const char letter = text.front();
    if (letter != 'E' && letter != 'e' && letter != 'D' && letter != 'd') {
      return false;
    }
    text.remove_prefix(1);
    TakeSign(&text);
    if (TakeDigits(&text) == 0) return false;
  }
  return text.empty();
}

FieldReading ReadField(std::string_view text) {
  FieldReading reading;
  // The usual field, a plain decimal and nothing else, converted as the
  // record scan converts it: such a number is far inside the single range.
  files::PlainDecimal plain;
  const char* const end = text.data() + text.size();
  if (files::ReadPlainDecimal(text.data(), end, &plain) && plain.end == end) {
    reading.value = static_cast<float>(plain.Value());
    return reading;
  }
  try {
    reading.value = files::ToSingle(files::TextToNumber(text));
  } catch (const errors::RunError& error) {
    reading.kind = FieldKind::kUnreadable;
    reading.error = error.number;
    return reading;
  }
  if (IsPlainNumber(text)) return reading;
  reading.kind = IsBlank(text) ? FieldKind::kEmpty : FieldKind::kNotNumber;
  return reading;
}

FieldReading ReadDateField(std::string_view text) {
  // 30 digits are far inside the single range; only an exponent reaches
  // beyond it, and only the marks % and & can be misplaced.
  constexpr std::size_t kSafeLength = 30;
  bool risky = text.size() > kSafeLength;
  for (const char c : text) {
    risky |=
        c == 'E' || c == 'e' || c == 'D' || c == 'd' || c == '%' || c == '&';
  }
  if (!risky) {
    FieldReading reading;
    reading.kind = IsBlank(text) ? FieldKind::kEmpty : FieldKind::kNotNumber;
    return reading;
  }
  FieldReading reading = ReadField(text);
  reading.value = 0;
  return reading;
}

}  // namespace check
