// Fuzzer of the field formatter and the plain number text on arbitrary
// single values, fields and day lines.
//
// Rules checked: a field has its nominal width unless it starts with the
// marker "%"; the marker stands exactly when sign and integer digits need
// more than I positions, and the exponent form exactly when they need more
// than I + 4; no value is cut (the text reads back to within half a unit of
// its last digit); a stored zero has no minus. The quick path of the day
// line, in its fixed columns and in its wide form, gives the same text as
// the general formatter.
#include <fuzzer/FuzzedDataProvider.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "format/day_line.h"
#include "format/number_text.h"
#include "format/numeric_field.h"
#include "fuzz/fuzz_check.h"
#include "testing/template.h"

namespace {

using fuzz::Check;

// A field text taken apart: the marker, the leading spaces, the sign, the
// digits in front of and after the point, and the exponent form's power.
struct FieldText {
  bool marker = false;
  bool exponent_form = false;
  size_t spaces = 0;
  bool minus = false;
  std::string integers;
  bool point = false;
  std::string decimals;
  int power = 0;
  size_t power_digits = 0;
};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string TakeDigits(const std::string& text, size_t* pos) {
  const size_t start = *pos;
  while (*pos < text.size() && IsDigit(text[*pos])) ++*pos;
  return text.substr(start, *pos - start);
}

FieldText ParseField(const std::string& text) {
  FieldText f;
  size_t pos = 0;
  f.marker = !text.empty() && text[0] == '%';
  f.exponent_form = text.find('E') != std::string::npos;
  if (f.marker) ++pos;
  if (f.exponent_form) {
    Check(f.marker, "exponent form only behind the marker", text);
    Check(pos < text.size() && (text[pos] == ' ' || text[pos] == '-'),
          "exponent form starts with its sign position", text);
    f.minus = text[pos++] == '-';
  } else {
    while (!f.marker && pos < text.size() && text[pos] == ' ') ++pos;
    f.spaces = pos;
    if (pos < text.size() && text[pos] == '-') f.minus = true, ++pos;
  }
  f.integers = TakeDigits(text, &pos);
  if (pos < text.size() && text[pos] == '.') {
    f.point = true;
    ++pos;
    f.decimals = TakeDigits(text, &pos);
  }
  if (f.exponent_form) {
    Check(text.compare(pos, 1, "E") == 0, "E after the digits", text);
    Check(
        pos + 1 < text.size() && (text[pos + 1] == '+' || text[pos + 1] == '-'),
        "signed exponent", text);
    const bool negative = text[pos + 1] == '-';
    pos += 2;
    const std::string power = TakeDigits(text, &pos);
    f.power_digits = power.size();
    Check(!power.empty(), "exponent digits", text);
    f.power = (negative ? -1 : 1) * std::atoi(power.c_str());
  }
  Check(pos == text.size(), "nothing after the number", text);
  return f;
}

// The shown number read back as a double.
double ShownValue(const FieldText& f) {
  std::string number = (f.minus ? "-0" : "0") + f.integers + "." + f.decimals;
  number += "E" + std::to_string(f.power);
  return std::strtod(number.c_str(), nullptr);
}

void CheckFieldShape(const FieldText& f, const format::NumericField& field,
                     const std::string& text) {
  const size_t places = size_t(field.integer_places);
  const size_t used = f.integers.size() + (f.minus ? 1 : 0);
  Check(f.point == field.has_point, "a point exactly in a field with one",
        text);
  Check(f.decimals.size() == size_t(field.decimal_places), "D decimals", text);
  if (f.exponent_form) {
    Check(f.integers.size() == places - 1, "I - 1 digits in front of E", text);
    Check(f.power_digits == (std::abs(f.power) >= 100 ? 3u : 2u),
          "two exponent digits", text);
    return;
  }
  Check(f.integers.size() <= 1 || f.integers[0] != '0', "no leading zero",
        text);
  if (f.marker) {
    Check(used > places && used <= places + 4, "marker only when needed", text);
    return;
  }
  const size_t nominal =
      places + (field.has_point ? 1 + size_t(field.decimal_places) : 0);
  Check(text.size() == nominal, "nominal width without the marker", text);
  Check(!f.integers.empty() || (f.minus && places == 1),
        "the digit 0 in front of the point when there is room", text);
}

void CheckFieldValue(float value, const FieldText& f,
                     const format::NumericField& field,
                     const std::string& text) {
  const double v = value;
  const int decimals = field.has_point ? field.decimal_places : 0;
  Check(f.minus == (v < 0), "a minus exactly for a negative value", text);
  const double unit = std::pow(10.0, f.power - decimals);
  const double slack = std::fabs(v) * 1e-15;
  if (!f.exponent_form || field.integer_places - 1 + decimals > 0) {
    Check(std::fabs(ShownValue(f) - v) <= 0.5 * unit * (1 + 1e-9) + slack,
          "the value shown to within half a unit of its last digit", text);
  }
  if (f.exponent_form) {
    const int room = field.integer_places + 4 - (f.minus ? 1 : 0);
    const double least = std::pow(10.0, room) - 0.5 * std::pow(10.0, -decimals);
    Check(std::fabs(v) >= least * (1 - 1e-12),
          "exponent form only when I + 4 positions are too few", text);
  }
}

void CheckNumericField(float value, const format::NumericField& field) {
  const std::string text = format::FormatNumericField(value, field);
  const FieldText parsed = ParseField(text);
  CheckFieldShape(parsed, field, text);
  CheckFieldValue(value, parsed, field, text);
}

size_t CountDigits(std::string_view digits) {
  const size_t first = digits.find_first_not_of('0');
  return first == std::string_view::npos ? 0 : digits.size() - first;
}

void CheckNumberText(float value) {
  const std::string text = format::NumberText(value);
  Check(text.size() >= 2 && text[0] == (value < 0 ? '-' : ' '), "sign position",
        text);
  const std::string body = text.substr(1);
  const size_t e = body.find('E');
  const std::string mantissa = body.substr(0, e);
  const size_t point = mantissa.find('.');
  const std::string whole = mantissa.substr(0, point);
  const std::string part =
      point == std::string::npos ? "" : mantissa.substr(point + 1);
  Check(mantissa.find_first_not_of("0123456789.") == std::string::npos &&
            (point == std::string::npos || !part.empty()),
        "digits and at most one point", text);
  Check(part.empty() || part.back() != '0', "no trailing zero decimal", text);
  Check(CountDigits(whole + part) <= 7, "at most seven digits", text);
  if (e != std::string::npos) {
    Check(whole.size() == 1 && whole != "0", "one leading digit before E",
          text);
    const int power = std::atoi(body.c_str() + e + 1);
    const int x = power - int(part.size());  // the last digit's power of ten
    Check(body.size() == e + 4, "two exponent digits", text);
    Check(x < -7 || x > 7 || power + 1 > 7, "exponent form when needed", text);
  } else {
    Check(whole.size() <= 7 && part.size() <= 7, "fixed form fits", text);
    Check(whole.empty() ? !part.empty() : (whole == "0" || whole[0] != '0'),
          "no zero in front of the point", text);
  }
  const double shown = std::strtod(text.c_str(), nullptr);
  Check(
      std::fabs(shown - double(value)) <= std::fabs(double(value)) * 5.00001e-7,
      "seven significant digits", text);
}

void CheckDayLine(FuzzedDataProvider& data) {
  const std::string date = data.ConsumeRandomLengthString(12);
  format::DayLineItems items;
  items.DateText = date;
  // A fitting line takes the fixed columns: its day number from -1000 to
  // 9999 and its values below 2^13 in magnitude. Any other line nearly
  // always has a value too wide for its field.
  const bool fitting = data.ConsumeBool();
  const int16_t day_number = data.ConsumeIntegral<int16_t>();
  items.DayNumber = fitting
                        ? int16_t((day_number % 11000 + 11000) % 11000 - 1000)
                        : day_number;
  float* values[] = {&items.Rs,  &items.Tx,  &items.Tn, &items.U,  &items.Td,
                     &items.ETo, &items.ETr, &items.HS, &items.Rn, &items.Ho,
                     &items.LEo, &items.Hr,  &items.LEr};
  for (float* value : values) {
    uint32_t bits = data.ConsumeIntegral<uint32_t>();
    if (fitting) bits = (bits & 0x807FFFFF) | ((bits >> 23 & 0xFF) % 140) << 23;
    *value = std::bit_cast<float>(bits);
    if (!std::isfinite(*value)) *value = 0;
  }
  std::string line;
  format::BuildDayLine(items, &line);
  const test_support::TemplateItem head[] = {items.DateText};
  const test_support::TemplateItem day[] = {items.DayNumber};
  test_support::TemplateItem rest[13];
  for (int i = 0; i < 13; ++i) rest[i] = *values[i];
  const std::string want =
      test_support::ApplyTemplate("\\       \\,", head) +
      test_support::ApplyTemplate("####", day) + "," +
      test_support::ApplyTemplate("####.#,", {rest, 12}) +
      test_support::ApplyTemplate("####.#", {rest + 12, 1});
  Check(line == want, "day line as its templates give it", line);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  FuzzedDataProvider data(bytes, size);
  const float value = std::bit_cast<float>(data.ConsumeIntegral<uint32_t>());
  format::NumericField field;
  field.integer_places = data.ConsumeIntegralInRange(1, 40);
  field.has_point = data.ConsumeBool();
  field.decimal_places =
      field.has_point ? data.ConsumeIntegralInRange(0, 24) : 0;
  const int16_t whole = data.ConsumeIntegral<int16_t>();
  Check(format::FormatNumericField(whole, field) ==
            format::FormatNumericField(float(whole), field),
        "a 16-bit integer formats as the same single value");
  // Values reaching the formatter are always finite.
  if (std::isfinite(value)) {
    CheckNumericField(value, field);
    CheckNumberText(value);
  }
  if (data.remaining_bytes() > 0) CheckDayLine(data);
  return 0;
}
