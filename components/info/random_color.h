#pragma once
// A colour from three numbers of the random generator, drawn in a given channel order:
// each is base + a number from 0 to span - 1.
#include <cstdint>

#include "toolkit/forms/random.h"
#include "toolkit/model/colors.h"

namespace info {

enum class FirstDrawn { kBlue, kRed };

inline tk::TColor DrawColor(tk::TRandom& random, FirstDrawn order, std::uint32_t span,
                            std::uint32_t base = 0) {
  const std::uint32_t first = random.Random(span) + base;
  const std::uint32_t green = random.Random(span) + base;
  const std::uint32_t third = random.Random(span) + base;
  const std::uint32_t red = order == FirstDrawn::kRed ? first : third;
  const std::uint32_t blue = order == FirstDrawn::kRed ? third : first;
  return static_cast<tk::TColor>(red | green << 8 | blue << 16);
}

}  // namespace info
