#pragma once
// Text for the person who started a program from a command line (its --help, a word about an
// argument it ignores).
#include <string_view>

namespace platform {

enum class ConsoleStream { kOutput, kError };

// Writes UTF-8 `text` as it is to standard output or standard error. On Windows, where a
// program of the GUI subsystem starts without a console, it writes to the console of the
// command line that started it; started without one (from a shortcut), output the user
// asked for comes in a message box captioned `program`, and error text is dropped.
void WriteToConsole(std::string_view program, ConsoleStream stream, std::string_view text);

}  // namespace platform
