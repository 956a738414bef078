// The markers, compared ignoring letter case, and the reading of a field's
// number, which accepts nothing but the number.
#include "import/missing_values.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "files/plain_decimal.h"
#include "import/text_rules.h"

namespace importing {
MissingValues::MissingValues()
    : words_{"", "NA", "N/A", "NaN", "M", "NO RECORD"} {}

bool MissingValues::Add(std::string_view list, std::string* complaint) {
  while (true) {
    const std::size_t comma = list.find(',');
    const std::string_view word = Trimmed(list.substr(0, comma));
    if (word.empty()) {
      *complaint = "--missing holds an empty marker";
      return false;
    }
    if (const auto number = ParseNumber(word)) {
      numbers_.push_back(*number);
    } else {
      words_.emplace_back(word);
    }
    if (comma == std::string_view::npos) return true;
    list.remove_prefix(comma + 1);
  }
}

bool MissingValues::IsMarkerWord(std::string_view field) const {
  field = Trimmed(field);
  for (const std::string& word : words_) {
    if (SameLetters(field, word)) return true;
  }
  return false;
}

bool MissingValues::IsMarkerNumber(double value) const {
  for (double number : numbers_) {
    if (number == value) return true;
  }
  return false;
}

// A decimal number, correctly rounded by strtod in the "C" locale (the
// program never sets another). Only digits, signs, points and exponent
// marks are let through to it, so "inf", "nan", hexadecimal numbers and
// blanks inside never reach it; the whole field must be the number. A
// plain decimal (the usual field) is read first by its digits, to the same
// correctly rounded double, a minus zero kept.
std::optional<double> ParseNumber(std::string_view field) {
  field = Trimmed(field);
  if (!field.empty() && field.front() == '+') field.remove_prefix(1);
  if (field.empty() || !(field.front() == '-' || field.front() == '.' ||
                         (field.front() >= '0' && field.front() <= '9'))) {
    return std::nullopt;
  }
  files::PlainDecimal plain;
  const char* const field_end = field.data() + field.size();
  if (files::ReadPlainDecimal(field.data(), field_end, &plain) &&
      plain.end == field_end) {
    const double magnitude = static_cast<double>(plain.mantissa) /
                             files::kExactPowersOfTen[plain.decimals];
    return plain.negative ? -magnitude : magnitude;
  }
  for (const char c : field) {
    if (!((c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' ||
          c == 'e' || c == 'E')) {
      return std::nullopt;
    }
  }
  char small[64];
  std::string large;
  const char* text = small;
  if (field.size() < sizeof small) {
    std::memcpy(small, field.data(), field.size());
    small[field.size()] = '\0';
  } else {
    large.assign(field);
    text = large.c_str();
  }
  char* end = nullptr;
  const double value = std::strtod(text, &end);
  if (end != text + field.size() || !std::isfinite(value)) {
    return std::nullopt;
  }
  return value;
}

}  // namespace importing
