#pragma once
// The one setting the programs take from outside: the scale to show every form at, for a
// desktop that tells none (or the wrong one), and for tests that want a given scale.
//
//   KESTUTILS_DPI=192 brennik     # twice the 96-dpi layout
//   KESTUTILS_DPI=150% measure    # the same as 144
#include <optional>
#include <string_view>

namespace tk {

inline constexpr const char* kDpiVariable = "KESTUTILS_DPI";
// The range a value must lie in; anything else is ignored, as is an unset variable.
inline constexpr unsigned kMinOverrideDpi = 48;
inline constexpr unsigned kMaxOverrideDpi = 480;

// Dots per inch as a whole number ("144"), or a percentage of 96 ("150%"); nothing for an
// empty, malformed or out-of-range value.
std::optional<unsigned> ParseDpiOverride(std::string_view text);
// The variable's value from the environment, parsed.
std::optional<unsigned> DpiOverrideFromEnvironment();

}  // namespace tk
