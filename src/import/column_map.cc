// Reading the column map, entry by entry, and the rules of a whole map.
#include "import/column_map.h"

#include <charconv>

#include "import/missing_values.h"
#include "import/text_rules.h"

namespace importing {
namespace {

// Turns the map text into a ColumnMap, or stops at the first mistake with one complaint.
// ParseColumnMap cuts the text at its commas, ParseEntry fills a MappedColumn from each piece, and
// CheckWholeMap judges the finished set, so a mistake inside an entry is told before a quantity
// that is lacking. The columns keep the order of the text, and the map's `of` array finds them by
// quantity. HeadingName strips the map's names and the file's headings alike, so that the two can
// match.
bool ReadWholeNumber(std::string_view text, int* value) {
  const auto [end, error] =
      std::from_chars(text.data(), text.data() + text.size(), *value);
  return error == std::errc() && end == text.data() + text.size();
}

bool ReadHeight(std::string_view text, double* value) {
  const std::optional<double> height = ParseNumber(text);
  if (!height) return false;
  *value = *height;
  // A NaN fails the comparison and is refused like a height out of range.
  return *value > kLowestWindHeight && *value < 1e6;
}

// One QUANTITY=COLUMN[:UNIT][@HEIGHT].
bool ParseEntry(std::string_view entry, MappedColumn* column,
                std::string* complaint) {
  const std::size_t equals = entry.find('=');
  if (equals == std::string_view::npos) {
    *complaint = "\"" + std::string(entry) + "\" is not QUANTITY=COLUMN";
    return false;
  }
  const std::string_view name = Trimmed(entry.substr(0, equals));
  const auto quantity = QuantityOf(name);
  if (!quantity) {
    *complaint = "unknown quantity \"" + std::string(name) +
                 "\" (date, year, month, day, doy, Rs, Tx, Tn, Td, ea, RH, "
                 "RHmax, RHmin, U)";
    return false;
  }
  column->quantity = *quantity;
  std::string_view rest = entry.substr(equals + 1);
  // The suffixes come off from the right, the height before the unit: U=FG:0.1m/s@10 loses @10,
  // then :0.1m/s, and leaves FG. In the other order the unit would be read as 0.1m/s@10.
  if (const std::size_t at = rest.rfind('@'); at != std::string_view::npos) {
    const std::string_view height = Trimmed(rest.substr(at + 1));
    if (*quantity != Quantity::kU) {
      *complaint = "only U has a height (" + std::string(entry) + ")";
      return false;
    }
    if (!ReadHeight(height, &column->height)) {
      *complaint = "the wind height \"" + std::string(height) +
                   "\" is not a number of metres above 0.1";
      return false;
    }
    rest = rest.substr(0, at);
  }
  column->unit = DefaultUnit(*quantity);
  if (const std::size_t colon = rest.rfind(':');
      colon != std::string_view::npos) {
    const std::string_view unit = Trimmed(rest.substr(colon + 1));
    const auto found = UnitOf(*quantity, unit);
    if (!found || *found == Unit::kNone) {
      *complaint = "unknown unit \"" + std::string(unit) + "\" for " +
                   std::string(QuantityName(*quantity)) + " (" +
                   std::string(UnitNames(*quantity)) + ")";
      return false;
    }
    column->unit = *found;
    rest = rest.substr(0, colon);
  }
  rest = Trimmed(rest);
  // #3 ends as index 2 after the decrement below. A '#' whose rest is not wholly a number, as in #
  // YYYYMMDD, or does not fit an int goes to the name branch, where HeadingName drops the '#'; a
  // lone '#' ends there as an empty name.
  if (rest.size() > 1 && rest[0] == '#' &&
      ReadWholeNumber(rest.substr(1), &column->index)) {
    if (column->index < 1) {
      *complaint = "field numbers count from #1 (" + std::string(entry) + ")";
      return false;
    }
    --column->index;
  } else {
    column->name = std::string(HeadingName(rest));
    if (column->name.empty()) {
      *complaint =
          "no column given for " + std::string(QuantityName(*quantity));
      return false;
    }
  }
  return true;
}

bool HasAny(const ColumnMap& map, std::initializer_list<Quantity> list) {
  for (Quantity q : list) {
    if (map.Has(q)) return true;
  }
  return false;
}

// The quantities that the map must name, and those that go together.
bool CheckWholeMap(const ColumnMap& map, std::string* complaint) {
  using Q = Quantity;
  // The ways of dating exclude each other: date allows none of the four parts beside it, and year,
  // month, day and doy together fail both by_doy and by_parts.
  const bool by_date = map.Has(Q::kDate);
  const bool by_doy = map.Has(Q::kYear) && map.Has(Q::kDoy) &&
                      !HasAny(map, {Q::kMonth, Q::kDay});
  const bool by_parts = map.Has(Q::kYear) && map.Has(Q::kMonth) &&
                        map.Has(Q::kDay) && !map.Has(Q::kDoy);
  if (by_date ? HasAny(map, {Q::kYear, Q::kMonth, Q::kDay, Q::kDoy})
              : !(by_doy || by_parts)) {
    *complaint = "the map needs date, or year with doy, or year, month and day";
    return false;
  }
  for (Q q : {Q::kRs, Q::kTx, Q::kTn, Q::kU}) {
    if (!map.Has(q)) {
      *complaint = "the map needs " + std::string(QuantityName(q));
      return false;
    }
  }
  if (!HasAny(map, {Q::kTd, Q::kEa, Q::kRH, Q::kRHmax, Q::kRHmin})) {
    *complaint = "the map needs a humidity: Td, ea, RHmax, RHmin or RH";
    return false;
  }
  // RHmin alone passes the humidity test above, so it needs this one of its own; RHmin beside RH
  // is refused here too.
  if (map.Has(Q::kRHmin) && !map.Has(Q::kRHmax)) {
    *complaint = "RHmin is used with RHmax only";
    return false;
  }
  return true;
}

}  // namespace

// An empty name is a sure sign of #N because ParseEntry refuses an entry that leaves no name.
bool ColumnMap::ByNumberOnly() const {
  for (const MappedColumn& column : columns) {
    if (!column.name.empty()) return false;
  }
  return true;
}

bool ParseColumnMap(std::string_view text, ColumnMap* map,
                    std::string* complaint) {
  *map = ColumnMap();
  // A comma at the end of the text leaves an empty last entry, which ParseEntry refuses for want
  // of an '='.
  while (true) {
    const std::size_t comma = text.find(',');
    const std::string_view entry = text.substr(0, comma);
    MappedColumn column;
    if (!ParseEntry(entry, &column, complaint)) return false;
    int& slot = map->of[static_cast<int>(column.quantity)];
    if (slot >= 0) {
      *complaint =
          std::string(QuantityName(column.quantity)) + " is mapped twice";
      return false;
    }
    // The size before the push_back is the position the new column will take, so the slot must be
    // set first.
    slot = static_cast<int>(map->columns.size());
    map->columns.push_back(std::move(column));
    if (comma == std::string_view::npos) break;
    text.remove_prefix(comma + 1);
  }
  return CheckWholeMap(*map, complaint);
}

std::string_view HeadingName(std::string_view field) {
  field = Trimmed(field);
  if (!field.empty() && field.front() == '#') field = Trimmed(field.substr(1));
  return field;
}

// Only the field is stripped here; the name must already be in the form HeadingName gives, as
// ParseEntry stores it.
bool SameName(std::string_view field, std::string_view name) {
  return SameLetters(HeadingName(field), name);
}

}  // namespace importing
