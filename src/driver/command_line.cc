// The option table, the parse and the usage text made from the table.
#include "driver/command_line.h"

#include <charconv>
#include <initializer_list>
#include <optional>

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

void Complain(CommandLine& command,
              std::initializer_list<std::string_view> parts) {
  command.action = Action::kUsageError;
  command.complaint.clear();
  for (const std::string_view part : parts) command.complaint += part;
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
    } else if (const Named named = FindOption(argument); named.option) {
      const Option& option = *named.option;
      if (!option.value_name.empty()) {
        std::optional<std::string_view> value = named.joined;
        if (!value && i + 1 < argc) value = argv[++i];
        if (!value) {
          Complain(command,
                   {option.name, " needs a value ", option.value_name});
          return command;
        }
        if (!option.take_value(command, *value)) {
          Complain(command, {"bad value for ", option.name, ": ",
                             errors::EscapedText(*value)});
          return command;
        }
      } else if (named.joined) {
        Complain(command, {option.name, " takes no value"});
        return command;
      }
      option.apply(command);
      if (command.action != Action::kInteractive) return command;
    } else {
      Complain(command, {"unknown option ", errors::EscapedText(argument)});
      return command;
    }
  }
  if (command.check && command.print) {
    command.action = Action::kUsageError;
    command.complaint = "--check writes no day file for --print to copy";
  } else if (!command.files.empty()) {
    command.action = command.check ? Action::kCheckFiles : Action::kRunFiles;
  } else if (argc > 1) {
    command.action = Action::kUsageError;
    command.complaint = "no FILE given";
  }
  return command;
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
