#pragma once
// The word to the user when the text engine finds no usable face at all: every text is then
// blank, and someone who started the program from a terminal learns why there.
#include <string>
#include <string_view>
#include <vector>

namespace platform::x11 {

// "brennik: no usable font for \"MS Sans Serif\" (looked for Liberation Sans, ..., and any
// face fontconfig knows): its texts are left blank"
std::string NoUsableFontLine(std::string_view program, std::string_view name,
                             const std::vector<std::string>& families);

// Writes that line, with this program's name, to standard error.
void TellNoUsableFont(std::string_view name, const std::vector<std::string>& families);

}  // namespace platform::x11
