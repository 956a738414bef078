// Reading a template into its fields and placing items into them in turn.
#include "testing/template.h"

#include <vector>

#include "errors/error_numbers.h"
#include "errors/run_error.h"
#include "format/numeric_field.h"
#include "format/text_field.h"

namespace test_support {
namespace {

using format::FormatNumericField;
using format::FormatTextField;
using format::NumericField;

// ReadFields first scans the whole template into a list of fields, recording where each begins and
// ends. ApplyTemplate then walks the items over that list, wrapping round, and copies the literals
// between the recorded positions. AppendItem checks that item and field are of the same kind
// before it formats.
struct TemplateField {
  size_t begin = 0;  // first character of the field in the template
  size_t end = 0;    // one past its last character
  bool is_text = false;
  int text_width = 0;
  NumericField numeric;
};

// A `pos` at or past the end gives 0, so callers may pass the position after the template's last
// character.
size_t CountFrom(std::string_view format, size_t pos, char c) {
  size_t count = 0;
  while (pos + count < format.size() && format[pos + count] == c) ++count;
  return count;
}

// A text field "\  …  \" starting at `pos`, if there is one.
bool ReadTextField(std::string_view format, size_t pos, TemplateField* field) {
  const size_t spaces = CountFrom(format, pos + 1, ' ');
  // For a backslash, seven spaces and a backslash at 0, `close` is 8 and the width 9.
  const size_t close = pos + 1 + spaces;
  if (close >= format.size() || format[close] != '\\') return false;
  *field = {pos, close + 1, true, int(spaces + 2), {}};
  return true;
}

// A numeric field "#…#" or "#…#.#…#" starting at `pos`.
TemplateField ReadNumericField(std::string_view format, size_t pos) {
  TemplateField field{pos, pos, false, 0, {}};
  const size_t integers = CountFrom(format, pos, '#');
  field.numeric.integer_places = int(integers);
  field.end = pos + integers;
  if (field.end < format.size() && format[field.end] == '.') {
    const size_t decimals = CountFrom(format, field.end + 1, '#');
    field.numeric.has_point = true;
    field.numeric.decimal_places = int(decimals);
    // The point belongs to the field even with no signs after it: from 0, "##.##" ends at 5 and
    // "##." at 3.
    field.end += 1 + decimals;
  }
  return field;
}

std::vector<TemplateField> ReadFields(std::string_view format) {
  std::vector<TemplateField> fields;
  for (size_t pos = 0; pos < format.size();) {
    TemplateField field;
    if (format[pos] == '#') {
      field = ReadNumericField(format, pos);
    } else if (format[pos] != '\\' || !ReadTextField(format, pos, &field)) {
      // Only one character is skipped, so a backslash that fails to open a field does not hide one
      // starting right after it.
      ++pos;
      continue;
    }
    fields.push_back(field);
    pos = field.end;
  }
  if (fields.empty()) errors::RaiseError(errors::kIllegalFunctionCall);
  return fields;
}

void AppendItem(const TemplateItem& item, const TemplateField& field,
                std::string* out) {
  const bool is_text = std::holds_alternative<std::string_view>(item);
  if (is_text != field.is_text) errors::RaiseError(errors::kTypeMismatch);
  if (is_text) {
    *out += FormatTextField(std::get<std::string_view>(item), field.text_width);
  } else if (std::holds_alternative<int16_t>(item)) {
    *out += FormatNumericField(std::get<int16_t>(item), field.numeric);
  } else {
    *out += FormatNumericField(std::get<float>(item), field.numeric);
  }
}

}  // namespace

std::string ApplyTemplate(std::string_view format,
                          std::span<const TemplateItem> items) {
  const std::vector<TemplateField> fields = ReadFields(format);
  std::string out;
  size_t next = 0;
  for (const TemplateItem& item : items) {
    // ReadFields raises an error rather than return an empty list, so this index and the remainder
    // below are valid.
    const TemplateField& field = fields[next];
    if (next == 0) out += format.substr(0, field.begin);
    AppendItem(item, field, &out);
    next = (next + 1) % fields.size();
    const size_t literal_end = next == 0 ? format.size() : fields[next].begin;
    out += format.substr(field.end, literal_end - field.end);
  }
  return out;
}

}  // namespace test_support
