// The day line: the date in a text field of 9, the day number in "####", a
// comma, then the thirteen values in "####.#" fields, each but the last
// followed by a comma. It is built on the stack and copied into the caller's
// string, whose room is kept from day to day: the daily loop allocates nothing.
#include "format/day_line.h"

#include "format/four_place_field.h"
#include "format/number_text.h"
#include "format/numeric_field.h"
#include "format/text_field.h"

namespace format {
namespace {

constexpr int kDateWidth = 9;
constexpr NumericField kDayNumberField{4, 0, false};
constexpr NumericField kValueField{4, 1, true};
// Date and comma, day number and two commas, thirteen values and commas.
constexpr size_t kLongestLine = kDateWidth + 1 + kDayNumberField.MaxLength() +
                                2 + 13 * (kValueField.MaxLength() + 1);

static_assert(kDayNumberField.integer_places == 4 &&
              kValueField.integer_places == 4 &&
              kValueField.decimal_places == 1);

// The usual value at once, any other by the whole field rule.
char* WriteDayField(float value, const NumericField& field, char* out) {
  if (WriteFourPlaceField(value, field.has_point, out)) {
    return out + field.integer_places + (field.has_point ? 2 : 0);
  }
  return WriteFastNumericField(value, field, out);
}

}  // namespace

const std::string_view kScreenHeaderLine =
    "  CalDate, DOY,    Rs,    Tx,    Tn,     U,    Td,   ETo,   ETr,    HS,"
    "    Rn,    Ho,   LEo,    Hr,   LEr";
const std::string_view kFileHeaderLine =
    "  CalDate, DOY,   Rs,    Tx,    Tn,    U2,    Td,   ETo,   ETr,    HS,"
    "    Rn,    Ho,   LEo,    Hr,   LEr";

void BuildDayLine(const DayLineItems& items, std::string* line) {
  line->reserve(kLongestLine);  // once: no day line is longer
  char text[kLongestLine];
  char* out = WriteTextField(items.DateText, kDateWidth, text);
  *out++ = ',';
  // A 16-bit integer is exact as a single value: the same digits.
  out = WriteDayField(float(items.DayNumber), kDayNumberField, out);
  *out++ = ',';
  const float values[] = {items.Rs,  items.Tx,  items.Tn, items.U,  items.Td,
                          items.ETo, items.ETr, items.HS, items.Rn, items.Ho,
                          items.LEo, items.Hr,  items.LEr};
  for (float value : values) {
    out = WriteDayField(value, kValueField, out);
    *out++ = ',';
  }
  line->assign(text, size_t(out - 1 - text));  // no comma after LEr
}

std::string MakeSiteLine(std::string_view base_name, float latitude,
                         float site_value2, float elevation,
                         float site_value4) {
  std::string line = " ";
  line += base_name;
  for (float value : {latitude, site_value2, elevation, site_value4}) {
    line += ", ";
    line += NumberText(value);
  }
  return line;
}

}  // namespace format
