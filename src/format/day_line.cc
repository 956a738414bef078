// The day line: the date in a text field of 9, the day number in "####", a
// comma, then the thirteen values in "####.#" fields, each but the last
// followed by a comma.
//
// When the day number and every value fit their fields, which is nearly
// always, the columns are fixed: each value's field and comma are made as
// one word and stored at its place (value_fields.h). Otherwise the line is
// written field by field by the field rules, each field growing as far as
// its value needs.
#include "format/day_line.h"

#include <cstring>

#include "format/digit_string.h"
#include "format/number_text.h"
#include "format/numeric_field.h"
#include "format/text_field.h"
#include "format/value_fields.h"

namespace format {
namespace {

constexpr NumericField kDayNumberField{4, 0, false};
constexpr NumericField kValueField{4, 1, true};
constexpr int kValueCount = 13;
static_assert(kValueCount + 1 <= kValueLanes);
// Date and comma, day number and two commas, thirteen values and commas.
static_assert(kDayLineRoom == kDateFieldWidth + 1 +
                                  kDayNumberField.MaxLength() + 2 +
                                  kValueCount * (kValueField.MaxLength() + 1));

static_assert(kDayNumberField.integer_places == 4 &&
              kValueField.integer_places == 4 &&
              kValueField.decimal_places == 1);

// Where the fields stand when none overflows.
constexpr size_t kDayNumberColumn = kDateFieldWidth + 1;
constexpr size_t kFirstValueColumn = kDayNumberColumn + 4 + 1;
constexpr size_t kValueStride = 6 + 1;
constexpr size_t kNominalLength =
    kFirstValueColumn + kValueCount * kValueStride - 1;
static_assert(kNominalLength == 105);

// One field by the numeric field rule.
char* WriteDayField(float value, const NumericField& field, char* out) {
  return WriteNumericField(ToDigitString(value), field, out);
}

// The line field by field, for a day with a value too wide for its field.
[[gnu::noinline]] char* WriteWideLine(const DayLineItems& items,
                                      const float (&lanes)[kValueLanes],
                                      char* out) {
  out = WriteTextField(items.DateText, int(kDateFieldWidth), out);
  *out++ = ',';
  // A 16-bit integer is exact as a single value: the same digits.
  out = WriteDayField(float(items.DayNumber), kDayNumberField, out);
  *out++ = ',';
  for (int i = 0; i < kValueCount; ++i) {
    out = WriteDayField(lanes[i], kValueField, out);
    *out++ = ',';
  }
  return out - 1;  // no comma after LEr
}

}  // namespace

const std::string_view kScreenHeaderLine =
    "  CalDate, DOY,    Rs,    Tx,    Tn,     U,    Td,   ETo,   ETr,    HS,"
    "    Rn,    Ho,   LEo,    Hr,   LEr";
const std::string_view kFileHeaderLine =
    "  CalDate, DOY,   Rs,    Tx,    Tn,    U2,    Td,   ETo,   ETr,    HS,"
    "    Rn,    Ho,   LEo,    Hr,   LEr";

char* WriteDayLine(const DayLineItems& items, char* out) {
  // The day number is whole: its "####" field is the head of its word.
  const float lanes[kValueLanes] = {items.Rs,  items.Tx,
                                    items.Tn,  items.U,
                                    items.Td,  items.ETo,
                                    items.ETr, items.HS,
                                    items.Rn,  items.Ho,
                                    items.LEo, items.Hr,
                                    items.LEr, float(items.DayNumber)};
  // The words go to their columns, each one's top byte onto the next
  // field's first place; the day number's and the two spare lanes' land
  // behind the line, within its room.
  char* const values_out = out + kFirstValueColumn;
  static_assert(kFirstValueColumn + kValueLanes * kValueStride + 1 <=
                kDayLineRoom);
  if (!WriteValueFieldWords(lanes, values_out, kValueStride)) {
    return WriteWideLine(items, lanes, out);
  }
  WriteTextField(items.DateText, int(kDateFieldWidth), out);
  out[kDateFieldWidth] = ',';
  std::memcpy(out + kDayNumberColumn, values_out + kValueCount * kValueStride,
              4);
  out[kFirstValueColumn - 1] = ',';
  return out + kNominalLength;
}

void BuildDayLine(const DayLineItems& items, std::string* line) {
  line->reserve(kDayLineRoom);  // once: no day line is longer
  char text[kDayLineRoom];
  const char* const end = WriteDayLine(items, text);
  line->assign(text, size_t(end - text));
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
