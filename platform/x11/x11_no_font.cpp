#include "platform/x11/x11_no_font.h"

#include <errno.h>

#include <cstdio>

namespace platform::x11 {

std::string NoUsableFontLine(std::string_view program, std::string_view name,
                             const std::vector<std::string>& families) {
  std::string line(program);
  line += ": no usable font for \"";
  line += name;
  line += "\" (looked for ";
  for (const std::string& family : families) {
    line += family;
    line += ", ";
  }
  line += "and any face fontconfig knows): its texts are left blank";
  return line;
}

void TellNoUsableFont(std::string_view name, const std::vector<std::string>& families) {
  const std::string line = NoUsableFontLine(program_invocation_short_name, name, families);
  std::fprintf(stderr, "%s\n", line.c_str());
}

}  // namespace platform::x11
