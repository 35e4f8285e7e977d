#pragma once
// Data linked into the program: stored forms ("TFORM1"), bitmap 100, the icon MAINICON.
// RCDATA/BITMAP/ICON resources on Windows, embedded arrays elsewhere; one lookup for both.
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace platform {

enum class ResourceKind { kFormStream, kBitmap, kIcon };

// The bytes of a resource, or nothing. Bitmaps and icons come as whole BMP files: an icon
// (its 32 x 32 image) as a 32-bit one whose fourth byte per pixel is 255 where opaque and 0
// where transparent (those pixels black), 0 throughout when nothing is transparent. The
// caller owns the copy it gets, so no lookup keeps converted bytes behind the caller's back.
// Names ignore ASCII case; "100" is resource number 100.
std::optional<std::vector<std::uint8_t>> FindResource(ResourceKind kind, std::string_view name);

}  // namespace platform
