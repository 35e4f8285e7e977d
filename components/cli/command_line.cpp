#include "components/cli/command_line.h"

#include <vector>

#include "platform/console.h"

namespace cli {
namespace {

std::string Usage(const ProgramAbout& about) {
  const std::string command(about.command);
  return "Aufruf: " + command + " [--help | --version]\n" + std::string(about.name) + ": " +
         std::string(about.summary) +
         "\n\n"
         "  --help     zeigt diese Hilfe und endet\n"
         "  --version  zeigt die Version und endet\n";
}

std::string Version(const ProgramAbout& about) {
  return std::string(about.command) + " (" + std::string(about.name) + ") " KEST_VERSION "\n";
}

}  // namespace

Answer ReadCommandLine(std::span<const char* const> args, const ProgramAbout& about) {
  Answer answer;
  std::vector<std::string_view> ignored;
  for (const char* arg : args) {
    const std::string_view a(arg);
    // The first question asked is answered; the rest of the line no longer matters.
    if (a == "--help") return {.exit_code = 0, .output = Usage(about), .error = {}};
    if (a == "--version") return {.exit_code = 0, .output = Version(about), .error = {}};
    ignored.push_back(a);
  }
  if (!ignored.empty()) {
    answer.error =
        std::string(about.command) + (ignored.size() == 1 ? ": unbekanntes Argument übergangen:"
                                                          : ": unbekannte Argumente übergangen:");
    for (std::string_view a : ignored) answer.error += " \u201E" + std::string(a) + "\u201C";
    answer.error += " (--help zeigt, was es gibt)\n";
  }
  return answer;
}

std::optional<int> AnswerCommandLine(int argc, char** argv, const ProgramAbout& about) {
  const std::span<const char* const> args(argv + (argc > 0 ? 1 : 0), argv + (argc > 0 ? argc : 0));
  const Answer answer = ReadCommandLine(args, about);
  if (!answer.output.empty()) {
    platform::WriteToConsole(about.name, platform::ConsoleStream::kOutput, answer.output);
  }
  if (!answer.error.empty()) {
    platform::WriteToConsole(about.name, platform::ConsoleStream::kError, answer.error);
  }
  return answer.exit_code;
}

}  // namespace cli
