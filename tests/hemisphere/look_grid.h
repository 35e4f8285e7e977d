#pragma once
// A fixed grid of round-button looks, wide enough to reach every branch of the synthesis:
// every size from 2 to 65, then looks drawn from a fixed sequence over sizes (square and
// not), both bevels of each kind and width, borders, captions, transparent and flat faces,
// attenuations (negative, huge, NaN and infinite ones among them) and glyph strips flat
// and mapped, valid or not, with cell counts and indices in and out of range. LookAt(i) is
// a pure function of i, so a digest of the images of look i can be kept with the test.
#include <cmath>
#include <cstdint>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "components/hemisphere/hemisphere_look.h"
#include "gfx/image.h"
#include "tests/lib/image_digest.h"

namespace hemi::test {

inline std::uint64_t SplitMix(std::uint64_t x) {
  x += 0x9E3779B97F4A7C15ull;
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
  return x ^ (x >> 31);
}

using kest_test::DigestOf;

// Glyph strips the grid draws from; their bottom-left pixel is the transparent colour.
class GlyphShelf {
 public:
  GlyphShelf() {
    // A window symbol: navy frame and title bar on white, like the programs' own glyph.
    gfx::Image window(32, 32);
    for (int y = 0; y < 32; ++y) {
      for (int x = 0; x < 32; ++x) {
        const bool frame = x == 0 || y == 0 || x == 31 || y == 31 || y < 6;
        window.SetPixel(x, y, frame ? gfx::MakeColor(0, 0, 128) : gfx::kWhite);
      }
    }
    strips_.push_back(window);
    strips_.push_back(Noise(16, 16, 1));
    strips_.push_back(Noise(64, 16, 2));  // four cells
    strips_.push_back(Noise(7, 5, 3));    // wider than high, not a whole number of cells
    strips_.push_back(Noise(1, 1, 4));
    strips_.push_back(Noise(45, 9, 5));  // five cells
    strips_.push_back(Noise(3, 40, 6));  // a tall sliver
    strips_.push_back(gfx::Image());     // no pixels at all
  }
  int Count() const { return static_cast<int>(strips_.size()); }
  const gfx::Image& At(int i) const { return strips_[static_cast<std::size_t>(i)]; }

 private:
  // Pixels of a few colours, a quarter of them the transparent one.
  static gfx::Image Noise(int w, int h, std::uint64_t seed) {
    gfx::Image img(w, h);
    const gfx::Color palette[] = {0x20C040, 0x0000FF, 0xFFFFFF, 0x000000, 0x7F7F80};
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        const std::uint64_t r = SplitMix(seed * 1000003 + static_cast<std::uint64_t>(y * w + x));
        img.SetPixel(x, y, r % 4 == 0 ? gfx::Color{0xC0C0C0} : palette[(r >> 8) % 5]);
      }
    }
    img.SetPixel(0, h - 1, 0xC0C0C0);
    return img;
  }
  std::vector<gfx::Image> strips_;
};

class LookGrid {
 public:
  static constexpr int kSizeSweep = 64;
  static constexpr int kCount = 3000;

  // Look i; its glyph, if any, points into this grid's shelf.
  HemisphereLook LookAt(int i) const {
    HemisphereLook look;
    if (i < kSizeSweep) {
      look.width = look.height = i + 2;
      return look;
    }
    std::uint64_t state = static_cast<std::uint64_t>(i) * 0x2545F4914F6CDD1Dull;
    auto next = [&state](std::uint64_t n) {
      state = SplitMix(state);
      return static_cast<int>(state % n);
    };
    auto chance = [&next](int percent) { return next(100) < percent; };
    constexpr int kSizes[] = {2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 15, 16, 17,
                              20, 21, 24, 25, 31, 32, 33, 40, 41, 42, 50, 63, 64, 80, 101};
    constexpr int kSizeCount = static_cast<int>(std::size(kSizes));
    look.width = kSizes[next(kSizeCount)];
    look.height = chance(50) ? look.width : kSizes[next(kSizeCount)];
    constexpr THemisphereBevel kBevels[] = {hbNone, hbLowered, hbRaised};
    look.bevel_outer = kBevels[next(3)];
    look.bevel_inner = kBevels[next(3)];
    constexpr int kWidths[] = {1, 2, 2, 3, 4, 5, 6, 9};
    look.bevel_width = kWidths[next(8)];
    look.border_single = chance(30);
    look.border_color = static_cast<gfx::Color>(SplitMix(state) & 0xFFFFFF);
    if (chance(25)) {
      const char* kCaptions[] = {"OK", "A", "Wide caption text", "x y"};
      look.caption = kCaptions[next(4)];
      look.font_color = static_cast<gfx::Color>(SplitMix(state + 1) & 0xFFFFFF);
    }
    look.face_transparent = chance(20);
    look.face_shaded = chance(75);
    auto channel = [&]() {
      const int pick = next(8);
      return pick == 0 ? 0 : pick == 1 ? 255 : next(256);
    };
    look.face_red = channel();
    look.face_green = channel();
    look.face_blue = channel();
    const double kAttens[] = {1.0,
                              1.0,
                              0.5,
                              0.0,
                              -1.0,
                              2.5,
                              0.3,
                              1e6,
                              -1e300,
                              std::numeric_limits<double>::quiet_NaN(),
                              std::numeric_limits<double>::infinity(),
                              -std::numeric_limits<double>::infinity(),
                              4e-320};
    look.atten_control = kAttens[next(std::size(kAttens))];
    if (chance(60)) {
      const int strip = next(static_cast<std::uint64_t>(shelf_.Count()));
      const gfx::Image& g = shelf_.At(strip);
      look.glyph = chance(95) ? &g : nullptr;
      look.glyph_valid = chance(85);
      const int derived =
          (g.Height() != 0 && g.Width() % g.Height() == 0) ? g.Width() / g.Height() : 1;
      const int counts[] = {derived, derived, derived, 0, 1, 2, 3, 7};
      look.num_glyphs = counts[next(8)];
      look.glyph_index =
          chance(80)
              ? 1 + next(static_cast<std::uint64_t>(look.num_glyphs > 0 ? look.num_glyphs : 1))
              : 1 + next(9);
      look.glyph_mapped = chance(50);
      look.glyph_shaded = chance(70);
      look.glyph_transparent = chance(70);
    }
    return look;
  }

 private:
  GlyphShelf shelf_;
};

}  // namespace hemi::test
