// Tests of the command line: the options and their values, the FILEs and
// every usage error, in one table.
#include "driver/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace driver {
namespace {

// Rows are filled by position, so one that sets `jobs` must also spell out print, complaint and
// check. Rows that stop early expect the defaults.
struct Case {
  const char* name;
  std::vector<const char*> arguments;  // after the program's name
  Action action;
  // For a usage error or --help, the FILEs read before the walk stopped: "A --help" leaves A,
  // while "--jobs two A" leaves none.
  std::vector<std::string> files;
  bool print = false;
  // Compared for each row, so a command line that is accepted must also leave the complaint empty.
  std::string complaint = "";
  bool check = false;
  // The default of CommandLine, so rows without --jobs check that it is left alone.
  int jobs = 1;
};

// The program's name and `arguments`, as main gets them.
std::vector<const char*> ArgvOf(const std::vector<const char*>& arguments) {
  // The parse starts at argv[1], so this first entry is never read as an argument. No null pointer
  // ends the list, as the parser goes by the count.
  std::vector<const char*> argv = {"qeln"};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  return argv;
}

// The result holds strings of its own and does not depend on argv after the call.
CommandLine Parse(const std::vector<const char*>& argv) {
  return ParseCommandLine(static_cast<int>(argv.size()), argv.data());
}

// Each row is read twice, by ParseCommandLine and by ForEachFileToCheck, and the two must agree on
// whether this is a check and on its FILEs.
TEST(CommandLineTest, ReadsTheArguments) {
  const Case cases[] = {
      {"nothing: the run that asks", {}, Action::kInteractive, {}},
      {"one file", {"STN"}, Action::kRunFiles, {"STN"}},
      {"files in order",
       {"a.csv", "dir/B", "c"},
       Action::kRunFiles,
       {"a.csv", "dir/B", "c"}},
      {"--print before the files",
       {"--print", "A", "B"},
       Action::kRunFiles,
       {"A", "B"},
       true},
      {"--print after a file",
       {"A", "--print"},
       Action::kRunFiles,
       {"A"},
       true},
      {"-- ends the options",
       {"--", "--print", "-x"},
       Action::kRunFiles,
       {"--print", "-x"}},
      {"options before --",
       {"--print", "--", "--help"},
       Action::kRunFiles,
       {"--help"},
       true},
      {"a lone - is a file", {"-"}, Action::kRunFiles, {"-"}},
      {"--help", {"--help"}, Action::kHelp, {}},
      {"--help wins over what follows",
       {"A", "--help", "--bogus"},
       Action::kHelp,
       {"A"}},
      {"--version", {"--version"}, Action::kVersion, {}},
      {"an unknown option",
       {"--bogus", "--help"},
       Action::kUsageError,
       {},
       false,
       "unknown option --bogus"},
      {"a short option",
       {"A", "-h"},
       Action::kUsageError,
       {"A"},
       false,
       "unknown option -h"},
      {"--print without a file",
       {"--print"},
       Action::kUsageError,
       {},
       true,
       "no FILE given"},
      {"-- without a file",
       {"--"},
       Action::kUsageError,
       {},
       false,
       "no FILE given"},
      {"--check",
       {"--check", "A", "B"},
       Action::kCheckFiles,
       {"A", "B"},
       false,
       "",
       true},
      {"--check after the files",
       {"A", "--check"},
       Action::kCheckFiles,
       {"A"},
       false,
       "",
       true},
      {"--check without a file",
       {"--check"},
       Action::kUsageError,
       {},
       false,
       "no FILE given",
       true},
      {"--check with --print",
       {"--check", "--print", "A"},
       Action::kUsageError,
       {"A"},
       true,
       "--check writes no day file for --print to copy",
       true},
      {"--jobs N",
       {"--jobs", "4", "A"},
       Action::kRunFiles,
       {"A"},
       false,
       "",
       false,
       4},
      {"--jobs=N",
       {"--jobs=0", "A"},
       Action::kRunFiles,
       {"A"},
       false,
       "",
       false,
       0},
      {"-j N", {"A", "-j", "8"}, Action::kRunFiles, {"A"}, false, "", false, 8},
      {"-jN with --check",
       {"-j12", "--check", "A"},
       Action::kCheckFiles,
       {"A"},
       false,
       "",
       true,
       12},
      {"the value is taken even if it looks like a file",
       {"-j", "3", "4"},
       Action::kRunFiles,
       {"4"},
       false,
       "",
       false,
       3},
      {"--jobs without its value",
       {"A", "--jobs"},
       Action::kUsageError,
       {"A"},
       false,
       "--jobs needs N"},
      {"--jobs with a bad value",
       {"--jobs", "two", "A"},
       Action::kUsageError,
       {},
       false,
       "bad value for --jobs: two"},
      {"--jobs below 0",
       {"-j-1", "A"},
       Action::kUsageError,
       {},
       false,
       "bad value for --jobs: -1"},
      {"--jobs=",
       {"--jobs=", "A"},
       Action::kUsageError,
       {},
       false,
       "bad value for --jobs: "},
      {"a value for an option without one",
       {"--print=yes", "A"},
       Action::kUsageError,
       {},
       false,
       "unknown option --print=yes"},
  };
  for (const Case& c : cases) {
    // Names the row in a failure, since the expectations below are shared by all rows.
    SCOPED_TRACE(c.name);
    const std::vector<const char*> argv = ArgvOf(c.arguments);
    const CommandLine got = Parse(argv);
    EXPECT_EQ(got.action, c.action);
    // Checked for refused command lines too. "--check --print A" still lists A, because that
    // conflict is found only after the whole line is read.
    EXPECT_EQ(got.files, c.files);
    EXPECT_EQ(got.print, c.print);
    EXPECT_EQ(got.complaint, c.complaint);
    EXPECT_EQ(got.check, c.check);
    EXPECT_EQ(got.jobs, c.jobs);
    // The walk that builds nothing finds the same files to check.
    static std::vector<std::string> taken;
    // The vector is static so that the lambda can reach it without a capture, which a plain
    // function pointer requires. It therefore keeps the FILEs of the row before until cleared.
    taken.clear();
    const bool to_check = ForEachFileToCheck(
        static_cast<int>(argv.size()), argv.data(),
        [](std::string_view file) { taken.emplace_back(file); });
    // False for --check without a FILE and for --check with --print: both ask for the check but
    // end as usage errors.
    EXPECT_EQ(to_check, c.action == Action::kCheckFiles);
    // When the answer is false no FILE may have been given out, even where the row lists some, as
    // for "--check --print A".
    EXPECT_EQ(taken, to_check ? c.files : std::vector<std::string>{});
  }
}

// The rows cover only the action and the complaint. One longer command line after them checks that
// each value ends up in its own member.
TEST(CommandLineTest, OptionsWithValues) {
  const struct {
    const char* name;
    std::vector<const char*> arguments;
    Action action;
    // Left empty by rows that must be accepted. Otherwise it is the full text, so a change of
    // wording in the option table or in Conflict shows up here.
    std::string complaint = "";
  } cases[] = {
      {"values after = and in the next argument",
       {"--import", "--site=1,2,3", "--columns", "date=D", "-o", "out.csv",
        "--missing", "-99", "--missing=x", "in.csv"},
       Action::kImport},
      {"a value option last",
       {"--import", "in.csv", "--site"},
       Action::kUsageError,
       "--site needs LAT,LON,ELEVATION[,NAME]"},
      {"= on an option without a value",
       {"--print=yes", "A"},
       Action::kUsageError,
       "unknown option --print=yes"},
      {"an import option alone",
       {"-o", "x", "A"},
       Action::kUsageError,
       "--site, --columns, -o and the options after them are for --import"},
      {"--strict", {"--strict", "A", "B"}, Action::kStrictFiles},
      {"--strict with --jobs",
       {"--strict", "-j", "3", "A"},
       Action::kStrictFiles},
      {"--import with --jobs",
       {"--import", "--site=1,2,3", "--columns", "date=D", "-j2", "in.csv"},
       Action::kUsageError,
       "--import runs no station file (no --check, --strict, --print or "
       "--jobs)"},
      {"-o joined to its value",
       {"--import", "--site=1,2,3", "--columns", "date=D", "-oout.csv",
        "in.csv"},
       Action::kImport},
      {"--strict with --check",
       {"--strict", "--check", "A"},
       Action::kUsageError,
       "--strict runs the files that --check only reads"},
  };
  // The struct has no name, hence auto.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<const char*> argv = ArgvOf(c.arguments);
    const CommandLine got = Parse(argv);
    EXPECT_EQ(got.action, c.action);
    EXPECT_EQ(got.complaint, c.complaint);
  }
  // Mixes both ways of giving a value. "-99" begins with a dash yet must be taken as the value of
  // --missing and not as an unknown option.
  const char* argv[] = {"qeln",   "--import",    "--site=1,2,3", "--columns",
                        "date=D", "-o",          "out.csv",      "--missing",
                        "-99",    "--missing=x", "--fill",       "in.csv"};
  // The array's size is 12 and includes the program's name, as argc does.
  const CommandLine got = ParseCommandLine(std::size(argv), argv);
  // The values are expected as typed: the parse does not split the site into its numbers or the
  // columns into pairs.
  EXPECT_EQ(got.site, "1,2,3");
  EXPECT_EQ(got.columns, "date=D");
  EXPECT_EQ(got.output, "out.csv");
  // Both uses are kept, in the order given, the one from the next argument and the one after "=".
  EXPECT_EQ(got.missing, (std::vector<std::string>{"-99", "x"}));
  EXPECT_TRUE(got.fill);
  // Shows that "date=D", "out.csv" and "-99" were used up as values: had one been read again, it
  // would appear here as a FILE or stop the parse.
  EXPECT_EQ(got.files, std::vector<std::string>{"in.csv"});
}

// Looks for names at the start of a row. The line break and two blanks in front keep a mention in
// the usage lines at the top, such as "qeln --check", from counting.
TEST(CommandLineTest, UsageNamesEveryOption) {
  const std::string usage = UsageText();
  for (const char* option :
       {"--print", "--check", "--strict", "--jobs N, -j N", "--import",
        "--site", "--columns", "--output FILE, -o FILE", "--help", "--version",
        "--  "}) {
    // "--jobs N, -j N" also checks that the value's name follows both forms. "--  ", with its two
    // blanks, matches the line UsageText adds by hand and not the start of a longer name.
    EXPECT_NE(usage.find("\n  " + std::string(option)), std::string::npos)
        << option;
  }
  // A search backwards from position 0 can match only at the very start, so 0 means that the text
  // begins with "qeln ". The version itself is left open, as it comes from the build.
  EXPECT_EQ(VersionText().rfind("qeln ", 0), 0u);
}

}  // namespace
}  // namespace driver
