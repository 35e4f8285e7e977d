#include <cstdio>

#include "platform/console.h"

namespace platform {

void WriteToConsole(std::string_view, ConsoleStream stream, std::string_view text) {
  std::FILE* to = stream == ConsoleStream::kOutput ? stdout : stderr;
  std::fwrite(text.data(), 1, text.size(), to);
  std::fflush(to);
}

}  // namespace platform
