// Where a network's file begins: its heading line and its delimiter.
//
// The heading is the first line whose fields, split by comma, semicolon,
// tab or runs of blanks (tried in that order, or only the delimiter
// forced), hold every named column of the map; lines before it are not
// read. A map of #N columns only has no heading: the first line is a day,
// and the delimiter is the first that splits it into enough fields whose
// mapped ones read as values.
#ifndef QELN_IMPORT_HEADING_H_
#define QELN_IMPORT_HEADING_H_

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "import/column_map.h"
#include "import/field_split.h"
#include "import/missing_values.h"

namespace importing {

/// The delimiter by which `line` is the heading, with the field index of
/// each named column set in `map` (the first field of that name); nothing
/// when the line is no heading.
std::optional<Delimiter> MatchHeading(std::string_view line,
                                      std::optional<Delimiter> forced,
                                      ColumnMap* map);

/// The delimiter by which the first line of a #N-only map is a day.
std::optional<Delimiter> DelimiterOfFirstDay(std::string_view line,
                                             std::optional<Delimiter> forced,
                                             const ColumnMap& map,
                                             const MissingValues& missing);

}  // namespace importing

#endif  // QELN_IMPORT_HEADING_H_
