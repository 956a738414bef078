// The plain number text: seven significant digits, fixed or exponent form.
#include "format/number_text.h"

#include "format/digit_string.h"

namespace format {
namespace {

// Rounds a single value to seven digits first and picks the form from the rounded digits, so a
// carry can change the form; the helpers append behind the sign position already in the text.
constexpr int kShownDigits = 7;

void AppendFixedForm(const DigitString& value, std::string* out) {
  const int magnitude = value.Magnitude();
  const std::string_view digits = value.Digits();
  // 0.0065 is 65e-4 with magnitude -2, so two zeros follow the point.
  if (magnitude <= 0) {
    *out += '.';
    out->append(size_t(-magnitude), '0');
    *out += digits;
    return;
  }
  if (size_t(magnitude) >= digits.size()) {
    *out += digits;
    out->append(size_t(magnitude) - digits.size(), '0');
    return;
  }
  *out += digits.substr(0, size_t(magnitude));
  *out += '.';
  *out += digits.substr(size_t(magnitude));
}

void AppendExponentForm(const DigitString& value, std::string* out) {
  const std::string_view digits = value.Digits();
  *out += digits[0];
  if (digits.size() > 1) {
    *out += '.';
    *out += digits.substr(1);
  }
  // One digit stands before the point: 12345678 rounds to 1234568e1, magnitude 8, giving E+07.
  const int exponent = value.Magnitude() - 1;
  const int magnitude = exponent < 0 ? -exponent : exponent;
  *out += 'E';
  *out += exponent < 0 ? '-' : '+';
  *out += char('0' + magnitude / 10);
  *out += char('0' + magnitude % 10);
}

}  // namespace

std::string NumberText(float value) {
  const DigitString rounded = RoundDigits(ToDigitString(value), kShownDigits);
  std::string text(1, rounded.negative ? '-' : ' ');
  const int x = rounded.exponent;
  // 0.01234567 is 1234567e-8 and fails the lower bound; 10000000 is 1e7, within both exponent
  // bounds, but its magnitude 8 fails.
  if (x >= -kShownDigits && x <= kShownDigits &&
      rounded.Magnitude() <= kShownDigits) {
    AppendFixedForm(rounded, &text);
  } else {
    AppendExponentForm(rounded, &text);
  }
  return text;
}

}  // namespace format
