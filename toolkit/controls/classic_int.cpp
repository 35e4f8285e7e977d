#include "toolkit/controls/classic_int.h"

#include "base/ascii.h"

namespace tk {

std::optional<std::int32_t> ParseClassicInt(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  if (i >= text.size()) return std::nullopt;

  if (text[i] == '$') {
    ++i;
    if (i >= text.size()) return std::nullopt;
    std::uint32_t value = 0;
    for (; i < text.size(); ++i) {
      const int d = base::HexDigitValue(text[i]);
      if (d < 0) return std::nullopt;
      if (value > 0x0FFFFFFFu) return std::nullopt;  // a 33rd bit
      value = (value << 4) | static_cast<std::uint32_t>(d);
    }
    if (negative) value = 0u - value;
    return static_cast<std::int32_t>(value);
  }

  // The magnitude may reach 2^31 only for a negative number.
  const std::uint32_t limit = negative ? 0x80000000u : 0x7FFFFFFFu;
  std::uint32_t value = 0;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c < '0' || c > '9') return std::nullopt;
    const auto d = static_cast<std::uint32_t>(c - '0');
    if (value > (limit - d) / 10) return std::nullopt;
    value = value * 10 + d;
  }
  if (negative) return static_cast<std::int32_t>(0u - value);
  return static_cast<std::int32_t>(value);
}

}  // namespace tk
