// The text-to-number rule: decimal numbers with blanks ignored inside them,
// E or D exponents and 19 significant digits rounded once to the nearest
// double; &H hexadecimal and &O or & octal integers in 16- or 32-bit two's
// complement; the type marks ! # % & after the number. Only the first 255
// characters from the first non-blank one are examined.
#include "files/text_to_number.h"

#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <iterator>

#include "errors/error_numbers.h"
#include "errors/run_error.h"
#include "files/plain_decimal.h"

namespace files {
namespace {

constexpr std::size_t kExaminedLength = 255;
constexpr int kSignificantDigits = 19;
// Beyond these powers every mantissa of at most 19 digits overflows the
// double format or rounds to zero, so the power can be held there.
constexpr long kPowerLimit = 400;

// The largest power of ten that a double holds exactly.
constexpr long kLargestExactPower = std::ssize(kExactPowersOfTen) - 1;

bool IsLeadingBlank(char c) { return c == ' ' || c == '\t' || c == '\n'; }

bool IsInnerBlank(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Reads the examined text from left to right.
class Scanner {
 public:
  explicit Scanner(std::string_view text) : text_(text) {}

  int Peek() const {
    return at_ < text_.size() ? static_cast<unsigned char>(text_[at_]) : -1;
  }
  // The next character that is not a blank; the blanks are passed over.
  int PeekPastBlanks() {
    while (at_ < text_.size() && IsInnerBlank(text_[at_])) ++at_;
    return Peek();
  }
  void Advance() { ++at_; }

 private:
  std::string_view text_;
  std::size_t at_ = 0;
};

// What a number looked like in the text, for the type marks.
struct NumberForm {
  double value = 0;
  bool consumed = false;  // anything of a number was read at all
  bool whole = true;      // written without point or exponent
};

int DigitValue(int c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return 99;
}

bool IsLetter(int c, char upper) { return c == upper || c == upper + 32; }

// The value of `mantissa` × 10^`power`, rounded once to the nearest double.
// Small cases are exact products or quotients of two exact doubles; the
// others go through the C library's correctly rounded conversion.
double ScaleByPowerOfTen(uint64_t mantissa, long power) {
  if (mantissa == 0) return 0;
  if (mantissa <= kLargestExactMantissa && power >= -kLargestExactPower &&
      power <= kLargestExactPower) {
    const double m = static_cast<double>(mantissa);
    return power < 0 ? m / kExactPowersOfTen[-power]
                     : m * kExactPowersOfTen[power];
  }
  if (power > kPowerLimit) power = kPowerLimit;
  if (power < -kPowerLimit) power = -kPowerLimit;
  char text[48];
  char* end = std::to_chars(text, text + 24, mantissa).ptr;
  *end++ = 'e';
  end = std::to_chars(end, text + sizeof text - 1, power).ptr;
  *end = '\0';
  return std::strtod(text, nullptr);
}

// Optional sign, then digits; blanks between them are passed over.
long ReadExponent(Scanner& in) {
  int c = in.PeekPastBlanks();
  const bool negative = c == '-';
  if (c == '-' || c == '+') in.Advance();
  long exponent = 0;
  while ((c = in.PeekPastBlanks()) >= '0' && c <= '9') {
    if (exponent < 100000) exponent = exponent * 10 + (c - '0');
    in.Advance();
  }
  return negative ? -exponent : exponent;
}

NumberForm ReadDecimal(Scanner& in) {
  NumberForm form;
  int c = in.PeekPastBlanks();
  const bool negative = c == '-';
  if (c == '-' || c == '+') {
    form.consumed = true;
    in.Advance();
  }
  uint64_t mantissa = 0;
  int significant = 0;
  long power = 0;  // for digits dropped before the point or kept after it
  bool point = false;
  for (;; in.Advance()) {
    c = in.PeekPastBlanks();
    if (c == '.' && !point) {
      point = true;
    } else if (c >= '0' && c <= '9') {
      if (significant < kSignificantDigits) {
        mantissa = mantissa * 10 + (c - '0');
        if (mantissa != 0) ++significant;
        if (point) --power;
      } else if (!point) {
        ++power;
      }
    } else {
      break;
    }
    form.consumed = true;
  }
  form.whole = !point;
  if (IsLetter(c, 'E') || IsLetter(c, 'D')) {
    in.Advance();
    form.consumed = true;
    form.whole = false;
    power += ReadExponent(in);
  }
  const double magnitude = ScaleByPowerOfTen(mantissa, power);
  if (magnitude >= DBL_MAX) errors::RaiseError(errors::kOverflow);
  form.value = negative && magnitude != 0 ? -magnitude : magnitude;
  return form;
}

// After the ampersand: H for hexadecimal, O or nothing for octal, an
// optional sign, digits. A value below 65536 is a 16-bit two's-complement
// number, a larger one a 32-bit one; more digits than 32 bits wrap around.
NumberForm ReadRadixInteger(Scanner& in) {
  NumberForm form{.value = 0, .consumed = true, .whole = true};
  in.Advance();
  const int base = IsLetter(in.Peek(), 'H') ? 16 : 8;
  if (base == 16 || IsLetter(in.Peek(), 'O')) in.Advance();
  const bool negative = in.Peek() == '-';
  if (in.Peek() == '-' || in.Peek() == '+') in.Advance();
  uint32_t bits = 0;
  for (int digit; (digit = DigitValue(in.Peek())) < base; in.Advance()) {
    bits = bits * base + digit;
  }
  const int32_t value =
      bits < 65536 ? static_cast<int16_t>(bits) : static_cast<int32_t>(bits);
  form.value = negative ? -static_cast<double>(value) : value;
  if (form.value == 0) form.value = 0;  // never a negative zero
  return form;
}

// "!" and "#" change nothing; "%" and "&" demand a whole number in the
// 16-bit or 32-bit range.
void CheckTypeMark(int mark, const NumberForm& form) {
  double low = 0, high = 0;
  if (mark == '%') {
    low = INT16_MIN, high = INT16_MAX;
  } else if (mark == '&') {
    low = INT32_MIN, high = INT32_MAX;
  } else {
    return;
  }
  if (!form.whole || form.value < low || form.value > high) {
    errors::RaiseError(errors::kTypeMismatch);
  }
}

// A character after a plain number that the full rule might read on from:
// a blank, an exponent letter or a type mark that may not fit.
bool MayContinueNumber(char c) {
  return IsInnerBlank(c) || c == 'E' || c == 'e' || c == 'D' || c == 'd' ||
         c == '%' || c == '&';
}

// The usual field, a plain decimal up to the end of the text or a character
// that ends every number (the slash of a date), is converted at once; any
// other text is left to the full rule. Both give the same value.
bool ReadPlainField(std::string_view text, double* value) {
  const char* const end = text.data() + text.size();
  PlainDecimal number;
  if (!ReadPlainDecimal(text.data(), end, &number) ||
      (number.end != end && MayContinueNumber(*number.end))) {
    return false;
  }
  *value = number.Value();
  return true;
}

}  // namespace

double TextToNumber(std::string_view text) {
  std::size_t first = 0;
  while (first < text.size() && IsLeadingBlank(text[first])) ++first;
  double plain;
  if (ReadPlainField(text.substr(first), &plain)) return plain;
  Scanner in(text.substr(first, kExaminedLength));
  const NumberForm form =
      in.Peek() == '&' ? ReadRadixInteger(in) : ReadDecimal(in);
  if (form.consumed) CheckTypeMark(in.Peek(), form);
  return form.value;
}

float ToSingle(double value) {
  const float single = static_cast<float>(value);
  if (!std::isfinite(single)) errors::RaiseError(errors::kOverflow);
  return single;
}

}  // namespace files
