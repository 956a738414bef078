// The fields of one line of a network's file, split by its delimiter.
//
// A comma, a semicolon or a tab ends a field at each one (two in a row give
// an empty field); blanks split at each run of spaces and tabs, and blanks
// at the line's ends give no field. Blanks around a field are not part of
// it. A field that begins with a double quote runs to the closing quote and
// may hold the delimiter; a doubled quote inside stands for one quote.
#ifndef QELN_IMPORT_FIELD_SPLIT_H_
#define QELN_IMPORT_FIELD_SPLIT_H_

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace importing {

enum class Delimiter { kComma, kSemicolon, kTab, kBlanks };

/// The delimiters in the order a heading is tried with them.
inline constexpr Delimiter kDelimiters[] = {
    Delimiter::kComma, Delimiter::kSemicolon, Delimiter::kTab,
    Delimiter::kBlanks};

/// A delimiter by the name --delimiter gives: comma, semicolon, tab,
/// blanks, or the character itself (",", ";", a tab, " ").
std::optional<Delimiter> DelimiterOf(std::string_view name);

/// The line's fields. A quoted field without a doubled quote is a view into
/// `line`; one with a doubled quote is kept in `unquoted`, whose storage
/// the views then share, so `unquoted` must live as long as they do.
void SplitFields(std::string_view line, Delimiter delimiter,
                 std::vector<std::string_view>* fields,
                 std::vector<std::string>* unquoted);

}  // namespace importing

#endif  // QELN_IMPORT_FIELD_SPLIT_H_
