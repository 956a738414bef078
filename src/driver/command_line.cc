// The option table, the parse and the usage text made from the table.
#include "driver/command_line.h"

#include <utility>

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

// What the arguments decide before anything is built from them: the action
// and the flags, and for a usage error its reason and the argument it names.
struct Decision {
  CommandLine command;  // its files and complaint left empty
  std::string_view complaint;
  std::string_view argument;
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
    } else if (const Option* option = FindOption(argument)) {
      option->apply(command);
      if (command.action != Action::kInteractive) return decision;
    } else {
      command.action = Action::kUsageError;
      decision.complaint = "unknown option ";
      decision.argument = argument;
      return decision;
    }
  }
  if (command.check && command.print) {
    command.action = Action::kUsageError;
    decision.complaint = "--check writes no day file for --print to copy";
  } else if (any_file) {
    command.action = command.check ? Action::kCheckFiles : Action::kRunFiles;
  } else if (argc > 1) {
    command.action = Action::kUsageError;
    decision.complaint = "no FILE given";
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
    command.complaint =
        std::string(decision.complaint) + std::string(decision.argument);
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
    row.resize(14, ' ');
    text += row + std::string(option.help) + "\n";
  }
  text += "  --          end the options: every argument after it is a FILE\n";
  text += kUsageTail;
  return text;
}

std::string VersionText() { return "qeln " QELN_VERSION "\n"; }

}  // namespace driver
