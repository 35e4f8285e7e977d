#include "platform/fake/utf8_cut.h"

namespace platform::fake {

std::string CutUtf8(std::string_view text, std::size_t max_chars) {
  std::size_t pos = 0;
  std::size_t chars = 0;
  while (pos < text.size() && chars < max_chars) {
    const auto lead = static_cast<unsigned char>(text[pos]);
    std::size_t len = 1;
    if (lead >= 0xF0 && lead < 0xF8) {
      len = 4;
    } else if (lead >= 0xE0) {
      len = lead < 0xF0 ? 3 : 1;
    } else if (lead >= 0xC0) {
      len = 2;
    }
    // Only a complete sequence of continuation bytes makes one character.
    bool whole = pos + len <= text.size();
    for (std::size_t i = 1; whole && i < len; ++i) {
      whole = (static_cast<unsigned char>(text[pos + i]) & 0xC0) == 0x80;
    }
    pos += whole ? len : 1;
    ++chars;
  }
  return std::string(text.substr(0, pos));
}

}  // namespace platform::fake
