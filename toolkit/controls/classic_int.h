#pragma once
// Whole numbers from text, as the classic string-to-integer conversion reads them: leading
// spaces (U+0020 only) are skipped, then an optional sign, then decimal digits or '$' and
// hexadecimal digits; nothing may follow, not even a space. Decimal values must fit a signed
// 32-bit integer; hexadecimal ones may use all 32 bits ("$FFFFFFFF" is -1).
#include <cstdint>
#include <optional>
#include <string_view>

namespace tk {

std::optional<std::int32_t> ParseClassicInt(std::string_view text);

}  // namespace tk
