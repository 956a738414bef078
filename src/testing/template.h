// Templates, the oracle of the day line's fields in the tests: a short text
// that holds fields and the literal characters around them, as "####.#," (a
// numeric field and a comma) or "\       \," (a text field of width 9 and a
// comma).
//
// A numeric field starts with a number sign: I signs, then optionally a point
// and D signs. A text field is a backslash, n spaces and a backslash. Every
// other character is a literal and is copied. Items are placed into the
// fields in turn, starting again at the template's beginning when it ends.
#ifndef QELN_TESTING_TEMPLATE_H_
#define QELN_TESTING_TEMPLATE_H_

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace test_support {

/// One item for a template: a text, a 16-bit integer or a single value.
using TemplateItem = std::variant<std::string_view, int16_t, float>;

/// Formats the items with the template and returns the concatenated text.
/// For each item the literals in front of its field, the field and the
/// literals after it up to the next field (or the template's end) are
/// written. A template without any field raises error 5 "Illegal function
/// call"; a number for a text field or a text for a numeric field raises
/// error 13 "Type mismatch".
std::string ApplyTemplate(std::string_view format,
                          std::span<const TemplateItem> items);

}  // namespace test_support

#endif  // QELN_TESTING_TEMPLATE_H_
