// The markers, compared ignoring letter case, and the reading of a field's
// number, which accepts nothing but the number.
#include "import/missing_values.h"

#include <charconv>
#include <cmath>

#include "files/plain_decimal.h"
#include "import/text_rules.h"

namespace importing {
namespace {}  // namespace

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

std::optional<double> ParseNumber(std::string_view field) {
  field = Trimmed(field);
  if (!field.empty() && field.front() == '+') field.remove_prefix(1);
  if (field.empty() || !(field.front() == '-' || field.front() == '.' ||
                         (field.front() >= '0' && field.front() <= '9'))) {
    return std::nullopt;  // from_chars would take "inf" and "nan"
  }
  double value;
  const auto [end, error] =
      std::from_chars(field.data(), field.data() + field.size(), value,
                      std::chars_format::general);
  if (error != std::errc() || end != field.data() + field.size() ||
      !std::isfinite(value)) {
    return std::nullopt;
  }
  return value;
}

}  // namespace importing
