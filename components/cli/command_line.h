#pragma once
// What both programs make of their command line. They take no arguments to work with: only
// --help and --version are answered (and end the program, as for every program with a man
// page); anything else is ignored, with a line on standard error so a mistyped option does
// not pass unnoticed, and the program starts as without it.
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace cli {

struct ProgramAbout {
  std::string_view command;  // the file name it is started by: "brennik"
  std::string_view name;     // the name the user knows: "Kalvoro"
  std::string_view summary;  // what it does, one German sentence
};

struct Answer {
  std::optional<int> exit_code;  // set: end the program now with this code
  std::string output;            // for standard output
  std::string error;             // for standard error
};

// The answer to `args` (the arguments, without the program's own name).
Answer ReadCommandLine(std::span<const char* const> args, const ProgramAbout& about);

// Reads main's arguments and writes the answer; the exit code when the program is to end
// before it starts.
std::optional<int> AnswerCommandLine(int argc, char** argv, const ProgramAbout& about);

}  // namespace cli
