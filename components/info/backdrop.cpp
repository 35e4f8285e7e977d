#include "components/info/backdrop.h"

#include <cstdint>

#include "toolkit/controls/image.h"
#include "toolkit/random.h"

namespace info {

Backdrop DrawBackdrop(tk::TImage&, const tk::TImage&, tk::TRandom&) {
  return {};
}

tk::TColor ChooseAccentColor(tk::TRandom& random) {
  const std::uint32_t blue = random.Random(128) + 128;
  const std::uint32_t green = random.Random(128) + 128;
  const std::uint32_t red = random.Random(128) + 128;
  return static_cast<tk::TColor>(red | green << 8 | blue << 16);
}

tk::TColor BlendColor(tk::TColor c0, tk::TColor c1, int i, int n) {
  const auto from = static_cast<std::uint32_t>(c0), to = static_cast<std::uint32_t>(c1);
  std::uint32_t result = 0;
  for (int shift = 0; shift <= 16; shift += 8) {
    const auto a = static_cast<std::int32_t>((from >> shift) & 0xFF);
    const auto b = static_cast<std::int32_t>((to >> shift) & 0xFF);
    // The product first, then a division that truncates toward zero.
    const std::int32_t k = (b - a) * i / n + a;
    result |= (static_cast<std::uint32_t>(k) & 0xFF) << shift;
  }
  return static_cast<tk::TColor>(result);
}

void DrawSlantedText(int, int, int, int, std::string_view, tk::TCanvas&) {}

}  // namespace info
