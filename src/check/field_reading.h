// One field's text as a run reads it, and whether it is what it should be: a
// number written out plainly and nothing else.
//
// A run converts every field with TextToNumber and never complains: an
// empty field and a word read as 0, "12abc" as 12, "41 3" as 413. Only a
// number beyond the range of the format or a misplaced type mark stops it.
#ifndef QELN_CHECK_FIELD_READING_H_
#define QELN_CHECK_FIELD_READING_H_

#include <string_view>

namespace check {

enum class FieldKind {
  kNumber,      // a plain number and blanks around it
  kEmpty,       // nothing but blanks: reads as 0
  kNotNumber,   // anything else that converts: reads as its leading number
  kUnreadable,  // the conversion raises a run-time error
};

struct FieldReading {
  FieldKind kind = FieldKind::kNumber;
  float value = 0;  // as a run stores it; 0 when unreadable
  int error = 0;    // the conversion's run-time error when unreadable
};

/// The field's kind and its value, ToSingle(TextToNumber(text)) as a run
/// converts it, with the error that conversion raises caught.
FieldReading ReadField(std::string_view text);

/// The first field of a day, the date, which is text: only whether it is
/// blank and whether its conversion raises an error matter, and the value
/// is left 0. A short text with no exponent letter and no type mark or base
/// mark cannot raise one and is not converted.
FieldReading ReadDateField(std::string_view text);

/// True for a sign, digits with at most one point (at least one digit), an
/// exponent letter E or D with an optional sign and at least one digit, and
/// blanks (space, tab, CR, LF) before and after only.
bool IsPlainNumber(std::string_view text);

/// True when the text holds nothing but blanks.
bool IsBlank(std::string_view text);

}  // namespace check

#endif  // QELN_CHECK_FIELD_READING_H_
