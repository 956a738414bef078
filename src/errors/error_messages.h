// The messages of the run-time errors and the fixed texts of the reports.
//
// Every error number from 1 to 255 has a message; a number the program never
// raises reads "Unprintable error". The report texts are joined by the fatal
// report, the break and the exit key wait exactly as they stand here.
#ifndef QELN_ERRORS_ERROR_MESSAGES_H_
#define QELN_ERRORS_ERROR_MESSAGES_H_

#include <string_view>

namespace errors {

/// The message of error `number`, or "Unprintable error" when it has none.
std::string_view ErrorMessage(int number);

inline constexpr std::string_view kInText = " in ";
inline constexpr std::string_view kLineText = "line ";
inline constexpr std::string_view kOfText = " of ";
inline constexpr std::string_view kNoLineNumberText = "No line number in ";
inline constexpr std::string_view kModuleText = "module ";
inline constexpr std::string_view kAtAddressText = " at address ";
inline constexpr std::string_view kBreakText = "*Break*";
inline constexpr std::string_view kHitAnyKeyText =
    "Hit any key to return to system";

}  // namespace errors

#endif  // QELN_ERRORS_ERROR_MESSAGES_H_
