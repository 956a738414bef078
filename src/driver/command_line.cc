// The option table, the parse and the usage text made from the table.
#include "driver/command_line.h"

#ifndef QELN_VERSION
#define QELN_VERSION "unknown"
#endif

namespace driver {
namespace {

struct Option {
  std::string_view name;
  std::string_view help;
  void (*apply)(CommandLine&, std::string_view value);
  std::string_view value_name = {};  // empty: the option takes no value
  bool import_only = false;
};

// One row per option, in the order of the usage text.
constexpr Option kOptions[] = {
    {"--print", "also copy each day file to standard output as it is written",
     [](CommandLine& c, std::string_view) { c.print = true; }},
    {"--check",
     "read each FILE as a run would and list its mistakes, one\n"
     "              line each; no day file is written",
     [](CommandLine& c, std::string_view) { c.check = true; }},
    {"--strict",
     "check each FILE first and run only those without a finding;\n"
     "              the findings go to standard error",
     [](CommandLine& c, std::string_view) { c.strict = true; }},
    {"--import",
     "make a station file of a network's daily file INPUT, to\n"
     "              standard output or -o FILE (the options below)",
     [](CommandLine& c, std::string_view) { c.import = true; }},
    {"--site",
     "the site: latitude and longitude (decimal degrees, north\n"
     "              and east positive), elevation (m) and an optional name",
     [](CommandLine& c, std::string_view v) { c.site = v; },
     "LAT,LON,ELEVATION[,NAME]", true},
    {"--columns",
     "QUANTITY=COLUMN[:UNIT][@HEIGHT],... which column holds each\n"
     "              quantity (see the manual page for the list)",
     [](CommandLine& c, std::string_view v) { c.columns = v; }, "MAP", true},
    {"-o", "write the station file to FILE (whole or not at all)",
     [](CommandLine& c, std::string_view v) { c.output = v; }, "FILE", true},
    {"--output", "the same as -o",
     [](CommandLine& c, std::string_view v) { c.output = v; }, "FILE", true},
    {"--delimiter",
     "comma, semicolon, tab or blanks, in place of the one found",
     [](CommandLine& c, std::string_view v) { c.delimiter = v; }, "NAME", true},
    {"--missing", "more markers of a missing value (words or numbers)",
     [](CommandLine& c, std::string_view v) { c.missing.emplace_back(v); },
     "WORD,...", true},
    {"--skip",
     "leave out the days that lack a value, each listed",
     [](CommandLine& c, std::string_view) { c.skip = true; },
     {},
     true},
    {"--fill",
     "estimate a missing Rs, humidity or wind (FAO-56), each listed",
     [](CommandLine& c, std::string_view) { c.fill = true; },
     {},
     true},
    {"--krs", "the kRs of the Rs estimate (0.16; 0.19 for coastal sites)",
     [](CommandLine& c, std::string_view v) { c.krs = v; }, "K", true},
    {"--k0", "the aridity offset of the dew point estimate Tn - K (0)",
     [](CommandLine& c, std::string_view v) { c.k0 = v; }, "K", true},
    {"--help", "show this help and end",
     [](CommandLine& c, std::string_view) { c.action = Action::kHelp; }},
    {"--version", "show the version and end",
     [](CommandLine& c, std::string_view) { c.action = Action::kVersion; }},
};

constexpr std::string_view kEndOfOptions = "--";

constexpr std::string_view kUsageHead =
    "usage: qeln\n"
    "       qeln [OPTION]... FILE...\n"
    "       qeln --check FILE...\n"
    "       qeln --strict [--print] FILE...\n"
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

const Option* FindOption(std::string_view name) {
  for (const Option& option : kOptions) {
    if (option.name == name) return &option;
  }
  return nullptr;
}

// The option of one argument, with its value taken from after "=" or from
// the next argument; false with the complaint set.
bool ApplyOption(std::string_view argument, int argc, const char* const* argv,
                 int* i, CommandLine* command) {
  const std::size_t equals = argument.find('=');
  const std::string_view name = argument.substr(0, equals);
  const Option* option = FindOption(name);
  if (option == nullptr ||
      (equals != std::string_view::npos && option->value_name.empty())) {
    command->action = Action::kUsageError;
    command->complaint = "unknown option " + std::string(argument);
    return false;
  }
  std::string_view value;
  if (equals != std::string_view::npos) {
    value = argument.substr(equals + 1);
  } else if (!option->value_name.empty()) {
    if (*i + 1 >= argc) {
      command->action = Action::kUsageError;
      command->complaint =
          std::string(name) + " needs " + std::string(option->value_name);
      return false;
    }
    value = argv[++*i];
  }
  option->apply(*command, value);
  command->import_option = command->import_option || option->import_only;
  return true;
}

// The complaint of a command line whose options do not go together.
std::string Conflict(const CommandLine& c) {
  if (c.check && c.print)
    return "--check writes no day file for --print to copy";
  if (c.check && c.strict)
    return "--strict runs the files that --check only reads";
  if (c.import) {
    if (c.check || c.strict || c.print) {
      return "--import runs no station file (no --check, --strict or --print)";
    }
    if (c.site.empty() || c.columns.empty()) {
      return "--import needs --site and --columns";
    }
    if (c.files.size() != 1) return "--import reads one INPUT";
    if (c.skip && c.fill) return "--skip and --fill do not go together";
  } else if (c.import_option) {
    return "--site, --columns, -o and the options after them are for --import";
  }
  return {};
}

}  // namespace

CommandLine ParseCommandLine(int argc, const char* const* argv) {
  CommandLine command;
  bool options_ended = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (options_ended || argument.size() < 2 || argument[0] != '-') {
      command.files.emplace_back(argument);
    } else if (argument == kEndOfOptions) {
      options_ended = true;
    } else if (!ApplyOption(argument, argc, argv, &i, &command) ||
               command.action != Action::kInteractive) {
      return command;
    }
  }
  if (std::string complaint = Conflict(command); !complaint.empty()) {
    command.action = Action::kUsageError;
    command.complaint = std::move(complaint);
  } else if (command.import) {
    command.action = Action::kImport;
  } else if (!command.files.empty()) {
    command.action = command.check    ? Action::kCheckFiles
                     : command.strict ? Action::kStrictFiles
                                      : Action::kRunFiles;
  } else if (argc > 1) {
    command.action = Action::kUsageError;
    command.complaint = "no FILE given";
  }
  return command;
}

std::string UsageText() {
  std::string text(kUsageHead);
  for (const Option& option : kOptions) {
    std::string row = "  ";
    row.append(option.name);
    if (!option.value_name.empty()) {
      row += ' ';
      row.append(option.value_name);
      if (row.size() >= 14) {
        text.append(row);
        text += '\n';
        row.clear();
      }
    }
    row.resize(14, ' ');
    text.append(row);
    text.append(option.help);
    text += '\n';
  }
  text += "  --          end the options: every argument after it is a FILE\n";
  text += kUsageTail;
  return text;
}

std::string VersionText() { return "qeln " QELN_VERSION "\n"; }

}  // namespace driver
