// Each delimiter is tried on the whole line in turn.
#include "import/heading.h"

#include "import/input_date.h"

namespace importing {
namespace {

// The delimiters to try: the forced one, or all of them in order.
std::vector<Delimiter> Candidates(std::optional<Delimiter> forced) {
  if (forced) return {*forced};
  return {std::begin(kDelimiters), std::end(kDelimiters)};
}

bool ReadsAsValue(const MappedColumn& column, std::string_view field,
                  const MissingValues& missing) {
  // A marker counts as a value in any column, the date included, so a first day that lacks a
  // reading can still settle the delimiter.
  if (missing.IsMarkerWord(field)) return true;
  if (column.quantity == Quantity::kDate) {
    return ParseDate(field, column.unit).has_value();
  }
  return ParseNumber(field).has_value();
}

}  // namespace

// The indexes in the map hold good only when a delimiter is returned: after a failure the named
// columns keep what the last candidate gave, -1 where the name was not found.
std::optional<Delimiter> MatchHeading(std::string_view line,
                                      std::optional<Delimiter> forced,
                                      ColumnMap* map) {
  std::vector<std::string_view> fields;
  std::vector<std::string> unquoted;
  for (const Delimiter delimiter : Candidates(forced)) {
    SplitFields(line, delimiter, &fields, &unquoted);
    bool all = true;
    for (MappedColumn& column : map->columns) {
      // A column without a name keeps the index it came with and has no say in the match.
      if (column.name.empty()) continue;
      // Clears the index an earlier candidate may have set; the loop below also stops on it, so
      // the first of two equal names wins.
      column.index = -1;
      for (std::size_t i = 0; i < fields.size() && column.index < 0; ++i) {
        if (SameName(fields[i], column.name))
          column.index = static_cast<int>(i);
      }
      all = all && column.index >= 0;
    }
    if (all) return delimiter;
  }
  return std::nullopt;
}

std::optional<Delimiter> DelimiterOfFirstDay(std::string_view line,
                                             std::optional<Delimiter> forced,
                                             const ColumnMap& map,
                                             const MissingValues& missing) {
  std::vector<std::string_view> fields;
  std::vector<std::string> unquoted;
  for (const Delimiter delimiter : Candidates(forced)) {
    SplitFields(line, delimiter, &fields, &unquoted);
    bool all = true;
    for (const MappedColumn& column : map.columns) {
      // The size check must come before the field is read: a line that splits into one field under
      // a comma fails here for index 3. The index has no lower check, so it must already be set,
      // not -1.
      all = all && column.index < static_cast<int>(fields.size()) &&
            ReadsAsValue(column, fields[column.index], missing);
    }
    if (all) return delimiter;
  }
  return std::nullopt;
}

}  // namespace importing
