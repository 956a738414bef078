// Fuzzer of the text-to-number conversion on arbitrary text.
//
// Every text gives a finite number, never a negative zero, or raises 6
// "Overflow" or 13 "Type mismatch". Only the first 255 characters from the
// first non-blank one count. Plain decimal text (sign, digits, one point, an
// exponent) converts as the C library's correctly rounded conversion of its
// first 19 significant digits does, and blanks inside a decimal number count
// for nothing.
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "errors/run_error.h"
#include "files/text_to_number.h"
#include "fuzz/fuzz_check.h"

namespace {

using fuzz::Check;

// The value, or the run-time error raised instead.
struct Outcome {
  double value = 0;
  int error = 0;
  bool operator==(const Outcome& other) const {
    return error == other.error &&
           std::memcmp(&value, &other.value, sizeof value) == 0;
  }
};

Outcome Convert(std::string_view text) {
  try {
    return {files::TextToNumber(text), 0};
  } catch (const errors::RunError& e) {
    return {0, e.number};
  }
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// For plain decimal text, the expected outcome: the first 19 significant
// digits (the rest dropped) times the power of ten, through strtod.
std::optional<Outcome> PlainDecimal(std::string_view text) {
  size_t at = 0;
  const bool negative = at < text.size() && text[at] == '-';
  if (at < text.size() && (text[at] == '-' || text[at] == '+')) ++at;
  std::string digits;
  long power = 0;
  bool point = false;
  bool any_digit = false;
  for (; at < text.size() && (IsDigit(text[at]) || (text[at] == '.' && !point));
       ++at) {
    if (text[at] == '.') {
      point = true;
      continue;
    }
    any_digit = true;
    if (text[at] != '0' || !digits.empty()) {
      digits += text[at];
      if (point) --power;
    } else if (point) {
      --power;
    }
  }
  if (!any_digit) return std::nullopt;
  if (at < text.size() &&
      std::string_view("EeDd").find(text[at]) != std::string_view::npos) {
    ++at;
    const bool minus = at < text.size() && text[at] == '-';
    if (at < text.size() && (text[at] == '-' || text[at] == '+')) ++at;
    long exponent = 0;
    for (; at < text.size() && IsDigit(text[at]); ++at) {
      exponent = std::min(exponent * 10 + (text[at] - '0'), 100000000L);
    }
    power += minus ? -exponent : exponent;
  }
  if (at != text.size()) return std::nullopt;
  if (digits.size() > 19) {
    power += long(digits.size() - 19);
    digits.resize(19);
  }
  if (digits.empty()) return Outcome{0, 0};
  const double magnitude =
      std::strtod((digits + "e" + std::to_string(power)).c_str(), nullptr);
  if (magnitude >= DBL_MAX) return Outcome{0, 6};
  return Outcome{negative ? -magnitude : magnitude, 0};
}

size_t FirstNonBlank(std::string_view text) {
  size_t first = 0;
  while (first < text.size() &&
         (text[first] == ' ' || text[first] == '\t' || text[first] == '\n')) {
    ++first;
  }
  return first;
}

// The text without any space, tab, CR or LF.
std::string WithoutBlanks(std::string_view text) {
  std::string packed;
  for (const char c : text) {
    if (c != ' ' && c != '\t' && c != '\r' && c != '\n') packed += c;
  }
  return packed;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(bytes), size);
  const Outcome got = Convert(text);
  std::string shown = std::to_string(got.value) + " error " +
                      std::to_string(got.error) + " for ";
  shown += text.substr(0, 200);
  if (got.error != 0) {
    Check(got.error == 6 || got.error == 13, "only errors 6 and 13", shown);
    Check(got.value == 0, "nothing returned with an error", shown);
  } else {
    Check(std::isfinite(got.value) && std::fabs(got.value) < DBL_MAX,
          "a value below the largest double", shown);
    Check(got.value != 0 || !std::signbit(got.value), "no negative zero",
          shown);
  }
  const size_t first = FirstNonBlank(text);
  if (size - first > 255) {
    Check(Convert(text.substr(0, first + 255)) == got,
          "only 255 characters examined", shown);
    return 0;
  }
  const std::string packed = WithoutBlanks(text);
  if (packed.empty() || packed[0] != '&') {
    // An ampersand number takes no blanks; a decimal one ignores them.
    Check(Convert(packed) == got, "blanks inside a number ignored", shown);
  }
  if (const auto want = PlainDecimal(packed)) {
    const Outcome expected = want->value == 0 ? Outcome{0, want->error} : *want;
    Check(expected == got, "plain decimal as correctly rounded", shown);
  }
  return 0;
}
