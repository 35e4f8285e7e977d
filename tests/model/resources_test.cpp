// Resources as a program finds them: the same bytes from the embedded table and from the
// Windows resource section, and the picture conversions behind both.
#include <gtest/gtest.h>

#include <array>

#include "expected_files.h"
#include "gfx/bmp.h"
#include "platform/embedded/resource_images.h"
#include "platform/resources.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using platform::ResourceKind;

Bytes Found(ResourceKind kind, const std::string& name) {
  auto data = platform::FindResource(kind, name);
  if (!data) return {};
  return {data->begin(), data->end()};
}

TEST(Resources, BitmapComesAsTheWholeBmpFile) {
  EXPECT_EQ(Found(ResourceKind::kBitmap, "100"), ExpectedFile("window-glyph.bmp"));
}

TEST(Resources, IconComesAsTheIcoFilesImageConverted) {
  // Windows finds it through the icon group the resource compiler made, the embedded table
  // has it converted from the file at build time: the bytes must agree.
  const Bytes expected =
      platform::IconBmpFromDib(platform::IcoFileImage(ExpectedFile("mainicon.ico")));
  EXPECT_EQ(Found(ResourceKind::kIcon, "MAINICON"), expected);
  EXPECT_EQ(Found(ResourceKind::kIcon, "MainIcon"), expected);
}

TEST(Resources, KindAndNameMustBothMatch) {
  EXPECT_FALSE(platform::FindResource(ResourceKind::kBitmap, "MAINICON"));
  EXPECT_FALSE(platform::FindResource(ResourceKind::kIcon, "100"));
  EXPECT_FALSE(platform::FindResource(ResourceKind::kBitmap, "101"));
  EXPECT_FALSE(platform::FindResource(ResourceKind::kFormStream, "TNOSUCHFORM"));
  EXPECT_FALSE(platform::FindResource(ResourceKind::kFormStream, ""));
}

// --- Conversions ---

// Pixel (x, y), top row 0, of a 32-bit BMP: blue, green, red, fourth byte.
std::array<std::uint8_t, 4> BmpPixel(const Bytes& bmp, int x, int y, int height) {
  const std::size_t at = 54 + 4 * (static_cast<std::size_t>(height - 1 - y) * 32 + x);
  return {bmp[at], bmp[at + 1], bmp[at + 2], bmp[at + 3]};
}

TEST(ResourceImages, IcoImageBecomesTheIconBmp) {
  const Bytes bmp = platform::IconBmpFromDib(platform::IcoFileImage(ExpectedFile("mainicon.ico")));
  ASSERT_EQ(bmp.size(), 54u + 4u * 32 * 32);
  const gfx::Image img = gfx::ReadBmp(bmp);
  EXPECT_EQ(img.Width(), 32);
  EXPECT_EQ(img.Height(), 32);
  // From the icon's text map: '.' transparent surround, 'g' grey frame, 'n' navy title bar.
  using P = std::array<std::uint8_t, 4>;
  EXPECT_EQ(BmpPixel(bmp, 0, 0, 32), (P{0, 0, 0, 0}));
  EXPECT_EQ(BmpPixel(bmp, 1, 3, 32), (P{0xC0, 0xC0, 0xC0, 255}));
  EXPECT_EQ(BmpPixel(bmp, 4, 6, 32), (P{0x80, 0, 0, 255}));
  EXPECT_EQ(BmpPixel(bmp, 30, 3, 32), (P{0, 0, 0, 255}));  // black, but opaque
}

TEST(ResourceImages, IconColoursAndMaskComeOutExactly) {
  // A 32 x 2 icon at 4 bits: pixel x has palette entry x % 16 (entry i is grey i * 16); the
  // mask makes the first 8 pixels of the top row transparent.
  Bytes dib(40, 0);
  dib[0] = 40;
  dib[4] = 32;
  dib[8] = 4;  // twice the height
  dib[12] = 1;
  dib[14] = 4;
  for (int i = 0; i < 16; ++i) {
    const auto v = static_cast<std::uint8_t>(i * 16);
    dib.insert(dib.end(), {v, v, v, 0});
  }
  for (int row = 0; row < 2; ++row) {
    for (int x = 0; x < 32; x += 2)
      dib.push_back(static_cast<std::uint8_t>(((x % 16) << 4) | ((x + 1) % 16)));
  }
  dib.insert(dib.end(), {0, 0, 0, 0});     // bottom row: opaque
  dib.insert(dib.end(), {0xFF, 0, 0, 0});  // top row: x 0..7 transparent
  const Bytes bmp = platform::IconBmpFromDib(dib);
  ASSERT_EQ(bmp.size(), 54u + 4u * 32 * 2);
  using P = std::array<std::uint8_t, 4>;
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 32; ++x) {
      SCOPED_TRACE(testing::Message() << x << ", " << y);
      const auto v = static_cast<std::uint8_t>((x % 16) * 16);
      const bool clear = y == 0 && x < 8;
      EXPECT_EQ(BmpPixel(bmp, x, y, 2), clear ? (P{0, 0, 0, 0}) : (P{v, v, v, 255}));
    }
  }
}

TEST(ResourceImages, DibGetsItsFileHeaderBack) {
  const Bytes file = ExpectedFile("window-glyph.bmp");
  EXPECT_EQ(platform::BmpFileFromDib({file.data() + 14, file.size() - 14}), file);

  // 4 bits a pixel with a full colour table: the pixels start after 16 entries.
  const Bytes ico = ExpectedFile("mainicon.ico");
  const auto dib = platform::IcoFileImage(ico);
  const Bytes bmp = platform::BmpFileFromDib(dib);
  const std::uint32_t offset = bmp[10] | (bmp[11] << 8) | (bmp[12] << 16) | (bmp[13] << 24);
  EXPECT_EQ(offset, 14u + 40u + 16u * 4u);
}

struct IconEntry {
  int size;
  int bits;
};

// An ICO file with one tiny 1-bit image per entry (all opaque, so only the directory counts).
Bytes MakeIco(const std::vector<IconEntry>& entries) {
  Bytes out = {0, 0, 1, 0, static_cast<std::uint8_t>(entries.size()), 0};
  std::vector<Bytes> images;
  for (const auto& e : entries) {
    Bytes img(40, 0);
    img[0] = 40;
    img[4] = static_cast<std::uint8_t>(e.size);
    img[8] = static_cast<std::uint8_t>(2 * e.size);
    img[12] = 1;
    img[14] = 1;
    img.insert(img.end(), {0, 0, 0, 0, 255, 255, 255, 0});
    const std::size_t stride = (static_cast<std::size_t>(e.size) + 31) / 32 * 4;
    img.resize(img.size() + 2 * stride * static_cast<std::size_t>(e.size), 0);
    images.push_back(img);
  }
  std::size_t offset = 6 + 16 * entries.size();
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const auto n = static_cast<std::uint32_t>(images[i].size());
    out.insert(out.end(), {static_cast<std::uint8_t>(entries[i].size),
                           static_cast<std::uint8_t>(entries[i].size), 0, 0, 1, 0,
                           static_cast<std::uint8_t>(entries[i].bits), 0});
    for (int k = 0; k < 4; ++k) out.push_back(static_cast<std::uint8_t>(n >> (8 * k)));
    for (int k = 0; k < 4; ++k) out.push_back(static_cast<std::uint8_t>(offset >> (8 * k)));
    offset += n;
  }
  for (const auto& img : images) out.insert(out.end(), img.begin(), img.end());
  return out;
}

TEST(ResourceImages, TheRightImageIsTakenFromAnIcoFile) {
  const Bytes ico = MakeIco({{16, 4}, {32, 1}, {32, 8}, {48, 8}});
  const auto img = platform::IcoFileImage(ico);
  ASSERT_GE(img.size(), 40u);
  EXPECT_EQ(img[4], 32);  // width
  // The opaque 1-bit image: alpha 0 throughout, as for any picture without transparency.
  const Bytes bmp = platform::IconBmpFromDib(img);
  EXPECT_EQ(gfx::ReadBmp(bmp).Width(), 32);
  EXPECT_EQ(bmp[54 + 3], 0);
  const Bytes only16 = MakeIco({{16, 4}});
  EXPECT_EQ(platform::IcoFileImage(only16)[4], 16);  // no 32 x 32: the first
}

TEST(ResourceImages, DamagedInputIsRefused) {
  const Bytes ico = ExpectedFile("mainicon.ico");
  const auto dib = platform::IcoFileImage(ico);
  const Bytes whole(dib.begin(), dib.end());
  struct Case {
    const char* what;
    Bytes data;
  };
  Bytes odd_height = whole;
  odd_height[8] = 63;
  Bytes huge_palette = whole;
  huge_palette[32] = 200;  // colours used, above 16 for 4 bits
  const Case cases[] = {
      {"empty", {}},
      {"header cut", Bytes(whole.begin(), whole.begin() + 20)},
      {"mask cut", Bytes(whole.begin(), whole.end() - 1)},
      {"odd height", odd_height},
      {"colour table too large", huge_palette},
      {"png", Bytes{0x89, 'P', 'N', 'G', 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_THROW(platform::IconBmpFromDib(c.data), platform::ResourceImageError);
  }
  EXPECT_THROW(platform::BmpFileFromDib(Bytes(10, 0)), platform::ResourceImageError);
  EXPECT_THROW(platform::IcoFileImage(Bytes(ico.begin(), ico.begin() + 30)),
               platform::ResourceImageError);
  Bytes not_ico = ico;
  not_ico[2] = 2;  // a cursor file
  EXPECT_THROW(platform::IcoFileImage(not_ico), platform::ResourceImageError);
}

TEST(ResourceImages, IconGroupNamesTheImageByNumber) {
  // GRPICONDIR: two entries of 14 bytes, numbers 7 (16 x 16) and 9 (32 x 32).
  const Bytes group = {0,  0,  1, 0, 2, 0,                          //
                       16, 16, 0, 0, 1, 0, 4, 0, 0, 0, 0, 0, 7, 0,  //
                       32, 32, 0, 0, 1, 0, 4, 0, 0, 0, 0, 0, 9, 0};
  EXPECT_EQ(platform::IconGroupImageId(group), 9);
  EXPECT_EQ(platform::IconGroupImageId(group, 16), 7);
  EXPECT_THROW(platform::IconGroupImageId(Bytes(group.begin(), group.begin() + 20)),
               platform::ResourceImageError);
}

}  // namespace
