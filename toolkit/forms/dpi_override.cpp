#include "toolkit/forms/dpi_override.h"

#include <charconv>
#include <cstdlib>

#include "gfx/dpi_scale.h"

namespace tk {

std::optional<unsigned> ParseDpiOverride(std::string_view text) {
  const bool percent = !text.empty() && text.back() == '%';
  if (percent) text.remove_suffix(1);
  unsigned value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (text.empty() || ec != std::errc() || ptr != end || value > 100000) return std::nullopt;
  const unsigned dpi =
      percent ? static_cast<unsigned>(gfx::MulDiv(static_cast<int>(value), 96, 100)) : value;
  if (dpi < kMinOverrideDpi || dpi > kMaxOverrideDpi) return std::nullopt;
  return dpi;
}

std::optional<unsigned> DpiOverrideFromEnvironment() {
  const char* value = std::getenv(kDpiVariable);
  if (!value) return std::nullopt;
  return ParseDpiOverride(value);
}

}  // namespace tk
