// The numbers an import writes: each the single-precision value nearest to
// the converted one, in the fewest digits that the run's own reader
// (files::TextToNumber, then to single precision) reads back as exactly
// that single.
//
//   AppendNumber(0.1f)  -> "0.1"       AppendNumber(-17.72f) -> "-17.72"
//   AppendNumber(-0.0f) -> "0"         AppendNumber(1e-7f)   -> "1e-07"
#ifndef QELN_IMPORT_NUMBER_OUTPUT_H_
#define QELN_IMPORT_NUMBER_OUTPUT_H_

#include <optional>
#include <string>

namespace importing {

/// The nearest single, ties to even; nothing beyond the single range.
std::optional<float> NearestSingle(double value);

/// Appends the text of `value` (finite); a negative zero is written 0, as
/// the reader reads every zero as +0.
void AppendNumber(float value, std::string* out);

}  // namespace importing

#endif  // QELN_IMPORT_NUMBER_OUTPUT_H_
