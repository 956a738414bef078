// The fatal report, piece by piece with nothing between the pieces.
#include "driver/fatal_report.h"

#include <cstdio>

#include "errors/error_messages.h"

namespace driver {
namespace {

// The run's code is taken as loaded at a fixed place, each of its steps
// ending a fixed stretch further on, so one step always gives one address.
constexpr unsigned kLoadPlace = 0x0F9C;
constexpr unsigned kFirstStepEnd = 0x0030;
constexpr unsigned kStepLength = 0x0046;

}  // namespace

std::string FailureAddress(Step step) {
  const unsigned offset =
      kFirstStepEnd + kStepLength * static_cast<unsigned>(step);
  char text[10];
  std::snprintf(text, sizeof text, "%04X:%04X", kLoadPlace, offset & 0xFFFF);
  return text;
}

std::string FatalReportLine(int error_number, int error_line, Step step) {
  std::string line(errors::ErrorMessage(error_number));
  line += errors::kInText;
  line += errors::kLineText;
  if (error_line != 0) {
    line += std::to_string(error_line);
    line += errors::kOfText;
  } else {
    line += errors::kNoLineNumberText;
  }
  line += errors::kModuleText;
  line += kModuleName;
  line += errors::kAtAddressText;
  line += FailureAddress(step);
  return line;
}

void WriteFatalReport(console::Console& console, int error_number,
                      int error_line, Step step) {
  console.WriteLineEnd();
  console.WriteText(FatalReportLine(error_number, error_line, step));
  console.WriteLineEnd();
}

}  // namespace driver
