#include "platform/x11/x11_text_scripts.h"

#include <algorithm>
#include <numeric>

#include "platform/x11/x11_shaping_libs.h"

namespace platform::x11 {
namespace {

struct Span {
  char32_t first, last;
};

bool In(const Span* spans, std::size_t n, char32_t c) {
  for (std::size_t i = 0; i < n; ++i) {
    if (c >= spans[i].first && c <= spans[i].last) return true;
  }
  return false;
}

}  // namespace

bool NeedsShaping(char32_t c) {
  if (c < 0x0300) return false;
  // Scripts of one glyph per character, side by side, with no marks among them.
  static constexpr Span kPlain[] = {
      {0x0370, 0x0482}, {0x048A, 0x058F},   {0x10A0, 0x10FF}, {0x13A0, 0x13FF}, {0x1E00, 0x1FFF},
      {0x2000, 0x200B}, {0x2010, 0x2029},   {0x202F, 0x205F}, {0x2070, 0x20CF}, {0x2100, 0x2BFF},
      {0x2C00, 0x2CEE}, {0x2D00, 0x2DDF},   {0x2E00, 0x2E7F}, {0x2E80, 0x3029}, {0x3030, 0x3098},
      {0x309B, 0x9FFF}, {0xA000, 0xA4FF},   {0xAC00, 0xD7A3}, {0xF900, 0xFAFF}, {0xFF00, 0xFFEF},
      {0xFFF9, 0xFFFD}, {0x20000, 0x3FFFF},
  };
  return !In(kPlain, std::size(kPlain), c);
}

bool NeedsBidi(char32_t c) {
  static constexpr Span kRtl[] = {
      {0x0590, 0x08FF}, {0x200F, 0x200F}, {0x202A, 0x202E},   {0x2066, 0x2069},
      {0xFB1D, 0xFDFF}, {0xFE70, 0xFEFF}, {0x10800, 0x10FFF}, {0x1E800, 0x1EFFF},
  };
  return c >= 0x0590 && In(kRtl, std::size(kRtl), c);
}

bool DrawsNothing(char32_t c) {
  static constexpr Span kNothing[] = {
      {0x00AD, 0x00AD}, {0x034F, 0x034F}, {0x061C, 0x061C}, {0x180B, 0x180F}, {0x200B, 0x200F},
      {0x202A, 0x202E}, {0x2060, 0x206F}, {0xFE00, 0xFE0F}, {0xFEFF, 0xFEFF}, {0xE0000, 0xE0FFF},
  };
  return c >= 0x00AD && In(kNothing, std::size(kNothing), c);
}

std::vector<std::uint8_t> BidiLevels(const FriBidi* fribidi, const std::u32string& text) {
  std::vector<std::uint8_t> levels(text.size(), 0);
  if (!fribidi || text.empty()) return levels;
  const auto n = static_cast<FriBidiStrIndex>(text.size());
  const auto* chars = reinterpret_cast<const FriBidiChar*>(text.data());
  std::vector<FriBidiCharType> types(text.size());
  std::vector<FriBidiBracketType> brackets(text.size());
  std::vector<FriBidiLevel> raw(text.size());
  fribidi->get_bidi_types(chars, n, types.data());
  fribidi->get_bracket_types(chars, n, types.data(), brackets.data());
  // A neutral base direction: the first strong character sets it, left to right if none.
  FriBidiParType base = FRIBIDI_PAR_ON;
  if (fribidi->get_par_embedding_levels_ex(types.data(), brackets.data(), n, &base, raw.data()) ==
      0) {
    return levels;
  }
  std::transform(raw.begin(), raw.end(), levels.begin(),
                 [](FriBidiLevel l) { return static_cast<std::uint8_t>(l); });
  return levels;
}

std::vector<std::size_t> VisualOrder(const std::vector<std::uint8_t>& levels) {
  std::vector<std::size_t> order(levels.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  if (levels.empty()) return order;
  const std::uint8_t highest = *std::max_element(levels.begin(), levels.end());
  std::uint8_t lowest_odd = 255;
  for (std::uint8_t l : levels) {
    if (l % 2 == 1) lowest_odd = std::min(lowest_odd, l);
  }
  for (int level = highest; level >= lowest_odd && level > 0; --level) {
    for (std::size_t i = 0; i < order.size();) {
      if (levels[order[i]] < level) {
        ++i;
        continue;
      }
      std::size_t j = i;
      while (j < order.size() && levels[order[j]] >= level) ++j;
      std::reverse(order.begin() + static_cast<std::ptrdiff_t>(i),
                   order.begin() + static_cast<std::ptrdiff_t>(j));
      i = j;
    }
  }
  return order;
}

}  // namespace platform::x11
