// Tests of the fatal report's text and its address for each step.
#include "driver/fatal_report.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "testing/fake_console.h"

namespace driver {
namespace {

// Two groups of four upper-case hexadecimal digits joined by a colon.
bool IsAddressForm(const std::string& text) {
  // The size is tested first, so text[4] is read only when it exists: 4 digits, a colon and 4
  // digits make 9.
  if (text.size() != 9 || text[4] != ':') return false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    const bool hex = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F');
    // Index 4 is exempt because the colon there has already been checked.
    if (i != 4 && !hex) return false;
  }
  return true;
}

TEST(FatalReportTest, ReportLines) {
  // These addresses come from the code under test, so the rows check the words around them; the
  // fixed values are checked in AddressesOfTheStepsStayFixed.
  const std::string address6 = FailureAddress(Step::kOpenFiles);
  const std::string address14 = FailureAddress(Step::kReadDay);
  struct Case {
    int number, line;
    Step step;
    // "line " is expected even when the ErrorLine is 0, which gives "in line No line number in".
    // The five spaces after QELN are four that pad the module name to 8 characters and one that
    // begins " at address ".
    std::string want;
  } cases[] = {
      {53, 0, Step::kOpenFiles,
       "File not found in line No line number in module QELN     at address " +
           address6},
      {62, 1000, Step::kReadDay,
       "Input past end of file in line 1000 of module QELN     at address " +
           address14},
      {61, 5010, Step::kHandlerEnd,
       "Disk full in line 5010 of module QELN     at address " +
           FailureAddress(Step::kHandlerEnd)},
      {99, 0, Step::kOpenFiles,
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
  // Steps count from 1, so the cast covers each number up to kLastStep.
  for (int number = 1; number <= kLastStep; ++number) {
    SCOPED_TRACE(number);
    const Step step = static_cast<Step>(number);
    const std::string address = FailureAddress(step);
    EXPECT_TRUE(IsAddressForm(address)) << address;
    EXPECT_EQ(address.substr(0, 4),
              FailureAddress(Step::kFixConstants).substr(0, 4));
    EXPECT_EQ(address, FailureAddress(step));
    // Position 5 is just past the colon. The set drops repeats, so two steps with one offset would
    // bring its size below 21.
    offsets.insert(address.substr(5));
  }
  EXPECT_EQ(offsets.size(), 21u);  // each step its own place
}

// The addresses users have seen (and the manual shows) stay where they are.
TEST(FatalReportTest, AddressesOfTheStepsStayFixed) {
  // An offset is 0x30 + 0x46 * step: step 1 gives 0076, and kReadDay, step 14, gives 0404.
  // Renumbering the steps or changing either constant moves these addresses.
  const struct {
    Step step;
    const char* address;
  } cases[] = {
      {Step::kFixConstants, "0F9C:0076"}, {Step::kListing, "0F9C:0102"},
      {Step::kOpenFiles, "0F9C:01D4"},    {Step::kReadSiteBlock, "0F9C:021A"},
      {Step::kSkipHeading, "0F9C:02EC"},  {Step::kReadDay, "0F9C:0404"},
      {Step::kFinish, "0F9C:0562"},       {Step::kHandlerEnd, "0F9C:05EE"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FailureAddress(c.step), c.address) << static_cast<int>(c.step);
  }
}

// The middle is built by FatalReportLine itself, so this test checks only the line end on each
// side.
TEST(FatalReportTest, WrittenBetweenTwoLineEnds) {
  test_support::FakeConsole console;
  WriteFatalReport(console, 64, 0, Step::kOpenFiles);
  EXPECT_EQ(console.text(),
            "\r\n" + FatalReportLine(64, 0, Step::kOpenFiles) + "\r\n");
}

}  // namespace
}  // namespace driver
