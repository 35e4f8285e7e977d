#pragma once
// Shared helpers of the round-button synthesis tests: a deterministic text engine and a
// one-call rebuild that returns the three images.
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "components/hemisphere/hemisphere_look.h"
#include "components/hemisphere/rebuild_images.h"
#include "gfx/draw.h"
#include "gfx/image.h"
#include "platform/text_engine.h"

namespace hemi::test {

// Every byte of the text is a solid 5 x 7 block, 6 pixels apart; the text is exactly as
// wide and high as its blocks, so caption positions can be computed by hand.
class BlockTextEngine : public platform::TextEngine {
 public:
  static constexpr int kBlockW = 5;
  static constexpr int kBlockH = 7;
  static constexpr int kAdvance = 6;

  platform::TextExtent Measure(const platform::FontSpec&, std::string_view utf8) override {
    const int n = static_cast<int>(utf8.size());
    return {n == 0 ? 0 : n * kAdvance - 1, kBlockH, kBlockH};
  }
  void Draw(gfx::Image& dst, const gfx::Rect& clip, int x, int y, const platform::FontSpec&,
            std::string_view utf8, gfx::Color color, platform::TextRendering rendering,
            int) override {
    renderings.push_back(rendering);
    for (std::size_t i = 0; i < utf8.size(); ++i) {
      const int left = x + static_cast<int>(i) * kAdvance;
      for (int py = y; py < y + kBlockH; ++py) {
        for (int px = left; px < left + kBlockW; ++px) {
          if (clip.Contains({px, py})) dst.SetPixel(px, py, color);
        }
      }
    }
  }
  // Whether (px, py) lies in a block of a text of n characters drawn at (x, y).
  static bool InBlock(int n, int x, int y, int px, int py) {
    if (py < y || py >= y + kBlockH || px < x) return false;
    const int i = (px - x) / kAdvance;
    return i < n && (px - x) % kAdvance < kBlockW;
  }

  std::vector<platform::TextRendering> renderings;
};

// Fails on the first Draw, to check what a failing rebuild leaves behind.
class ThrowingTextEngine : public BlockTextEngine {
 public:
  void Draw(gfx::Image&, const gfx::Rect&, int, int, const platform::FontSpec&, std::string_view,
            gfx::Color, platform::TextRendering, int) override {
    throw std::runtime_error("text engine gone");
  }
};

struct Rebuilt {
  gfx::Image out;
  gfx::Image in;
  gfx::Image mask;
};

inline Rebuilt Rebuild(const HemisphereLook& look, platform::TextEngine* text = nullptr) {
  Rebuilt r;
  RebuildImages(look, text, {r.out, r.in, r.mask});
  return r;
}

using PixelSet = std::set<std::pair<int, int>>;

inline PixelSet PixelsOf(const gfx::SpanList& spans) {
  PixelSet set;
  for (const gfx::Span& s : spans) {
    for (int x = s.x0; x < s.x1; ++x) set.insert({x, s.y});
  }
  return set;
}

inline PixelSet PixelsWhere(const gfx::Image& img, gfx::Color c) {
  PixelSet set;
  for (int y = 0; y < img.Height(); ++y) {
    for (int x = 0; x < img.Width(); ++x) {
      if (img.Pixel(x, y) == c) set.insert({x, y});
    }
  }
  return set;
}

inline bool IsGrey(gfx::Color c) {
  return gfx::RedOf(c) == gfx::GreenOf(c) && gfx::GreenOf(c) == gfx::BlueOf(c) && c <= 0xFFFFFF;
}

}  // namespace hemi::test
