// The option table, the parse and the usage text made from the table.
#include "driver/command_line.h"

#include <charconv>
#include <optional>
#include <utility>

#include "errors/escaped_text.h"

#ifndef QELN_VERSION
// Used when the build defines no version. It has to be a string literal, because VersionText joins
// it to its neighbours by placing them side by side.
#define QELN_VERSION "unknown"
#endif

namespace driver {
namespace {

// Sets what an option sets, from its value (empty for an option without
// one); false refuses the value, and the option is named in the complaint.
using Apply = bool (*)(CommandLine&, std::string_view value);

// A row holds only views and a plain function pointer, so the table can be constexpr; the lambdas
// in it must therefore capture nothing. The members from value_name on have defaults, and a flag's
// row can end after its apply.
struct Option {
  std::string_view name;
  // Line breaks inside the text carry their own 14 blanks, since UsageText indents the first line
  // alone.
  std::string_view help;
  Apply apply;
  // This also drives the parse: when it is set, Decide takes a value for the option, from the
  // joined text or else from the next argument.
  std::string_view value_name = {};  // "N" in the usage; empty: no value
  // Must be exactly two characters, because FindOption compares the first two of the argument and
  // takes the rest as the value.
  std::string_view short_name = {};  // "-j"; empty for none
  // Makes Decide set import_option, which Conflict refuses when --import is not given.
  bool import_only = false;
};

// A whole number of worker processes, 0 to 1024.
bool TakeJobs(CommandLine& c, std::string_view value) {
  int jobs = -1;
  const char* end = value.data() + value.size();
  const auto [stop, error] = std::from_chars(value.data(), end, jobs);
  // Reaching `end` is required, so "4x" is refused although its 4 parses. An empty value and a
  // number too big for int come back as errors, and "-1" parses but falls below the range.
  if (error != std::errc() || stop != end || jobs < 0 || jobs > 1024) {
    return false;
  }
  // Stored only after the checks, so a refused value leaves the default of 1.
  c.jobs = jobs;
  return true;
}

// One row per option, in the order of the usage text.
constexpr Option kOptions[] = {
    {"--print", "also copy each day file to standard output as it is written",
     [](CommandLine& c, std::string_view) { return c.print = true; }},
    {"--check",
     "read each FILE as a run would and list its mistakes, one\n"
     "              line each; no day file is written",
     [](CommandLine& c, std::string_view) { return c.check = true; }},
    {"--strict",
     "check each FILE first and run only those without a finding;\n"
     "              the findings go to standard error",
     [](CommandLine& c, std::string_view) { return c.strict = true; }},
    {"--jobs",
     "run (or check) the FILEs in N processes at once, 0 for one\n"
     "              per processor; the output stays in FILE order",
     TakeJobs, "N", "-j"},
    {"--import",
     "make a station file of a network's daily file INPUT, to\n"
     "              standard output or -o FILE (the options below)",
     [](CommandLine& c, std::string_view) { return c.import = true; }},
    {"--site",
     "the site: latitude and longitude (decimal degrees, north\n"
     "              and east positive), elevation (m) and an optional name",
     [](CommandLine& c, std::string_view v) { return c.site = v, true; },
     "LAT,LON,ELEVATION[,NAME]",
     {},
     true},
    {"--columns",
     "QUANTITY=COLUMN[:UNIT][@HEIGHT],... which column holds each\n"
     "              quantity (see the manual page for the list)",
     [](CommandLine& c, std::string_view v) { return c.columns = v, true; },
     "MAP",
     {},
     true},
    {"--output", "write the station file to FILE (whole or not at all)",
     [](CommandLine& c, std::string_view v) { return c.output = v, true; },
     "FILE", "-o", true},
    {"--delimiter",
     "comma, semicolon, tab or blanks, in place of the one found",
     [](CommandLine& c, std::string_view v) { return c.delimiter = v, true; },
     "NAME",
     {},
     true},
    {"--missing",
     "more markers of a missing value (words or numbers)",
     [](CommandLine& c, std::string_view v) {
       // Appends, where the other text options replace, so a repeated --missing adds to the list
       // in the order given. The text is kept whole; "a,b" is one entry here.
       c.missing.emplace_back(v);
       return true;
     },
     "WORD,...",
     {},
     true},
    {"--skip",
     "leave out the days that lack a value, each listed",
     [](CommandLine& c, std::string_view) { return c.skip = true; },
     {},
     {},
     true},
    {"--fill",
     "estimate a missing Rs, humidity or wind (FAO-56), each listed",
     [](CommandLine& c, std::string_view) { return c.fill = true; },
     {},
     {},
     true},
    {"--krs",
     "the kRs of the Rs estimate (0.16; 0.19 for coastal sites)",
     [](CommandLine& c, std::string_view v) { return c.krs = v, true; },
     "K",
     {},
     true},
    {"--k0",
     "the aridity offset of the dew point estimate Tn - K (0)",
     [](CommandLine& c, std::string_view v) { return c.k0 = v, true; },
     "K",
     {},
     true},
    {"--help", "show this help and end",
     [](CommandLine& c, std::string_view) {
       // Moving the action off kInteractive makes Decide return at once, so an unknown option
       // further on is never reached.
       c.action = Action::kHelp;
       return true;
     }},
    {"--version", "show the version and end",
     [](CommandLine& c, std::string_view) {
       c.action = Action::kVersion;
       return true;
     }},
};

// Not a row of the table: Decide compares it before it calls FindOption, and UsageText adds its
// help line by hand.
constexpr std::string_view kEndOfOptions = "--";

constexpr std::string_view kUsageHead =
    "usage: qeln\n"
    "       qeln [OPTION]... FILE...\n"
    "       qeln --check [--jobs N] FILE...\n"
    "       qeln --strict [--print] [--jobs N] FILE...\n"
    "       qeln --import --site LAT,LON,ELEVATION[,NAME] --columns MAP\n"
    "            [-o FILE] [OPTION]... INPUT\n"
    "\n"
    "Without FILE, qeln lists the station files (*.csv) of the current\n"
    "folder, asks for the name of one, shows its days and waits for a key.\n"
    "With FILEs it runs each station FILE (a final .csv may be left out)\n"
    "as if its name had been typed and every key pressed: it writes the day\n"
    "file beside it and shows nothing. A run that ends early names its\n"
    "reason on standard error; the others still run. With --check it reads\n"
    "each FILE as a run would and lists what would go wrong in silence.\n"
    "With --import it reads a network's daily file and writes the station\n"
    "file of its days.\n"
    "\n"
    "Options:\n";

constexpr std::string_view kUsageTail =
    "\n"
    "Exit status: 0 when every run ended normally; otherwise that of the\n"
    "first that did not: the number of the run-time error that stopped it\n"
    "(1-254; 62 for data or input that ended too soon), 255 when the file\n"
    "could not be opened or read up to its first day, or 128 + N when\n"
    "signal N stopped it; 2 for a command line it does not understand.\n"
    "With --check: 0 when no FILE has a finding, 1 when one has, 2 when a\n"
    "FILE cannot be opened or read. With --strict: as for the runs, and 1\n"
    "for a FILE not run for its findings. With --import: 0 when the station\n"
    "file was written and nothing listed, 1 when it was written with notes\n"
    "or findings, 2 when nothing was written.\n";

// The option an argument names, and the value joined to it ("--jobs=4",
// "-j4"), if any.
struct Named {
  // Null when no row matches.
  const Option* option = nullptr;
  // Optional, so that "--jobs=" (joined but empty, refused by TakeJobs) stays apart from "--jobs"
  // (nothing joined, the value is the next argument).
  std::optional<std::string_view> joined;
};

// Tries each row in turn: the whole name, then the name with "=", then the short name with its
// value attached. The joined value is a view into the argument and copies nothing.
Named FindOption(std::string_view argument) {
  for (const Option& option : kOptions) {
    if (argument == option.name ||
        (!option.short_name.empty() && argument == option.short_name)) {
      return {&option, std::nullopt};
    }
    // A flag has no joined form, so "--print=yes" matches no row and ends as an unknown option.
    if (option.value_name.empty()) continue;
    // For "--jobs=4" the name has 6 characters, position 6 holds "=" and the value starts at 7.
    // The size test comes first so that the index stays inside the argument.
    if (argument.size() > option.name.size() &&
        argument.substr(0, option.name.size()) == option.name &&
        argument[option.name.size()] == '=') {
      return {&option, argument.substr(option.name.size() + 1)};
    }
    // "-j12" gives "12". An equals sign is not dropped here: "-j=4" gives "=4", which TakeJobs
    // refuses.
    if (!option.short_name.empty() && argument.size() > 2 &&
        argument.substr(0, 2) == option.short_name) {
      return {&option, argument.substr(2)};
    }
  }
  return {};
}

// The complaint of a command line whose options do not go together, or
// nothing.
std::string_view Conflict(const CommandLine& c, size_t files) {
  // The tests run in order and the first that fits names the complaint. The texts are literals, so
  // the returned view stays valid.
  if (c.check && c.print) {
    return "--check writes no day file for --print to copy";
  }
  if (c.check && c.strict) {
    return "--strict runs the files that --check only reads";
  }
  if (c.import) {
    // jobs is compared with its default, 1, as there is no separate mark that --jobs was given.
    if (c.check || c.strict || c.print || c.jobs != 1) {
      return "--import runs no station file (no --check, --strict, --print "
             "or --jobs)";
    }
    // An empty value, as in "--site=", counts as missing.
    if (c.site.empty() || c.columns.empty()) {
      return "--import needs --site and --columns";
    }
    if (files != 1) return "--import reads one INPUT";
    if (c.skip && c.fill) return "--skip and --fill do not go together";
  } else if (c.import_option) {
    return "--site, --columns, -o and the options after them are for "
           "--import";
  }
  return {};
}

// What the arguments decide: the action and the options, and for a usage
// error its reason (in up to three pieces) and the argument it names, which
// is shown escaped. The FILEs go to `take_file`.
struct Decision {
  CommandLine command;  // its complaint left empty
  // Views of literals and of names in the table, joined only in ParseCommandLine, so that a
  // complaint needs no string of its own here.
  std::string_view complaint[3];
  std::string_view argument;

  Decision& Complain(std::string_view a, std::string_view b = {},
                     std::string_view c = {}) {
    command.action = Action::kUsageError;
    complaint[0] = a;
    complaint[1] = b;
    complaint[2] = c;
    return *this;
  }
};

// Applies the options in turn and gives each FILE to `take_file`. Beyond
// the values of the options, it builds nothing, so that it serves even
// where no storage is left for a command line of the check.
template <typename TakeFile>
Decision Decide(int argc, const char* const* argv, TakeFile take_file) {
  // Reads from left to right and returns at the first bad option, --help or --version. Whether the
  // options go together is judged after the loop, since they may come in any order.
  Decision decision;
  CommandLine& command = decision.command;
  bool options_ended = false;
  // Counted here because `take_file` may drop what it is given, and the checks at the end need the
  // number.
  size_t file_count = 0;
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    // The size test lets a lone "-" and an empty argument through as FILEs, and it guards the look
    // at argument[0].
    if (options_ended || argument.size() < 2 || argument[0] != '-') {
      take_file(argument);
      ++file_count;
    } else if (argument == kEndOfOptions) {
      options_ended = true;
    } else if (const Named named = FindOption(argument); named.option) {
      const Option& option = *named.option;
      std::string_view value;
      if (!option.value_name.empty()) {
        if (named.joined) {
          value = *named.joined;
        } else if (i + 1 < argc) {
          // Taken whatever it looks like, so "--missing -99" works. Advancing i keeps the value
          // from being read again as an option or a FILE.
          value = argv[++i];
        } else {
          // Reached when the option is the last argument: "--jobs" alone gives "--jobs needs N".
          return decision.Complain(option.name, " needs ", option.value_name);
        }
      } else if (named.joined) {
        decision.argument = argument;
        return decision.Complain("unknown option ");
      }
      if (!option.apply(command, value)) {
        decision.argument = value;
        return decision.Complain("bad value for ", option.name, ": ");
      }
      // Remembered rather than refused at once, because --import may still follow.
      command.import_option = command.import_option || option.import_only;
      // While options are read the action stays kInteractive unless --help or --version changed
      // it. FILEs before that point have already been handed out.
      if (command.action != Action::kInteractive) return decision;
    } else {
      decision.argument = argument;
      return decision.Complain("unknown option ");
    }
  }
  // Judged before the count of FILEs, so "--check --print" without a FILE is told about the
  // conflict and not about the missing FILE.
  if (const std::string_view conflict = Conflict(command, file_count);
      !conflict.empty()) {
    decision.Complain(conflict);
  } else if (command.import) {
    command.action = Action::kImport;
  } else if (file_count > 0) {
    // The order of check and strict does not matter here: Conflict has already refused the two
    // together.
    command.action = command.check    ? Action::kCheckFiles
                     : command.strict ? Action::kStrictFiles
                                      : Action::kRunFiles;
  } else if (argc > 1) {
    // Also the case of "--" alone. With no argument at all the action keeps its first value,
    // kInteractive.
    decision.Complain("no FILE given");
  }
  return decision;
}

}  // namespace

CommandLine ParseCommandLine(int argc, const char* const* argv) {
  std::vector<std::string> files;
  Decision decision = Decide(argc, argv, [&files](std::string_view file) {
    files.emplace_back(file);
  });
  // The complaint's views point at literals, the table and argv, not into the command, so they
  // outlive this move.
  CommandLine command = std::move(decision.command);
  command.files = std::move(files);
  // Three pieces and the argument make, for example, "bad value for " + "--jobs" + ": " + "two".
  // Pieces not set are empty and add nothing.
  if (command.action == Action::kUsageError) {
    for (const std::string_view piece : decision.complaint) {
      command.complaint += piece;
    }
    command.complaint += errors::EscapedText(decision.argument);
  }
  return command;
}

bool ForEachFileToCheck(int argc, const char* const* argv,
                        void (*take_file)(std::string_view)) {
  const auto ignore = [](std::string_view) {};
  // A first walk with the FILEs ignored: --check may stand after them, and a later argument may
  // turn the line into an error, so no FILE can be given out before the end is seen.
  if (Decide(argc, argv, ignore).command.action != Action::kCheckFiles) {
    return false;
  }
  // The same arguments lead to the same decision, so this walk reaches the end too and gives each
  // FILE once, in order.
  Decide(argc, argv, take_file);
  return true;
}

// The help starts at column 14. "  --print" has 9 characters and is padded, while "  --jobs N, -j
// N" has 16 and gets a line of its own.
std::string UsageText() {
  std::string text(kUsageHead);
  for (const Option& option : kOptions) {
    std::string row = "  ";
    row.append(option.name);
    if (!option.value_name.empty()) row.append(" ").append(option.value_name);
    if (!option.short_name.empty()) {
      row.append(", ").append(option.short_name);
      if (!option.value_name.empty()) {
        row.append(" ").append(option.value_name);
      }
    }
    // From 14 characters on no blank would be left before the help, so the row is ended and the
    // next line starts empty.
    if (row.size() >= 14) {
      text.append(row);
      text += '\n';
      row.clear();
    }
    // Only ever lengthens: the row is shorter than 14 here, or empty after a long name.
    row.resize(14, ' ');
    text.append(row);
    text.append(option.help);
    text += '\n';
  }
  // Spaced by hand to the same column 14; keep it in step with the width above.
  text += "  --          end the options: every argument after it is a FILE\n";
  text += kUsageTail;
  return text;
}

std::string VersionText() { return "qeln " QELN_VERSION "\n"; }

}  // namespace driver
