#include "driver/fatal_report.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "errors/recording_console.h"

namespace driver {
namespace {

// Two groups of four upper-case hexadecimal digits joined by a colon.
bool IsAddressForm(const std::string& text) {
  if (text.size() != 9 || text[4] != ':') return false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    const bool hex = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F');
    if (i != 4 && !hex) return false;
  }
  return true;
}

TEST(FatalReportTest, ReportLines) {
  const std::string address6 = FailureAddress(6);
  const std::string address14 = FailureAddress(14);
  struct Case {
    int number, line, step;
    std::string want;
  } cases[] = {
      {53, 0, 6,
       "File not found in line No line number in module QELN     at address " +
           address6},
      {62, 1000, 14,
       "Input past end of file in line 1000 of module QELN     at address " +
           address14},
      {61, 5010, 21,
       "Disk full in line 5010 of module QELN     at address " +
           FailureAddress(21)},
      {99, 0, 6,
       "Unprintable error in line No line number in module QELN     at "
       "address " +
           address6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.want);
    EXPECT_EQ(FatalReportLine(c.number, c.line, c.step), c.want);
  }
}

TEST(FatalReportTest, AddressIsTwoGroupsOfFourUpperCaseHexDigitsPerStep) {
  std::set<std::string> offsets;
  for (int step = 1; step <= 21; ++step) {
    SCOPED_TRACE(step);
    const std::string address = FailureAddress(step);
    EXPECT_TRUE(IsAddressForm(address)) << address;
    EXPECT_EQ(address.substr(0, 4), FailureAddress(1).substr(0, 4));
    EXPECT_EQ(address, FailureAddress(step));
    offsets.insert(address.substr(5));
  }
  EXPECT_EQ(offsets.size(), 21u);  // each step its own place
}

TEST(FatalReportTest, WrittenBetweenTwoLineEnds) {
  errors::RecordingConsole console;
  WriteFatalReport(console, 64, 0, 6);
  EXPECT_EQ(console.text(), "\r\n" + FatalReportLine(64, 0, 6) + "\r\n");
}

}  // namespace
}  // namespace driver
