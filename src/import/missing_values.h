// The markers of a missing value: an empty field, NA, N/A, NaN, M and
// NO RECORD (in any letter case), and the words --missing adds. A number
// given there marks every field of equal value (-99 marks -99.0 too); no
// number is a marker by default, since 999 J/cm² is an ordinary spring
// day in KNMI's record.
#ifndef QELN_IMPORT_MISSING_VALUES_H_
#define QELN_IMPORT_MISSING_VALUES_H_

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace importing {

class MissingValues {
 public:
  MissingValues();
  /// Adds the comma-separated markers of --missing; false, with the word in
  /// `complaint`, for an empty one.
  bool Add(std::string_view list, std::string* complaint);
  /// Whether the field (blanks around it left out) is a word marker.
  bool IsMarkerWord(std::string_view field) const;
  /// Whether a number read from a field is a number marker.
  bool IsMarkerNumber(double value) const;

 private:
  std::vector<std::string> words_;
  std::vector<double> numbers_;
};

/// The number of a field: a decimal, signed or not, with an optional
/// exponent, and blanks around it, correctly rounded; nothing for any other
/// text. The usual plain decimal takes a quick path, held equal to the
/// general one by missing_values_test.cc.
std::optional<double> ParseNumber(std::string_view field);

}  // namespace importing

#endif  // QELN_IMPORT_MISSING_VALUES_H_
