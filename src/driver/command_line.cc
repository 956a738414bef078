// The option table, the parse and the usage text made from the table.
#include "driver/command_line.h"

#include "errors/escaped_text.h"

#ifndef QELN_VERSION
#define QELN_VERSION "unknown"
#endif

namespace driver {
namespace {

struct Option {
  std::string_view name;
  std::string_view help;
  void (*apply)(CommandLine&);
};

// One row per option, in the order of the usage text.
constexpr Option kOptions[] = {
    {"--print", "also copy each day file to standard output as it is written",
     [](CommandLine& c) { c.print = true; }},
    {"--check",
     "read each FILE as a run would and list its mistakes, one\n"
     "              line each; no day file is written",
     [](CommandLine& c) { c.check = true; }},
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

const Option* FindOption(std::string_view name) {
  for (const Option& option : kOptions) {
    if (option.name == name) return &option;
  }
  return nullptr;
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
    } else if (const Option* option = FindOption(argument)) {
      option->apply(command);
      if (command.action != Action::kInteractive) return command;
    } else {
      command.action = Action::kUsageError;
      command.complaint = "unknown option " + errors::EscapedText(argument);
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
    row.resize(14, ' ');
    text += row + std::string(option.help) + "\n";
  }
  text += "  --          end the options: every argument after it is a FILE\n";
  text += kUsageTail;
  return text;
}

std::string VersionText() { return "qeln " QELN_VERSION "\n"; }

}  // namespace driver
