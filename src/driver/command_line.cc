// The option table, the parse and the usage text made from the table.
#include "driver/command_line.h"

#include <charconv>
#include <optional>
#include <utility>

#include "errors/escaped_text.h"

#ifndef QELN_VERSION
#define QELN_VERSION "unknown"
#endif

namespace driver {
namespace {

// An option's value, or nothing to refuse it (the option is then named in
// the complaint).
using ValueRule = bool (*)(CommandLine&, std::string_view value);

struct Option {
  std::string_view name;
  std::string_view help;
  void (*apply)(CommandLine&);
  std::string_view short_name = {};  // "-j"; empty for none
  std::string_view value_name = {};  // "N" in the usage; empty: no value
  ValueRule take_value = nullptr;
};

// A whole number of worker processes, 0 to 1024.
bool TakeJobs(CommandLine& c, std::string_view value) {
  int jobs = -1;
  const char* end = value.data() + value.size();
  const auto [stop, error] = std::from_chars(value.data(), end, jobs);
  if (error != std::errc() || stop != end || jobs < 0 || jobs > 1024) {
    return false;
  }
  c.jobs = jobs;
  return true;
}

// One row per option, in the order of the usage text.
constexpr Option kOptions[] = {
    {"--print", "also copy each day file to standard output as it is written",
     [](CommandLine& c) { c.print = true; }},
    {"--check",
     "read each FILE as a run would and list its mistakes, one\n"
     "              line each; no day file is written",
     [](CommandLine& c) { c.check = true; }},
    {"--jobs",
     "run (or check) the FILEs in N processes at once, 0 for one\n"
     "              per processor; the output stays in FILE order",
     [](CommandLine&) {}, "-j", "N", TakeJobs},
    {"--help", "show this help and end",
     [](CommandLine& c) { c.action = Action::kHelp; }},
    {"--version", "show the version and end",
     [](CommandLine& c) { c.action = Action::kVersion; }},
};

constexpr std::string_view kEndOfOptions = "--";

constexpr std::string_view kUsageHead =
    "usage: qeln\n"
    "       qeln [OPTION]... FILE...\n"
    "       qeln --check FILE...\n"
    "\n"
    "Without FILE, qeln lists the station files (*.csv) of the current\n"
    "folder, asks for the name of one, shows its days and waits for a key.\n"
    "With FILEs it runs each station FILE (a final .csv may be left out)\n"
    "as if its name had been typed and every key pressed: it writes the day\n"
    "file beside it and shows nothing. A run that ends early names its\n"
    "reason on standard error; the others still run. With --check it reads\n"
    "each FILE as a run would and lists what would go wrong in silence.\n"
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
    "FILE cannot be opened or read.\n";

// The option an argument names, and the value joined to it ("--jobs=4",
// "-j4"), if any.
struct Named {
  const Option* option = nullptr;
  std::optional<std::string_view> joined;
};

Named FindOption(std::string_view argument) {
  for (const Option& option : kOptions) {
    if (argument == option.name ||
        (!option.short_name.empty() && argument == option.short_name)) {
      return {&option, std::nullopt};
    }
    if (option.value_name.empty()) continue;
    const std::string_view eq = argument.substr(0, option.name.size() + 1);
    if (eq.size() == option.name.size() + 1 &&
        eq.substr(0, option.name.size()) == option.name && eq.back() == '=') {
      return {&option, argument.substr(option.name.size() + 1)};
    }
    if (!option.short_name.empty() && argument.size() > 2 &&
        argument.substr(0, 2) == option.short_name) {
      return {&option, argument.substr(2)};
    }
  }
  return {};
}

// What the arguments decide before anything is built from them: the action
// and the flags, and for a usage error its reason (in up to three pieces)
// and the argument it names, which is shown escaped.
struct Decision {
  CommandLine command;  // its files and complaint left empty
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

// Applies the options in turn and gives each FILE to `take_file`. It takes
// no storage of its own, so that it serves even where none is left.
template <typename TakeFile>
Decision Decide(int argc, const char* const* argv, TakeFile take_file) {
  Decision decision;
  CommandLine& command = decision.command;
  bool options_ended = false;
  bool any_file = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (options_ended || argument.size() < 2 || argument[0] != '-') {
      take_file(argument);
      any_file = true;
    } else if (argument == kEndOfOptions) {
      options_ended = true;
    } else if (const Named named = FindOption(argument); named.option) {
      const Option& option = *named.option;
      if (!option.value_name.empty()) {
        std::optional<std::string_view> value = named.joined;
        if (!value && i + 1 < argc) value = argv[++i];
        if (!value) {
          return decision.Complain(option.name, " needs a value ",
                                   option.value_name);
        }
        if (!option.take_value(command, *value)) {
          decision.argument = *value;
          return decision.Complain("bad value for ", option.name, ": ");
        }
      } else if (named.joined) {
        return decision.Complain(option.name, " takes no value");
      }
      option.apply(command);
      if (command.action != Action::kInteractive) return decision;
    } else {
      decision.argument = argument;
      return decision.Complain("unknown option ");
    }
  }
  if (command.check && command.print) {
    decision.Complain("--check writes no day file for --print to copy");
  } else if (any_file) {
    command.action = command.check ? Action::kCheckFiles : Action::kRunFiles;
  } else if (argc > 1) {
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
  CommandLine command = std::move(decision.command);
  command.files = std::move(files);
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
  if (Decide(argc, argv, ignore).command.action != Action::kCheckFiles) {
    return false;
  }
  Decide(argc, argv, take_file);
  return true;
}

std::string UsageText() {
  std::string text(kUsageHead);
  for (const Option& option : kOptions) {
    std::string row = "  " + std::string(option.name);
    if (!option.value_name.empty()) {
      row.append(" ").append(option.value_name);
    }
    if (!option.short_name.empty()) {
      row.append(", ").append(option.short_name).append(" ");
      row.append(option.value_name);
    }
    if (row.size() >= 14) row += "\n";
    row.resize(row.size() < 14 ? 14 : row.size() + 14, ' ');
    text += row + std::string(option.help) + "\n";
  }
  text += "  --          end the options: every argument after it is a FILE\n";
  text += kUsageTail;
  return text;
}

std::string VersionText() { return "qeln " QELN_VERSION "\n"; }

}  // namespace driver
