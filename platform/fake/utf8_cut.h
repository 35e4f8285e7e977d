#pragma once
// Cutting UTF-8 text to a number of characters without splitting one.
#include <cstddef>
#include <string>
#include <string_view>

namespace platform::fake {

// The first `max_chars` characters of `text`. A malformed byte counts as one character and
// is kept as it is: the fake gives back what the test put in.
std::string CutUtf8(std::string_view text, std::size_t max_chars);

}  // namespace platform::fake
