// The column map of an import: which column of a network's file holds each
// quantity, in which unit, and for the wind at which height.
//
//   QUANTITY=COLUMN[:UNIT][@HEIGHT],...
//
// COLUMN is a heading name (matched ignoring letter case, surrounding blanks
// and a leading '#') or #N, the N-th field counted from 1. A map names the
// date (one date column, year with doy, or year, month and day), Rs, Tx, Tn,
// U and at least one humidity (Td, ea, RH, RHmax, RHmin).
#ifndef QELN_IMPORT_COLUMN_MAP_H_
#define QELN_IMPORT_COLUMN_MAP_H_

#include <string>
#include <string_view>
#include <vector>

#include "import/units.h"

namespace importing {

struct MappedColumn {
  Quantity quantity = Quantity::kDate;
  std::string name;  // the heading name, empty for #N
  int index = -1;    // the field (from 0) of #N, or once the heading is found
  Unit unit = Unit::kNone;
  double height = 2;  // U only: the anemometer's height, m
};

struct ColumnMap {
  std::vector<MappedColumn> columns;
  /// The entry of each quantity in `columns`, -1 when it is not mapped.
  int of[kQuantityCount];

  ColumnMap() {
    for (int& entry : of) entry = -1;
  }
  bool Has(Quantity q) const { return of[static_cast<int>(q)] >= 0; }
  const MappedColumn& Of(Quantity q) const {
    return columns[of[static_cast<int>(q)]];
  }
  /// Whether every column is a #N.
  bool ByNumberOnly() const;
};

/// Reads a MAP; on a mistake returns false with the reason in `complaint`.
bool ParseColumnMap(std::string_view text, ColumnMap* map,
                    std::string* complaint);

/// A heading field as the map's names are matched: blanks around it and a
/// leading '#' (with the blanks after it) left out.
std::string_view HeadingName(std::string_view field);

/// Whether a heading field is the name, ignoring letter case.
bool SameName(std::string_view field, std::string_view name);

}  // namespace importing

#endif  // QELN_IMPORT_COLUMN_MAP_H_
