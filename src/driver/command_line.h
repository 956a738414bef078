// The command line of qeln.
//
//   qeln                       the interactive run in the current folder
//   qeln [OPTION]... FILE...   each station FILE run with no screen
//   qeln --check FILE...       each station FILE read and its mistakes told
//   qeln --strict FILE...      each FILE run only when the check finds nothing
//   qeln --import --site LAT,LON,ELEVATION[,NAME] --columns MAP [OPTION]...
//   INPUT
//                              a network's daily file made into a station file
//   qeln --help | --version
//
// Options may stand anywhere before "--", which ends them; every argument
// after it, and every argument not starting with "-" (a lone "-" included),
// is a FILE. An option that takes a value has it in the next argument or
// after "=" (--site=40,-105,1000, --jobs 4); its short form, in the next
// argument or joined (-j 4, -j4, -o out.csv). The options are the rows of
// one table (command_line.cc): a new option is a new row there, with its
// help line, and what it sets here.
#ifndef QELN_DRIVER_COMMAND_LINE_H_
#define QELN_DRIVER_COMMAND_LINE_H_

#include <string>
#include <string_view>
#include <vector>

namespace driver {

enum class Action {
  kInteractive,  // no argument at all
  kRunFiles,     // FILE... (with the flags below)
  kCheckFiles,   // --check FILE...
  kStrictFiles,  // --strict FILE...
  kImport,       // --import ... INPUT (the one FILE)
  kHelp,         // usage on standard output, status 0
  kVersion,      // name and version on standard output, status 0
  kUsageError,   // `complaint` and the usage on standard error, status 2
};

inline constexpr int kUsageErrorStatus = 2;

struct CommandLine {
  Action action = Action::kInteractive;
  std::vector<std::string> files;
  bool print = false;     // --print: each day file copied to standard output
  bool check = false;     // --check: the files checked, not run
  bool strict = false;    // --strict: a file with a finding is not run
  bool import = false;    // --import, with the values below
  std::string site;       // --site
  std::string columns;    // --columns
  std::string output;     // -o, --output
  std::string delimiter;  // --delimiter
  std::vector<std::string> missing;  // --missing, each time given
  bool skip = false;                 // --skip
  bool fill = false;                 // --fill
  std::string krs;                   // --krs
  std::string k0;                    // --k0
  bool import_option = false;        // one of the options only --import takes
  int jobs = 1;  // --jobs N: worker processes; 0, one per processor
  std::string complaint;
};

/// Reads argv[1] to argv[argc - 1]. The first of --help, --version, an
/// unknown option or one without its value decides; without one, FILEs
/// give kRunFiles (kCheckFiles with --check, which --print may not join;
/// kStrictFiles with --strict), --import with --site, --columns and one
/// INPUT gives kImport, options without any FILE a usage error, and
/// nothing at all kInteractive.
CommandLine ParseCommandLine(int argc, const char* const* argv);

/// For a start with no storage left, where nothing may be built: when the
/// arguments ask for the check, gives each FILE to `take_file` in order and
/// returns true; otherwise returns false and gives none.
bool ForEachFileToCheck(int argc, const char* const* argv,
                        void (*take_file)(std::string_view));

/// The usage text, every option of the table with its help line.
std::string UsageText();

/// "qeln " and the version, with a line end.
std::string VersionText();

}  // namespace driver

#endif  // QELN_DRIVER_COMMAND_LINE_H_
